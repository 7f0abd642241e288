/*
 * Implements a growable wide string with its own length and capacity, and the printf-style
 * formatting that fills it. Edits inside the text go through splice, which makes room before it
 * moves anything; whole replacements go through assign. Most index arguments are clamped or
 * answered with a neutral value instead of failing. Formatting parses each conversion into a Spec,
 * takes its arguments from the va_list in order and builds the result in a separate string, so the
 * target changes only at the end. LoadString depends on a process-wide loader that has to be set
 * beforehand.
 */
#include "mfc/cstring.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <cstdio>
#include <cwctype>
#include <utility>

#include "text/trim.h"

namespace {

// Turns any int into a usable position: for size 5, -2 gives 0 and 9 gives 5.
size_t clampIndex(int i, size_t size) {
  if (i < 0) return 0;
  return std::min(static_cast<size_t>(i), size);
}

// wcschr also finds the terminator, so without the test for 0 an embedded L'\0' would count as a
// member of every set. A null set has no members.
bool inSet(wchar_t ch, const wchar_t* set) { return set && std::wcschr(set, ch) != nullptr && ch != 0; }

StringResourceLoader& resourceLoader() {
  // Built on first use, so a loader can be set from another file's static initialisation.
  static StringResourceLoader loader;
  return loader;
}

// One conversion of a printf format, parsed.
struct Spec {
  std::string flags;
  int width = -1;  // -1 none
  int precision = -1;
  // The parser has no access to the arguments, so it only marks a star; formatInto fetches the
  // number.
  bool starWidth = false;
  bool starPrecision = false;
  std::string length;  // "", "h", "hh", "l", "ll", "L", "z", "j", "t"
  wchar_t conv = 0;
};

// Parses a conversion after '%'; returns the index after it, or npos when broken.
size_t parseSpec(const wchar_t* f, size_t i, Spec& s) {
  while (f[i] && std::wcschr(L"-+ #0", f[i])) s.flags += static_cast<char>(f[i++]);
  // For "-8.3ls" the result is flags "-", width 8, precision 3, length "l" and conversion s.
  if (f[i] == L'*') { s.starWidth = true; ++i; }
  else if (std::iswdigit(f[i])) { s.width = 0; while (std::iswdigit(f[i])) s.width = s.width * 10 + (f[i++] - L'0'); }
  // A point without digits means precision 0, which differs from no precision (-1).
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
  // The format ended before a conversion letter.
  if (!f[i]) return std::wstring::npos;
  s.conv = f[i];
  return i + 1;
}

// Pads with spaces to a width counted in wchar_t; the 0 flag has no effect here. Width 5 turns
// "abc" into "  abc", or "abc  " with '-'. A longer body is kept whole.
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
  // Rebuilds a narrow format, such as "%8.2f" from width 8, precision 2 and f. snprintf trusts it
  // blindly, so T must be the type that the length and letter call for.
  std::string spec = "%" + s.flags;
  if (s.width >= 0) spec += std::to_string(s.width);
  if (s.precision >= 0) spec += "." + std::to_string(s.precision);
  spec += s.length;
  spec += static_cast<char>(s.conv);
  char small[128];
  int n = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (n < 0) return;
  // n leaves out the terminator, so 127 characters still fit in small and 128 need the second
  // pass.
  if (static_cast<size_t>(n) < sizeof small) {
    out.append(small, small + n);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  out.append(big.begin(), big.begin() + n);
}

void formatInto(std::wstring& out, const wchar_t* format, va_list args) {
  // A null format adds nothing: Format then empties the string and AppendFormat leaves it alone.
  if (!format) return;
  for (size_t i = 0; format[i];) {
    if (format[i] != L'%') { out += format[i++]; continue; }
    if (format[i + 1] == L'%') { out += L'%'; i += 2; continue; }
    Spec s;
    const size_t next = parseSpec(format, i + 1, s);
    // A broken conversion can only be at the end of the format, so the rest is copied as it
    // stands: "50%" stays "50%".
    if (next == std::wstring::npos) { out.append(format + i); return; }
    if (s.starWidth) {
      // Stars are read before the value, width first, as the caller passed them. A width of -8
      // means left-aligned in 8.
      s.width = va_arg(args, int);
      if (s.width < 0) { s.flags += '-'; s.width = -s.width; }
    }
    // A negative precision counts as none.
    if (s.starPrecision) { s.precision = va_arg(args, int); if (s.precision < 0) s.precision = -1; }
    switch (s.conv) {
      case L'd': case L'i': {
        // The type read must match what the caller passed, or every later argument would be read
        // wrongly. The "h" and "hh" lengths read an int, since smaller types are promoted to int
        // when passed.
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
        // Float and double both arrive as double, so a length such as "l" is dropped and just "L"
        // reads another type.
        if (s.length == "L") formatNumber(out, s, va_arg(args, long double));
        else { Spec d = s; d.length.clear(); formatNumber(out, d, va_arg(args, double)); }
        break;
      }
      case L'p': { Spec p = s; p.length.clear(); formatNumber(out, p, va_arg(args, void*)); break; }
      case L'c': case L'C': {
        const int v = va_arg(args, int);
        wchar_t ch;
        // In a wide format %c is wide and %C narrow; h forces narrow and l forces wide, whichever
        // letter is used.
        if (s.length == "h" || (s.conv == L'C' && s.length != "l")) ch = AnsiCharToWide(static_cast<char>(v));
        else ch = static_cast<wchar_t>(v);
        pad(out, std::wstring_view(&ch, 1), s);
        break;
      }
      case L's': case L'S': {
        // The same rule as for characters: %s and %lS take wide text, %S and %hs narrow.
        const bool narrow = s.length == "h" || (s.conv == L'S' && s.length != "l");
        std::wstring body;
        if (narrow) {
          const char* p = va_arg(args, const char*);
          body = p ? AnsiToWide(p) : L"(null)";
        } else {
          const wchar_t* p = va_arg(args, const wchar_t*);
          body = p ? p : L"(null)";
        }
        // Precision cuts after conversion, so it counts wide characters: "%.3s" of "abcdef" gives
        // "abc". The whole argument is read first and must be terminated.
        if (s.precision >= 0 && body.size() > static_cast<size_t>(s.precision)) body.resize(static_cast<size_t>(s.precision));
        pad(out, body, s);
        break;
      }
      // Nothing is written through the pointer, but it is taken so that later arguments stay in
      // step.
      case L'n': (void)va_arg(args, int*); break;
      // An unknown conversion is copied as written and takes no value argument.
      default: out.append(format + i, format + next); break;
    }
    i = next;
  }
}

}  // namespace

void SetStringResourceLoader(StringResourceLoader loader) { resourceLoader() = std::move(loader); }

// ---- storage ---------------------------------------------------------------

void CString::grow(size_t n) {
  // The length is kept in 32 bits, and the 1 taken off leaves room for the terminator in the
  // allocation.
  if (n > std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("CString too long");
  // Growing by half again keeps repeated appends linear.
  const size_t grown = std::min<size_t>(std::max(n, capacity() + capacity() / 2), std::numeric_limits<std::uint32_t>::max() - 1);
  // Allocation comes before release, so a failed new leaves the string intact. The copy includes
  // the terminator. From capacity 100, a need of 101 gives 150 and a need of 400 gives 400.
  auto* data = new wchar_t[grown + 1];
  std::wmemcpy(data, m_data, m_length + 1);
  release();
  m_data = data;
  m_capacity = static_cast<std::uint32_t>(grown);
}

void CString::assignGrown(const wchar_t* s, size_t n) {
  // s may lie in the old buffer: it goes only after the copy.
  if (n > std::numeric_limits<std::uint32_t>::max() - 1) throw std::length_error("CString too long");
  // Takes exactly n characters with no spare room, and does not copy the old text, as it is being
  // replaced.
  auto* data = new wchar_t[n + 1];
  std::wmemcpy(data, s, n);
  release();
  m_data = data;
  m_capacity = static_cast<std::uint32_t>(n);
  // Only the characters were copied, so setLength has to come after the switch to the new buffer
  // to end the text there.
  setLength(n);
}

// Replaces count characters at pos with text. On "abcdef", (1, 2, "XYZ") has new length 6 - 2 + 3
// = 7, moves "def" from 3 to 4 and gives "aXYZdef". An empty text deletes and a count of 0
// inserts.
void CString::splice(size_t pos, size_t count, std::wstring_view text) {
  const size_t length = m_length;
  pos = std::min(pos, length);
  // pos is clamped first, so length - pos cannot wrap below zero.
  count = std::min(count, length - pos);
  std::wstring copy;
  // Text from this same buffer, as in s.Insert(0, s), would be freed by reserve or overwritten by
  // the move, so it is copied first.
  if (text.data() >= m_data && text.data() <= m_data + length) {
    copy.assign(text);
    text = copy;
  }
  const size_t newLength = length - count + text.size();
  reserve(newLength);
  // The tail moves before the new text is written, or it would be overwritten. Source and target
  // can overlap, hence wmemmove.
  std::wmemmove(m_data + pos + text.size(), m_data + pos + count, length - pos - count);
  if (!text.empty()) std::wmemcpy(m_data + pos, text.data(), text.size());
  setLength(newLength);
}

CString CString::joined(std::wstring_view a, std::wstring_view b) {
  CString r;
  // Room for both parts is made at once, so neither append has to reallocate.
  r.reserve(a.size() + b.size());
  r.append(a.data(), a.size());
  r.append(b.data(), b.size());
  return r;
}

// ---- text ------------------------------------------------------------------

CString::CString(const wchar_t* s) : CString() {
  if (s) assign(s, std::wcslen(s));
}
CString::CString(const wchar_t* s, int length) : CString() {
  // The given length is trusted, so embedded zeros are kept; null or a length below 1 gives an
  // empty string.
  if (s && length > 0) assign(s, static_cast<size_t>(length));
}
CString::CString(wchar_t ch, int repeat) : CString() {
  if (repeat <= 0) return;
  reserve(static_cast<size_t>(repeat));
  std::wmemset(m_data, ch, static_cast<size_t>(repeat));
  setLength(static_cast<size_t>(repeat));
}
CString::CString(const char* s) : CString(s, s ? static_cast<int>(std::strlen(s)) : 0) {}
CString::CString(const CStringA& s) : CString(s.GetString(), s.GetLength()) {}

CStringA::CStringA(const CString& s) : m_s(WideToAnsi(s.view())) {}
CStringA::CStringA(const wchar_t* s) : m_s(s ? WideToAnsi(s) : std::string()) {}

wchar_t CString::GetAt(int index) const {
  // The position of the terminator, like others out of range, reads as 0; SetAt ignores such
  // positions.
  if (index < 0 || static_cast<size_t>(index) >= m_length) return 0;
  return m_data[index];
}

void CString::SetAt(int index, wchar_t ch) {
  if (index >= 0 && static_cast<size_t>(index) < m_length) m_data[index] = ch;
}

wchar_t* CString::GetBuffer(int minLength) {
  // Raises the length and not just the capacity, because ReleaseBuffer(n) cannot go beyond the
  // length. After GetBuffer(10) on "abc" the length is 10 until ReleaseBuffer; if the caller
  // writes "hello" and a terminator, it becomes 5.
  if (minLength > 0 && static_cast<size_t>(minLength) > m_length) GetBufferSetLength(minLength);
  return m_data;
}

wchar_t* CString::GetBufferSetLength(int length) {
  const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  if (n > m_length) {
    reserve(n);
    // The new part is zeroed, so ReleaseBuffer() finds the old end if the caller writes nothing.
    std::wmemset(m_data + m_length, L'\0', n - m_length);
  }
  setLength(n);
  return m_data;
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    setLength(std::wcslen(m_data));
  } else {
    setLength(std::min(static_cast<size_t>(newLength), static_cast<size_t>(m_length)));
  }
}

CString CString::Left(int count) const { return CString(view().substr(0, clampIndex(count, m_length))); }

CString CString::Right(int count) const {
  const size_t n = clampIndex(count, m_length);
  return CString(view().substr(m_length - n));
}

CString CString::Mid(int first) const { return CString(view().substr(clampIndex(first, m_length))); }

CString CString::Mid(int first, int count) const {
  const size_t f = clampIndex(first, m_length);
  // The count is limited to what follows first: Mid(4, 9) of "abcdef" gives "ef".
  return CString(view().substr(f, clampIndex(count, m_length - f)));
}

CString CString::SpanIncluding(const wchar_t* charSet) const {
  // A null set gives an empty result here, but the whole string in SpanExcluding.
  size_t n = 0;
  while (n < m_length && inSet(m_data[n], charSet)) ++n;
  return CString(view().substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* charSet) const {
  size_t n = 0;
  while (n < m_length && !inSet(m_data[n], charSet)) ++n;
  return CString(view().substr(0, n));
}

CString CString::Tokenize(const wchar_t* tokens, int& start) const {
  // start is the caller's cursor, and -1 means finished. "a,,b" split at commas gives "a" with
  // start 2, then "b" with start 4, then an empty string with -1. Runs of separators are skipped,
  // so a token is not empty until the end; loops should test start.
  if (start < 0) return CString();
  size_t i = static_cast<size_t>(start);
  while (i < m_length && inSet(m_data[i], tokens)) ++i;
  if (i >= m_length) {
    start = -1;
    return CString();
  }
  size_t j = i;
  while (j < m_length && !inSet(m_data[j], tokens)) ++j;
  start = static_cast<int>(j < m_length ? j + 1 : j);
  return CString(view().substr(i, j - i));
}

int CString::Find(wchar_t ch, int start) const {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) >= m_length) return -1;
  const size_t p = view().find(ch, static_cast<size_t>(start));
  return p == std::wstring_view::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const wchar_t* sub, int start) const {
  if (!sub) return -1;
  if (start < 0) start = 0;
  // start may equal the length here, so an empty text is found at the very end; the character
  // search gives -1 there.
  if (static_cast<size_t>(start) > m_length) return -1;
  const size_t p = view().find(std::wstring_view(sub), static_cast<size_t>(start));
  return p == std::wstring_view::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(wchar_t ch) const {
  const size_t p = view().rfind(ch);
  return p == std::wstring_view::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const wchar_t* charSet) const {
  if (!charSet || !*charSet) return -1;
  const size_t p = view().find_first_of(std::wstring_view(charSet));
  return p == std::wstring_view::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(wchar_t oldChar, wchar_t newChar) {
  int n = 0;
  for (size_t i = 0; i < m_length; ++i) {
    if (m_data[i] == oldChar) { m_data[i] = newChar; ++n; }
  }
  return n;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
  if (!oldText || !*oldText) return 0;
  const std::wstring from(oldText), to(newText ? newText : L"");
  const std::wstring_view text = view();
  int n = 0;
  std::wstring out;
  size_t pos = 0;
  // The search goes on after each match and does not look at replaced text: "aaa" with "aa" to "b"
  // gives "ba" and 1. The view stays valid because the buffer is untouched until the assign.
  for (size_t hit; (hit = text.find(from, pos)) != std::wstring_view::npos; pos = hit + from.size()) {
    out.append(text.substr(pos, hit - pos));
    out += to;
    ++n;
  }
  if (n) {
    out.append(text.substr(pos));
    assign(out.data(), out.size());
  }
  return n;
}

int CString::Remove(wchar_t ch) {
  const size_t before = m_length;
  // std::remove closes the gaps but leaves the length alone, so it is cut here.
  setLength(static_cast<size_t>(std::remove(m_data, m_data + m_length, ch) - m_data));
  return static_cast<int>(before - m_length);
}

int CString::Insert(int index, wchar_t ch) {
  // An index past the end appends and a negative one inserts at the front.
  splice(clampIndex(index, m_length), 0, std::wstring_view(&ch, 1));
  return GetLength();
}

int CString::Insert(int index, const wchar_t* text) {
  if (text) splice(clampIndex(index, m_length), 0, text);
  return GetLength();
}

int CString::Delete(int index, int count) {
  if (index < 0) index = 0;
  // splice limits the count, so Delete(2, 100) on "abcdef" leaves "ab".
  if (count > 0 && static_cast<size_t>(index) < m_length) splice(static_cast<size_t>(index), static_cast<size_t>(count), {});
  return GetLength();
}

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < m_length && IsAsciiSpace(m_data[i])) ++i;
  // The spaces are counted first and removed in one move.
  splice(0, i, {});
  return *this;
}

CString& CString::TrimRight() {
  size_t n = m_length;
  while (n > 0 && IsAsciiSpace(m_data[n - 1])) --n;
  setLength(n);
  return *this;
}

CString& CString::TrimLeft(wchar_t ch) {
  // Trimming L'\0' does nothing, as it makes an empty set.
  const wchar_t set[2] = {ch, 0};
  return TrimLeft(set);
}

CString& CString::TrimRight(wchar_t ch) {
  const wchar_t set[2] = {ch, 0};
  return TrimRight(set);
}

CString& CString::TrimLeft(const wchar_t* chars) {
  size_t i = 0;
  while (i < m_length && inSet(m_data[i], chars)) ++i;
  splice(0, i, {});
  return *this;
}

CString& CString::TrimRight(const wchar_t* chars) {
  size_t n = m_length;
  while (n > 0 && inSet(m_data[n - 1], chars)) --n;
  setLength(n);
  return *this;
}

// The right side goes first, so the left trim has less text to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* chars) { return TrimRight(chars).TrimLeft(chars); }

CString& CString::MakeUpper() {
  for (size_t i = 0; i < m_length; ++i) m_data[i] = FoldUpper(m_data[i]);
  return *this;
}

CString& CString::MakeLower() {
  for (size_t i = 0; i < m_length; ++i) m_data[i] = FoldLower(m_data[i]);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_data, m_data + m_length);
  return *this;
}

int CString::Compare(const wchar_t* other) const {
  // Case matters here, null counts as empty, and characters after an embedded L'\0' in this string
  // take part, unlike in CompareNoCase.
  const int r = view().compare(std::wstring_view(other ? other : L""));
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const wchar_t* other) const {
  // Both end at their first L'\0', as the class library's does.
  return CompareTextNoCase(std::wstring_view(m_data), other ? std::wstring_view(other) : std::wstring_view());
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
  // Formatting uses up the copy, so the caller's args can still be read afterwards.
  va_copy(copy, args);
  formatInto(out, format, copy);
  va_end(copy);
  // Assigned only once formatting is done, so the string may be one of its own arguments.
  assign(out.data(), out.size());
}

void CString::AppendFormatV(const wchar_t* format, va_list args) {
  std::wstring out;
  va_list copy;
  va_copy(copy, args);
  formatInto(out, format, copy);
  va_end(copy);
  append(out.data(), out.size());
}

BOOL CString::LoadString(UINT id) {
  std::wstring text;
  // Without a loader, or when it does not know the id, the old text stays.
  if (!resourceLoader() || !resourceLoader()(id, text)) return FALSE;
  assign(text.data(), text.size());
  return TRUE;
}

CString& CString::operator=(const wchar_t* s) {
  if (s) {
    assign(s, std::wcslen(s));
  } else {
    // Null empties the string instead of being read.
    setLength(0);
  }
  return *this;
}

CString& CString::operator=(const char* s) {
  *this = CString(s);
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  assign(&ch, 1);
  return *this;
}
