// CString: the class library's wide string, with the semantics system code relies on.
//
// - Text is wide (wchar_t). Narrow text converts through the default code page
//   (ISO 8859-1: one byte a character, characters above 255 become '?').
// - Left/Right/Mid clamp their arguments to the text; Find and ReverseFind give -1.
// - Format: "%s" and "%c" take wide arguments, "%S" and "%C" narrow ones, "%hs" and
//   "%ls" force the width; "%I64d" is accepted. A CString must be passed to Format as
//   GetString() (or a cast to LPCTSTR).
// - CompareNoCase, MakeUpper and MakeLower fold ASCII and the Latin-1 letters.
// - LoadString asks the current resource module (see SetStringResourceLoader).
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "win/wintypes.h"

class CStringA;

class CString {
 public:
  CString() = default;
  CString(const wchar_t* s);  // NOLINT: implicit like the class library's
  CString(const wchar_t* s, int length);
  CString(wchar_t ch, int repeat = 1);
  CString(const char* s);  // NOLINT: narrow text in the default code page
  CString(const std::wstring& s) : m_s(s) {}  // NOLINT
  CString(std::wstring&& s) : m_s(std::move(s)) {}  // NOLINT
  explicit CString(std::wstring_view s) : m_s(s) {}
  CString(const CStringA& s);  // NOLINT

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }

  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t ch);
  wchar_t operator[](int index) const { return GetAt(index); }
  operator const wchar_t*() const { return m_s.c_str(); }  // NOLINT
  const wchar_t* GetString() const { return m_s.c_str(); }
  const std::wstring& str() const { return m_s; }
  std::wstring_view view() const { return m_s; }

  // Direct buffer access; ReleaseBuffer(-1) takes the length up to the first L'\0'.
  wchar_t* GetBuffer(int minLength = 0);
  wchar_t* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString SpanIncluding(const wchar_t* charSet) const;
  CString SpanExcluding(const wchar_t* charSet) const;
  // Next token after start, skipping leading delimiters; start becomes -1 at the end.
  CString Tokenize(const wchar_t* tokens, int& start) const;

  int Find(wchar_t ch, int start = 0) const;
  int Find(const wchar_t* sub, int start = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* charSet) const;

  int Replace(wchar_t oldChar, wchar_t newChar);
  int Replace(const wchar_t* oldText, const wchar_t* newText);
  int Remove(wchar_t ch);
  int Insert(int index, wchar_t ch);
  int Insert(int index, const wchar_t* text);
  int Delete(int index, int count = 1);

  CString& Trim();
  CString& Trim(wchar_t ch);
  CString& Trim(const wchar_t* chars);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t ch);
  CString& TrimLeft(const wchar_t* chars);
  CString& TrimRight();
  CString& TrimRight(wchar_t ch);
  CString& TrimRight(const wchar_t* chars);

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  int Compare(const wchar_t* other) const;
  int CompareNoCase(const wchar_t* other) const;
  int Collate(const wchar_t* other) const { return Compare(other); }
  int CollateNoCase(const wchar_t* other) const { return CompareNoCase(other); }

  void Format(const wchar_t* format, ...);
  void AppendFormat(const wchar_t* format, ...);
  void FormatV(const wchar_t* format, va_list args);
  void AppendFormatV(const wchar_t* format, va_list args);

  void Append(const wchar_t* text) { if (text) m_s += text; }
  void Append(const CString& text) { m_s += text.m_s; }
  void AppendChar(wchar_t ch) { m_s += ch; }

  BOOL LoadString(UINT id);

  CString& operator=(const wchar_t* s);
  CString& operator=(const char* s);
  CString& operator=(wchar_t ch);
  CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
  CString& operator+=(const wchar_t* s) { if (s) m_s += s; return *this; }
  CString& operator+=(wchar_t ch) { m_s += ch; return *this; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
  friend CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
  friend CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
  friend CString operator+(wchar_t a, const CString& b) { CString r(a); r += b; return r; }

  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
  friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
  friend bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
  friend bool operator>(const CString& a, const CString& b) { return b.m_s < a.m_s; }
  friend bool operator<=(const CString& a, const CString& b) { return !(b.m_s < a.m_s); }
  friend bool operator>=(const CString& a, const CString& b) { return !(a.m_s < b.m_s); }

 private:
  std::wstring m_s;
};

// Narrow text in the default code page. Converting from CString turns characters
// above 255 into '?'.
class CStringA {
 public:
  CStringA() = default;
  CStringA(const char* s) : m_s(s ? s : "") {}  // NOLINT
  CStringA(const char* s, int length) : m_s(s, static_cast<size_t>(length)) {}
  CStringA(const std::string& s) : m_s(s) {}  // NOLINT
  CStringA(const CString& s);  // NOLINT
  CStringA(const wchar_t* s);  // NOLINT

  int GetLength() const { return static_cast<int>(m_s.size()); }
  bool IsEmpty() const { return m_s.empty(); }
  operator const char*() const { return m_s.c_str(); }  // NOLINT
  const char* GetString() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }
  CStringA& operator+=(const CStringA& s) { m_s += s.m_s; return *this; }
  friend bool operator==(const CStringA& a, const CStringA& b) { return a.m_s == b.m_s; }
  friend bool operator!=(const CStringA& a, const CStringA& b) { return a.m_s != b.m_s; }

 private:
  std::string m_s;
};

// Where LoadString finds its texts: the resource-module switch of the dialog layer
// installs a loader; without one LoadString fails.
using StringResourceLoader = std::function<bool(UINT id, std::wstring& text)>;
void SetStringResourceLoader(StringResourceLoader loader);

// Hash for unordered containers keyed by CString.
struct CStringHash {
  size_t operator()(const CString& s) const { return std::hash<std::wstring>{}(s.str()); }
};
