/*
 * Finds and extends the drawing's tables for the automation objects and converts values between
 * automation types and C++ ones. The give functions test the out pointer first and return
 * E_POINTER for null; takePoint and readIndex go the other way and refuse input of the wrong form.
 */
#include "grdx/model/civil_access.h"

#include <vector>

#include "grdx/model/civil_root.h"

namespace grdx {

PwDbDatabase* activeDatabase() { return pwdbHostApplicationServices()->workingDatabase(); }

PwDbObjectId modelOf(PwDbDatabase* database) { return civilEntryOf(database, CivilEntry::kModel); }

PwDbObjectId sitesDictionaryOf(PwDbDatabase* database) { return civilEntryOf(database, CivilEntry::kSites); }

// A null database or a layer table that cannot be opened counts as no such layer.
bool layerExists(PwDbDatabase* database, const std::wstring& name) {
  if (!database) return false;
  PwDbLayerTable* table = nullptr;
  if (database->getLayerTable(table, PwDb::kForRead) != Pwdb::eOk) return false;
  const bool found = table->has(name.c_str());
  table->close();
  return found;
}

Pwdb::Status appendToModelSpace(PwDbDatabase* db, PwDbEntity* entity, PwDbObjectId* id) {
  if (!db) return Pwdb::eNullObjectPointer;
  PwDbBlockTable* table = nullptr;
  Pwdb::Status es = db->getBlockTable(table, PwDb::kForRead);
  if (es != Pwdb::eOk) return es;
  PwDbSymbolTableRecord* record = nullptr;
  es = table->getAt(PWDB_MODEL_SPACE, record, PwDb::kForWrite);
  // The table is needed only to reach the record, so it is closed before the status is tested and
  // no path leaves it open.
  table->close();
  if (es != Pwdb::eOk) return es;
  auto* space = PwDbBlockTableRecord::cast(record);
  // The cast gives null for a record of another class; the record itself is still closed below.
  es = space ? space->appendPwDbEntity(*id, entity) : Pwdb::eNotThatKindOfClass;
  record->close();
  return es;
}

std::wstring layerOrZero(BSTR layer) {
  const std::wstring name = textOf(layer);
  return name.empty() ? std::wstring(L"0") : name;
}

// The length comes from the BSTR and not from a terminator, so embedded null characters survive; a
// null BSTR gives an empty text.
std::wstring textOf(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

// The caller owns the new string and frees it with SysFreeString. An empty text gives a BSTR of
// length zero, not null.
HRESULT giveText(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT giveObjectId(PwDbObjectId id, LONGLONG* out) {
  if (!out) return E_POINTER;
  *out = id.asOldId();
  return S_OK;
}

HRESULT giveHandle(PwDbObjectId id, BSTR* out) {
  if (!out) return E_POINTER;
  if (!id.isValid()) return E_FAIL;
  return giveText(id.handle().text(), out);
}

HRESULT givePoint(double x, double y, double z, VARIANT* out) {
  if (!out) return E_POINTER;
  VariantInit(out);
  const double values[3] = {x, y, z};
  return pwcom::makeDoubleArray(values, 3, out);
}

// The outputs are written only after the count has been checked. The array 5, 7 gives x 5, y 7 and
// z 0; z may be null, x and y may not.
HRESULT takePoint(const VARIANT& point, double* x, double* y, double* z) {
  std::vector<double> values;
  if (FAILED(pwcom::readDoubleArray(point, &values)) || values.size() < 2 || values.size() > 3)
    return E_INVALIDARG;
  *x = values[0];
  *y = values[1];
  if (z) *z = values.size() > 2 ? values[2] : 0.0;
  return S_OK;
}

bool readIndex(const VARIANT& index, CollectionIndex* out) {
  // A shallow copy: its string still belongs to the caller, so it must not be cleared here.
  VARIANT plain = index;
  // Unwraps one level of reference to another VARIANT, so the tests below see the value itself.
  if ((plain.vt & VT_BYREF) && plain.vt == (VT_BYREF | VT_VARIANT) && plain.pvarVal) plain = *plain.pvarVal;
  if (plain.vt == VT_BSTR || plain.vt == (VT_BYREF | VT_BSTR)) {
    out->byName = true;
    out->name = textOf(plain.vt == VT_BSTR ? plain.bstrVal : *plain.pbstrVal);
    return true;
  }
  // Texts were handled above, so "3" is looked up as a name and the number 3 as a position. The
  // range is left to itemOf, which knows the list.
  LONG position = 0;
  if (!pwcom::variantToLong(plain, &position)) return false;
  out->byName = false;
  out->position = position;
  return true;
}

}  // namespace grdx
