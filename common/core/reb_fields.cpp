/*
 * Turns fixed-column fields into numbers and tokens, and values back into fields. For reading, the
 * columns of a line are reduced to their single token and parsed; templates shared by wide text
 * and bytes keep both to one rule. For writing, a double is scaled to a whole number, checked
 * against the field's width and put as digits into RecordLine's byte buffer. Numbers that this
 * quick path does not take go through otherNumber, which writes them by place or records a
 * refusal. RecordLine keeps the bytes beyond its current length blank, so opening the next field
 * needs no filling.
 */
#include "common/core/reb_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "text/digits.h"

// For "-12.50" the length is 6 and the point stands at index 3, so the result is 6 - 3 - 1 = 2.
int numberDecimals(const CString& text) {
  const int n = text.GetLength();
  int i = 0;
  if (i < n && (text[i] == L'+' || text[i] == L'-')) ++i;
  int point = -1;
  for (; i < n; ++i) {
    const wchar_t c = text[i];
    if (c == L'.') {
      if (point >= 0) return -1;
      point = i;
    } else if (c < L'0' || c > L'9') {
      return -1;
    }
  }
  return point < 0 ? 0 : n - point - 1;
}

// The separator goes in front of a token and the closing blank after the loop, so the result is at
// most one character longer than the input: "  a   b" becomes "a b " and gives 2.
int normalizeBlanks(CString& text, int* length) {
  std::wstring out;
  out.reserve(static_cast<size_t>(text.GetLength()) + 1);
  int tokens = 0;
  bool inToken = false;
  for (wchar_t c : text.view()) {
    if (reb::isBlankCode(c)) {
      inToken = false;
      continue;
    }
    if (!inToken) {
      if (tokens > 0) out += L' ';
      ++tokens;
      inToken = true;
    }
    out += c;
  }
  if (tokens > 0) out += L' ';
  text = CString(std::move(out));
  if (length) *length = text.GetLength();
  return tokens;
}

int writeTextLine(FILE* file, const CString& text) {
  const std::string bytes = WideToAnsi(text.view());
  if (file && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  return text.GetLength();
}

namespace reb {

namespace detail {
namespace {
// The first digit goes to the lowest byte: 1234 becomes 0x34333231, which lies in little-endian
// memory as "1234" and can be copied there as it is.
constexpr DigitGroups makeDigitGroups() {
  DigitGroups groups{};
  for (unsigned i = 0; i < 10000; ++i) {
    const unsigned digits[] = {i / 1000, i / 100 % 10, i / 10 % 10, i % 10};
    for (unsigned k = 0; k < 4; ++k) groups.of[i] |= std::uint32_t{'0' + digits[k]} << (8 * k);
  }
  return groups;
}
}  // namespace
// constinit makes the compiler build the table, so it is ready before any static initializer that
// formats a number runs.
constinit const DigitGroups kDigitGroups = makeDigitGroups();
}  // namespace detail

namespace {

// Powers of ten for the implied decimals the layouts use, exact in a double.
double tenToThe(int n) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  // A negative n also takes the pow path and gives a factor below 1.
  if (n >= 0 && n < static_cast<int>(std::size(kPowers))) return kPowers[n];
  return std::pow(10.0, n);
}

// Scaled values up to this are whole numbers a double holds exactly.
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53

}  // namespace

namespace {

template <class C, class View = std::basic_string_view<C>>
int countTokensOf(View field, View* token) {
  // The token is a view into the field and is set at the first token only; a blank field leaves it
  // untouched. " 12  7 " gives 2 with the token "12".
  int count = 0;
  size_t i = 0;
  const size_t n = field.size();
  while (i < n) {
    while (i < n && isBlankCode(field[i])) ++i;
    if (i == n) break;
    const size_t start = i;
    while (i < n && !isBlankCode(field[i])) ++i;
    if (count == 0 && token) *token = field.substr(start, i - start);
    ++count;
  }
  return count;
}


template <class C, class View = std::basic_string_view<C>>
bool parseNumberOf(View token, int impliedDecimals, double& value) {
  // Most fields are digits without a point: an integer of up to 15 digits is exact in
  // a double, so it needs no general conversion.
  {
    size_t i = 0;
    const bool negative = !token.empty() && token[0] == C('-');
    if (!token.empty() && (token[0] == C('-') || token[0] == C('+'))) ++i;
    const size_t digits = token.size() - i;
    // Fifteen digits stay below 2^53, so the integer is exact and the division by an exact power
    // of ten is the one rounding: "12345" with 3 implied decimals gives 12.345.
    if (digits > 0 && digits <= 15) {
      std::int64_t v = 0;
      if constexpr (std::is_same_v<C, char>) {
        // With at least eight digits, last8 cannot fall before the sign. For "1234567890" the loop
        // gives 12, then 12 * 100000000 + 34567890. If the last eight are not all digits, i stays
        // where it is and the plain loop below carries on from there.
        if (digits >= 8) {
          // The last eight digits at once; the ones before them one by one.
          const size_t last8 = token.size() - 8;
          for (; i < last8 && token[i] >= '0' && token[i] <= '9'; ++i) v = v * 10 + (token[i] - '0');
          std::uint64_t eight = 0;
          if (i == last8 && LeadingDigits(token.data() + last8, 8, eight) == 8) {
            v = v * 100000000 + static_cast<std::int64_t>(eight);
            i = token.size();
          }
        }
      }
      for (; i < token.size() && token[i] >= C('0') && token[i] <= C('9'); ++i) v = v * 10 + (token[i] - C('0'));
      // Stopping early means a point or a foreign character; the general path then starts again
      // from the token's first character.
      if (i == token.size()) {
        const double d = static_cast<double>(negative ? -v : v);
        value = d / tenToThe(impliedDecimals);
        return true;
      }
    }
  }
  // Narrow copy for from_chars; a sign and a point are checked on the way.
  char stackBuf[64];
  std::string heapBuf;
  char* buf = stackBuf;
  // The copy is never longer than the token, so these two buffers hold it whatever its length.
  if (token.size() >= sizeof stackBuf) {
    heapBuf.resize(token.size() + 1);
    buf = heapBuf.data();
  }
  size_t n = 0;
  size_t i = 0;
  // The plus is dropped because from_chars accepts a minus but no plus.
  if (i < token.size() && (token[i] == C('+') || token[i] == C('-'))) {
    if (token[i] == C('-')) buf[n++] = '-';
    ++i;
  }
  bool point = false;
  int digits = 0;
  for (; i < token.size(); ++i) {
    const wchar_t c = token[i];
    if (c == C('.')) {
      if (point) return false;
      point = true;
    } else if (c >= C('0') && c <= C('9')) {
      ++digits;
    } else {
      // Refusing everything else here keeps exponents, "inf" and "nan" away from from_chars, which
      // would accept them.
      return false;
    }
    buf[n++] = static_cast<char>(c);
  }
  // Catches "", "-" and "."; it also guarantees that buf holds a character before buf[end - 1] is
  // looked at.
  if (digits == 0) return false;
  // from_chars refuses a trailing point ("12."): the digits before it are the number.
  size_t end = n;
  if (buf[end - 1] == '.') --end;
  double v = 0;
  const auto [ptr, ec] = std::from_chars(buf, buf + end, v);
  // A number too large for a double is reported through ec and refused, with value left as it was.
  if (ec != std::errc() || ptr != buf + end) return false;
  // A written point overrides the implied decimals: "12.5" stays 12.5 whatever the field says.
  if (!point) v /= tenToThe(impliedDecimals);
  value = v;
  return true;
}

template <class C, class View = std::basic_string_view<C>>
bool readNumberOf(View line, const Field& f, double& value) {
  View token;
  return singleToken(columns(line, f.readStart(), f.readEnd()), token) &&
         parseNumberOf<C>(token, f.decimals, value);
}

template <class C, class View = std::basic_string_view<C>>
int leadingIntegerOf(View token) {
  // Stops at the first character that is no digit ("12a" gives 12) and clamps instead of
  // overflowing: "9999999999" gives 2147483647. The check after every digit keeps v far inside a
  // long long.
  size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == C('+') || token[i] == C('-'))) negative = token[i++] == C('-');
  long long v = 0;
  for (; i < token.size() && token[i] >= C('0') && token[i] <= C('9'); ++i) {
    v = v * 10 + (token[i] - C('0'));
    if (v > std::numeric_limits<int>::max()) return negative ? std::numeric_limits<int>::min()
                                                             : std::numeric_limits<int>::max();
  }
  return static_cast<int>(negative ? -v : v);
}

}  // namespace

int countTokens(std::wstring_view field, std::wstring_view* token) {
  return countTokensOf<wchar_t>(field, token);
}
bool parseNumber(std::wstring_view token, int impliedDecimals, double& value) {
  return parseNumberOf<wchar_t>(token, impliedDecimals, value);
}
bool readNumber(std::wstring_view line, const Field& f, double& value) {
  return readNumberOf<wchar_t>(line, f, value);
}
int leadingInteger(std::wstring_view token) {
  return leadingIntegerOf<wchar_t>(token);
}
int countTokens(std::string_view field, std::string_view* token) {
  return countTokensOf<char>(field, token);
}
bool parseNumber(std::string_view token, int impliedDecimals, double& value) {
  return parseNumberOf<char>(token, impliedDecimals, value);
}
// The inline byte version of readNumber falls back to this for fields its quick path does not
// take, such as those with a point.
bool readAnyNumber(std::string_view line, const Field& f, double& value) {
  return readNumberOf<char>(line, f, value);
}
int leadingInteger(std::string_view token) {
  return leadingIntegerOf<char>(token);
}

bool readToken(std::wstring_view line, const Field& f, CString& token) {
  std::wstring_view t;
  if (!singleToken(columns(line, f), t)) return false;
  token = CString(t);
  return true;
}

// An unreadable field gives 0 as well, so the caller cannot tell it from a written zero.
double readNumberOr0(std::wstring_view line, const Field& f) {
  double v = 0;
  return readNumber(line, f, v) ? v : 0.0;
}

namespace {
// scaledInteger, inline for the number fields of the writers.
inline bool scaledIntegerOf(double value, int decimals, long long& scaled) {
  // Converting a NaN or an infinity to an integer is undefined, so they must be turned away before
  // the cast below.
  if (!std::isfinite(value)) return false;
  const double product = value * tenToThe(decimals);
  // Below 2^52 the whole part and the fraction are exact, so rounding half away from
  // zero needs no call into the maths library (writers round millions of numbers).
  if (std::fabs(product) < kExactIntegers / 2) {
    auto whole = static_cast<long long>(product);
    // The cast cuts towards zero, so the fraction keeps the sign of the product: 2.5 gives 2 and
    // 0.5, hence 3; -2.5 gives -2 and -0.5, hence -3.
    const double fraction = product - static_cast<double>(whole);
    if (fraction >= 0.5) ++whole;
    if (fraction <= -0.5) --whole;
    scaled = whole;
    return true;
  }
  const double s = std::round(product);
  // Finite values whose scaled size reaches 2^53 are refused too, as is a product that overflowed
  // to infinity. numberDigits tells these from values that are not finite.
  if (!(std::fabs(s) < kExactIntegers)) return false;
  scaled = static_cast<long long>(s);
  return true;
}
// True when the digits of value, and its minus, fit width columns.
inline bool digitsFit(long long value, int width) {
  // Holds 10^0 to 10^19, the largest power that fits 64 bits. The multiplication after the last
  // entry wraps, which is defined for unsigned numbers, and its result is not stored.
  static constexpr auto kPowers = [] {
    std::array<unsigned long long, 20> powers{};
    unsigned long long power = 1;
    for (auto& p : powers) {
      p = power;
      power *= 10;
    }
    return powers;
  }();
  // The minus takes one column: -123 in three columns leaves room for two digits, and 123 < 100
  // fails.
  const int room = value < 0 ? width - 1 : width;
  if (room < 1) return false;
  if (room >= static_cast<int>(std::size(kPowers))) return true;
  // Negating as unsigned gives the right magnitude even for the smallest long long, whose negation
  // as a signed number would overflow.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  return magnitude < kPowers[room];
}
}  // namespace

bool scaledInteger(double value, int decimals, long long& scaled) { return scaledIntegerOf(value, decimals, scaled); }

bool numberDigits(double value, int decimals, std::wstring& digits) {
  if (!std::isfinite(value)) return false;
  long long scaled = 0;
  if (!scaledInteger(value, decimals, scaled)) {
    // Beyond any field's width: the plain digits, for the message that refuses it.
    char buf[400];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 0);
    if (ec != std::errc()) return false;
    digits.assign(buf, ptr);
    // The value was printed unscaled, so the implied decimals are added as zeros: 1e20 with 3
    // decimals becomes the digits of 1e20 followed by "000".
    digits.append(static_cast<size_t>(std::max(decimals, 0)), L'0');
    return true;
  }
  wchar_t buf[kIntegerDigits];
  wchar_t* const end = buf + std::size(buf);
  digits.assign(integerDigits(scaled, end), end);
  return true;
}

// The buffer keeps its size for the next line. refusedField() and refusedValue() still give the
// last refusal; only the message is emptied.
void RecordLine::clear() {
  cutTo(0);
  m_error.Empty();
}

// Blanking the part cut off keeps the rule openField relies on: bytes past m_length are blank.
void RecordLine::cutTo(size_t length) {
  if (length < m_length) std::memset(m_text.data() + length, ' ', m_length - length);
  m_length = length;
}

// Returns false so that callers can return it directly. The field is kept with its name pointer,
// so the name must outlive this line. The message gives the columns written, not the ones a reader
// takes.
bool RecordLine::refuse(const Field& f, std::wstring_view value, const wchar_t* why) {
  m_refused = f;
  m_refusedValue = CString(value);
  m_error.Format(L"%ls \"%ls\" %ls columns %d-%d", f.name, m_refusedValue.GetString(), why, f.first, f.last);
  return false;
}

// At least doubles the buffer, so a long line grows in few steps; 96 bytes asked for 100 become
// 192. Growing can move the bytes, so a pointer from openField holds only until the next field is
// opened.
void RecordLine::grow(size_t length) { m_text.resize(std::max(length, 2 * m_text.size()), ' '); }

bool RecordLine::place(const Field& f, std::wstring_view value, bool rightJustify, bool oneWord) {
  const size_t width = static_cast<size_t>(f.width());
  // A value that is too long is refused before the line is touched. For an identifier, a blank
  // inside it is named as the reason ahead of the length.
  if (value.size() > width) {
    const bool word = std::none_of(value.begin(), value.end(), [](wchar_t c) { return isBlankCode(c); });
    if (oneWord && !word) return refuse(f, value, L"is not one word without blanks for");
    return refuse(f, value, L"does not fit");
  }
  // One pass copies the text and looks at what it holds; a refused text is taken back.
  const size_t before = m_length;
  char* out = openField(f);
  if (rightJustify) out += width - value.size();
  wchar_t beyond = 0;
  bool blank = false;
  for (wchar_t c : value) {
    // Collects the bits above the low eight, so one test after the loop covers the whole text:
    // U+20AC leaves 0x2000.
    beyond |= c & ~static_cast<wchar_t>(0xFF);
    blank |= isBlankCode(c);
    *out++ = static_cast<char>(c);
  }
  // An empty value is accepted as text and leaves the field blank, but it is no identifier.
  if (beyond == 0 && !(oneWord && (blank || value.empty()))) return true;
  cutTo(before);
  // The files are written in ISO 8859-1: a character beyond it would change the text.
  if (oneWord && (blank || value.empty())) return refuse(f, value, L"is not one word without blanks for");
  return refuse(f, value, L"has a character that ISO 8859-1 cannot hold for");
}

bool RecordLine::text(const Field& f, std::wstring_view value, bool rightJustify) {
  return place(f, value, rightJustify, false);
}

bool RecordLine::word(const Field& f, std::wstring_view value) { return place(f, value, true, true); }

// The inline text() has already found the bytes too long; sending them through the wide rule words
// the refusal the same way for both kinds of text.
bool RecordLine::refuseText(const Field& f, std::string_view bytes, bool rightJustify) {
  return text(f, AnsiToWide(bytes), rightJustify);
}

bool RecordLine::refuseWord(const Field& f, std::string_view bytes) { return word(f, AnsiToWide(bytes)); }

bool RecordLine::number(const Field& f, double value) {
  // Tests the value before rounding: 0.0001 with 3 decimals is not blanked but written as 0.
  if (f.blankWhenZero && value == 0.0) return place(f, {}, true, false);
  long long scaled = 0;
  // The width is checked before openField changes the line, and it keeps the backward-written
  // digits from running into the field to the left. 12.345 with 3 decimals in 8 columns becomes
  // three blanks and "12345".
  if (scaledIntegerOf(value, f.decimals, scaled) && digitsFit(scaled, f.width())) {
    // The digits straight into the blank field: no wide text, no conversion, no copy.
    integerDigits(scaled, openField(f) + f.width());
    return true;
  }
  return otherNumber(f, value);
}

bool RecordLine::otherNumber(const Field& f, double value) {
  std::wstring digits;
  if (!numberDigits(value, f.decimals, digits)) {
    CString shown;
    shown.Format(L"%g", value);
    return refuse(f, shown.view(), L"is not a number for");
  }
  // Reached with a fitting width when the scaled value is 2^53 or more but the field is wide
  // enough, as for 1e16 without decimals in 17 columns.
  if (static_cast<int>(digits.size()) <= f.width()) return place(f, digits, true, false);
  CString shown;
  shown.Format(L"%.*f", f.decimals, value);
  return refuse(f, shown.view(), L"does not fit");
}

void RecordLine::padTo(int last) {
  // Places an empty field from the column after the line's end: a line of 60 padded to 80 gets
  // columns 61-80. A line already that long is left alone.
  if (last > 0 && m_length < static_cast<size_t>(last)) placeBytes(Field{L"", static_cast<int>(m_length) + 1, last}, {}, true);
}

CString columnsText(const Field& f) {
  CString s;
  s.Format(L"%d-%d", f.first, f.last);
  return s;
}

int cannotWrite(const CString& file, CString* error, const std::wstring& reason) {
  if (error) *error = L"Cannot write file " + file + (reason.empty() ? std::wstring() : L": " + reason);
  return -1;
}

int refused(const CString& record, const CString& detail, CString* error) {
  if (error) *error = record + L": " + detail;
  return -1;
}

// Takes the message from the line, so it must be called before the line is cleared.
int refused(const CString& record, const RecordLine& line, CString* error) {
  return refused(record, line.error(), error);
}

}  // namespace reb
