// Result-buffer chains: the type of a group code, building, copying and freeing.
#include "pwsdk/db/rb_chain.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Maps a code to a value type and lets that type drive the work on chains: which C type
// pwutBuildList reads from its arguments, which pointers pwutCopyRb duplicates and which ones
// pwutRelRb frees. Only text, handle and binary values own memory, and building, copying and
// freeing must agree on which codes those are. An item therefore has to keep its restype for as
// long as it holds its value.
struct Range {
  int first;
  int last;
  PwRbType type;
};

// Group codes of a drawing file by value type. Point codes are the ones a drawing
// file stores as x, y and z groups (code, code + 10, code + 20).
constexpr Range kRanges[] = {
    {0, 9, PwRbType::kText},
    {10, 17, PwRbType::kPoint},
    {38, 59, PwRbType::kReal},
    {60, 79, PwRbType::kInt16},
    {90, 99, PwRbType::kInt32},
    {100, 109, PwRbType::kText},
    {110, 112, PwRbType::kPoint},
    {140, 149, PwRbType::kReal},
    {160, 169, PwRbType::kInt64},
    {170, 179, PwRbType::kInt16},
    {210, 219, PwRbType::kPoint},
    {270, 289, PwRbType::kInt16},
    {290, 299, PwRbType::kBool},
    {300, 309, PwRbType::kText},
    {310, 319, PwRbType::kBinary},
    {320, 329, PwRbType::kHandle},
    {330, 369, PwRbType::kObjectId},
    {370, 389, PwRbType::kInt16},
    {390, 399, PwRbType::kObjectId},
    {400, 409, PwRbType::kInt16},
    {410, 419, PwRbType::kText},
    {420, 429, PwRbType::kInt32},
    {430, 439, PwRbType::kText},
    {440, 449, PwRbType::kInt32},
    {450, 459, PwRbType::kInt64},
    {460, 469, PwRbType::kReal},
    {470, 479, PwRbType::kText},
    {480, 481, PwRbType::kObjectId},
    {999, 999, PwRbType::kText},
    {1000, 1003, PwRbType::kText},
    {1004, 1004, PwRbType::kBinary},
    {1005, 1005, PwRbType::kHandle},
    {1006, 1009, PwRbType::kText},
    {1010, 1019, PwRbType::kPoint},
    {1040, 1042, PwRbType::kReal},
    {1070, 1070, PwRbType::kInt16},
    {1071, 1071, PwRbType::kInt32},
};

// Codes without a value (RTLB, RTNIL) and unknown codes both end as kNone here; pwutBuildList
// tells them apart with its own list.
PwRbType resultType(int code) {
  switch (code) {
    case RTREAL: case RTANG: case RTORINT: return PwRbType::kReal;
    case RTPOINT: case RT3DPOINT: return PwRbType::kPoint;
    case RTSHORT: return PwRbType::kInt16;
    case RTLONG: return PwRbType::kInt32;
    case RTSTR: case RTDXF0: return PwRbType::kText;
    case RTENAME: case RTPICKS: return PwRbType::kObjectId;
    default: return PwRbType::kNone;
  }
}

}  // namespace

// Negative codes are settled before the table, which starts at 0. Code 1005 gives kHandle, while
// -3 and a gap such as 85 match nothing and give kNone.
PwRbType pwutRbType(int code) {
  if (code >= 5000) return resultType(code);
  if (code == -1 || code == -2) return PwRbType::kObjectId;
  if (code == -4) return PwRbType::kText;
  // The ranges do not overlap, so the first match is the only one; a new range must keep it that
  // way.
  for (const Range& r : kRanges) {
    if (code >= r.first && code <= r.last) return r.type;
  }
  return PwRbType::kNone;
}

// Both bounds matter: -4 and RTSTR have a value type too, yet neither counts as storable.
bool pwutIsStorableCode(int code) {
  return code >= 0 && code < 5000 && pwutRbType(code) != PwRbType::kNone;
}

// Null yields an allocated empty text, so a null result means that malloc failed.
wchar_t* pwutNewString(const wchar_t* text) {
  if (text == nullptr) text = L"";
  const size_t n = std::wcslen(text) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (copy) std::wmemcpy(copy, text, n);
  return copy;
}

// calloc leaves the link and the value zero, so pwutRelRb can free an item whose value was never
// set.
resbuf* pwutNewRb(int code) {
  auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  if (rb) rb->restype = static_cast<short>(code);
  return rb;
}

int pwutRelRb(resbuf* chain) {
  while (chain) {
    // The link is read first because the item itself is freed below.
    resbuf* next = chain->rbnext;
    // Ownership is judged by restype alone: an integer item relabelled as text would have its
    // number freed as a pointer.
    const PwRbType t = pwutRbType(chain->restype);
    if (t == PwRbType::kText || t == PwRbType::kHandle) std::free(chain->resval.rstring);
    if (t == PwRbType::kBinary) std::free(chain->resval.rbinary.buf);
    std::free(chain);
    chain = next;
  }
  return RTNORM;
}

// Null is the result for an empty chain and also when an item cannot be allocated; in the second
// case the part already copied is freed.
resbuf* pwutCopyRb(const resbuf* chain) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    resbuf* copy = pwutNewRb(rb->restype);
    if (copy == nullptr) {
      pwutRelRb(head);
      return nullptr;
    }
    // Copying the whole union is enough for numbers, points and entity names. Owned pointers are
    // replaced below, or both chains would free the same memory.
    copy->resval = rb->resval;
    const PwRbType t = pwutRbType(rb->restype);
    if (t == PwRbType::kText || t == PwRbType::kHandle) {
      copy->resval.rstring = rb->resval.rstring ? pwutNewString(rb->resval.rstring) : nullptr;
    } else if (t == PwRbType::kBinary) {
      const short n = rb->resval.rbinary.clen;
      // Drops the source's pointer even when clen is 0 and nothing gets copied.
      copy->resval.rbinary.buf = nullptr;
      if (n > 0 && rb->resval.rbinary.buf) {
        copy->resval.rbinary.buf = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(n)));
        if (copy->resval.rbinary.buf) std::memcpy(copy->resval.rbinary.buf, rb->resval.rbinary.buf, static_cast<size_t>(n));
      }
    }
    (tail ? tail->rbnext : head) = copy;
    tail = copy;
  }
  return head;
}

int pwutRbLength(const resbuf* chain) {
  int n = 0;
  for (; chain; chain = chain->rbnext) ++n;
  return n;
}

resbuf* pwutRbTail(resbuf* chain) {
  while (chain && chain->rbnext) chain = chain->rbnext;
  return chain;
}

// Each code decides how the next argument is read, so (RTDXF0, L"LINE", 90, 7, 0) gives a text
// item and a 32-bit item. An argument of another C type, such as 1 where a real needs 1.0, or a
// forgotten final 0 makes the reads undefined.
resbuf* pwutBuildList(int code, ...) {
  va_list args;
  va_start(args, code);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  bool failed = false;
  while (code != 0 && code != RTNONE) {
    const PwRbType t = pwutRbType(code);
    // These codes take no argument. For other codes of type kNone the argument's C type is
    // unknown, so the list cannot be read further and the build fails.
    const bool valueless = code == RTLB || code == RTLE || code == RTDOTE || code == RTNIL ||
                           code == RTT || code == RTVOID || code == -3;
    if (t == PwRbType::kNone && !valueless) {
      failed = true;
      break;
    }
    resbuf* rb = pwutNewRb(code);
    if (rb == nullptr) {
      failed = true;
      break;
    }
    switch (t) {
      case PwRbType::kText:
      case PwRbType::kHandle:
        rb->resval.rstring = pwutNewString(va_arg(args, const wchar_t*));
        break;
      case PwRbType::kPoint: {
        const double* p = va_arg(args, const double*);
        for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p ? p[i] : 0.0;
        break;
      }
      case PwRbType::kReal: rb->resval.rreal = va_arg(args, double); break;
      // A short passed through the ellipsis arrives as int, so it must be read as int and narrowed
      // afterwards.
      case PwRbType::kInt16: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
      case PwRbType::kBool: rb->resval.rint = va_arg(args, int) != 0 ? 1 : 0; break;
      case PwRbType::kInt32: rb->resval.rlong = va_arg(args, int); break;
      case PwRbType::kInt64: rb->resval.rint64 = va_arg(args, long long); break;
      case PwRbType::kObjectId: {
        const long long* name = va_arg(args, const long long*);
        rb->resval.rlname[0] = name ? name[0] : 0;
        rb->resval.rlname[1] = name ? name[1] : 0;
        break;
      }
      case PwRbType::kBinary: {
        const pw_binary* bin = va_arg(args, const pw_binary*);
        // When this test fails, the item keeps clen 0 and a null buf from pwutNewRb.
        if (bin && bin->clen > 0 && bin->buf) {
          rb->resval.rbinary.clen = bin->clen;
          rb->resval.rbinary.buf = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(bin->clen)));
          if (rb->resval.rbinary.buf) std::memcpy(rb->resval.rbinary.buf, bin->buf, static_cast<size_t>(bin->clen));
        }
        break;
      }
      case PwRbType::kNone: break;
    }
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
    // The next code may be read only once the current value has been consumed.
    code = va_arg(args, int);
  }
  va_end(args);
  if (failed) {
    pwutRelRb(head);
    return nullptr;
  }
  return head;
}
