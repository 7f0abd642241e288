// PwRbItem and its conversion to and from resbuf items.
#include "pwsdk/db/rb_item.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Converts between resbuf chains, whose values sit in a union with raw pointers, and PwRbItem,
// which owns its value. The type of an item selects the field that the factories fill, that
// equality compares and that conversion reads. Code and type must agree, because pwrbFromItem
// picks the union member by type while pwutRelRb later decides by code what to free. Chains made
// here belong to the caller.
PwRbItem PwRbItem::makeText(int code, std::wstring value) {
  PwRbItem item;
  item.code = code;
  item.type = PwRbType::kText;
  item.text = std::move(value);
  return item;
}

// The type is set without looking at the code, so the caller must pass a code of a real, such as
// 40.
PwRbItem PwRbItem::makeReal(int code, double value) {
  PwRbItem item;
  item.code = code;
  item.type = PwRbType::kReal;
  item.v[0] = value;
  return item;
}

// Takes the type from the code: 290 with value 5 stores 1, and 40 with value 3 stores 3.0 in v[0]
// as well. The value is not narrowed to the code's width here; pwrbFromItem does that.
PwRbItem PwRbItem::makeInt(int code, long long value) {
  PwRbItem item;
  item.code = code;
  item.type = pwutRbType(code);
  if (item.type == PwRbType::kBool) value = value != 0 ? 1 : 0;
  item.integer = value;
  // Equality and pwrbFromItem read v[0] for reals, not integer.
  if (item.type == PwRbType::kReal) item.v[0] = static_cast<double>(value);
  return item;
}

PwRbItem PwRbItem::makePoint(int code, const PwGePoint3d& p) {
  PwRbItem item;
  item.code = code;
  item.type = PwRbType::kPoint;
  item.v[0] = p.x;
  item.v[1] = p.y;
  item.v[2] = p.z;
  return item;
}

PwRbItem PwRbItem::makePoint2d(int code, const PwGePoint2d& p) {
  PwRbItem item = makePoint(code, PwGePoint3d(p.x, p.y, 0.0));
  item.is2d = true;
  return item;
}

PwRbItem PwRbItem::makeHandle(int code, PwDbHandle h) {
  PwRbItem item;
  item.code = code;
  item.type = PwRbType::kHandle;
  item.handle = h;
  return item;
}

// Keeps the handle next to the id, as pwrbItemsFromChain does for a resolved entity name; equality
// compares both.
PwRbItem PwRbItem::makeId(int code, PwDbObjectId id) {
  PwRbItem item;
  item.code = code;
  item.type = PwRbType::kObjectId;
  item.id = id;
  item.handle = id.handle();
  return item;
}

// Compares only the field that belongs to the type. Reals and coordinates must match exactly,
// without a tolerance, and is2d takes no part, so a 2D point equals a 3D point with z 0.
bool operator==(const PwRbItem& a, const PwRbItem& b) {
  if (a.code != b.code || a.type != b.type) return false;
  switch (a.type) {
    case PwRbType::kText: return a.text == b.text;
    case PwRbType::kPoint: return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2];
    case PwRbType::kReal: return a.v[0] == b.v[0];
    case PwRbType::kInt16: case PwRbType::kInt32: case PwRbType::kInt64: case PwRbType::kBool:
      return a.integer == b.integer;
    case PwRbType::kHandle: return a.handle == b.handle;
    case PwRbType::kObjectId: return a.id == b.id && a.handle == b.handle;
    case PwRbType::kBinary: return a.bytes == b.bytes;
    case PwRbType::kNone: return true;
  }
  return false;
}

// All or nothing: one bad item empties out, and whatever out held before the call is lost in any
// case. Result-type codes such as RTSTR are refused, so texts must come under group codes such as
// 1.
Pwdb::Status pwrbItemsFromChain(const resbuf* chain, std::vector<PwRbItem>& out) {
  out.clear();
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    const int code = rb->restype;
    if (!pwutIsStorableCode(code)) {
      out.clear();
      return Pwdb::eInvalidInput;
    }
    PwRbItem item;
    item.code = code;
    item.type = pwutRbType(code);
    const auto& v = rb->resval;
    switch (item.type) {
      // A null text is read as empty, since a std::wstring cannot be assigned from a null pointer.
      case PwRbType::kText: item.text = v.rstring ? v.rstring : L""; break;
      case PwRbType::kPoint: for (int i = 0; i < 3; ++i) item.v[i] = v.rpoint[i]; break;
      case PwRbType::kReal: item.v[0] = v.rreal; break;
      case PwRbType::kInt16: item.integer = v.rint; break;
      case PwRbType::kBool: item.integer = v.rint != 0 ? 1 : 0; break;
      case PwRbType::kInt32: item.integer = v.rlong; break;
      case PwRbType::kInt64: item.integer = v.rint64; break;
      case PwRbType::kHandle:
        if (!PwDbHandle::parse(v.rstring ? v.rstring : L"", item.handle)) {
          out.clear();
          return Pwdb::eInvalidInput;
        }
        break;
      case PwRbType::kObjectId:
        // A zero name stands for no object: it is accepted, and id and handle keep their defaults.
        // Only a non-zero name has to resolve.
        if (v.rlname[0] != 0) {
          if (pwdbGetObjectId(item.id, v.rlname) != Pwdb::eOk) {
            out.clear();
            return Pwdb::eInvalidInput;
          }
          item.handle = item.id.handle();
        }
        break;
      case PwRbType::kBinary:
        if (v.rbinary.clen > 0 && v.rbinary.buf)
          item.bytes.assign(v.rbinary.buf, v.rbinary.buf + v.rbinary.clen);
        break;
      case PwRbType::kNone: break;
    }
    out.push_back(std::move(item));
  }
  return Pwdb::eOk;
}

// Null means that the item itself could not be allocated. Otherwise the caller owns the result,
// including its text or chunk.
resbuf* pwrbFromItem(const PwRbItem& item) {
  resbuf* rb = pwutNewRb(item.code);
  if (rb == nullptr) return nullptr;
  auto& v = rb->resval;
  switch (item.type) {
    case PwRbType::kText: v.rstring = pwutNewString(item.text.c_str()); break;
    case PwRbType::kPoint: for (int i = 0; i < 3; ++i) v.rpoint[i] = item.v[i]; break;
    case PwRbType::kReal: v.rreal = item.v[0]; break;
    // Only the low 16 bits survive: 70000 under code 70 comes out as 4464.
    case PwRbType::kInt16: case PwRbType::kBool: v.rint = static_cast<short>(item.integer); break;
    case PwRbType::kInt32: v.rlong = static_cast<int>(item.integer); break;
    case PwRbType::kInt64: v.rint64 = item.integer; break;
    case PwRbType::kHandle: v.rstring = pwutNewString(item.handle.text().c_str()); break;
    case PwRbType::kObjectId: pwdbGetPwName(v.rlname, item.id); break;
    case PwRbType::kBinary:
      if (!item.bytes.empty()) {
        // clen is a short, so a chunk holds at most 32767 bytes; of 40000 bytes the last 7233 are
        // left out.
        const size_t n = std::min<size_t>(item.bytes.size(), 0x7fff);
        v.rbinary.clen = static_cast<short>(n);
        v.rbinary.buf = static_cast<unsigned char*>(std::malloc(n));
        if (v.rbinary.buf) std::memcpy(v.rbinary.buf, item.bytes.data(), n);
      }
      break;
    case PwRbType::kNone: break;
  }
  return rb;
}

// An empty vector also gives null, so a caller that must notice a failed allocation has to check
// items.empty() first.
resbuf* pwrbChainFromItems(const std::vector<PwRbItem>& items) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const PwRbItem& item : items) {
    resbuf* rb = pwrbFromItem(item);
    if (rb == nullptr) {
      pwutRelRb(head);
      return nullptr;
    }
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
  }
  return head;
}
