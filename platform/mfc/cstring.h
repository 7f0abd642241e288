// CString: the class library's wide string, with the semantics system code relies on.
//
// - Text is wide (wchar_t). Narrow text converts through the default code page
//   (ISO 8859-1: one byte a character, characters above 255 become '?').
// - Left/Right/Mid clamp their arguments to the text; Find and ReverseFind give -1.
// - Format: "%s" and "%c" take wide arguments, "%S" and "%C" narrow ones, "%hs" and
//   "%ls" force the width; "%I64d" is accepted. A CString must be passed to Format as
//   GetString() (or a cast to LPCTSTR).
// - CompareNoCase, MakeUpper and MakeLower fold case by the one rule of text/case_folding.h;
//   Trim, TrimLeft and TrimRight without arguments take off ASCII white space (text/trim.h).
// - LoadString asks the current resource module (see SetStringResourceLoader).
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>
#include <string_view>

#include "text/encoding.h"
#include "win/wintypes.h"

class CStringA;

class CString {
 public:
  CString() noexcept { m_inline[0] = 0; }
  CString(const wchar_t* s);  // NOLINT: implicit like the class library's
  CString(const wchar_t* s, int length);
  CString(wchar_t ch, int repeat = 1);
  CString(const char* s);  // NOLINT: narrow text in the default code page
  CString(const char* s, int length) : CString() {  // inline: readers make millions of them
    if (!s || length <= 0) return;
    const auto n = static_cast<size_t>(length);
    reserve(n);
    for (size_t i = 0; i < n; ++i) m_data[i] = AnsiCharToWide(s[i]);
    setLength(n);
  }
  CString(const std::wstring& s) : CString() { assign(s.data(), s.size()); }  // NOLINT
  explicit CString(std::wstring_view s) : CString() { assign(s.data(), s.size()); }
  CString(const CStringA& s);  // NOLINT
  CString(const CString& other) : CString() { copy(other); }
  CString(CString&& other) noexcept : CString() { take(other); }
  ~CString() { release(); }
  CString& operator=(const CString& other) {
    if (this != &other) copy(other);
    return *this;
  }
  CString& operator=(CString&& other) noexcept {
    if (this != &other) {
      release();
      m_data = m_inline;
      m_length = 0;
      take(other);
    }
    return *this;
  }

  int GetLength() const { return static_cast<int>(m_length); }
  bool IsEmpty() const { return m_length == 0; }
  void Empty() { setLength(0); }

  wchar_t GetAt(int index) const;
  void SetAt(int index, wchar_t ch);
  wchar_t operator[](int index) const { return GetAt(index); }
  operator const wchar_t*() const { return m_data; }  // NOLINT
  const wchar_t* GetString() const { return m_data; }
  // A copy as a standard string; view() reads the text in place.
  std::wstring str() const { return std::wstring(m_data, m_length); }
  std::wstring_view view() const { return std::wstring_view(m_data, m_length); }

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

  void Append(const wchar_t* text) { if (text) append(text, std::wcslen(text)); }
  void Append(const CString& text) { append(text.m_data, text.m_length); }
  void AppendChar(wchar_t ch) { append(&ch, 1); }

  BOOL LoadString(UINT id);

  CString& operator=(const wchar_t* s);
  CString& operator=(const char* s);
  CString& operator=(wchar_t ch);
  CString& operator+=(const CString& s) { append(s.m_data, s.m_length); return *this; }
  CString& operator+=(const wchar_t* s) { Append(s); return *this; }
  CString& operator+=(wchar_t ch) { append(&ch, 1); return *this; }

  friend CString operator+(const CString& a, const CString& b) { return joined(a.view(), b.view()); }
  friend CString operator+(const CString& a, const wchar_t* b) { return joined(a.view(), b ? b : L""); }
  friend CString operator+(const wchar_t* a, const CString& b) { return joined(a ? a : L"", b.view()); }
  friend CString operator+(const CString& a, wchar_t b) { return joined(a.view(), std::wstring_view(&b, 1)); }
  friend CString operator+(wchar_t a, const CString& b) { return joined(std::wstring_view(&a, 1), b.view()); }

  friend bool operator==(const CString& a, const CString& b) { return a.view() == b.view(); }
  friend bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
  friend bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
  friend bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.view() < b.view(); }
  friend bool operator>(const CString& a, const CString& b) { return b.view() < a.view(); }
  friend bool operator<=(const CString& a, const CString& b) { return !(b.view() < a.view()); }
  friend bool operator>=(const CString& a, const CString& b) { return !(a.view() < b.view()); }

 private:
  // Identifiers, codes and short names fit inline: surfaces hold millions of them.
  static constexpr std::uint32_t kInline = 8;

  bool isInline() const { return m_data == m_inline; }
  size_t capacity() const { return isInline() ? kInline : m_capacity; }
  // Room for n characters and the terminating L'\0'; the text stays.
  void reserve(size_t n) {
    if (n > capacity()) grow(n);
  }
  void grow(size_t n);
  void setLength(size_t n) {
    m_length = static_cast<std::uint32_t>(n);
    m_data[n] = 0;
  }
  // These accept text that lies in the string itself.
  void assign(const wchar_t* s, size_t n) {
    if (n > capacity()) return assignGrown(s, n);
    if (n) std::wmemmove(m_data, s, n);
    setLength(n);
  }
  void append(const wchar_t* s, size_t n) {
    if (m_length + n > capacity()) return splice(m_length, 0, std::wstring_view(s, n));
    if (n) std::wmemmove(m_data + m_length, s, n);
    setLength(m_length + n);
  }
  void assignGrown(const wchar_t* s, size_t n);
  // Short texts are copied as the whole inline buffer: one fixed move, no call.
  void copy(const CString& other) {
    if (other.isInline() && isInline()) {
      std::memcpy(m_inline, other.m_inline, sizeof m_inline);
      m_length = other.m_length;
      return;
    }
    assign(other.m_data, other.m_length);
  }
  // Replaces count characters at pos by text.
  void splice(size_t pos, size_t count, std::wstring_view text);
  void take(CString& other) noexcept {
    if (other.isInline()) {
      std::memcpy(m_inline, other.m_inline, sizeof m_inline);
      m_length = other.m_length;
    } else {
      m_data = other.m_data;
      m_length = other.m_length;
      m_capacity = other.m_capacity;
      other.m_data = other.m_inline;
    }
    other.setLength(0);
  }
  void release() noexcept {
    if (!isInline()) delete[] m_data;
  }
  static CString joined(std::wstring_view a, std::wstring_view b);

  wchar_t* m_data = m_inline;
  std::uint32_t m_length = 0;
  union {
    std::uint32_t m_capacity;  // characters on the heap, without the L'\0'
    wchar_t m_inline[kInline + 1];
  };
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
  size_t operator()(const CString& s) const { return std::hash<std::wstring_view>{}(s.view()); }
};
