// The one field layer of every REB record of the system.
//
// A REB file is a sequence of fixed-column text records. Columns count from 1. Every
// character with a code up to 32 is a blank when a field is examined (a NUL never
// reaches a field: the line reader refuses the line that holds it). Number fields
// without a decimal point carry implied decimals; a field with a point is taken as
// written. A record is a table of Fields: readers take each field by its columns,
// writers place each at its columns with RecordLine.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "common/core/reb_blank.h"
#include "common/core/reb_file.h"
#include "mfc/cstring.h"
#include "text/digits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Characters after the decimal point of a number text: an optional sign, then digits
// and at most one point. No point, or a point at the end, gives 0; so do the empty
// text and a lone sign. -1 when the text is not a number.
int numberDecimals(const CString& text);

// Rewrites text in place: leading blanks dropped, each run of blanks between tokens
// made one blank, exactly one blank after the last token. A text without a token
// becomes empty. Returns the number of tokens; *length receives the new length.
int normalizeBlanks(CString& text, int* length = nullptr);

// Writes text to an open file in the default code page, byte for byte (no format
// interpretation, no line end). Returns the number of characters of the text.
int writeTextLine(FILE* file, const CString& text);

namespace reb {

constexpr int kDefaultImpliedDecimals = 3;
// A record that ends the data of a file.
constexpr int kEndRecordType = 99;

// One field of a record: 1-based columns, inclusive. Number fields carry the decimals
// they are written with (and implied on reading); text fields carry -1. A reader that
// takes other columns than are written (the volume control values) reads readFirst to
// readLast (0: the written ones).
struct Field {
  const wchar_t* name;
  int first;
  int last;
  int decimals = -1;
  int readFirst = 0;
  int readLast = 0;
  bool blankWhenZero = false;  // a value of exactly 0 is written as blanks
  constexpr int width() const { return last - first + 1; }
  constexpr int readStart() const { return readFirst > 0 ? readFirst : first; }
  constexpr int readEnd() const { return readLast > 0 ? readLast : last; }
};

// Room for the digits and sign of any 64-bit integer.
constexpr size_t kIntegerDigits = 24;

namespace detail {
// The four digits of each number below 10^4 (leading zeros included) as ASCII bytes,
// the first digit in the lowest byte.
struct DigitGroups {
  std::uint32_t of[10000];
};
extern const DigitGroups kDigitGroups;

// The last `count` digits of a group, at `at`.
template <class C>
void putDigits(std::uint32_t group, int count, C* at) {
  group >>= 8 * (4 - count);
  if constexpr (sizeof(C) == 1 && std::endian::native == std::endian::little) {
    if (count == 4) return static_cast<void>(std::memcpy(at, &group, 4));
  }
  for (int i = 0; i < count; ++i) at[i] = static_cast<C>(group >> (8 * i) & 0xFF);
}
}  // namespace detail

// Writes the digits of an integer backwards from end; returns where they start.
// Four digits a step from a table: coordinates have ten.
template <class C>
C* integerDigits(long long value, C* end) {
  C* p = end;
  unsigned long long u = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  for (; u >= 10000; u /= 10000) {
    p -= 4;
    detail::putDigits(detail::kDigitGroups.of[u % 10000], 4, p);
  }
  const int count = u >= 1000 ? 4 : u >= 100 ? 3 : u >= 10 ? 2 : 1;
  p -= count;
  detail::putDigits(detail::kDigitGroups.of[u], count, p);
  if (value < 0) *--p = C('-');
  return p;
}

// ---- reading ---------------------------------------------------------------

// The rules below come for wide lines and for the bytes of a line that is plain ASCII
// (the readers of large files parse such lines where they lie).

// Columns first..last of a line; shorter when the line ends inside them (a line whose
// trailing blanks were trimmed reads its missing fields as blank).
namespace detail {
template <class View>
View columnsOf(View line, int first, int last) {
  if (first < 1 || last < first) return {};
  const size_t start = static_cast<size_t>(first - 1);
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<size_t>(last - first + 1));
}
}  // namespace detail
inline std::wstring_view columns(std::wstring_view line, int first, int last) {
  return detail::columnsOf(line, first, last);
}
inline std::string_view columns(std::string_view line, int first, int last) {
  return detail::columnsOf(line, first, last);
}
// The columns a reader takes for a field.
inline std::wstring_view columns(std::wstring_view line, const Field& f) {
  return columns(line, f.readStart(), f.readEnd());
}
inline std::string_view columns(std::string_view line, const Field& f) {
  return columns(line, f.readStart(), f.readEnd());
}
// From column first to the end of the line.
namespace detail {
template <class View>
View columnsFromOf(View line, int first) {
  if (first < 1 || static_cast<size_t>(first - 1) >= line.size()) return {};
  return line.substr(static_cast<size_t>(first - 1));
}
}  // namespace detail
inline std::wstring_view columnsFrom(std::wstring_view line, int first) { return detail::columnsFromOf(line, first); }
inline std::string_view columnsFrom(std::string_view line, int first) { return detail::columnsFromOf(line, first); }

// Number of blank-separated tokens of a field; *token receives the first one.
int countTokens(std::wstring_view field, std::wstring_view* token = nullptr);
int countTokens(std::string_view field, std::string_view* token);

// True when the field holds exactly one token, which goes to token.
inline bool singleToken(std::wstring_view field, std::wstring_view& token) {
  return countTokens(field, &token) == 1;
}
namespace detail {
// Bit i: byte i of the first 64 bytes is above blank (32, unsigned: bytes above ASCII
// are not blank). Sixteen bytes a step where there are sixteen; where the bytes end
// inside a step, the step ends with them (overlapping the one before): no byte past
// them is read.
[[gnu::always_inline]] inline std::uint64_t solidBytes(std::string_view bytes) {
  const size_t n = std::min<size_t>(bytes.size(), 64);
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  if (bytes.size() >= 16) {
    const __m128i blank = _mm_set1_epi8(32);
    for (size_t at = 0; at < n; at += 16) {
      const size_t from = std::min(at, bytes.size() - 16);
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + from));
      // Blank where the larger of the byte and 32 is 32.
      const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(chunk, blank), blank)));
      mask |= std::uint64_t{~blanks & 0xFFFFu} << from;
    }
    return mask;
  }
#endif
  for (size_t i = 0; i < n; ++i) mask |= std::uint64_t{static_cast<unsigned char>(bytes[i]) > 32} << i;
  return mask;
}

// The single token of bytes whose solid bytes `mask` marks: one run of ones.
[[gnu::always_inline]] inline bool tokenOfMask(std::string_view bytes, std::uint64_t mask, std::string_view& token) {
  if (mask == 0) return false;
  const int first = std::countr_zero(mask);
  const std::uint64_t run = mask >> first;
  if ((run & (run + 1)) != 0) return false;
  token = bytes.substr(static_cast<size_t>(first), static_cast<size_t>(std::countr_one(run)));
  return true;
}
}  // namespace detail

inline bool singleToken(std::string_view field, std::string_view& token) {
  // Inline: the readers of large files ask this of every field. A field of up to 64
  // columns becomes a mask of its non-blank bytes, one token being one run of ones:
  // no branch that depends on where the token lies.
  if (field.size() <= 64) return detail::tokenOfMask(field, detail::solidBytes(field), token);
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p < end && isBlankCode(*p)) ++p;
  if (p == end) return false;
  const char* const start = p;
  while (p < end && !isBlankCode(*p)) ++p;
  token = std::string_view(start, static_cast<size_t>(p - start));
  while (p < end && isBlankCode(*p)) ++p;
  return p == end;
}

// The single token of a field; false when the field holds none or several.
bool readToken(std::wstring_view line, const Field& f, CString& token);

// A number token: optional sign, digits, at most one point. Without a point the value
// is divided by 10^impliedDecimals. False for anything else (also "", "-", ".").
bool parseNumber(std::wstring_view token, int impliedDecimals, double& value);
bool parseNumber(std::string_view token, int impliedDecimals, double& value);

// A required number field: exactly one token that is a number (decimals of the field).
bool readNumber(std::wstring_view line, const Field& f, double& value);
bool readAnyNumber(std::string_view line, const Field& f, double& value);
// Inline for byte lines, with a path of its own for the usual field of the large files
// (blanks, an optional sign and up to 15 digits, inside the line); anything else takes
// the general rule.
inline bool readNumber(std::string_view line, const Field& f, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const auto first = static_cast<size_t>(f.readStart() - 1), last = static_cast<size_t>(f.readEnd());
  if (last > line.size() || first >= last || f.decimals < 0 || f.decimals > 9) return readAnyNumber(line, f, value);
  const char* p = line.data() + first;
  const char* const end = line.data() + last;
  while (p < end && isBlankCode(*p)) ++p;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  const char* const digits = p;
  // Unsigned, so that a run too long for this path wraps harmlessly before it is refused.
  std::uint64_t v = 0;
  if (end - p >= 8) {
    // Eight digits at once where the field holds them (the line holds what LeadingDigits reads).
    std::uint64_t eight = 0;
    if (LeadingDigits(p, 8, eight) == 8) {
      v = eight;
      p += 8;
    }
  }
  for (; p < end && *p >= '0' && *p <= '9'; ++p) v = v * 10 + static_cast<std::uint64_t>(*p - '0');
  const auto count = p - digits;
  while (p < end && isBlankCode(*p)) ++p;
  if (p != end || count == 0 || count > 15) return readAnyNumber(line, f, value);
  const auto whole = static_cast<std::int64_t>(v);
  value = static_cast<double>(negative ? -whole : whole) / kPowers[f.decimals];
  return true;
}
// An optional number field: its value, or 0 when it holds none.
double readNumberOr0(std::wstring_view line, const Field& f);

// The integer that a token starts with: optional sign, leading digits; 0 without digits.
int leadingInteger(std::wstring_view token);
int leadingInteger(std::string_view token);

// A whole integer token (optional sign, digits only) that fits 32 bits.
namespace detail {
template <class View>
bool parseIntegerOf(View token, int& value) {
  using C = typename View::value_type;
  size_t i = 0;
  if (i < token.size() && (token[i] == C('+') || token[i] == C('-'))) ++i;
  if (i == token.size() || token.size() - i > 10) return false;
  long long v = 0;
  for (size_t k = i; k < token.size(); ++k) {
    if (token[k] < C('0') || token[k] > C('9')) return false;
    v = v * 10 + (token[k] - C('0'));
  }
  if (token[0] == C('-')) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(v);
  return true;
}
}  // namespace detail
inline bool parseInteger(std::wstring_view token, int& value) { return detail::parseIntegerOf(token, value); }
inline bool parseInteger(std::string_view token, int& value) { return detail::parseIntegerOf(token, value); }

// The value of a whole integer token of a byte line (parseInteger's rule), eight digits
// at once where the line holds eight bytes from the token's start; lineEnd is its end.
[[gnu::always_inline]] inline bool integerToken(std::string_view token, const char* lineEnd, int& value) {
  if (lineEnd - token.data() >= 8 && token.size() <= 8) {
    std::uint64_t digits = 0;
    if (LeadingDigits(token.data(), 8, digits) == static_cast<int>(token.size())) {
      value = static_cast<int>(digits);
      return true;
    }
  }
  return parseInteger(token, value);
}
// A required integer field of a byte line: exactly one token that parseInteger takes.
inline bool readInteger(std::string_view line, const Field& f, int& value) {
  std::string_view token;
  return singleToken(columns(line, f), token) && integerToken(token, line.data() + line.size(), value);
}

// The data type of a line: its first `width` characters as an integer, leading
// blanks tolerated; -1 without digits. Inline: every line of a file is asked.
namespace detail {
template <class View>
int recordTypeIn(View line, int width) {
  using C = typename View::value_type;
  const View head = line.substr(0, std::min(line.size(), static_cast<size_t>(width)));
  size_t i = 0;
  while (i < head.size() && isBlankCode(head[i])) ++i;
  bool negative = false;
  if (i < head.size() && (head[i] == C('+') || head[i] == C('-'))) negative = head[i++] == C('-');
  if (i == head.size() || head[i] < C('0') || head[i] > C('9')) return -1;
  int v = 0;
  for (; i < head.size() && head[i] >= C('0') && head[i] <= C('9'); ++i) v = v * 10 + (head[i] - C('0'));
  return negative ? -v : v;
}
template <class View>
bool isBlankStartOf(View line, int n) {
  const size_t end = std::min(line.size(), static_cast<size_t>(n));
  for (size_t i = 0; i < end; ++i) {
    if (!isBlankCode(line[i])) return false;
  }
  return true;
}
}  // namespace detail
inline int recordTypeOf(std::wstring_view line, int width) { return detail::recordTypeIn(line, width); }
inline int recordTypeOf(std::string_view line, int width) { return detail::recordTypeIn(line, width); }

// True when the first n characters hold nothing above blank.
inline bool isBlankStart(std::wstring_view line, int n) { return detail::isBlankStartOf(line, n); }
inline bool isBlankStart(std::string_view line, int n) { return detail::isBlankStartOf(line, n); }

enum class RecordResult { kSkipped, kRead, kBad };

// Walks the lines of a REB file: skips empty lines and lines whose first blankWidth
// characters are blank, stops at a "99" record, and hands every other line with its
// data type (first typeWidth characters) to onRecord(type, line, lineNumber).
// onRecord answers kSkipped for another data type, kRead for a good record of its
// own, kBad for a bad one. Returns the number of records read, or minus the line
// number of the first bad record (or of a line the source refused), after which no
// line is read.
template <typename OnRecord>
LineNumber scanRecords(LineSource& in, int typeWidth, int blankWidth, OnRecord&& onRecord) {
  CString line;
  LineNumber count = 0;
  while (in.next(line)) {
    const std::wstring_view v = line.view();
    if (v.empty() || isBlankStart(v, blankWidth)) continue;
    if (recordTypeOf(v, 2) == kEndRecordType) break;
    switch (onRecord(recordTypeOf(v, typeWidth), v, in.lineNumber())) {
      case RecordResult::kSkipped: break;
      case RecordResult::kRead: ++count; break;
      case RecordResult::kBad: return -in.lineNumber();
    }
  }
  if (in.failedLine() > 0) return -in.failedLine();
  return count;
}

// A field's text as a string of the system.
inline CString textOf(std::wstring_view text) { return CString(text); }
inline CString textOf(std::string_view ascii) { return CString(ascii.data(), static_cast<int>(ascii.size())); }

// scanRecords for the readers of large files: a line of plain ASCII goes to onRecord as
// its bytes (std::string_view), where it lies in the reader's buffer; any other line as
// wide text. onRecord takes either.
template <typename OnRecord>
LineNumber scanRecordBytes(RebLineReader& in, int typeWidth, int blankWidth, OnRecord&& onRecord) {
  std::string_view bytes;
  CString wide;
  LineNumber count = 0;
  const auto walk = [&](auto line) -> int {
    if (line.empty() || isBlankStart(line, blankWidth)) return 0;
    const int type = recordTypeOf(line, typeWidth);
    if ((typeWidth == 2 ? type : recordTypeOf(line, 2)) == kEndRecordType) return 1;
    switch (onRecord(type, line, in.lineNumber())) {
      case RecordResult::kSkipped: return 0;
      case RecordResult::kRead: ++count; return 0;
      case RecordResult::kBad: return 2;
    }
    return 0;
  };
  while (in.nextBytes(bytes)) {
    int stop = 0;
    if (in.lastLineIsAscii()) {
      stop = walk(bytes);
    } else {
      decodeLine(bytes, wide);
      stop = walk(wide.view());
    }
    if (stop == 1) break;
    if (stop == 2) return -in.lineNumber();
  }
  if (in.failedLine() > 0) return -in.failedLine();
  return count;
}

// The fields of one line, for the readers of large files: the rules above, asked of the
// line by field. A wide line takes them as they are. A byte line of up to
// kMarkedColumns columns is looked at once, in one pass that marks each column holding
// a character above blank; the token of a field is then found from the marks of its
// columns instead of from its bytes again. The answers are those of the rules above.
template <class View>
class LineFields {
 public:
  explicit LineFields(View line) : m_line(line) {}
  // The single token of a field (false for none or several), and of the columns from
  // `first` to the end of the line.
  bool token(const Field& f, View& token) const { return singleToken(columns(m_line, f), token); }
  bool tokenFrom(int first, View& token) const { return singleToken(columnsFrom(m_line, first), token); }
  // A required number field, and a whole integer that fits 32 bits.
  bool number(const Field& f, double& value) const { return readNumber(m_line, f, value); }
  bool integer(const Field& f, int& value) const {
    View t;
    return token(f, t) && parseInteger(t, value);
  }

 private:
  View m_line;
};

template <>
class LineFields<std::string_view> {
 public:
  // Columns marked: one bit each in a word.
  static constexpr size_t kMarkedColumns = 64;
  explicit LineFields(std::string_view line) : m_line(line), m_solid(detail::solidBytes(line)) {}
  [[gnu::always_inline]] bool token(const Field& f, std::string_view& token) const {
    return tokenIn(static_cast<size_t>(f.readStart() - 1), f.readEnd() - f.readStart() + 1, token);
  }
  [[gnu::always_inline]] bool tokenFrom(int first, std::string_view& token) const {
    if (first < 1 || static_cast<size_t>(first - 1) >= m_line.size()) return false;
    return tokenIn(static_cast<size_t>(first - 1), static_cast<int>(m_line.size()) - (first - 1), token);
  }
  [[gnu::always_inline]] bool number(const Field& f, double& value) const { return readNumber(m_line, f, value); }
  [[gnu::always_inline]] bool integer(const Field& f, int& value) const {
    std::string_view t;
    return token(f, t) && integerToken(t, m_line.data() + m_line.size(), value);
  }

 private:
  // The token of the columns from 0-based start, width wide; columns past the line are
  // blank, as they are to columns(). Columns past the marked ones are looked at again.
  [[gnu::always_inline]] bool tokenIn(size_t start, int width, std::string_view& token) const {
    if (width < 1 || start >= m_line.size()) return false;
    const std::string_view field = m_line.substr(start, static_cast<size_t>(width));
    if (start + static_cast<size_t>(width) > kMarkedColumns) return singleToken(field, token);
    const std::uint64_t columns = width >= 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} << width);
    return detail::tokenOfMask(field, (m_solid >> start) & columns, token);
  }

  std::string_view m_line;
  std::uint64_t m_solid;  // bit i: column i + 1 holds a character above blank
};

// ---- writing ---------------------------------------------------------------

// The file's rounding of a number: value x 10^decimals rounded half away from zero
// (1.0005 with three decimals is 1001). False for a value that is not finite.
bool scaledInteger(double value, int decimals, long long& scaled);

// The digits the files write for a number: the scaled integer, no minus in front of a
// zero. False for a value that is not finite.
bool numberDigits(double value, int decimals, std::wstring& digits);

// Composes one record line field by field. Each field is placed at its first column
// (blanks fill any gap before it); a value that does not fit its columns, or holds a
// character the file's code page (ISO 8859-1) cannot hold, is refused, and error()
// then names the field, the value and the columns; refusedField() and refusedValue()
// give them to callers that word their own message. The line is kept as the bytes the
// file holds, so that writers of millions of lines convert nothing.
class RecordLine {
 public:
  RecordLine() : m_text(96, ' ') {}

  // Starts a new line.
  void clear();
  // Text at a field's columns, right- or left-justified.
  bool text(const Field& f, std::wstring_view value, bool rightJustify = true);
  // An identifier: one token without blanks, right-justified (the readers read it as
  // the single token of its columns).
  bool word(const Field& f, std::wstring_view value);
  // The same for text given as the bytes of the file (ISO 8859-1), which the writers
  // of large files keep: nothing to convert, refused alike. Inline: they run for
  // every field of millions of lines.
  bool text(const Field& f, std::string_view bytes, bool rightJustify = true) {
    if (bytes.size() > static_cast<size_t>(f.width())) return refuseText(f, bytes, rightJustify);
    placeBytes(f, bytes, rightJustify);
    return true;
  }
  bool word(const Field& f, std::string_view bytes) {
    bool blank = bytes.empty() || bytes.size() > static_cast<size_t>(f.width());
    for (const char c : bytes) blank |= static_cast<unsigned char>(c) <= 32;
    if (blank) return refuseWord(f, bytes);
    placeBytes(f, bytes, true);
    return true;
  }
  // A number written with the field's decimals, point removed, right-justified; a
  // field that writes zero as blanks gets blanks for exactly 0.
  bool number(const Field& f, double value);
  // The fields of a table with their values, in order; false at the first refusal.
  template <size_t N>
  bool numbers(const Field (&fields)[N], const double (&values)[N]) {
    for (size_t i = 0; i < N; ++i)
      if (!number(fields[i], values[i])) return false;
    return true;
  }
  // Blanks up to column `last` (a line that must reach that column).
  void padTo(int last);

  // The line as text, and as the bytes of the file (ISO 8859-1).
  std::wstring line() const { return AnsiToWide(bytes()); }
  std::string_view bytes() const { return std::string_view(m_text.data(), m_length); }
  const CString& error() const { return m_error; }
  const Field& refusedField() const { return m_refused; }
  const CString& refusedValue() const { return m_refusedValue; }

 private:
  // oneWord: the text must be one token that is all of it.
  bool place(const Field& f, std::wstring_view value, bool rightJustify, bool oneWord);
  // Makes the field's columns, blank, the end of the line (blanks before it); returns
  // its first. Fields are placed in column order; the bytes past the line are kept
  // blank, so a field placed there needs no filling.
  char* openField(const Field& f) {
    const auto start = static_cast<size_t>(f.first - 1);
    const size_t end = start + static_cast<size_t>(f.width());
    if (m_text.size() < end) grow(end);
    if (start < m_length) cutTo(start);
    m_length = end;
    return m_text.data() + start;
  }
  void grow(size_t length);
  // Ends the line at length; what lay beyond becomes blank again.
  void cutTo(size_t length);
  // Bytes known to be ISO 8859-1 and to fit the field.
  void placeBytes(const Field& f, std::string_view value, bool rightJustify) {
    char* const out = openField(f);
    if (!value.empty()) std::memcpy(rightJustify ? out + (f.width() - value.size()) : out, value.data(), value.size());
  }
  // A number the digits of a field do not take as they are: too large, or no number.
  bool otherNumber(const Field& f, double value);
  // The refusals of text and word given as bytes, worded by the rule for wide text.
  bool refuseText(const Field& f, std::string_view bytes, bool rightJustify);
  bool refuseWord(const Field& f, std::string_view bytes);
  bool refuse(const Field& f, std::wstring_view value, const wchar_t* why);
  std::string m_text;  // the line's bytes, then blanks to grow into
  size_t m_length = 0;
  CString m_error;
  Field m_refused{L"", 0, 0};
  CString m_refusedValue;
};

// "first-last" of a field, for messages.
CString columnsText(const Field& f);

// Writer failures: set *error (when given) and return -1. The reason, when known, is
// the operating system's ("No space left on device").
int cannotWrite(const CString& file, CString* error, const std::wstring& reason = {});
int refused(const CString& record, const RecordLine& line, CString* error);
int refused(const CString& record, const CString& detail, CString* error);

}  // namespace reb
