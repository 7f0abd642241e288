// PwArray: the SDK's growable array, and the arrays of geometry values built on it.
//
// Indexes are ints from 0. at()/operator[] on an index outside [0, length()) is a
// programming error (asserted in debug builds). The reallocator parameter only names
// how the elements are copied; every element type here copies as a value.
#pragma once

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "pwsdk/db/ge_types.h"

template <typename T>
class PwArrayMemCopyReallocator {};
template <typename T>
class PwArrayObjectCopyReallocator {};

// Trivially copyable elements default to the memory-copy reallocator, so that
// PwArray<PwGePoint3d> and PwGePoint3dArray are one type.
template <typename T>
using PwArrayDefaultReallocator =
    std::conditional_t<std::is_trivially_copyable_v<T>, PwArrayMemCopyReallocator<T>,
                       PwArrayObjectCopyReallocator<T>>;

template <typename T, typename R = PwArrayDefaultReallocator<T>>
class PwArray {
 public:
  PwArray() = default;
  explicit PwArray(int physicalLength, int growLength = 8) {
    (void)growLength;
    if (physicalLength > 0) m_data.reserve(static_cast<size_t>(physicalLength));
  }
  PwArray(std::initializer_list<T> values) : m_data(values) {}

  int length() const { return static_cast<int>(m_data.size()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return static_cast<int>(m_data.capacity()); }
  bool isEmpty() const { return m_data.empty(); }
  bool isValid(int i) const { return i >= 0 && i < length(); }

  const T& at(int i) const { assert(isValid(i)); return m_data[static_cast<size_t>(i)]; }
  T& at(int i) { assert(isValid(i)); return m_data[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return at(i); }
  T& operator[](int i) { return at(i); }
  const T& first() const { return at(0); }
  const T& last() const { return at(length() - 1); }
  PwArray& setAt(int i, const T& v) { at(i) = v; return *this; }

  // Appends and returns the new element's index.
  int append(const T& v) { m_data.push_back(v); return length() - 1; }
  PwArray& append(const PwArray& other) {
    m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    return *this;
  }
  // Inserts before index i; i == length() appends.
  PwArray& insertAt(int i, const T& v) {
    assert(i >= 0 && i <= length());
    m_data.insert(m_data.begin() + i, v);
    return *this;
  }
  PwArray& removeAt(int i) {
    assert(isValid(i));
    m_data.erase(m_data.begin() + i);
    return *this;
  }
  PwArray& removeLast() { m_data.pop_back(); return *this; }
  PwArray& removeAll() { m_data.clear(); return *this; }
  bool remove(const T& v) {
    auto it = std::find(m_data.begin(), m_data.end(), v);
    if (it == m_data.end()) return false;
    m_data.erase(it);
    return true;
  }
  PwArray& setLogicalLength(int n) { m_data.resize(n > 0 ? static_cast<size_t>(n) : 0); return *this; }
  PwArray& setPhysicalLength(int n) { if (n > 0) m_data.reserve(static_cast<size_t>(n)); return *this; }
  PwArray& reverse() { std::reverse(m_data.begin(), m_data.end()); return *this; }

  bool contains(const T& v) const { return std::find(m_data.begin(), m_data.end(), v) != m_data.end(); }
  bool find(const T& v, int& index, int start = 0) const {
    for (int i = std::max(start, 0); i < length(); ++i) {
      if (m_data[static_cast<size_t>(i)] == v) { index = i; return true; }
    }
    return false;
  }

  const T* asArrayPtr() const { return m_data.data(); }
  T* asArrayPtr() { return m_data.data(); }
  auto begin() { return m_data.begin(); }
  auto end() { return m_data.end(); }
  auto begin() const { return m_data.begin(); }
  auto end() const { return m_data.end(); }
  bool operator==(const PwArray& o) const { return m_data == o.m_data; }

 private:
  std::vector<T> m_data;
};

using PwGePoint2dArray = PwArray<PwGePoint2d, PwArrayMemCopyReallocator<PwGePoint2d>>;
using PwGePoint3dArray = PwArray<PwGePoint3d, PwArrayMemCopyReallocator<PwGePoint3d>>;
using PwGeVector3dArray = PwArray<PwGeVector3d, PwArrayMemCopyReallocator<PwGeVector3d>>;
using PwGeDoubleArray = PwArray<double, PwArrayMemCopyReallocator<double>>;
using PwGeIntArray = PwArray<int, PwArrayMemCopyReallocator<int>>;
