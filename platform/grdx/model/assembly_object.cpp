/*
 * Keeps a corridor assembly in the drawing and moves it to and from DXF groups and the database
 * dump. Reader and writer mirror each other: groups are read in the order they are written, each
 * list preceded by its count, so a change on one side needs the same change on the other. Reading
 * fills local copies and replaces the members only after checkAssembly accepts the result, so
 * refused data leaves the stored name and assembly as they were. The name lives both in m_named
 * and in the assembly; setAssembly and dxfInFields set the two together.
 */
#include "grdx/model/assembly_object.h"

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {

PwRxObject* makeAssembly() { return new GrdxDbAssembly; }

using grdx::corridor::Codes;

// Bounds on a filed assembly; beyond them the data is taken as damaged.
constexpr int kMaxItems = 100000;

// Two codes give group 94 with 2 and then two groups 1; no codes give 94 with 0 alone, which the
// reader still expects.
void writeCodes(PwDbDxfFiler* filer, const Codes& codes) {
  filer->writeInt32(94, static_cast<int>(codes.size()));
  for (const std::wstring& c : codes) filer->writeString(1, c);
}

// A negative count must be refused here, because callers cast it to std::size_t, where -1 would
// become an enormous size.
bool readCount(grdx::GroupReader& r, int code, int* count) {
  return r.integer(code, count) && *count >= 0 && *count <= kMaxItems;
}

// Fills the codes in place, so a failure part way leaves some of them empty; the callers then drop
// the whole local assembly.
bool readCodes(grdx::GroupReader& r, Codes* codes) {
  int count = 0;
  if (!readCount(r, 94, &count)) return false;
  codes->resize(static_cast<std::size_t>(count));
  for (std::wstring& c : *codes)
    if (!r.text(1, &c)) return false;
  return true;
}

std::wstring codeText(const Codes& codes) {
  std::wstring text;
  for (const std::wstring& c : codes) text += (text.empty() ? L"" : L" ") + c;
  return text;
}

}  // namespace

PwRxClass* GrdxDbAssembly::desc() {
  // The static is initialised on the first call, so later calls return the same class pointer
  // instead of creating the class again.
  static PwRxClass* cls = newPwRxClass(L"GrdxDbAssembly", L"PwDbObject", 0, 0, 0, &makeAssembly, L"GRDX_ASSEMBLY",
                                       grdx::kCivilAppName);
  return cls;
}

GrdxDbAssembly::GrdxDbAssembly() = default;

// The assembly is checked before write access, so a bad one gives eInvalidInput even on an object
// not open for write. The name follows only once the assembly has been stored, so a failed call
// changes neither.
Pwdb::Status GrdxDbAssembly::setAssembly(const grdx::corridor::Assembly& assembly) {
  if (!grdx::corridor::checkAssembly(assembly).empty()) return Pwdb::eInvalidInput;
  const Pwdb::Status es = grdx::setChecked(*this, m_assembly, assembly);
  if (es == Pwdb::eOk) m_named.name = assembly.name;
  return es;
}

// The single writes are not checked one by one; a failure among them is reported through the
// filer's status at the end.
Pwdb::Status GrdxDbAssembly::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbAssembly");
  m_named.write(filer);
  filer->writeInt32(90, static_cast<int>(m_assembly.subassemblies.size()));
  for (const grdx::corridor::Subassembly& s : m_assembly.subassemblies) {
    filer->writeString(302, s.name);
    // The side is filed as a sign, -1 for left and 1 for right; the reader refuses other values, 0
    // included.
    filer->writeInt16(70, s.side == grdx::corridor::Side::Left ? -1 : 1);
    filer->writeInt16(71, s.lane ? 1 : 0);
    filer->writeDouble(40, s.crossFall);
    filer->writeString(303, s.attachCode);
    filer->writeInt32(91, static_cast<int>(s.points.size()));
    for (const grdx::corridor::TemplatePoint& p : s.points) {
      filer->writeDouble(41, p.outward);
      filer->writeDouble(42, p.elevation);
      writeCodes(filer, p.codes);
    }
    filer->writeInt32(92, static_cast<int>(s.links.size()));
    for (const grdx::corridor::TemplateLink& l : s.links) {
      filer->writeInt32(95, l.from);
      filer->writeInt32(96, l.to);
      writeCodes(filer, l.codes);
    }
    filer->writeInt32(93, static_cast<int>(s.shapes.size()));
    for (const grdx::corridor::TemplateShape& sh : s.shapes) {
      // A ring 0, 1, 2 is filed as 97 with 3, then 98 with 0, 1 and 2, then the codes of the
      // shape.
      filer->writeInt32(97, static_cast<int>(sh.ring.size()));
      for (int k : sh.ring) filer->writeInt32(98, k);
      writeCodes(filer, sh.codes);
    }
  }
  return filer->filerStatus();
}

Pwdb::Status GrdxDbAssembly::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  grdx::NameAndDescription named;
  grdx::corridor::Assembly assembly;
  int count = 0;
  if (!r.classStart(L"GrdxDbAssembly") || !named.read(r) || !readCount(r, 90, &count)) return Pwdb::eInvalidDxfCode;
  for (int i = 0; i < count; ++i) {
    grdx::corridor::Subassembly s;
    int side = 0, lane = 0, points = 0, links = 0, shapes = 0;
    // The tests run left to right and stop at the first failure, so their order is the order of
    // the groups in the file. The side is tested last, once it has been read.
    if (!r.text(302, &s.name) || !r.integer(70, &side) || !r.integer(71, &lane) || !r.real(40, &s.crossFall) ||
        !r.text(303, &s.attachCode) || !readCount(r, 91, &points) || (side != -1 && side != 1))
      return Pwdb::eInvalidDxfCode;
    s.side = side < 0 ? grdx::corridor::Side::Left : grdx::corridor::Side::Right;
    s.lane = lane != 0;
    for (int k = 0; k < points; ++k) {
      grdx::corridor::TemplatePoint p;
      if (!r.real(41, &p.outward) || !r.real(42, &p.elevation) || !readCodes(r, &p.codes)) return Pwdb::eInvalidDxfCode;
      // Points are added as they are read, so memory grows with the data really present and not
      // with the count the file claims.
      s.points.push_back(std::move(p));
    }
    if (!readCount(r, 92, &links)) return Pwdb::eInvalidDxfCode;
    for (int k = 0; k < links; ++k) {
      grdx::corridor::TemplateLink l;
      if (!r.integer(95, &l.from) || !r.integer(96, &l.to) || !readCodes(r, &l.codes)) return Pwdb::eInvalidDxfCode;
      s.links.push_back(std::move(l));
    }
    if (!readCount(r, 93, &shapes)) return Pwdb::eInvalidDxfCode;
    for (int k = 0; k < shapes; ++k) {
      grdx::corridor::TemplateShape sh;
      int ring = 0;
      if (!readCount(r, 97, &ring)) return Pwdb::eInvalidDxfCode;
      // Sized up front, which readCount keeps to at most kMaxItems entries.
      sh.ring.resize(static_cast<std::size_t>(ring));
      for (int& at : sh.ring)
        if (!r.integer(98, &at)) return Pwdb::eInvalidDxfCode;
      if (!readCodes(r, &sh.codes)) return Pwdb::eInvalidDxfCode;
      s.shapes.push_back(std::move(sh));
    }
    assembly.subassemblies.push_back(std::move(s));
  }
  // The name is filed once, in group 300, so the assembly's own copy is filled from it, before the
  // check looks at the assembly.
  assembly.name = named.name;
  // Indices that point nowhere would reach past the points when the assembly is applied.
  if (!grdx::corridor::checkAssembly(assembly).empty()) return Pwdb::eInvalidDxfCode;
  // Nothing after this point returns an error, so name, description and assembly change together.
  m_named = std::move(named);
  m_assembly = std::move(assembly);
  return Pwdb::eOk;
}

void GrdxDbAssembly::dumpFields(PwDbDumper& dumper) const {
  m_named.dump(dumper);
  for (const grdx::corridor::Subassembly& s : m_assembly.subassemblies) {
    // The cross fall is shown only for a lane and the attach code only when there is one, though
    // both are filed in every case.
    dumper.field(L"subassembly", PwDbDumper::quote(s.name) + (s.side == grdx::corridor::Side::Left ? L" left" : L" right") +
                                     (s.lane ? L" lane " + PwDbDumper::formatReal(s.crossFall) : std::wstring()) +
                                     (s.attachCode.empty() ? std::wstring() : L" attach " + s.attachCode));
    dumper.indent();
    for (const grdx::corridor::TemplatePoint& p : s.points)
      dumper.field(L"point", PwDbDumper::formatReal(p.outward) + L" " + PwDbDumper::formatReal(p.elevation) + L" " +
                                 codeText(p.codes));
    for (const grdx::corridor::TemplateLink& l : s.links)
      dumper.field(L"link", std::to_wstring(l.from) + L" " + std::to_wstring(l.to) + L" " + codeText(l.codes));
    for (const grdx::corridor::TemplateShape& sh : s.shapes) {
      std::wstring ring;
      // Each index brings its own trailing space, so the codes can follow directly: ring 0, 1, 2
      // with code Top reads "0 1 2 Top".
      for (int k : sh.ring) ring += std::to_wstring(k) + L" ";
      dumper.field(L"shape", ring + codeText(sh.codes));
    }
    dumper.outdent();
  }
}
