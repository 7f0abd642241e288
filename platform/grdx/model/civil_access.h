// How the automation objects reach the civil objects in the drawing.
//
// Automation objects hold only object ids: every call opens the object it needs, for
// the length of the call, and closes it again (so a caller may hold any object open for
// read meanwhile). A failure inside a call becomes a failing status; nothing throws out.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "com/com.h"
#include "pwsdk/database.h"

namespace grdx {

// The drawing the civil model works on: the host's working database (null when none).
PwDbDatabase* activeDatabase();
// The model object of a drawing's civil model and the dictionary of its sites, made on
// first use (see civil_root.h). Null ids when the drawing cannot take them.
PwDbObjectId modelOf(PwDbDatabase* database);
PwDbObjectId sitesDictionaryOf(PwDbDatabase* database);
bool layerExists(PwDbDatabase* database, const std::wstring& name);
// Appends a new entity to model space; it stays open for write for the caller to close.
Pwdb::Status appendToModelSpace(PwDbDatabase* database, PwDbEntity* entity, PwDbObjectId* id);
// The layer a civil object is put on: "0" for none.
std::wstring layerOrZero(BSTR layer);

std::wstring textOf(BSTR text);
HRESULT giveText(const std::wstring& text, BSTR* out);
// An object's id as automation gives it (its old id), and its handle as text (E_FAIL
// for an id that names no object).
HRESULT giveObjectId(PwDbObjectId id, LONGLONG* out);
HRESULT giveHandle(PwDbObjectId id, BSTR* out);
HRESULT givePoint(double x, double y, double z, VARIANT* out);
// A point given as an array of two or three numbers. E_INVALIDARG otherwise.
HRESULT takePoint(const VARIANT& point, double* x, double* y, double* z = nullptr);

// Hands a new automation object out through an out parameter.
template <typename I, typename Object>
HRESULT handOut(Object* object, I** out) {
  if (!out) {
    CComPtr<I> drop(object);
    return E_POINTER;
  }
  CComPtr<I> held(object);
  *out = held.Detach();
  return S_OK;
}

// Runs f on the object opened for read (or write); E_FAIL when it cannot be opened,
// E_OUTOFMEMORY or E_FAIL when f throws. The object is closed on every path.
template <typename T, typename F>
HRESULT withObject(PwDbObjectId id, PwDb::OpenMode mode, F&& f) {
  T* object = nullptr;
  if (pwdbOpenObject(object, id, mode) != Pwdb::eOk || !object) return E_FAIL;
  PwDbObjectCloser closer(object);
  try {
    return f(*object);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

template <typename T, typename F>
HRESULT readObject(PwDbObjectId id, F&& f) {
  return withObject<T>(id, PwDb::kForRead, std::forward<F>(f));
}
template <typename T, typename F>
HRESULT writeObject(PwDbObjectId id, F&& f) {
  return withObject<T>(id, PwDb::kForWrite, std::forward<F>(f));
}

// The ids of a list whose objects are live objects of class T (erased objects, and
// objects the drawing keeps unread because their data was damaged, are left out).
template <typename T>
std::vector<PwDbObjectId> idsOf(const std::vector<PwDbObjectId>& ids) {
  std::vector<PwDbObjectId> live;
  for (PwDbObjectId id : ids) {
    T* object = nullptr;
    if (pwdbOpenObject(object, id, PwDb::kForRead) != Pwdb::eOk) continue;
    object->close();
    live.push_back(id);
  }
  return live;
}

// A collection index: a number gives a position, a text a name.
struct CollectionIndex {
  bool byName = false;
  LONG position = -1;
  std::wstring name;
};
bool readIndex(const VARIANT& index, CollectionIndex* out);

// The first of ids whose object of class T has the name; null when none has.
template <typename T>
PwDbObjectId findNamed(const std::vector<PwDbObjectId>& ids, const std::wstring& name) {
  for (PwDbObjectId id : ids) {
    bool match = false;
    readObject<T>(id, [&](T& object) {
      match = object.name() == name;
      return S_OK;
    });
    if (match) return id;
  }
  return {};
}

// The one of ids a collection index names (see findNamed for a name); null when none.
template <typename T>
PwDbObjectId itemOf(const std::vector<PwDbObjectId>& ids, const VARIANT& index) {
  CollectionIndex at;
  if (!readIndex(index, &at)) return {};
  if (at.byName) return findNamed<T>(ids, at.name);
  if (at.position < 0 || static_cast<std::size_t>(at.position) >= ids.size()) return {};
  return ids[static_cast<std::size_t>(at.position)];
}

}  // namespace grdx
