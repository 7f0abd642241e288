// Result-buffer items for the storage classes.
#include "libs/xlib/plugin/rb_values.h"

#include <climits>

#include "pwsdk/db/db_id.h"

namespace xlib {

// A null text is stored as an empty one under a text code. Under a handle code the text must parse
// as a handle, but the parsed value is used only for this check; the item keeps the text as it was
// given.
resbuf* textItem(int code, const wchar_t* text) {
  if (text == nullptr) text = L"";
  const PwRbType type = pwutRbType(code);
  if (type == PwRbType::kHandle) {
    PwDbHandle handle;
    if (!PwDbHandle::parse(text, handle)) return nullptr;
  } else if (type != PwRbType::kText) {
    return nullptr;
  }
  resbuf* item = pwutNewRb(code);
  if (item == nullptr) return nullptr;
  // The item gets its own copy of the text. If that fails the item is released, so the caller
  // never sees one without a string.
  item->resval.rstring = pwutNewString(text);
  if (item->resval.rstring == nullptr) {
    pwutRelRb(item);
    return nullptr;
  }
  return item;
}

resbuf* intItem(int code, long long value) {
  const PwRbType type = pwutRbType(code);
  resbuf* item = nullptr;
  switch (type) {
    case PwRbType::kInt16:
      // Checked before the cast, which would change the value: 40000 would become -25536. Nothing
      // has been allocated yet, so there is nothing to free.
      if (value < SHRT_MIN || value > SHRT_MAX) return nullptr;
      item = pwutNewRb(code);
      if (item) item->resval.rint = static_cast<short>(value);
      break;
    case PwRbType::kBool:
      item = pwutNewRb(code);
      // Any value other than 0 is stored as 1.
      if (item) item->resval.rint = value != 0 ? 1 : 0;
      break;
    case PwRbType::kInt32:
      if (value < INT_MIN || value > INT_MAX) return nullptr;
      item = pwutNewRb(code);
      if (item) item->resval.rlong = static_cast<int>(value);
      break;
    case PwRbType::kInt64:
      item = pwutNewRb(code);
      if (item) item->resval.rint64 = value;
      break;
    default:
      return nullptr;
  }
  return item;
}

resbuf* realItem(int code, double value) {
  if (pwutRbType(code) != PwRbType::kReal) return nullptr;
  resbuf* item = pwutNewRb(code);
  if (item) item->resval.rreal = value;
  return item;
}

resbuf* pointItem(int code, const PwGePoint3d& point) {
  if (pwutRbType(code) != PwRbType::kPoint) return nullptr;
  resbuf* item = pwutNewRb(code);
  if (item) {
    item->resval.rpoint[0] = point.x;
    item->resval.rpoint[1] = point.y;
    item->resval.rpoint[2] = point.z;
  }
  return item;
}

// A 32-bit or 64-bit code is refused even when its value would fit a short; the int version below
// takes them.
bool valueOf(const resbuf& item, short& out) {
  switch (pwutRbType(item.restype)) {
    case PwRbType::kInt16:
    case PwRbType::kBool:
      out = item.resval.rint;
      return true;
    default:
      return false;
  }
}

bool valueOf(const resbuf& item, int& out) {
  switch (pwutRbType(item.restype)) {
    case PwRbType::kInt16:
    case PwRbType::kBool:
      out = item.resval.rint;
      return true;
    case PwRbType::kInt32:
      out = item.resval.rlong;
      return true;
    case PwRbType::kInt64:
      // The range is tested before out is written, so a refused value leaves the caller's variable
      // as it was.
      if (item.resval.rint64 < INT_MIN || item.resval.rint64 > INT_MAX) return false;
      out = static_cast<int>(item.resval.rint64);
      return true;
    default:
      return false;
  }
}

bool valueOf(const resbuf& item, double& out) {
  if (pwutRbType(item.restype) != PwRbType::kReal) return false;
  out = item.resval.rreal;
  return true;
}

bool valueOf(const resbuf& item, CString& out) {
  const PwRbType type = pwutRbType(item.restype);
  if (type != PwRbType::kText && type != PwRbType::kHandle) return false;
  // An item with a null string reads as empty text and still counts as success.
  out = item.resval.rstring ? item.resval.rstring : L"";
  return true;
}

bool valueOf(const resbuf& item, PwGePoint3d& out) {
  if (pwutRbType(item.restype) != PwRbType::kPoint) return false;
  out = PwGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
  return true;
}

// The items may be a whole chain. The tail is searched from the head on every call, so many single
// appends to a long chain get slow.
void RbChain::append(resbuf* items) {
  if (items == nullptr) return;
  if (m_head == nullptr)
    m_head = items;
  else
    pwutRbTail(m_head)->rbnext = items;
}

void RbChain::insert(resbuf* items, int position) {
  if (items == nullptr) return;
  // Found first, because the rest of the old chain is hung on the last new item.
  resbuf* last = pwutRbTail(items);
  if (position <= 0 || m_head == nullptr) {
    last->rbnext = m_head;
    m_head = items;
    return;
  }
  resbuf* before = m_head;  // the item after which the new ones go
  // Stops at the item before the position or at the last one. With A, B, C and position 2 it takes
  // one step to B, and the new items go between B and C; with position 9 it ends at C, which
  // appends them.
  for (int i = 1; i < position && before->rbnext; ++i) before = before->rbnext;
  // Must come before the next line, which overwrites the link to the rest of the chain.
  last->rbnext = before->rbnext;
  before->rbnext = items;
}

}  // namespace xlib
