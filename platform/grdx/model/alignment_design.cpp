/*
 * Stores an alignment's superelevation rows and design speeds in an object of its own, filed as
 * DXF groups. readAlignmentDesign and writeAlignmentDesign reach that object through the
 * alignment's extension dictionary, and the writer creates the dictionary and the object when they
 * are absent. The same two checks, checkSuperelevation and validSpeeds, guard the setter, the DXF
 * reader and the writer, so a design is tested on each way in.
 */
#include "grdx/model/alignment_design.h"

#include <cmath>

#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/group_reader.h"
#include "pwsdk/database.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {

PwRxObject* makeDesign() { return new GrdxDbAlignmentDesign; }

// Bounds on a filed design; beyond them the data is taken as damaged.
constexpr int kMaxRows = 1000000;

// Stations may repeat but not fall: 0, 100, 100 passes and 0, 100, 50 does not. The sign of a
// speed is not tested, and an empty list is valid.
bool validSpeeds(const std::vector<grdx::DesignSpeed>& speeds) {
  for (std::size_t k = 0; k < speeds.size(); ++k) {
    if (!std::isfinite(speeds[k].station) || !std::isfinite(speeds[k].speed)) return false;
    if (k > 0 && speeds[k].station < speeds[k - 1].station) return false;
  }
  return true;
}

// The id of the design object in the alignment's extension dictionary; null when none.
PwDbObjectId designIdOf(const PwDbObject& alignment) {
  // Stays null when there is no extension dictionary or it cannot be opened, so callers see both
  // cases as no design.
  PwDbObjectId found;
  PwDbDictionary* dictionary = nullptr;
  if (alignment.extensionDictionary().isNull() ||
      pwdbOpenObject(dictionary, alignment.extensionDictionary(), PwDb::kForRead) != Pwdb::eOk)
    return found;
  dictionary->getAt(GrdxDbAlignmentDesign::kKey, found);
  dictionary->close();
  return found;
}

}  // namespace

PwRxClass* GrdxDbAlignmentDesign::desc() {
  static PwRxClass* cls = newPwRxClass(L"GrdxDbAlignmentDesign", L"PwDbObject", 0, 0, 0, &makeDesign,
                                       L"GRDX_ALIGNMENT_DESIGN", grdx::kCivilAppName);
  return cls;
}

GrdxDbAlignmentDesign::GrdxDbAlignmentDesign() = default;

Pwdb::Status GrdxDbAlignmentDesign::setDesign(const grdx::AlignmentDesign& design) {
  if (!grdx::corridor::checkSuperelevation(design.superelevation).empty() || !validSpeeds(design.designSpeeds))
    return Pwdb::eInvalidInput;
  return grdx::setChecked(*this, m_design, design);
}

Pwdb::Status GrdxDbAlignmentDesign::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbAlignmentDesign");
  // Each list is preceded by its count, which dxfInFields needs to know how many rows to read. The
  // order of the groups here must match the reader.
  filer->writeInt32(90, static_cast<int>(m_design.superelevation.size()));
  for (const grdx::corridor::SuperelevationRow& r : m_design.superelevation) {
    filer->writeDouble(40, r.station);
    filer->writeDouble(41, r.left);
    filer->writeDouble(42, r.right);
  }
  filer->writeInt32(91, static_cast<int>(m_design.designSpeeds.size()));
  for (const grdx::DesignSpeed& s : m_design.designSpeeds) {
    filer->writeDouble(43, s.station);
    filer->writeDouble(44, s.speed);
  }
  return filer->filerStatus();
}

Pwdb::Status GrdxDbAlignmentDesign::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  // Groups are collected in a local design and moved into m_design at the end, so damaged data
  // leaves the stored design as it was.
  grdx::AlignmentDesign design;
  int rows = 0, speeds = 0;
  // The count is bounded before the loop, so a damaged value such as -1 or 2000000 is refused
  // before a row is read.
  if (!r.classStart(L"GrdxDbAlignmentDesign") || !r.integer(90, &rows) || rows < 0 || rows > kMaxRows)
    return Pwdb::eInvalidDxfCode;
  for (int k = 0; k < rows; ++k) {
    grdx::corridor::SuperelevationRow row;
    if (!r.real(40, &row.station) || !r.real(41, &row.left) || !r.real(42, &row.right)) return Pwdb::eInvalidDxfCode;
    design.superelevation.push_back(row);
  }
  if (!r.integer(91, &speeds) || speeds < 0 || speeds > kMaxRows) return Pwdb::eInvalidDxfCode;
  for (int k = 0; k < speeds; ++k) {
    grdx::DesignSpeed s;
    if (!r.real(43, &s.station) || !r.real(44, &s.speed)) return Pwdb::eInvalidDxfCode;
    design.designSpeeds.push_back(s);
  }
  // Well-formed groups can still carry stations out of order, so the content is checked like a
  // caller's design but reported as a DXF error.
  if (!grdx::corridor::checkSuperelevation(design.superelevation).empty() || !validSpeeds(design.designSpeeds))
    return Pwdb::eInvalidDxfCode;
  m_design = std::move(design);
  return Pwdb::eOk;
}

void GrdxDbAlignmentDesign::dumpFields(PwDbDumper& dumper) const {
  for (const grdx::corridor::SuperelevationRow& r : m_design.superelevation)
    dumper.field(L"superelevation", PwDbDumper::formatReal(r.station) + L" " + PwDbDumper::formatReal(r.left) + L" " +
                                        PwDbDumper::formatReal(r.right));
  for (const grdx::DesignSpeed& s : m_design.designSpeeds)
    dumper.field(L"design speed", PwDbDumper::formatReal(s.station) + L" " + PwDbDumper::formatReal(s.speed));
}

namespace grdx {

bool readAlignmentDesign(PwDbObjectId alignment, AlignmentDesign* design) {
  *design = {};
  registerClasses();
  GrdxDbAlignment* a = nullptr;
  if (pwdbOpenObject(a, alignment, PwDb::kForRead) != Pwdb::eOk || !a) return false;
  // Only the id is taken from the alignment, which is closed before the design object is opened.
  const PwDbObjectId id = designIdOf(*a);
  a->close();
  GrdxDbAlignmentDesign* stored = nullptr;
  // An alignment without a design still gives true; the caller then gets the empty design set at
  // the top.
  if (!id.isNull() && pwdbOpenObject(stored, id, PwDb::kForRead) == Pwdb::eOk && stored) {
    *design = stored->design();
    stored->close();
  }
  return true;
}

Pwdb::Status writeAlignmentDesign(PwDbObjectId alignment, const AlignmentDesign& design) {
  // Checked before anything is opened, so a refused design does not leave a new extension
  // dictionary behind.
  if (!corridor::checkSuperelevation(design.superelevation).empty() || !validSpeeds(design.designSpeeds))
    return Pwdb::eInvalidInput;
  registerClasses();
  GrdxDbAlignment* a = nullptr;
  // Opened for write because an extension dictionary may have to be created on it.
  Pwdb::Status es = pwdbOpenObject(a, alignment, PwDb::kForWrite);
  if (es != Pwdb::eOk || !a) return es == Pwdb::eOk ? Pwdb::eNullObjectPointer : es;
  if (a->extensionDictionary().isNull()) es = a->createExtensionDictionary();
  // Both ids are read while the alignment is open; the steps after its close work from them alone.
  const PwDbObjectId dictionaryId = a->extensionDictionary();
  const PwDbObjectId existing = es == Pwdb::eOk ? designIdOf(*a) : PwDbObjectId();
  a->close();
  if (es != Pwdb::eOk) return es;
  // An existing object is updated in place, so its id stays the same.
  if (!existing.isNull()) {
    GrdxDbAlignmentDesign* stored = nullptr;
    es = pwdbOpenObject(stored, existing, PwDb::kForWrite);
    if (es != Pwdb::eOk) return es;
    es = stored->setDesign(design);
    stored->close();
    return es;
  }
  PwDbDictionary* dictionary = nullptr;
  es = pwdbOpenObject(dictionary, dictionaryId, PwDb::kForWrite);
  if (es != Pwdb::eOk) return es;
  auto* stored = new GrdxDbAlignmentDesign;
  // The status can be passed over: the design met the same checks at the top of this function.
  stored->setDesign(design);
  es = dictionary->setAt(GrdxDbAlignmentDesign::kKey, stored);
  // Until setAt succeeds the new object belongs to this function and must be deleted. Afterwards
  // it belongs to the dictionary and is only closed.
  if (es != Pwdb::eOk) delete stored;
  else stored->close();
  dictionary->close();
  return es;
}

}  // namespace grdx
