// Reference-counted interfaces.
//
// An interface is an abstract struct that derives from IUnknown (or from another
// interface), names its parent as `Base` and carries its identifier as `kIid`.
// Objects implement interfaces through ComObject, which gives them a reference count
// that starts at 0 (the first holder adds the first reference), QueryInterface over the
// listed interfaces and their bases, and a place in the process-wide count of live
// objects. Every object handed out carries a reference that its receiver releases.
#pragma once

#include <type_traits>

#include "com/guid.h"
#include "com/hresult.h"

struct IUnknown {
  using Base = void;
  static constexpr IID kIid = {0x0c651891, 0x904a, 0x4ba7, {0xac, 0x52, 0x2d, 0xcf, 0x0d, 0x04, 0x65, 0x78}};

  // S_OK and a reference the caller releases; E_NOINTERFACE and null when the object
  // does not offer the interface; E_POINTER without a place to write.
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  // Typed form: QueryInterface(&pSite).
  template <typename Q>
  HRESULT QueryInterface(Q** object) {
    return QueryInterface(uuidOf<Q>(), reinterpret_cast<void**>(object));
  }

 protected:
  virtual ~IUnknown() = default;
};

// The generic automation object. Late binding by name is not offered: objects are
// reached through their interfaces.
struct IDispatch : IUnknown {
  using Base = IUnknown;
  static constexpr IID kIid = {0x48999956, 0xe36f, 0x448b, {0x9d, 0x3b, 0x8e, 0x89, 0x13, 0x98, 0x26, 0x56}};
};

using LPUNKNOWN = IUnknown*;
using LPDISPATCH = IDispatch*;

namespace pwcom {

// Objects, automation strings and safe arrays alive in the process. Tests compare a
// snapshot before and after to prove that every reference and allocation was released.
long liveObjects();
long liveStrings();
long liveArrays();

struct LiveCounts {
  long objects = liveObjects();
  long strings = liveStrings();
  long arrays = liveArrays();
  friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};

void noteObjectCreated();
void noteObjectDestroyed();

namespace detail {
template <typename I>
void* castTo(I* object, REFIID iid) {
  if (iid == I::kIid) return object;
  if constexpr (!std::is_void_v<typename I::Base>) {
    return castTo<typename I::Base>(object, iid);
  } else {
    return nullptr;
  }
}
}  // namespace detail

}  // namespace pwcom

// Implementation base of an object that offers the interfaces listed. The first one
// gives the object's identity (its IUnknown).
template <typename First, typename... Rest>
class ComObject : public First, public Rest... {
 public:
  ComObject() { pwcom::noteObjectCreated(); }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  using First::QueryInterface;
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    void* found = nullptr;
    if (iid == IUnknown::kIid) {
      found = static_cast<IUnknown*>(static_cast<First*>(this));
    } else {
      found = pwcom::detail::castTo<First>(static_cast<First*>(this), iid);
      if (!found) (void)((found = pwcom::detail::castTo<Rest>(static_cast<Rest*>(this), iid)) || ...);
    }
    if (!found) {
      if (!queryOther(iid, &found) || !found) return E_NOINTERFACE;
    }
    *object = found;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  ULONG refCount() const { return m_refs; }

 protected:
  ~ComObject() override { pwcom::noteObjectDestroyed(); }
  // Interfaces that are not base classes (tear-offs); true and the pointer when offered.
  virtual bool queryOther(REFIID, void**) { return false; }

 private:
  ULONG m_refs = 0;
};
