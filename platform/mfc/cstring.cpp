#include "mfc/cstring.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <utility>

namespace {

size_t clampIndex(int i, size_t size) {
  if (i < 0) return 0;
  return std::min(static_cast<size_t>(i), size);
}

bool inSet(wchar_t ch, const wchar_t* set) { return set && std::wcschr(set, ch) != nullptr && ch != 0; }

StringResourceLoader& resourceLoader() {
  static StringResourceLoader loader;
  return loader;
}

// One conversion of a printf format, parsed.
struct Spec {
  std::string flags;
  int width = -1;  // -1 none
  int precision = -1;
  bool starWidth = false;
  bool starPrecision = false;
  std::string length;  // "", "h", "hh", "l", "ll", "L", "z", "j", "t"
  wchar_t conv = 0;
};

// Parses a conversion after '%'; returns the index after it, or npos when broken.
size_t parseSpec(const wchar_t* f, size_t i, Spec& s) {
  while (f[i] && std::wcschr(L"-+ #0", f[i])) s.flags += static_cast<char>(f[i++]);
  if (f[i] == L'*') { s.starWidth = true; ++i; }
  else if (std::iswdigit(f[i])) { s.width = 0; while (std::iswdigit(f[i])) s.width = s.width * 10 + (f[i++] - L'0'); }
  if (f[i] == L'.') {
    ++i;
    if (f[i] == L'*') { s.starPrecision = true; ++i; }
    else { s.precision = 0; while (std::iswdigit(f[i])) s.precision = s.precision * 10 + (f[i++] - L'0'); }
  }
  if (f[i] == L'I' && f[i + 1] == L'6' && f[i + 2] == L'4') { s.length = "ll"; i += 3; }
  else if (f[i] == L'I' && f[i + 1] == L'3' && f[i + 2] == L'2') { i += 3; }
  else if (f[i] == L'I') { s.length = "z"; ++i; }
  else if (f[i] == L'h' && f[i + 1] == L'h') { s.length = "hh"; i += 2; }
  else if (f[i] == L'l' && f[i + 1] == L'l') { s.length = "ll"; i += 2; }
  else if (f[i] && std::wcschr(L"hlLzjtw", f[i])) { s.length = static_cast<char>(f[i] == L'w' ? L'l' : f[i]); ++i; }
  if (!f[i]) return std::wstring::npos;
  s.conv = f[i];
  return i + 1;
}

void pad(std::wstring& out, std::wstring_view body, const Spec& s) {
  const bool left = s.flags.find('-') != std::string::npos;
  const size_t w = s.width > 0 ? static_cast<size_t>(s.width) : 0;
  if (!left && body.size() < w) out.append(w - body.size(), L' ');
  out.append(body);
  if (left && body.size() < w) out.append(w - body.size(), L' ');
}

// Formats a number conversion through the C library (locale "C": '.' decimals).
template <typename T>
void formatNumber(std::wstring& out, const Spec& s, T value) {
  std::string spec = "%" + s.flags;
  if (s.width >= 0) spec += std::to_string(s.width);
  if (s.precision >= 0) spec += "." + std::to_string(s.precision);
  spec += s.length;
  spec += static_cast<char>(s.conv);
  char small[128];
  int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, small + n);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  out.append(big.begin(), big.begin() + n);
}

void formatInto(std::wstring& out, const wchar_t* format, va_list args) {
  if (!format) return;
  for (size_t i = 0; format[i];) {
    if (format[i] != L'%') { out += format[i++]; continue; }
    if (format[i + 1] == L'%') { out += L'%'; i += 2; continue; }
    Spec s;
    const size_t next = parseSpec(format, i + 1, s);
    if (next == std::wstring::npos) { out.append(format + i); return; }
    if (s.starWidth) {
      s.width = va_arg(args, int);
      if (s.width < 0) { s.flags += '-'; s.width = -s.width; }
    }
    if (s.starPrecision) { s.precision = va_arg(args, int); if (s.precision < 0) s.precision = -1; }
    switch (s.conv) {
      case L'd': case L'i': {
        if (s.length == "ll" || s.length == "j") formatNumber(out, s, va_arg(args, long long));
        else if (s.length == "l" || s.length == "z" || s.length == "t") formatNumber(out, s, va_arg(args, long));
        else formatNumber(out, s, va_arg(args, int));
        break;
      }
      case L'u': case L'x': case L'X': case L'o': {
        if (s.length == "ll" || s.length == "j") formatNumber(out, s, va_arg(args, unsigned long long));
        else if (s.length == "l" || s.length == "z" || s.length == "t") formatNumber(out, s, va_arg(args, unsigned long));
        else formatNumber(out, s, va_arg(args, unsigned int));
        break;
      }
      case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A': {
        if (s.length == "L") formatNumber(out, s, va_arg(args, long double));
        else { Spec d = s; d.length.clear(); formatNumber(out, d, va_arg(args, double)); }
        break;
      }
      case L'p': { Spec p = s; p.length.clear(); formatNumber(out, p, va_arg(args, void*)); break; }
      case L'c': case L'C': {
        const int v = va_arg(args, int);
        wchar_t ch;
        if (s.length == "h" || (s.conv == L'C' && s.length != "l")) ch = static_cast<wchar_t>(static_cast<unsigned char>(v));
        else ch = static_cast<wchar_t>(v);
        pad(out, std::wstring_view(&ch, 1), s);
        break;
      }
      case L's': case L'S': {
        const bool narrow = s.length == "h" || (s.conv == L'S' && s.length != "l");
        std::wstring body;
        if (narrow) {
          const char* p = va_arg(args, const char*);
          body = p ? AnsiToWide(p) : L"(null)";
        } else {
          const wchar_t* p = va_arg(args, const wchar_t*);
          body = p ? p : L"(null)";
        }
        if (s.precision >= 0 && body.size() > static_cast<size_t>(s.precision)) body.resize(static_cast<size_t>(s.precision));
        pad(out, body, s);
        break;
      }
      case L'n': (void)va_arg(args, int*); break;
      default: out.append(format + i, format + next); break;
    }
    i = next;
  }
}

}  // namespace

void SetStringResourceLoader(StringResourceLoader loader) { resourceLoader() = std::move(loader); }

CString::CString(const wchar_t* s) : m_s(s ? s : L"") {}
CString::CString(const wchar_t* s, int length) {
  if (s && length > 0) m_s.assign(s, static_cast<size_t>(length));
}
CString::CString(wchar_t ch, int repeat) : m_s(repeat > 0 ? static_cast<size_t>(repeat) : 0, ch) {}
CString::CString(const char* s) : m_s(s ? AnsiToWide(s) : std::wstring()) {}
CString::CString(const CStringA& s) : m_s(AnsiToWide(s.str())) {}

CStringA::CStringA(const CString& s) : m_s(WideToAnsi(s.str())) {}
CStringA::CStringA(const wchar_t* s) : m_s(s ? WideToAnsi(s) : std::string()) {}

wchar_t CString::GetAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_s.size()) return 0;
  return m_s[static_cast<size_t>(index)];
}

void CString::SetAt(int index, wchar_t ch) {
  if (index >= 0 && static_cast<size_t>(index) < m_s.size()) m_s[static_cast<size_t>(index)] = ch;
}

wchar_t* CString::GetBuffer(int minLength) {
  if (minLength > 0 && static_cast<size_t>(minLength) > m_s.size()) m_s.resize(static_cast<size_t>(minLength), L'\0');
  return m_s.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
  m_s.resize(length > 0 ? static_cast<size_t>(length) : 0, L'\0');
  return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    m_s.resize(std::wcslen(m_s.c_str()));
  } else {
    m_s.resize(std::min(static_cast<size_t>(newLength), m_s.size()));
  }
}

CString CString::Left(int count) const { return CString(m_s.substr(0, clampIndex(count, m_s.size()))); }

CString CString::Right(int count) const {
  const size_t n = clampIndex(count, m_s.size());
  return CString(m_s.substr(m_s.size() - n));
}

CString CString::Mid(int first) const { return CString(m_s.substr(clampIndex(first, m_s.size()))); }

CString CString::Mid(int first, int count) const {
  const size_t f = clampIndex(first, m_s.size());
  return CString(m_s.substr(f, clampIndex(count, m_s.size() - f)));
}

CString CString::SpanIncluding(const wchar_t* charSet) const {
  size_t n = 0;
  while (n < m_s.size() && inSet(m_s[n], charSet)) ++n;
  return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* charSet) const {
  size_t n = 0;
  while (n < m_s.size() && !inSet(m_s[n], charSet)) ++n;
  return CString(m_s.substr(0, n));
}

CString CString::Tokenize(const wchar_t* tokens, int& start) const {
  if (start < 0) return CString();
  size_t i = static_cast<size_t>(start);
  while (i < m_s.size() && inSet(m_s[i], tokens)) ++i;
  if (i >= m_s.size()) {
    start = -1;
    return CString();
  }
  size_t j = i;
  while (j < m_s.size() && !inSet(m_s[j], tokens)) ++j;
  start = static_cast<int>(j < m_s.size() ? j + 1 : j);
  return CString(m_s.substr(i, j - i));
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) >= m_s.size()) return -1;
  const size_t p = m_s.find(ch, static_cast<size_t>(start));
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const wchar_t* sub, int start) const {
  if (!sub) return -1;
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) > m_s.size()) return -1;
  const size_t p = m_s.find(sub, static_cast<size_t>(start));
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(wchar_t ch) const {
  const size_t p = m_s.rfind(ch);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const wchar_t* charSet) const {
  if (!charSet || !*charSet) return -1;
  const size_t p = m_s.find_first_of(charSet);
  return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(wchar_t oldChar, wchar_t newChar) {
  int n = 0;
  for (auto& c : m_s) {
    if (c == oldChar) { c = newChar; ++n; }
  }
  return n;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  if (!oldText || !*oldText) return 0;
  const std::wstring from(oldText), to(newText ? newText : L"");
  int n = 0;
  std::wstring out;
  size_t pos = 0;
  for (size_t hit; (hit = m_s.find(from, pos)) != std::wstring::npos; pos = hit + from.size()) {
    out.append(m_s, pos, hit - pos);
    out += to;
    ++n;
  }
  if (n) {
    out.append(m_s, pos);
    m_s = std::move(out);
  }
  return n;
}

int CString::Remove(wchar_t ch) {
  const size_t before = m_s.size();
  m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
  return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, wchar_t ch) {
  m_s.insert(clampIndex(index, m_s.size()), 1, ch);
  return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
  if (text) m_s.insert(clampIndex(index, m_s.size()), text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (count > 0 && static_cast<size_t>(index) < m_s.size()) m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_s.size() && std::iswspace(static_cast<wint_t>(m_s[i]))) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_s.size();
  while (n > 0 && std::iswspace(static_cast<wint_t>(m_s[n - 1]))) --n;
  m_s.resize(n);
  return *this;
}

CString& CString::TrimLeft(wchar_t ch) {
  const wchar_t set[2] = {ch, 0};
  return TrimLeft(set);
}

CString& CString::TrimRight(wchar_t ch) {
  const wchar_t set[2] = {ch, 0};
  return TrimRight(set);
}

CString& CString::TrimLeft(const wchar_t* chars) {
  size_t i = 0;
  while (i < m_s.size() && inSet(m_s[i], chars)) ++i;
  m_s.erase(0, i);
  return *this;
}

CString& CString::TrimRight(const wchar_t* chars) {
  size_t n = m_s.size();
  while (n > 0 && inSet(m_s[n - 1], chars)) --n;
  m_s.resize(n);
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::MakeUpper() {
  for (auto& c : m_s) c = FoldUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (auto& c : m_s) c = FoldLower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_s.begin(), m_s.end());
  return *this;
}

int CString::Compare(const wchar_t* other) const {
  const int r = m_s.compare(other ? other : L"");
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const wchar_t* other) const {
  // Both end at their first L'\0', as the class library's does.
  return CompareTextNoCase(std::wstring_view(m_s.c_str()), other ? std::wstring_view(other) : std::wstring_view());
}

void CString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args) {
  std::wstring out;
  va_list copy;
  va_copy(copy, args);
  formatInto(out, format, copy);
  va_end(copy);
  m_s = std::move(out);
}

void CString::AppendFormatV(const wchar_t* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  formatInto(m_s, format, copy);
  va_end(copy);
}

BOOL CString::LoadString(UINT id) {
  std::wstring text;
  if (!resourceLoader() || !resourceLoader()(id, text)) return FALSE;
  m_s = std::move(text);
  return TRUE;
}

CString& CString::operator=(const wchar_t* s) {
  m_s = s ? s : L"";
  return *this;
}

CString& CString::operator=(const char* s) {
  m_s = s ? AnsiToWide(s) : std::wstring();
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  m_s.assign(1, ch);
  return *this;
}
