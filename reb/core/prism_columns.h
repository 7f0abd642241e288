// Fixed-width pieces of the prism reports: texts padded to a column, numbers "%.3f ".
#pragma once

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
#include "common/core/surface_data.h"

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
    unsigned long long thousandths;
    if (!fastThousandths(value, thousandths)) return libraryNumber(value, n);
    // A value that rounds to zero reads 0.000, whatever its sign.
    putThousandths(thousandths, std::signbit(value) && thousandths != 0, n);
    return *this;
  }
  // A text already aligned in its column: one of exactly n bytes, the usual case, is
  // copied by a fixed move where n is known.
  ReportLine& aligned(std::string_view bytes, size_t n) {
    if (bytes.size() == n) {
      std::memcpy(room(n), bytes.data(), n);
      m_used += n;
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
    const size_t width = digitCount(v) + 1;
    const size_t field = static_cast<int>(width) < n ? static_cast<size_t>(n) : width;
    char* const start = room(field + kFieldStep);
    for (size_t at = 0; at < field; at += kFieldStep) std::memset(start + at, ' ', kFieldStep);
    placeInteger(start + field, v);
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
  friend class FixedLine;
  static constexpr double kLargestFast = 1e15;  // thousandths still exact in a double
  static constexpr size_t kFieldStep = 16;       // blanks laid down at once
  // The digits from tables: wholes below a million in fields of at least 11 characters.
  static constexpr unsigned long long kTableWhole = 1000000;
  static constexpr int kTableField = 11;
  static constexpr int kTableInteger = 7;

  // The thousandths of the value's size as "%.3f" rounds them, for the values written
  // from their thousandths as a whole number; false for those that lie within rounding
  // reach of a half, the very large ones and those that are not numbers: the library
  // writes them.
  [[gnu::always_inline]] static bool fastThousandths(double value, unsigned long long& thousandths) {
    const double scaled = std::fabs(value) * 1000;
    if (!(scaled < kLargestFast)) return false;
    // The nearest whole number by the sum with 2^52, which leaves no fraction; its
    // distance tells a near-half.
    const double nearest = (scaled + 0x1p52) - 0x1p52;
    if (!(std::fabs(std::fabs(scaled - nearest) - 0.5) > scaled * 0x1p-50)) return false;
    // Through the signed type: one instruction where the unsigned one takes several.
    thousandths = static_cast<unsigned long long>(static_cast<long long>(nearest));
    return true;
  }
  void putThousandths(unsigned long long thousandths, bool negative, int n) {
    if (thousandths >= kTableWhole * 1000 || n < kTableField) {
      putAnyThousandths(thousandths, negative, n);
      return;
    }
    // The digits, the sign, ".ddd" and the blank.
    const size_t width = digitCount(static_cast<unsigned>(thousandths / 1000)) + (negative ? 6 : 5);
    const size_t field = static_cast<int>(width) < n ? static_cast<size_t>(n) : width;
    char* const start = room(field + kFieldStep);
    for (size_t at = 0; at < field; at += kFieldStep) std::memset(start + at, ' ', kFieldStep);
    placeThousandths(start + field, static_cast<std::uint32_t>(thousandths), negative);
    m_used += field;
  }
  // Digits of a number below a million.
  static size_t digitCount(unsigned v) {
    return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : v < 100000 ? 5 : 6;
  }
  // "%.3f " of thousandths below a thousand million (a whole below a million) ending
  // before end, in a field of at least 11 characters whose blanks are laid down already.
  [[gnu::always_inline]] static void placeThousandths(char* end, std::uint32_t thousandths, bool negative) {
    // ".ddd": the four characters of the thousandths' group, its leading zero made the point.
    detail::putDigits((detail::kDigitGroups.of[thousandths % 1000] & ~0xFFu) | '.', 4, end - 5);
    end[-1] = ' ';
    char* const first = integerDigits(thousandths / 1000, end - 5);
    if (negative) first[-1] = '-';
  }
  // "%d " of a number below a million ending before end, in a field of at least 7
  // characters whose blanks are laid down already.
  static void placeInteger(char* end, unsigned v) {
    integerDigits(v, end - 1);
    end[-1] = ' ';
  }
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

// Lines of a long list written where their columns put them: room for a few lines is
// made once and each cell goes to its place without ReportLine's checks. It takes cells
// that fit their columns and numbers below a million; any other cell spoils the lines,
// which then keep nothing. writeLine() below writes such lines by ReportLine instead.
class FixedLine {
 public:
  explicit FixedLine(ReportLine& line) : m_line(line), m_start(line.room(kMostBytes)), m_at(m_start) {}
  // A text of exactly n bytes, aligned in its column already.
  [[gnu::always_inline]] FixedLine& aligned(std::string_view bytes, size_t n) {
    if (bytes.size() != n || !roomFor(n)) return spoil();
    std::memcpy(m_at, bytes.data(), n);
    m_at += n;
    return *this;
  }
  // Blanks before the bytes up to n characters.
  FixedLine& right(std::string_view bytes, int n) {
    const auto field = static_cast<size_t>(n);
    if (bytes.size() > field || !roomFor(field)) return spoil();
    std::memset(m_at, ' ', field);
    std::memcpy(m_at + field - bytes.size(), bytes.data(), bytes.size());
    m_at += field;
    return *this;
  }
  FixedLine& raw(std::string_view bytes) {
    if (!roomFor(bytes.size())) return spoil();
    std::memcpy(m_at, bytes.data(), bytes.size());
    m_at += bytes.size();
    return *this;
  }
  // "%.3f " right-aligned in n characters.
  [[gnu::always_inline]] FixedLine& number(double value, int n) {
    unsigned long long thousandths;
    if (n < kNumberField || !roomFor(static_cast<size_t>(n)) || !ReportLine::fastThousandths(value, thousandths) ||
        thousandths >= ReportLine::kTableWhole * 1000)
      return spoil();
    std::memset(m_at, ' ', static_cast<size_t>(n));
    m_at += n;
    const bool negative = std::signbit(value) && thousandths != 0;
    ReportLine::placeThousandths(m_at, static_cast<std::uint32_t>(thousandths), negative);
    return *this;
  }
  // "%d " right-aligned in n characters.
  [[gnu::always_inline]] FixedLine& integer(long long value, int n) {
    if (value < 0 || value >= static_cast<long long>(ReportLine::kTableWhole) || n < ReportLine::kTableInteger ||
        !roomFor(static_cast<size_t>(n)))
      return spoil();
    std::memset(m_at, ' ', static_cast<size_t>(n));
    m_at += n;
    ReportLine::placeInteger(m_at, static_cast<unsigned>(value));
    return *this;
  }
  // A whole number, "%d".
  FixedLine& integer(long long value) {
    if (value >= 0 && value < static_cast<long long>(ReportLine::kTableWhole)) {
      const size_t digits = ReportLine::digitCount(static_cast<unsigned>(value));
      if (!roomFor(digits)) return spoil();
      m_at += digits;
      integerDigits(value, m_at);
      return *this;
    }
    char digits[kIntegerDigits];
    char* const end = digits + sizeof digits;
    const char* const first = integerDigits(value, end);
    return raw(std::string_view(first, static_cast<size_t>(end - first)));
  }
  // CR LF.
  FixedLine& end() { return raw("\r\n"); }
  // Keeps the lines written when every cell fitted; false (nothing kept) otherwise.
  bool keep() {
    if (!m_spoiled) m_line.m_used += static_cast<size_t>(m_at - m_start);
    return !m_spoiled;
  }

 private:
  static constexpr size_t kMostBytes = 256;
  // Room for every number below a million with its sign.
  static constexpr int kNumberField = 12;
  bool roomFor(size_t n) const { return !m_spoiled && n <= kMostBytes - static_cast<size_t>(m_at - m_start); }
  FixedLine& spoil() {
    m_spoiled = true;
    return *this;
  }
  ReportLine& m_line;
  char* const m_start;
  char* m_at;
  bool m_spoiled = false;
};

// Writes a line (or a few) of a long list: cells(line) puts the cells and ends the
// lines, once at fixed places and, when a cell did not fit there, again by ReportLine's
// rules.
template <class Cells>
void writeLine(ReportLine& line, const Cells& cells) {
  FixedLine fixed(line);
  cells(fixed);
  if (!fixed.keep()) cells(line);
}

// Each point's name in the code page.
std::vector<std::string> pointNameBytes(const tsurfacedata& data);

// The report's texts by message number.
using ReportText = std::function<CString(int number)>;

}  // namespace reb
