/*
 * Finds, copies and removes the numbered hatch records, and turns handle text into object ids and
 * back. A search collects the record numbers from the named-objects dictionary, sorts them and
 * reads the handle list of each record until one contains the handle. The lists are text joined by
 * ";" and handles are compared as text, so they have to be in the form handleToString gives.
 * Lookups report a failure by a null id, false or an empty list.
 */
#include "hatchpoly/plugin/record_lookup.h"

#include <algorithm>
#include <cwctype>
#include <vector>

#include "hatchpoly/plugin/hatch_poly.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/database.h"
#include "text/split.h"

namespace hatchpoly {

void splitList(const CString& text, const wchar_t* separators, CStringArray& out) {
  out.RemoveAll();
  for (const std::wstring& item : SplitText(text.view(), separators, EmptyItems::kDropLast, ItemSpace::kTrim))
    out.Add(CString(item));
}

namespace {

// The numbers of the prefix's records at or above first, ascending.
std::vector<int> recordNumbers(const CString& prefix, int first) {
  std::vector<int> numbers;
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || db->getNamedObjectsDictionary(named, PwDb::kForRead) != Pwdb::eOk) return numbers;
  const std::wstring head = std::wstring(prefix.GetString()) + L"_";
  std::unique_ptr<PwDbDictionaryIterator> it(named->newIterator());
  for (; !it->done(); it->next()) {
    std::wstring name = it->name();
    // The name needs at least one character after the prefix and "_".
    if (name.size() <= head.size() || name.compare(0, head.size(), head) != 0) continue;
    std::wstring digits = name.substr(head.size());
    // At most nine digits keep stoi within an int: 999999999 fits, while ten digits may not.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return std::iswdigit(c); }))
      continue;
    int n = std::stoi(digits);
    // Building the name again rejects other spellings: "GWX_HATCHPOLY_007" reads as 7, which would
    // lead to "GWX_HATCHPOLY_7", a different record.
    if (n >= first && recordName(prefix, n) == name.c_str()) numbers.push_back(n);
  }
  named->close();
  // The dictionary need not be in number order; by name, 10 comes before 2.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace

// On success list holds all handles of that entry, not only the one looked for. On failure number
// is -1 and list is empty. Passing number + 1 as first continues the search.
bool findHatchPolyRecord(const CString& prefix, int first, const wchar_t* key, const CString& handle,
                         CStringArray& list, int& number) {
  number = -1;
  list.RemoveAll();
  for (int n : recordNumbers(prefix, first)) {
    list.RemoveAll();
    ZarnXrecord rec(recordName(prefix, n));
    CString value;
    if (!rec.Get(key, 1, &value, 0)) continue;
    splitList(value, L";", list);
    for (int i = 0; i < list.GetSize(); ++i)
      if (list[i] == handle) {
        number = n;
        return true;
      }
  }
  list.RemoveAll();
  return false;
}

// False means an absent record or entry as well as an empty list.
bool getRecordHandles(const CString& prefix, int number, CStringArray& list) {
  list.RemoveAll();
  ZarnXrecord rec(recordName(prefix, number));
  CString value;
  if (rec.Get(L"HANDLES", 1, &value, 0)) splitList(value, L";", list);
  return list.GetSize() > 0;
}

// The id is null when there is no database or when the text is empty, not a handle or unknown to
// the drawing, so callers need only test isNull.
PwDbObjectId idFromHandle(const CString& handle) {
  PwDbObjectId id;
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbHandle h;
  if (db == nullptr || handle.IsEmpty() || !PwDbHandle::parse(handle.GetString(), h)) return id;
  if (db->getPwDbObjectId(id, false, h) != Pwdb::eOk) return PwDbObjectId();
  return id;
}

// A handle that cannot be opened does not stop the rest: of three with one already gone, two are
// erased and the result is false.
bool eraseByHandles(const CStringArray& list) {
  bool all = true;
  for (int i = 0; i < list.GetSize(); ++i) {
    PwDbObjectId id = idFromHandle(list[i]);
    PwDbObject* obj = nullptr;
    if (id.isNull() || pwdbOpenObject(obj, id, PwDb::kForWrite) != Pwdb::eOk) {
      all = false;
      continue;
    }
    obj->erase();
    obj->close();
  }
  return all;
}

// The handles are left out, as the working record has none. An entry missing in the numbered
// record makes the result false but does not stop the copying, and the working record keeps its
// earlier value for it.
bool copyRecordToLDD(const CString& prefix, int number) {
  ZarnXrecord from(recordName(prefix, number));
  ZarnXrecord to(workingRecordName(prefix));
  bool all = true;
  for (const wchar_t* key : {L"BOUNDARY_TYPE", L"HOLDER_HANDLES_EDGES_UP", L"HOLDER_HANDLES_EDGES_DOWN",
                             L"HOLDER_HANDLE_4BOUNDING_POINTS"}) {
    CString v;
    all &= from.Get(key, 1, &v, 0) && to.Set(key, 1, v);
  }
  ZarnXrecord::PointArray points;
  for (int i = 0; i < 4; ++i) {
    PwGePoint3d p;
    if (from.Get(L"4BOUNDING_POINTS", 10, &p, i)) points.append(p);
    else all = false;
  }
  if (!points.isEmpty()) all &= to.Set(L"4BOUNDING_POINTS", 10, points);
  for (const wchar_t* key : {L"HATCH_TYPE", L"LAYER", L"HATCH_DENSITY", L"VARIABLE_HATCH_DENSITY",
                             L"PERPENDICULAR_LINES", L"CONSIDER_ANGLE_BISECTORS", L"SCALE_LONG_LINES",
                             L"SCALE_SHORT_LINES", L"PATTERN_LINES", L"PATTERN_SOLID"}) {
    CString v;
    all &= from.Get(key, 1, &v, 0) && to.Set(key, 1, v);
  }
  int color = 0;
  all &= from.Get(L"SOLID_COLOR", 90, &color, 0) && to.Set(L"SOLID_COLOR", 90, color);
  return all;
}

bool removeRecord(const CString& prefix, int number) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || db->getNamedObjectsDictionary(named, PwDb::kForWrite) != Pwdb::eOk) return false;
  PwDbObjectId id;
  // This only takes the name out of the dictionary and hands back the id; the record object is
  // erased separately below. The result speaks for the name alone, which is what frees the number.
  bool ok = named->remove(recordName(prefix, number).GetString(), id) == Pwdb::eOk;
  named->close();
  PwDbObject* obj = nullptr;
  if (ok && pwdbOpenObject(obj, id, PwDb::kForWrite) == Pwdb::eOk) {
    obj->erase();
    obj->close();
  }
  return ok;
}

// The counterpart of idFromHandle, and the form in which handles are stored and compared.
CString handleToString(PwDbObjectId id) { return CString(id.handle().text().c_str()); }

}  // namespace hatchpoly
