/*
 * Pulls typed groups one at a time from a DXF filer and checks each code against the one the
 * caller expects. The typed readers get their item from next(); once next() or refuse() has
 * cleared m_ok, later reads fail without touching the filer, so callers can chain them with ||.
 * The free functions at the end write the layouts that classStart() and ids() read back.
 */
#include "grdx/model/group_reader.h"

#include "grdx/model/civil_classes.h"

#include <limits>

namespace grdx {

bool GroupReader::next(int code, PwRbItem* item) {
  if (!m_ok) return false;
  // The item is consumed even when its code is wrong, so there is no second try with another code.
  // Expecting 90 and meeting 340 reports "group 90 expected, group 340 found"; a code of 0 is
  // reported as the end.
  if (m_filer->readItem(*item) != Pwdb::eOk || item->code != code) {
    m_ok = false;
    m_filer->setError(Pwdb::eInvalidDxfCode,
                      L"civil object: group " + std::to_wstring(code) + L" expected, " +
                          (item->code ? L"group " + std::to_wstring(item->code) + L" found" : std::wstring(L"end found")));
    return false;
  }
  return true;
}

bool GroupReader::text(int code, std::wstring* value) {
  PwRbItem item;
  if (!next(code, &item)) return false;
  *value = item.text;
  return true;
}

bool GroupReader::real(int code, double* value) {
  PwRbItem item;
  if (!next(code, &item)) return false;
  *value = item.real();
  return true;
}

bool GroupReader::integer(int code, long long* value) {
  PwRbItem item;
  if (!next(code, &item)) return false;
  *value = item.integer;
  return true;
}

bool GroupReader::integer(int code, int* value) {
  long long v = 0;
  if (!integer(code, &v)) return false;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return refuse(L"civil object: the value of group " + std::to_wstring(code) + L" is out of range");
  *value = static_cast<int>(v);
  return true;
}

bool GroupReader::count(int code, int* value) {
  long long v = 0;
  if (!integer(code, &v)) return false;
  // Tested before the cast to unsigned below, which would turn -1 into a huge number and report it
  // as too large.
  if (v < 0) return refuse(L"civil object: negative count in group " + std::to_wstring(code));
  // Every counted element takes at least one group of those left.
  if (static_cast<unsigned long long>(v) > m_filer->itemsLeft())
    return refuse(L"civil object: the count in group " + std::to_wstring(code) + L" exceeds the groups that follow");
  *value = static_cast<int>(v);
  return true;
}

bool GroupReader::refuse(const std::wstring& message) {
  m_ok = false;
  m_filer->setError(Pwdb::eInvalidDxfCode, message);
  return false;
}

bool GroupReader::point(int code, double* x, double* y, double* z) {
  PwRbItem item;
  if (!next(code, &item)) return false;
  *x = item.v[0];
  *y = item.v[1];
  if (z) *z = item.v[2];
  return true;
}

bool GroupReader::id(int code, PwDbObjectId* value) {
  PwRbItem item;
  if (!next(code, &item)) return false;
  *value = item.id;
  return true;
}

bool GroupReader::ids(int countCode, int idCode, std::vector<PwDbObjectId>* values) {
  int count = 0;
  if (!this->count(countCode, &count)) return false;
  // A failure part way leaves the ids read so far in the vector, so callers should read into a
  // local.
  values->clear();
  for (int i = 0; i < count; ++i) {
    PwDbObjectId id;
    if (!this->id(idCode, &id)) return false;
    values->push_back(id);
  }
  return true;
}

bool GroupReader::classStart(const wchar_t* className) {
  // Callers must go by the returned bool: neither a missing marker nor a version below 1 clears
  // m_ok.
  if (!m_ok || !m_filer->atSubclassData(className)) return false;
  int version = 0;
  return integer(70, &version) && version >= 1;
}

void writeClassStart(PwDbDxfFiler* filer, const wchar_t* className) {
  filer->writeSubclassMarker(className);
  filer->writeInt16(70, kFilingVersion);
}

void writeIds(PwDbDxfFiler* filer, int countCode, int idCode, const std::vector<PwDbObjectId>& ids) {
  filer->writeInt32(countCode, static_cast<int>(ids.size()));
  for (PwDbObjectId id : ids) filer->writeObjectId(idCode, id);
}

}  // namespace grdx
