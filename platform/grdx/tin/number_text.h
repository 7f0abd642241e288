// Numbers in the text of terrain files: blank-separated, a '+' allowed in front, read
// without locale. A plain decimal of at most 15 digits takes a short path that gives the
// same double as a full conversion; anything else goes to std::from_chars. Inline, since
// readers call these once for every number of a file.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "text/digits.h"

namespace grdx::tin {

namespace number_text {

[[gnu::always_inline]] inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
[[gnu::always_inline]] inline bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Powers of ten by which a mantissa takes up to eight more digits.
inline constexpr std::uint64_t kDigitScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Powers of ten that a double holds exactly.
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Appends the digits at `q` (up to `end`) to `mantissa` and returns how many there were,
// stopping after 16. Eight bytes are looked at a time while `readable` allows it; the
// text of a number ends at a byte that is no digit, so nothing past `end` is taken.
[[gnu::always_inline]] inline int appendDigits(const char*& at, const char* end, const char* readable,
                                               std::uint64_t& mantissa) {
  const char* q = at;
  std::uint64_t m = mantissa;
  int count = 0;
  while (readable - q >= 8 && count <= 16) {
    std::uint64_t v;
    const int n = LeadingDigits(q, static_cast<int>(end - q < 8 ? end - q : 8), v);
    if (n > 0) {
      m = m * kDigitScale[n] + v;
      q += n;
      count += n;
    }
    if (n < 8) {
      at = q;
      mantissa = m;
      return count;
    }
  }
  while (q < end && isDigit(*q) && count <= 16) {
    m = m * 10 + static_cast<unsigned>(*q++ - '0');
    ++count;
  }
  at = q;
  mantissa = m;
  return count;
}

// A plain decimal ("-123.456") of at most 15 digits is a whole number below 2^53 divided
// by an exact power of ten: one correctly rounded division gives what a full conversion
// gives. Anything else (exponents, long mantissas) goes to std::from_chars.
[[gnu::always_inline]] inline std::from_chars_result parseNumber(const char* p, const char* end, const char* readable,
                                                                 double& value) {
  const char* q = p;
  const bool negative = q < end && *q == '-';
  if (negative) ++q;
  std::uint64_t mantissa = 0;
  const int digits = appendDigits(q, end, readable, mantissa);
  int decimals = 0;
  if (q < end && *q == '.' && digits <= 15) {
    ++q;
    decimals = appendDigits(q, end, readable, mantissa);
  }
  const bool plain = digits + decimals > 0 && digits + decimals <= 15 && (q == end || isBlank(*q));
  if (!plain) return std::from_chars(p, end, value);
  const double magnitude = static_cast<double>(mantissa) / kExactPowers[decimals];
  value = negative ? -magnitude : magnitude;
  return {q, std::errc()};
}

// Whole numbers as std::from_chars reads them: an optional '-', then digits.
[[gnu::always_inline]] inline std::from_chars_result parseNumber(const char* p, const char* end, const char* readable,
                                                                 std::int64_t& value) {
  const char* q = p;
  const bool negative = q < end && *q == '-';
  if (negative) ++q;
  std::uint64_t magnitude = 0;
  const int digits = appendDigits(q, end, readable, magnitude);
  if (digits == 0) return {p, std::errc::invalid_argument};
  if (digits <= 16) {
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return {q, std::errc()};
  }
  return std::from_chars(p, end, value);
}

}  // namespace number_text

// The next blank-separated number from `p` on: 1, 0 at the end of the text, or -1 on
// anything that is no finite number. Bytes up to `readable` may be looked at.
template <class T>
[[gnu::always_inline]] inline int nextNumber(const char*& p, const char* end, const char* readable, T& value) {
  using number_text::isBlank;
  while (p < end && isBlank(*p)) ++p;
  if (p == end) return 0;
  if (*p == '+') ++p;
  auto [next, ec] = number_text::parseNumber(p, end, readable, value);
  if (ec != std::errc() || (next < end && !isBlank(*next))) return -1;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(value)) return -1;
  p = next;
  return 1;
}

// Blank-separated numbers into out[0..max): how many, or -1 on anything that is no
// finite number or on more than `max` of them. `readable` as for nextNumber.
template <class T>
inline int numbers(std::string_view text, const char* readable, T* out, int max) {
  const char* p = text.data();
  const char* end = p + text.size();
  for (int count = 0;; ++count) {
    T value{};
    const int got = nextNumber(p, end, readable, value);
    if (got <= 0) return got < 0 ? -1 : count;
    if (count == max) return -1;
    out[count] = value;
  }
}

// Texts that end in a NUL byte (or another `End` byte: the '<' of an XML end tag) inside
// a buffer that may be read kReadAhead bytes past that byte: most numbers of a terrain
// file are read there in a few word operations.
inline constexpr std::size_t kReadAhead = 16;

namespace number_text {

template <char End = '\0'>
[[gnu::always_inline]] inline bool endsToken(char c) { return c == End || isBlank(c); }

[[gnu::always_inline]] inline const char* skipBlanks(const char* p) {
  while (isBlank(*p)) ++p;
  return p;
}

// A token of at most eight digits (eastings with their zone), a point and at most seven
// digits more, with an optional '-': a plain decimal of parseNumber, so the same
// double. False, with nothing read, on any other token.
template <char End = '\0'>
[[gnu::always_inline]] inline bool shortDecimal(const char*& p, double& value) {
  const char* q = p;
  const bool negative = *q == '-';
  q += negative;
  std::uint64_t mantissa = 0;
  const int digits = LeadingDigits(q, 8, mantissa);
  if (digits == 8 && isDigit(q[8])) return false;
  q += digits;
  int decimals = 0;
  if (*q == '.') {
    std::uint64_t fraction = 0;
    decimals = LeadingDigits(++q, 8, fraction);
    if (decimals == 8) return false;
    mantissa = mantissa * kDigitScale[decimals] + fraction;
    q += decimals;
  }
  if (digits + decimals == 0 || !endsToken<End>(*q)) return false;
  // Below 10^15, so converted as signed, which takes no branch.
  const double magnitude = static_cast<double>(static_cast<std::int64_t>(mantissa)) / kExactPowers[decimals];
  value = negative ? -magnitude : magnitude;
  p = q;
  return true;
}

// A token of one to eight digits; false, with nothing read, on any other.
template <char End = '\0'>
[[gnu::always_inline]] inline bool shortWhole(const char*& p, std::int64_t& value) {
  std::uint64_t v = 0;
  const int digits = LeadingDigits(p, 8, v);
  if (digits == 0 || !endsToken<End>(p[digits])) return false;
  value = static_cast<std::int64_t>(v);
  p += digits;
  return true;
}

template <char End>
[[gnu::always_inline]] inline bool shortNumber(const char*& p, double& value) {
  return shortDecimal<End>(p, value);
}
template <char End>
[[gnu::always_inline]] inline bool shortNumber(const char*& p, std::int64_t& value) {
  return shortWhole<End>(p, value);
}

}  // namespace number_text

// What numbers() gives for a text read ahead as above, or kNotShort when one of its
// tokens is not short or there are more than `max`: the general reading decides then.
inline constexpr int kNotShort = -2;
template <char End = '\0', class T>
[[gnu::always_inline]] inline int shortNumbers(const char* text, T* out, int max) {
  const char* p = number_text::skipBlanks(text);
  for (int count = 0;; ++count) {
    if (*p == End) return count;
    if (count == max || !number_text::shortNumber<End>(p, out[count])) return kNotShort;
    p = number_text::skipBlanks(p);
  }
}

// A text read ahead as above that is one whole number of one to eight digits, with
// nothing around it.
inline bool isShortWholeNumber(const char* text, std::int64_t& value) {
  const char* p = text;
  return number_text::shortWhole(p, value) && *p == '\0';
}

// A whole token as one whole number, as std::from_chars reads it (no '+').
inline bool isWholeNumber(std::string_view token, std::int64_t& value) {
  const char* end = token.data() + token.size();
  const auto [next, ec] = number_text::parseNumber(token.data(), end, end, value);
  return ec == std::errc() && next == end;
}

// A whole token as one finite number.
inline bool isNumber(std::string_view token, double& value) {
  const char* p = token.data();
  const char* end = p + token.size();
  return nextNumber(p, end, end, value) == 1 && p == end;
}

}  // namespace grdx::tin
