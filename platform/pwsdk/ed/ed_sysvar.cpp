/*
 * Holds the system variables as a table of definitions (type, range, read-only flag) and a
 * parallel table of current values, both keyed by upper-case name. Reading copies the stored value
 * and lets the session override it for the few names that mirror the document, the current layer
 * or the running commands. Writing checks type and range on a copy and stores it only when
 * everything fits. The host reaches read-only variables through the same checks by lifting the
 * flag for one call.
 */
#include "pwsdk/ed/ed_sysvar.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>

#include "mfc/cstring.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/docman.h"

namespace {

struct Value {
  short type = RTNONE;
  double v[3] = {0, 0, 0};  // reals and points
  // Wider than a short so that a value given as RTLONG is range-checked before it is narrowed:
  // 40000 is refused against 32767 instead of wrapping round.
  long integer = 0;         // RTSHORT
  std::wstring text;        // RTSTR
};

// The range and the positive flag are applied to RTREAL and RTSHORT variables only; points and
// texts ignore them. The initial value also fixes the type the variable keeps.
struct Definition {
  std::wstring name;
  Value initial;
  bool readOnly = false;
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool positive = false;  // > 0 besides the range
};

Value real(double r) { Value v; v.type = RTREAL; v.v[0] = r; return v; }
Value point2(double x, double y) { Value v; v.type = RTPOINT; v.v[0] = x; v.v[1] = y; return v; }
Value point3(double x = 0, double y = 0, double z = 0) {
  Value v;
  v.type = RT3DPOINT;
  v.v[0] = x;
  v.v[1] = y;
  v.v[2] = z;
  return v;
}
Value int16(long i) { Value v; v.type = RTSHORT; v.integer = i; return v; }
Value text(const wchar_t* s) { Value v; v.type = RTSTR; v.text = s; return v; }

constexpr double kShortMin = -32768.0;
constexpr double kShortMax = 32767.0;

std::vector<Definition> definitions() {
  std::vector<Definition> defs = {
      {L"ANGBASE", real(0)},
      {L"BACKZ", real(0), true},
      {L"CVPORT", int16(2), false, 1, kShortMax},
      {L"CLAYER", text(L"0")},
      {L"CMDNAMES", text(L""), true},
      {L"DWGNAME", text(L""), true},
      {L"DWGPREFIX", text(L""), true},
      {L"ERRNO", int16(0), false, kShortMin, kShortMax},
      {L"FRONTZ", real(0), true},
      {L"GRIDUNIT", point2(10, 10)},
      {L"LASTPOINT", point3()},
      {L"LENSLENGTH", real(50), true},
      {L"LIMMAX", point2(420, 297)},
      {L"LIMMIN", point2(0, 0)},
      {L"PWHOSTVER", text(L"25.0 (VELM)"), true},
      {L"SNAPANG", real(0)},
      // Not every draw-order bit is on in a new session: extensions switch them on.
      {L"SORTENTS", int16(96), false, 0, 127},
      {L"TARGET", point3(), true},
      {L"TEXTSIZE", real(2.5), false, -std::numeric_limits<double>::infinity(),
       std::numeric_limits<double>::infinity(), true},
      {L"TILEMODE", int16(1), false, 0, 1},
      // The current view: set by pwedSetCurrentView, read-only to pwedSetVar.
      {L"VIEWCTR", point3(210, 148.5, 0), true},
      {L"VIEWDIR", point3(0, 0, 1), true},
      {L"VIEWMODE", int16(0), true},
      {L"VIEWSIZE", real(297), true},
      {L"VIEWTWIST", real(0), true},
  };
  // Adds USERI1 to USERI5, USERR1 to USERR5 and USERS1 to USERS5.
  for (int i = 1; i <= 5; ++i) {
    const std::wstring n = std::to_wstring(i);
    defs.push_back({L"USERI" + n, int16(0), false, kShortMin, kShortMax});
    defs.push_back({L"USERR" + n, real(0)});
    defs.push_back({L"USERS" + n, text(L"")});
  }
  return defs;
}

// A null name becomes an empty key, which no definition has, so the lookup fails normally.
std::wstring folded(const wchar_t* name) { return FoldedUpper(name ? name : L""); }

struct Table {
  std::map<std::wstring, Definition> defs;
  std::map<std::wstring, Value> values;
  std::wstring commandNames;
  // The definitions must be in place before reset, which makes one value for each of them. Their
  // names serve as keys unchanged, so they have to be written in upper case to be found.
  Table() {
    for (auto& d : definitions()) defs.emplace(d.name, d);
    reset();
  }
  // Leaves commandNames alone, as that reflects what is running and not a setting.
  void reset() {
    values.clear();
    for (const auto& [name, d] : defs) values[name] = d.initial;
  }
};

Table& table() {
  static Table t;
  return t;
}

// The current layer is the working database's.
std::optional<std::wstring> currentLayerName() {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return std::nullopt;
  PwDbLayerTableRecord* layer = nullptr;
  if (pwdbOpenObject(layer, db->clayer(), PwDb::kForRead) != Pwdb::eOk) return std::nullopt;
  std::wstring name = layer->name();
  layer->close();
  return name;
}

bool setCurrentLayer(const wchar_t* name) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || name == nullptr) return false;
  PwDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, PwDb::kForRead) != Pwdb::eOk) return false;
  PwDbObjectId id;
  const Pwdb::Status es = table->getAt(name, id);
  // Closed before the result is examined, so a layer name that is not found does not leave the
  // table open.
  table->close();
  return es == Pwdb::eOk && db->setClayer(id) == Pwdb::eOk;
}

// Values that come from the session rather than from the table.
bool liveValue(const std::wstring& name, Value& out) {
  if (name == L"CLAYER") {
    // Without a working database out keeps the value passed in, so CLAYER then reads as its table
    // value "0".
    if (auto layer = currentLayerName()) out = text(layer->c_str());
    return true;
  }
  if (name == L"CMDNAMES") {
    out = text(table().commandNames.c_str());
    return true;
  }
  if (name == L"DWGNAME" || name == L"DWGPREFIX") {
    const PwApDocument* doc = pwDocManagerPtr()->curDocument();
    std::wstring value;
    if (doc) {
      if (name == L"DWGNAME") {
        // The folder is made absolute and ends in a slash: a file /jobs/a/road.dwg gives DWGPREFIX
        // "/jobs/a/". The root already ends in one and gets no second. A document without a file
        // name has an empty prefix.
        value = doc->docTitle();
      } else if (doc->fileName()[0] != 0) {
        const auto folder = std::filesystem::absolute(std::filesystem::path(WideToUtf8(doc->fileName()))).parent_path();
        value = Utf8ToWide(folder.string());
        if (value.empty() || value.back() != L'/') value += L'/';
      }
    }
    out = text(value.c_str());
    return true;
  }
  return false;
}

}  // namespace

int pwedGetVar(const wchar_t* name, resbuf* result) {
  if (result == nullptr) return RTERROR;
  const std::wstring key = folded(name);
  Table& t = table();
  const auto it = t.values.find(key);
  if (it == t.values.end()) return RTERROR;
  // A copy, so a live value is not written back into the table.
  Value v = it->second;
  liveValue(key, v);
  result->restype = v.type;
  switch (v.type) {
    case RTREAL:
      result->resval.rreal = v.v[0];
      break;
    case RTPOINT:
    case RT3DPOINT:
      for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = v.v[i];
      break;
    case RTSHORT:
      result->resval.rint = static_cast<short>(v.integer);
      break;
    case RTSTR:
      // The text needs its own storage, because v ends with this call.
      result->resval.rstring = pwutNewString(v.text.c_str());
      break;
    default:
      return RTERROR;
  }
  return RTNORM;
}

int pwedSetVar(const wchar_t* name, const resbuf* value) {
  if (value == nullptr) return RTERROR;
  const std::wstring key = folded(name);
  Table& t = table();
  const auto def = t.defs.find(key);
  if (def == t.defs.end() || def->second.readOnly) return RTERROR;
  Value& target = t.values[key];
  // All changes go to this copy; an early RTERROR therefore leaves the variable as it was.
  Value next = target;
  // Real variables accept whole numbers too, whereas the RTSHORT case below refuses a real instead
  // of rounding it.
  auto number = [&](double& out) {
    switch (value->restype) {
      case RTREAL: out = value->resval.rreal; return true;
      case RTSHORT: out = value->resval.rint; return true;
      case RTLONG: out = value->resval.rlong; return true;
      default: return false;
    }
  };
  switch (target.type) {
    case RTREAL: {
      double r = 0;
      if (!number(r) || !std::isfinite(r)) return RTERROR;
      next.v[0] = r;
      break;
    }
    case RTSHORT: {
      if (value->restype == RTSHORT) next.integer = value->resval.rint;
      else if (value->restype == RTLONG) next.integer = value->resval.rlong;
      else return RTERROR;
      break;
    }
    case RTPOINT:
    case RT3DPOINT: {
      if (value->restype != RTPOINT && value->restype != RT3DPOINT) return RTERROR;
      for (int i = 0; i < 3; ++i) next.v[i] = value->resval.rpoint[i];
      // When either side is a 2D point the third coordinate is set to 0, so neither an old z nor
      // an unset one from the caller is kept.
      if (target.type == RTPOINT || value->restype == RTPOINT) next.v[2] = 0;
      for (double c : next.v)
        if (!std::isfinite(c)) return RTERROR;
      break;
    }
    case RTSTR:
      if (value->restype != RTSTR || value->resval.rstring == nullptr) return RTERROR;
      // The layer is stored in the database, not in the table, and fails when the drawing has no
      // layer of that name.
      if (key == L"CLAYER") return setCurrentLayer(value->resval.rstring) ? RTNORM : RTERROR;
      next.text = value->resval.rstring;
      break;
    default:
      return RTERROR;
  }
  const Definition& d = def->second;
  const double checked = target.type == RTSHORT ? static_cast<double>(next.integer) : next.v[0];
  if (target.type == RTSHORT || target.type == RTREAL) {
    // The limits are inclusive: SORTENTS takes 127 and refuses 128. The positive flag also refuses
    // 0, as for TEXTSIZE.
    if (checked < d.min || checked > d.max || (d.positive && !(checked > 0))) return RTERROR;
  }
  target = next;
  return RTNORM;
}

namespace pwhost {
void resetSystemVariables() { table().reset(); }

bool setReadOnlyVariable(const wchar_t* name, const resbuf* value) {
  const std::wstring key = folded(name);
  Table& t = table();
  auto def = t.defs.find(key);
  if (def == t.defs.end()) return false;
  const bool readOnly = def->second.readOnly;
  // Lifts the flag just for this call, so type and range are still checked. Nothing may return
  // before it is put back, or the variable would stay open to pwedSetVar.
  def->second.readOnly = false;
  const int status = pwedSetVar(name, value);
  def->second.readOnly = readOnly;
  return status == RTNORM;
}
void setCommandNames(std::wstring names) { table().commandNames = std::move(names); }
}  // namespace pwhost
