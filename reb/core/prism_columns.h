// Fixed-width pieces of the prism reports: texts padded to a column, numbers "%.3f ".
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/reb_fields.h"
#include "mfc/cstring.h"
#include "reb/core/surface_data.h"

namespace reb {

// The text followed by blanks up to n characters (a longer text stays whole).
CString leftIn(const CString& text, int n);
// Blanks before the text up to n characters (a longer text stays whole).
CString rightIn(const CString& text, int n);
// "%.3f " right-aligned in n characters.
CString numberIn(double value, int n);
CString blanks(int n);

// One report line built in the default code page, for the long lists of points,
// triangles and sides: the same columns as the functions above, without a text object
// per cell.
class ReportLine {
 public:
  ReportLine& left(const CString& text, int n);
  ReportLine& right(const CString& text, int n);
  // Text already in the code page (names used on many lines are converted once).
  ReportLine& right(std::string_view bytes, int n) {
    if (static_cast<int>(bytes.size()) < n) pad(static_cast<size_t>(n) - bytes.size());
    put(bytes);
    return *this;
  }
  // "%.3f " right-aligned in n characters.
  ReportLine& number(double value, int n) {
    // Most values are written from their thousandths as a whole number; those that lie
    // within rounding reach of a half, and the very large ones, take the library.
    const double scaled = std::fabs(value) * 1000;
    if (scaled < kLargestFast) {
      // The nearest whole number by the sum with 2^52, which leaves no fraction; its
      // distance tells a near-half.
      const double nearest = (scaled + 0x1p52) - 0x1p52;
      if (std::fabs(std::fabs(scaled - nearest) - 0.5) > scaled * 0x1p-50) {
        const auto thousandths = static_cast<unsigned long long>(nearest);
        // A value that rounds to zero reads 0.000, whatever its sign.
        putThousandths(thousandths, std::signbit(value) && thousandths != 0, n);
        return *this;
      }
    }
    return libraryNumber(value, n);
  }
  // A piece already aligned in its column: one of exactly N bytes, the usual case, is
  // copied by fixed moves.
  template <size_t N>
  ReportLine& aligned(std::string_view bytes) {
    if (bytes.size() == N) {
      std::memcpy(room(N), bytes.data(), N);
      m_used += N;
    } else {
      put(bytes);
    }
    return *this;
  }
  ReportLine& raw(const CString& text);
  ReportLine& raw(std::string_view bytes) {
    put(bytes);
    return *this;
  }
  ReportLine& spaces(int n);
  // A whole number, "%d".
  ReportLine& integer(long long value);
  // "%d " right-aligned in n characters.
  ReportLine& integer(long long value, int n) {
    if (value < 0 || value >= static_cast<long long>(kTableWhole) || n < kTableInteger) return anyInteger(value, n);
    const auto v = static_cast<unsigned>(value);
    const size_t width = (v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : v < 100000 ? 5 : 6) + 1;
    const size_t field = static_cast<int>(width) < n ? static_cast<size_t>(n) : width;
    char* const start = room(field + kFieldStep);
    for (size_t at = 0; at < field; at += kFieldStep) std::memset(start + at, ' ', kFieldStep);
    char* const end = start + field;
    putDigits(end - 1, v);
    end[-1] = ' ';
    m_used += field;
    return *this;
  }
  // Writes the line and CR LF; false on a write error.
  bool writeTo(std::FILE* file);
  // Ends the line with CR LF and keeps it: the lines of a long report go out in blocks,
  // through flushTo(), which writes every line kept.
  ReportLine& end() {
    put("\r\n");
    return *this;
  }
  size_t kept() const { return m_used; }
  bool flushTo(std::FILE* file);

 private:
  static constexpr double kLargestFast = 1e15;  // thousandths still exact in a double
  static constexpr size_t kFieldStep = 16;       // blanks laid down at once
  // The digits from tables: wholes below a million in fields of at least 11 characters.
  static constexpr unsigned long long kTableWhole = 1000000;
  static constexpr int kTableField = 11;
  static constexpr int kTableInteger = 7;

  void putThousandths(unsigned long long thousandths, bool negative, int n) {
    const unsigned long long whole = thousandths / 1000;
    if (whole >= kTableWhole || n < kTableField) {
      putAnyThousandths(thousandths, negative, n);
      return;
    }
    const auto w = static_cast<unsigned>(whole);
    const size_t digits = w < 10 ? 1 : w < 100 ? 2 : w < 1000 ? 3 : w < 10000 ? 4 : w < 100000 ? 5 : 6;
    const size_t width = digits + (negative ? 6 : 5);  // sign, ".ddd", blank
    const size_t field = static_cast<int>(width) < n ? static_cast<size_t>(n) : width;
    char* const start = room(field + kFieldStep);
    for (size_t at = 0; at < field; at += kFieldStep) std::memset(start + at, ' ', kFieldStep);
    char* const end = start + field;
    putDigits(end - 5, w);
    const std::uint32_t decimals = '.' | triples().zeroLed[thousandths % 1000] << 8;
    std::memcpy(end - 5, &decimals, 4);
    end[-1] = ' ';
    if (negative) end[-6 - static_cast<std::ptrdiff_t>(digits)] = '-';
    m_used += field;
  }
  // The digits of v below a million, ending before end, with blanks in front of them
  // up to six characters: three at a time, each store four bytes wide, the next one or
  // the caller's covering the fourth.
  static void putDigits(char* end, unsigned v) {
    const Triples& t = triples();
    if (v < 1000) {
      std::memcpy(end - 3, &t.blankLed[v], 4);
    } else {
      std::memcpy(end - 6, &t.blankLed[v / 1000], 4);
      std::memcpy(end - 3, &t.zeroLed[v % 1000], 4);
    }
  }
  // The three characters of each number below 1000, the first in the lowest byte: led by
  // blanks ("  7") and by zeros ("007").
  struct Triples {
    std::uint32_t blankLed[1000];
    std::uint32_t zeroLed[1000];
  };
  static_assert(std::endian::native == std::endian::little, "the triples are stored low byte first");
  static const Triples& triples();
  void putAnyThousandths(unsigned long long thousandths, bool negative, int n);
  ReportLine& anyInteger(long long value, int n);
  ReportLine& libraryNumber(double value, int n);
  // Space for n more bytes at the end of the line.
  char* room(size_t n) {
    if (m_used + n > m_text.size()) grow(n);
    return m_text.data() + m_used;
  }
  void grow(size_t n);
  void put(std::string_view bytes) {
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    m_used += bytes.size();
  }
  void pad(size_t n) {
    std::memset(room(n), ' ', n);
    m_used += n;
  }
  std::string m_text;  // its first m_used bytes are the lines kept
  size_t m_used = 0;
};

// Each point's name in the code page.
std::vector<std::string> pointNameBytes(const tsurfacedata& data);

// The report's texts by message number.
using ReportText = std::function<CString(int number)>;

}  // namespace reb
