// The class library's collections: arrays and maps with the index and POSITION
// interfaces that system code is written against.
//
// Arrays: out-of-range GetAt is a programming error (asserted in debug builds);
// SetAtGrow grows the array. Maps iterate in key order (so results are the same on
// every run), with POSITION from GetStartPosition and GetNextAssoc.
#pragma once

#include <algorithm>
#include <cassert>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "mfc/cstring.h"
#include "win/wintypes.h"

struct __POSITION {};
using POSITION = __POSITION*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1))

class CObject {
 public:
  virtual ~CObject() = default;
};

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_data.empty(); }
  // growBy (kept when -1): room for at least that many more elements is made whenever
  // the array must grow, so that a caller that knows about how many are coming moves
  // the elements once rather than at every doubling.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (growBy >= 0) m_growBy = static_cast<size_t>(growBy);
    m_data.resize(newSize > 0 ? static_cast<size_t>(newSize) : 0);
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(INT_PTR i) const { assert(valid(i)); return m_data[static_cast<size_t>(i)]; }
  TYPE& GetAt(INT_PTR i) { assert(valid(i)); return m_data[static_cast<size_t>(i)]; }
  TYPE& ElementAt(INT_PTR i) { return GetAt(i); }
  void SetAt(INT_PTR i, ARG_TYPE v) { GetAt(i) = v; }
  const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
  TYPE& operator[](INT_PTR i) { return GetAt(i); }
  const TYPE* GetData() const { return m_data.data(); }
  TYPE* GetData() { return m_data.data(); }

  void SetAtGrow(INT_PTR i, ARG_TYPE v) {
    if (i < 0) return;
    if (static_cast<size_t>(i) >= m_data.size()) m_data.resize(static_cast<size_t>(i) + 1);
    m_data[static_cast<size_t>(i)] = v;
  }
  INT_PTR Add(ARG_TYPE v) {
    if (m_data.size() == m_data.capacity() && m_growBy > 0) m_data.reserve(m_data.size() + std::max(m_growBy, m_data.size()));
    m_data.push_back(v);
    return GetUpperBound();
  }
  INT_PTR Append(const CArray& other) {
    const INT_PTR first = GetSize();
    m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    return first;
  }
  void Copy(const CArray& other) { m_data = other.m_data; }
  void InsertAt(INT_PTR i, ARG_TYPE v, INT_PTR count = 1) {
    if (i < 0) i = 0;
    if (static_cast<size_t>(i) > m_data.size()) m_data.resize(static_cast<size_t>(i));
    m_data.insert(m_data.begin() + i, static_cast<size_t>(std::max<INT_PTR>(count, 0)), v);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    if (i < 0 || count <= 0 || static_cast<size_t>(i) >= m_data.size()) return;
    const size_t end = std::min(m_data.size(), static_cast<size_t>(i + count));
    m_data.erase(m_data.begin() + i, m_data.begin() + static_cast<std::ptrdiff_t>(end));
  }

  // Range-for and algorithms.
  auto begin() { return m_data.begin(); }
  auto end() { return m_data.end(); }
  auto begin() const { return m_data.begin(); }
  auto end() const { return m_data.end(); }

 private:
  bool valid(INT_PTR i) const { return i >= 0 && static_cast<size_t>(i) < m_data.size(); }
  std::vector<TYPE> m_data;
  size_t m_growBy = 0;
};

class CStringArray : public CArray<CString, const wchar_t*> {
 public:
  using CArray::Add;
  INT_PTR Add(const CString& s) { return CArray::Add(s.GetString()); }
};

class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};

// Typed view over a pointer array: the base holds void* (or CObject*), the accessors
// give TYPE. The array never owns what it points to.
template <typename BASE_CLASS, typename TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(INT_PTR i) const { return static_cast<TYPE>(BASE_CLASS::GetAt(i)); }
  TYPE& ElementAt(INT_PTR i) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(i)); }
  void SetAt(INT_PTR i, TYPE p) { BASE_CLASS::SetAt(i, p); }
  void SetAtGrow(INT_PTR i, TYPE p) { BASE_CLASS::SetAtGrow(i, p); }
  INT_PTR Add(TYPE p) { return BASE_CLASS::Add(p); }
  void InsertAt(INT_PTR i, TYPE p, INT_PTR count = 1) { BASE_CLASS::InsertAt(i, p, count); }
  TYPE operator[](INT_PTR i) const { return GetAt(i); }
  TYPE& operator[](INT_PTR i) { return ElementAt(i); }
};

// Map with POSITION iteration in key order. POSITION names the current entry; it stays
// valid until that entry is removed.
template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap : public CObject {
 public:
  using key_type = KEY;
  using mapped_type = VALUE;
  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_map.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  bool IsEmpty() const { return m_map.empty(); }

  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    auto it = m_map.find(KEY(key));
    if (it == m_map.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  VALUE& operator[](ARG_KEY key) { return m_map[KEY(key)]; }
  void SetAt(ARG_KEY key, ARG_VALUE value) { m_map[KEY(key)] = value; }
  BOOL RemoveKey(ARG_KEY key) { return m_map.erase(KEY(key)) ? TRUE : FALSE; }
  void RemoveAll() { m_map.clear(); }

  POSITION GetStartPosition() const { return m_map.empty() ? nullptr : toPos(m_map.begin()); }
  void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
    auto it = fromPos(pos);
    key = it->first;
    value = it->second;
    ++it;
    pos = it == m_map.end() ? nullptr : toPos(it);
  }

 private:
  using Map = std::map<KEY, VALUE>;
  static POSITION toPos(typename Map::const_iterator it) {
    return reinterpret_cast<POSITION>(const_cast<typename Map::value_type*>(&*it));
  }
  typename Map::const_iterator fromPos(POSITION pos) const {
    auto* entry = reinterpret_cast<const typename Map::value_type*>(pos);
    return m_map.find(entry->first);
  }
  Map m_map;
};

class CMapStringToPtr : public CMap<CString, const wchar_t*, void*, void*> {};
class CMapStringToString : public CMap<CString, const wchar_t*, CString, const wchar_t*> {};
class CMapStringToOb : public CMap<CString, const wchar_t*, CObject*, CObject*> {};

template <typename BASE_CLASS, typename KEY, typename VALUE>
class CTypedPtrMap : public BASE_CLASS {
 public:
  BOOL Lookup(const wchar_t* key, VALUE& value) const {
    typename BASE_CLASS::mapped_type raw{};
    if (!BASE_CLASS::Lookup(key, raw)) return FALSE;
    value = static_cast<VALUE>(raw);
    return TRUE;
  }
  void SetAt(const wchar_t* key, VALUE value) { BASE_CLASS::SetAt(key, value); }
  void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
    typename BASE_CLASS::key_type k;
    typename BASE_CLASS::mapped_type raw{};
    BASE_CLASS::GetNextAssoc(pos, k, raw);
    key = k;
    value = static_cast<VALUE>(raw);
  }
};
