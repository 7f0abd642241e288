// Smart pointers that hold one reference and release it on scope exit.
#pragma once

#include <memory>
#include <utility>

#include "com/unknown.h"

template <typename T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(T* p) : p(p) {  // NOLINT: adds a reference, like the assignment
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
  ~CComPtr() { Release(); }
  CComPtr& operator=(T* other) {
    if (other) other->AddRef();
    Release();
    p = other;
    return *this;
  }
  CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
  CComPtr& operator=(CComPtr&& other) noexcept {
    if (this != std::addressof(other)) {
      Release();
      p = other.p;
      other.p = nullptr;
    }
    return *this;
  }

  operator T*() const { return p; }  // NOLINT
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
  // Address for an out parameter; must be empty (a held reference would be lost).
  T** operator&() {
    Release();
    return &p;
  }
  bool operator!() const { return p == nullptr; }
  explicit operator bool() const { return p != nullptr; }

  void Release() {
    T* old = p;
    p = nullptr;
    if (old) old->Release();
  }
  // Takes over a reference.
  void Attach(T* other) {
    Release();
    p = other;
  }
  // Gives up the reference to the caller.
  T* Detach() {
    T* old = p;
    p = nullptr;
    return old;
  }
  // Hands the caller a reference of its own.
  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = p;
    if (p) p->AddRef();
    return S_OK;
  }
  template <typename Q>
  HRESULT QueryInterface(Q** out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!p) return E_POINTER;
    return p->QueryInterface(uuidOf<Q>(), reinterpret_cast<void**>(out));
  }
  bool IsEqualObject(IUnknown* other) const;

  T* p = nullptr;
};

// Holds the interface T of whatever object it is given (null when not offered).
template <typename T>
class CComQIPtr : public CComPtr<T> {
 public:
  CComQIPtr() = default;
  CComQIPtr(IUnknown* object) { assign(object); }  // NOLINT
  CComQIPtr(const CComQIPtr& other) : CComPtr<T>(other.p) {}
  CComQIPtr& operator=(IUnknown* object) {
    assign(object);
    return *this;
  }
  CComQIPtr& operator=(const CComQIPtr& other) {
    CComPtr<T>::operator=(other.p);
    return *this;
  }

 private:
  void assign(IUnknown* object) {
    T* found = nullptr;
    if (object) object->QueryInterface(uuidOf<T>(), reinterpret_cast<void**>(&found));
    this->Attach(found);
  }
};

// Two pointers name the same object when their IUnknowns are equal.
template <typename T>
bool CComPtr<T>::IsEqualObject(IUnknown* other) const {
  if (!p || !other) return !p && !other;
  IUnknown* a = nullptr;
  IUnknown* b = nullptr;
  p->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(&a));
  other->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(&b));
  const bool same = a == b;
  if (a) a->Release();
  if (b) b->Release();
  return same;
}
