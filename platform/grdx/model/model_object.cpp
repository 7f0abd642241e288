/*
 * Holds the style names by kind, the default settings, the ids of alignments without a site and
 * the counter behind the site keys, and files them as DXF groups. Setters check their input first
 * and call assertWriteEnabled() before they change a member. dxfOutFields and dxfInFields must
 * keep one group order, because GroupReader matches codes in sequence. Reading fills locals and
 * moves them into the members after the last group is accepted, so a refused read leaves those
 * members as they were.
 */
#include "grdx/model/model_object.h"

#include <algorithm>
#include <climits>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/civil_object.h"
#include "grdx/model/group_reader.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {

PwRxObject* makeModel() { return new GrdxDbModel; }
// Limit for one list on reading, not for all kinds together.
constexpr int kMaxStyles = 100000;

}  // namespace

PwRxClass* GrdxDbModel::desc() {
  static PwRxClass* cls =
      newPwRxClass(L"GrdxDbModel", L"PwDbObject", 0, 0, 0, &makeModel, L"GRDX_MODEL", grdx::kCivilAppName);
  return cls;
}

GrdxDbModel::GrdxDbModel() {
  for (auto& list : m_styles) list.push_back(kStandardStyle);
}

const std::vector<std::wstring>& GrdxDbModel::styles(GrdxStyleKind kind) const {
  // Static, so that the reference handed out for a kind out of range stays valid after the return.
  static const std::vector<std::wstring> none;
  return kind >= 0 && kind < kGrdxStyleKindCount ? m_styles[static_cast<size_t>(kind)] : none;
}

Pwdb::Status GrdxDbModel::addStyle(GrdxStyleKind kind, const std::wstring& name) {
  if (kind < 0 || kind >= kGrdxStyleKindCount || name.empty()) return Pwdb::eInvalidInput;
  auto& list = m_styles[static_cast<size_t>(kind)];
  // The comparison is exact: names that differ only in case count as two styles.
  if (std::find(list.begin(), list.end(), name) != list.end()) return Pwdb::eDuplicateKey;
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) list.push_back(name);
  return es;
}

const std::wstring& GrdxDbModel::defaultValue(GrdxDefault which) const {
  static const std::wstring none;
  return which >= 0 && which < kGrdxDefaultCount ? m_defaults[static_cast<size_t>(which)] : none;
}

// Unlike addStyle, this accepts an empty text, which puts the default back to unset.
Pwdb::Status GrdxDbModel::setDefault(GrdxDefault which, const std::wstring& value) {
  if (which < 0 || which >= kGrdxDefaultCount) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_defaults[static_cast<size_t>(which)] = value;
  return es;
}

Pwdb::Status GrdxDbModel::addSitelessAlignment(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_siteless.push_back(id);
  return es;
}

Pwdb::Status GrdxDbModel::takeSiteKey(std::wstring* key) {
  // Site keys are counted from 1; the counter never runs past int.
  if (m_nextSite < 1 || m_nextSite == INT_MAX) return Pwdb::eInvalidInput;
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  wchar_t buffer[24];
  // Ten digits hold any int, so the keys sort as text in numeric order: 9 gives S0000000009 and 10
  // gives S0000000010, where S10 without zeros would sort before S9. The counter moves only here,
  // after the write check, so a refused call uses up no number.
  std::swprintf(buffer, 24, L"S%010d", m_nextSite++);
  *key = buffer;
  return Pwdb::eOk;
}

Pwdb::Status GrdxDbModel::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbModel");
  filer->writeInt32(90, m_nextSite);
  // The number of kinds is filed so that a reader knows how many lists follow, even when its own
  // number of kinds differs.
  filer->writeInt16(71, kGrdxStyleKindCount);
  for (const auto& list : m_styles) {
    filer->writeInt32(91, static_cast<int>(list.size()));
    for (const auto& name : list) filer->writeString(300, name);
  }
  filer->writeInt16(72, kGrdxDefaultCount);
  for (const auto& value : m_defaults) filer->writeString(301, value);
  // Files what liveIds returns, so the count written can differ from the size of m_siteless, which
  // stays unchanged.
  grdx::writeIds(filer, 92, 340, grdx::liveIds(m_siteless));
  return filer->filerStatus();
}

Pwdb::Status GrdxDbModel::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  int nextSite = 1, kinds = 0, defaults = 0;
  if (!r.classStart(L"GrdxDbModel") || !r.integer(90, &nextSite) || nextSite < 1 || !r.count(71, &kinds))
    return Pwdb::eInvalidDxfCode;
  decltype(m_styles) styles;
  // Runs over the file's count, not this build's: a surplus list must still be read through, or
  // its groups would turn up where 72 is expected.
  for (int k = 0; k < kinds; ++k) {
    int n = 0;
    // Both limits apply before the vector of n strings is allocated.
    if (!r.count(91, &n) || n > kMaxStyles) return Pwdb::eInvalidDxfCode;
    std::vector<std::wstring> names(static_cast<size_t>(n));
    for (auto& name : names)
      if (!r.text(300, &name)) return Pwdb::eInvalidDxfCode;
    // Kinds a later version added are kept out of this one's way.
    if (k < kGrdxStyleKindCount) styles[static_cast<size_t>(k)] = std::move(names);
  }
  // A file with fewer kinds gets the constructor's start value for the rest: with 10 lists filed,
  // kinds 10 and 11 become "Standard".
  for (int k = kinds; k < kGrdxStyleKindCount; ++k) styles[static_cast<size_t>(k)] = {kStandardStyle};
  if (!r.count(72, &defaults)) return Pwdb::eInvalidDxfCode;
  decltype(m_defaults) values;
  for (int k = 0; k < defaults; ++k) {
    std::wstring value;
    if (!r.text(301, &value)) return Pwdb::eInvalidDxfCode;
    if (k < kGrdxDefaultCount) values[static_cast<size_t>(k)] = value;
  }
  std::vector<PwDbObjectId> siteless;
  if (!r.ids(92, 340, &siteless)) return Pwdb::eInvalidDxfCode;
  m_nextSite = nextSite;
  m_styles = std::move(styles);
  m_defaults = std::move(values);
  m_siteless = std::move(siteless);
  return Pwdb::eOk;
}

void GrdxDbModel::dumpFields(PwDbDumper& dumper) const {
  static const wchar_t* const kinds[] = {L"alignment styles", L"alignment label style sets", L"profile styles",
                                         L"profile view styles", L"profile view band sets", L"feature line styles",
                                         L"sample line styles", L"sample line label styles", L"section styles",
                                         L"surface styles", L"point styles", L"point label styles"};
  // Labels are matched to kinds by position. A kind added without a label stops the build, but a
  // changed order does not.
  static_assert(std::size(kinds) == kGrdxStyleKindCount);
  for (int k = 0; k < kGrdxStyleKindCount; ++k) {
    std::wstring names;
    for (const auto& name : m_styles[static_cast<size_t>(k)]) names += (names.empty() ? L"" : L" ") + PwDbDumper::quote(name);
    dumper.field(kinds[k], names);
  }
  // Unset defaults are left out; the others are labelled with their index.
  for (int k = 0; k < kGrdxDefaultCount; ++k)
    if (!m_defaults[static_cast<size_t>(k)].empty())
      grdx::dumpText(dumper, (L"default " + std::to_wstring(k)).c_str(), m_defaults[static_cast<size_t>(k)]);
  grdx::dumpIds(dumper, L"alignments of no site", m_siteless);
}
