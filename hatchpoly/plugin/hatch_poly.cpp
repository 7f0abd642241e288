/*
 * Moves a hatch definition between its fields and dictionary records. Loading lays one source over
 * another, and an entry that is missing leaves the value from before. Saving first makes sure that
 * the dictionary is there and then writes the fields through one routine for both kinds of record,
 * of which only the numbered one gets the handles. The keys read and written here must agree with
 * those in copyRecordToLDD, so a new field has to be added in all three places.
 */
#include "hatchpoly/plugin/hatch_poly.h"

#include <cwchar>

#include "hatchpoly/plugin/messages.h"
#include "pwsdk/database.h"

namespace hatchpoly {

// Number 3 gives "GWX_HATCHPOLY_3". The record search reads the number back from this form.
CString recordName(const CString& prefix, int number) {
  CString s;
  s.Format(L"%s_%d", prefix.GetString(), number);
  return s;
}

// This name begins like the numbered ones, but "LDD" is not a number, so the record search passes
// it over.
CString workingRecordName(const CString& prefix) {
  CString s;
  s.Format(L"%s_LDD", prefix.GetString());
  return s;
}

CHatchPoly::CHatchPoly(const CString& k) : key(k) {}

namespace {

// When the entry is missing, out is not touched. That is what keeps the defaults alive in
// copyFromDCT_LDD.
bool readText(ZarnXrecord& rec, const wchar_t* name, CString& out) {
  CString v;
  if (!rec.Get(name, 1, &v, 0)) return false;
  out = v;
  return true;
}

// Only the exact text "1" is on; "2" or "yes" reads as 0.
bool readFlag(ZarnXrecord& rec, const wchar_t* name, int& out) {
  CString v;
  if (!rec.Get(name, 1, &v, 0)) return false;
  out = v == L"1" ? 1 : 0;
  return true;
}

CString flag(int v) { return v ? CString(L"1") : CString(L"0"); }

}  // namespace

// The result is true only when every entry of the working record was read. After false the fields
// still hold a mix of defaults and what was found, and remakeHatchPolyFromWorkingRecord goes on
// with them.
bool CHatchPoly::copyFromDCT_LDD() {
  holderHandlesEdgesUp.Empty();
  holderHandlesEdgesDown.Empty();
  holderHandle4BoundingPoints.Empty();
  cut = 0;
  layer = getMessageText(10027);
  solidColor = 82;
  hatchDensity = L"2.0";
  scaleLongLines = L"100";
  scaleShortLines = L"50";
  considerAngleBisectors = patternLines = patternSolid = 1;
  boundaryType = L"EDGES";

  ZarnXrecord settings(L"ZARN_PI");
  if (settings.HasValue(L"FC_FILLCLR")) {
    CString v;
    readText(settings, L"FC_LAYER_FILL", layer);
    // Text that is not a number gives colour 0, not the default.
    if (readText(settings, L"FC_FILLCLR", v)) solidColor = static_cast<int>(std::wcstol(v.GetString(), nullptr, 10));
    readText(settings, L"FC_DELTA", hatchDensity);
    readText(settings, L"FC_LONG", scaleLongLines);
    readText(settings, L"FC_SHORT", scaleShortLines);
    readFlag(settings, L"FC_SIMET", considerAngleBisectors);
    readFlag(settings, L"FC_FILLHATCH", patternLines);
    readFlag(settings, L"FC_FILLCOL", patternSolid);
  }

  ZarnXrecord rec(workingRecordName(key));
  // Without a boundary type the record counts as absent, and the defaults and settings stand.
  if (!rec.HasValue(L"BOUNDARY_TYPE")) return false;
  bool all = readText(rec, L"BOUNDARY_TYPE", boundaryType);
  // The &= does not short-circuit, so the remaining entries are read even after one has failed.
  all &= readText(rec, L"HOLDER_HANDLES_EDGES_UP", holderHandlesEdgesUp);
  all &= readText(rec, L"HOLDER_HANDLES_EDGES_DOWN", holderHandlesEdgesDown);
  all &= readText(rec, L"HOLDER_HANDLE_4BOUNDING_POINTS", holderHandle4BoundingPoints);
  boundingPoints.removeAll();
  for (int i = 0; i < 4; ++i) {
    PwGePoint3d p;
    // A record saved without points, as an edge hatch can be, makes the result false here although
    // the rest is read.
    if (rec.Get(L"4BOUNDING_POINTS", 10, &p, i)) boundingPoints.append(p);
    else all = false;
  }
  CString type;
  // Any type other than "CUT" is a fill.
  if (readText(rec, L"HATCH_TYPE", type)) cut = type == L"CUT" ? 1 : 0;
  else all = false;
  all &= readText(rec, L"LAYER", layer);
  all &= readText(rec, L"HATCH_DENSITY", hatchDensity);
  all &= readFlag(rec, L"VARIABLE_HATCH_DENSITY", variableHatchDensity);
  all &= readFlag(rec, L"PERPENDICULAR_LINES", perpendicularLines);
  all &= readFlag(rec, L"CONSIDER_ANGLE_BISECTORS", considerAngleBisectors);
  all &= readText(rec, L"SCALE_LONG_LINES", scaleLongLines);
  all &= readText(rec, L"SCALE_SHORT_LINES", scaleShortLines);
  all &= readFlag(rec, L"PATTERN_LINES", patternLines);
  all &= readFlag(rec, L"PATTERN_SOLID", patternSolid);
  int color = 0;
  // Only the low 16 bits count: 65618 is 65536 + 82 and gives 82.
  if (rec.Get(L"SOLID_COLOR", 90, &color, 0)) solidColor = static_cast<short>(color & 0xffff);
  else all = false;
  return all;
}

// Each entry is attempted even after a failed one, so false can mean a partly written record. The
// dictionary called name must exist before the call.
bool CHatchPoly::writeRecord(const CString& name, bool withHandles) {
  ZarnXrecord rec(name);
  bool ok = rec.Set(L"BOUNDARY_TYPE", 1, boundaryType);
  ok &= rec.Set(L"HOLDER_HANDLES_EDGES_UP", 1, holderHandlesEdgesUp);
  ok &= rec.Set(L"HOLDER_HANDLES_EDGES_DOWN", 1, holderHandlesEdgesDown);
  ok &= rec.Set(L"HOLDER_HANDLE_4BOUNDING_POINTS", 1, holderHandle4BoundingPoints);
  // An empty list is not written, so points already in the record stay there.
  if (!boundingPoints.isEmpty()) ok &= rec.Set(L"4BOUNDING_POINTS", 10, boundingPoints);
  ok &= rec.Set(L"HATCH_TYPE", 1, cut ? CString(L"CUT") : CString(L"FILL"));
  ok &= rec.Set(L"LAYER", 1, layer);
  ok &= rec.Set(L"HATCH_DENSITY", 1, hatchDensity);
  ok &= rec.Set(L"VARIABLE_HATCH_DENSITY", 1, flag(variableHatchDensity));
  ok &= rec.Set(L"PERPENDICULAR_LINES", 1, flag(perpendicularLines));
  ok &= rec.Set(L"CONSIDER_ANGLE_BISECTORS", 1, flag(considerAngleBisectors));
  ok &= rec.Set(L"SCALE_LONG_LINES", 1, scaleLongLines);
  ok &= rec.Set(L"SCALE_SHORT_LINES", 1, scaleShortLines);
  ok &= rec.Set(L"PATTERN_LINES", 1, flag(patternLines));
  ok &= rec.Set(L"PATTERN_SOLID", 1, flag(patternSolid));
  ok &= rec.Set(L"SOLID_COLOR", 90, solidColor);
  if (withHandles) ok &= rec.Set(L"HANDLES", 1, handles);
  return ok;
}

namespace {

// Makes an empty record dictionary under name; with mustBeNew it must not exist yet.
bool addRecordDictionary(PwDbDictionary* named, const CString& name) {
  auto* dict = new PwDbDictionary();
  // Once setAt succeeds the database owns the dictionary and it is only closed; if it fails, it
  // still belongs to this function and is deleted.
  if (named->setAt(name.GetString(), dict) != Pwdb::eOk) {
    delete dict;
    return false;
  }
  dict->close();
  return true;
}

}  // namespace

// The working record is reused when it exists, and its entries are overwritten.
bool CHatchPoly::copyToDCT_LDD() {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || db->getNamedObjectsDictionary(named, PwDb::kForWrite) != Pwdb::eOk) return false;
  const CString name = workingRecordName(key);
  bool ok = named->has(name.GetString()) || addRecordDictionary(named, name);
  named->close();
  return ok && writeRecord(name, false);
}

bool CHatchPoly::copyToDCT_N(int* number) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || db->getNamedObjectsDictionary(named, PwDb::kForWrite) != Pwdb::eOk) return false;
  // Gaps are filled: with records 1 and 3 present the new one is 2. In a regeneration the old
  // record still exists, so its number is not taken.
  int n = 1;
  while (named->has(recordName(key, n).GetString())) ++n;
  const CString name = recordName(key, n);
  bool ok = addRecordDictionary(named, name);
  named->close();
  if (!ok) return false;
  // Set before the entries are written, so the number is known even when writing fails.
  if (number) *number = n;
  return writeRecord(name, true);
}

}  // namespace hatchpoly
