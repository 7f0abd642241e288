/*
 * Length-prefixed strings and their owning wrapper. A string is one heap block, a header with the
 * length and then the characters, and callers hold a pointer to the characters. Allocation and
 * release both pass through SysAllocStringLen and SysFreeString, which keep the live count.
 */
#include "com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "com/unknown.h"

namespace {

long g_liveStrings = 0;

// The length lives in a header in front of the characters.
struct Header {
  UINT length;
};

// Rounded up to a multiple of the character's alignment, so the characters behind the header are
// aligned: 4 bytes stay 4 for an alignment of 2 or 4.
constexpr size_t kHeaderSize = (sizeof(Header) + alignof(OLECHAR) - 1) / alignof(OLECHAR) * alignof(OLECHAR);

Header* headerOf(BSTR text) {
  return reinterpret_cast<Header*>(reinterpret_cast<char*>(text) - kHeaderSize);
}

}  // namespace

long pwcom::liveStrings() { return g_liveStrings; }

// Without text the characters are zeroed. The ending zero is extra and not counted in length.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  void* block = std::malloc(kHeaderSize + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR));
  if (!block) return nullptr;
  static_cast<Header*>(block)->length = length;
  BSTR result = reinterpret_cast<BSTR>(static_cast<char*>(block) + kHeaderSize);
  if (text)
    std::memcpy(result, text, length * sizeof(OLECHAR));
  else
    std::memset(result, 0, length * sizeof(OLECHAR));
  result[length] = L'\0';
  ++g_liveStrings;
  return result;
}

BSTR SysAllocString(LPCOLESTR text) {
  if (!text) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(std::wcslen(text)));
}

void SysFreeString(BSTR text) {
  if (!text) return;
  --g_liveStrings;
  std::free(headerOf(text));
}

UINT SysStringLen(BSTR text) { return text ? headerOf(text)->length : 0; }

// Copies before it frees, so text may point into the old string and a failed allocation leaves the
// target as it was. Null text clears the target and succeeds.
BOOL SysReAllocString(BSTR* target, LPCOLESTR text) {
  if (!target) return FALSE;
  BSTR copy = SysAllocString(text);
  if (text && !copy) return FALSE;
  SysFreeString(*target);
  *target = copy;
  return TRUE;
}

CComBSTR::CComBSTR(std::wstring_view text)
    : m_str(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}

CComBSTR& CComBSTR::operator=(const CComBSTR& other) {
  if (this != std::addressof(other)) Attach(other.Copy());
  return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& other) noexcept {
  if (this != std::addressof(other)) {
    SysFreeString(m_str);
    m_str = other.m_str;
    other.m_str = nullptr;
  }
  return *this;
}

CComBSTR& CComBSTR::operator=(LPCOLESTR text) {
  Attach(SysAllocString(text));
  return *this;
}

// Frees the held string first, as a callee that writes through the pointer would otherwise leak
// it.
BSTR* CComBSTR::operator&() {
  Empty();
  return &m_str;
}

BSTR CComBSTR::Copy() const { return m_str ? SysAllocStringLen(m_str, Length()) : nullptr; }

// The caller now has to free the string.
BSTR CComBSTR::Detach() {
  BSTR text = m_str;
  m_str = nullptr;
  return text;
}

// Attaching the string already held must do nothing, or it would be freed and then kept.
void CComBSTR::Attach(BSTR text) {
  if (text == m_str) return;
  SysFreeString(m_str);
  m_str = text;
}

void CComBSTR::Empty() {
  SysFreeString(m_str);
  m_str = nullptr;
}
