// Automation strings. A BSTR points at wide text that carries its length in front of
// it and a terminating L'\0' after it; a null BSTR is the empty string. Every BSTR
// allocated here is counted until it is freed (pwcom::liveStrings).
#pragma once

#include <string>
#include <string_view>

#include "com/hresult.h"
#include "win/wintypes.h"

using OLECHAR = wchar_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

// Null for a null argument.
BSTR SysAllocString(LPCOLESTR text);
// length characters of text (text may be null: the characters are then zero).
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
// Characters, not counting the terminator; 0 for null.
UINT SysStringLen(BSTR text);
// Replaces *target by a copy of text. FALSE when out of memory.
BOOL SysReAllocString(BSTR* target, LPCOLESTR text);

// Owns one BSTR and frees it on scope exit.
class CComBSTR {
 public:
  CComBSTR() = default;
  CComBSTR(LPCOLESTR text) : m_str(SysAllocString(text)) {}  // NOLINT: implicit by design
  explicit CComBSTR(std::wstring_view text);
  CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}
  CComBSTR(CComBSTR&& other) noexcept : m_str(other.m_str) { other.m_str = nullptr; }
  ~CComBSTR() { SysFreeString(m_str); }
  CComBSTR& operator=(const CComBSTR& other);
  CComBSTR& operator=(CComBSTR&& other) noexcept;
  CComBSTR& operator=(LPCOLESTR text);

  operator BSTR() const { return m_str; }  // NOLINT
  // Address for an out parameter; the held string is freed first.
  BSTR* operator&();
  UINT Length() const { return SysStringLen(m_str); }
  bool IsEmpty() const { return Length() == 0; }
  BSTR Copy() const;
  // Gives up ownership.
  BSTR Detach();
  // Takes ownership.
  void Attach(BSTR text);
  void Empty();
  std::wstring str() const { return m_str ? std::wstring(m_str, Length()) : std::wstring(); }
  // Compares the text (a null string equals "").
  friend bool operator==(const CComBSTR& a, const wchar_t* b) { return a.str() == std::wstring_view(b ? b : L""); }

  BSTR m_str = nullptr;
};
