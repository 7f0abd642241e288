// Result-buffer items for the storage classes: one item of a value under a group code,
// the value of an item, and a chain that frees itself.
#pragma once

#include "libs/xlib/xlib_api.h"
#include "mfc/cstring.h"
#include "pwsdk/db/ge_types.h"
#include "pwsdk/db/rb_chain.h"

namespace xlib {

// One new item of the value under the code, or null when the code does not hold a
// value of that kind: a text needs a text code (or a handle code with a handle's
// hexadecimal text), an integer a 16-bit code (and a value that fits), a 32-bit,
// 64-bit or boolean code, a real a real code, a point a point code.
GWX_VELMXLIB_INTERNAL resbuf* textItem(int code, const wchar_t* text);
GWX_VELMXLIB_INTERNAL resbuf* intItem(int code, long long value);
GWX_VELMXLIB_INTERNAL resbuf* realItem(int code, double value);
GWX_VELMXLIB_INTERNAL resbuf* pointItem(int code, const PwGePoint3d& point);

// The item's value; false (out untouched) when the item's code does not hold that kind
// of value. Integers are read at the width of their code; a 64-bit value that does not
// fit is refused.
GWX_VELMXLIB_INTERNAL bool valueOf(const resbuf& item, short& out);
GWX_VELMXLIB_INTERNAL bool valueOf(const resbuf& item, int& out);
GWX_VELMXLIB_INTERNAL bool valueOf(const resbuf& item, double& out);
GWX_VELMXLIB_INTERNAL bool valueOf(const resbuf& item, CString& out);
GWX_VELMXLIB_INTERNAL bool valueOf(const resbuf& item, PwGePoint3d& out);

// Owns a chain and frees it with pwutRelRb.
class GWX_VELMXLIB_INTERNAL RbChain {
 public:
  explicit RbChain(resbuf* chain = nullptr) : m_head(chain) {}
  ~RbChain() { pwutRelRb(m_head); }
  RbChain(const RbChain&) = delete;
  RbChain& operator=(const RbChain&) = delete;

  resbuf* get() const { return m_head; }
  resbuf* release() {
    resbuf* head = m_head;
    m_head = nullptr;
    return head;
  }
  void reset(resbuf* chain) {
    pwutRelRb(m_head);
    m_head = chain;
  }
  // Links the items (taken over) after the last item.
  void append(resbuf* items);
  // Links the items (taken over) before the item at position (from 0); at or past the
  // end they are appended, before 0 they come first.
  void insert(resbuf* items, int position);

 private:
  resbuf* m_head;
};

}  // namespace xlib
