/*
 * Pads report cells to fixed columns, either as CString values or as bytes appended to the one
 * growing buffer of a ReportLine. ReportLine converts text to the code page before measuring it,
 * so its columns count bytes. Numbers that the inline table paths turn down are laid out here in
 * the same form. Lines closed by end() collect in the buffer until flushTo writes them.
 */
#include "reb/core/prism_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace reb {

CString blanks(int n) { return n > 0 ? CString(L' ', n) : CString(); }

CString leftIn(const CString& text, int n) { return text + blanks(n - text.GetLength()); }

CString rightIn(const CString& text, int n) { return blanks(n - text.GetLength()) + text; }

CString numberIn(double value, int n) {
  CString text;
  text.Format(L"%.3f ", value);
  // A value that rounds to zero reads 0.000, whatever its sign.
  if (text == L"-0.000 ") text = L"0.000 ";
  return rightIn(text, n);
}

}  // namespace reb

namespace reb {

ReportLine& ReportLine::left(const CString& text, int n) {
  const std::string bytes = WideToAnsi(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())));
  put(bytes);
  if (static_cast<int>(bytes.size()) < n) pad(static_cast<size_t>(n) - bytes.size());
  return *this;
}

ReportLine& ReportLine::right(const CString& text, int n) {
  return right(WideToAnsi(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength()))), n);
}


namespace {

// Room for "%.3f" of any double: 309 digits, the sign, the point and three decimals.
constexpr size_t kFixedDigits = 320;

}  // namespace

void ReportLine::putAnyThousandths(unsigned long long thousandths, bool negative, int n) {
  char digits[kIntegerDigits + 5];
  char* const end = digits + sizeof digits;
  // Filled from the back: 1234567 thousandths put "1567" before this blank, the point replaces the
  // 1, and 1234 goes in front, giving "1234.567 ". Adding 1000 keeps leading zeros, as in ".005".
  end[-1] = ' ';
  // "1ddd" with the point put over the 1.
  integerDigits(static_cast<long long>(1000 + thousandths % 1000), end - 1);
  end[-5] = '.';
  char* first = integerDigits(static_cast<long long>(thousandths / 1000), end - 5);
  // Set separately because the whole part of -0.5 is 0, which cannot carry a sign.
  if (negative) *--first = '-';
  right(std::string_view(first, static_cast<size_t>(end - first)), n);
}

// Takes what fastThousandths refuses: 0.0625 is exactly 62.5 thousandths, a tie that to_chars
// settles as 0.062.
ReportLine& ReportLine::libraryNumber(double value, int n) {
  char buffer[kFixedDigits];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  std::string_view digits = ec == std::errc() ? std::string_view(buffer, static_cast<size_t>(end - buffer)) : "?";
  if (digits == "-0.000") digits = "0.000";
  // The blank after the digits counts in the column.
  return right(digits, n - 1).raw(std::string_view(" "));
}

ReportLine& ReportLine::anyInteger(long long value, int n) {
  char buffer[kIntegerDigits + 1];
  char* const end = buffer + sizeof buffer;
  end[-1] = ' ';
  const char* first = integerDigits(value, end - 1);
  return right(std::string_view(first, static_cast<size_t>(end - first)), n);
}

ReportLine& ReportLine::integer(long long value) {
  char buffer[kIntegerDigits];
  char* end = buffer + sizeof buffer;
  const char* p = integerDigits(value, end);
  put(std::string_view(p, static_cast<size_t>(end - p)));
  return *this;
}

ReportLine& ReportLine::raw(const CString& text) {
  put(WideToAnsi(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength()))));
  return *this;
}


// Entry i belongs to point i, even when its name is empty.
std::vector<std::string> pointNameBytes(const tsurfacedata& data) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(data.points.GetSize()));
  for (INT_PTR i = 0; i < data.points.GetSize(); ++i) {
    const CString& name = data.points[i]->name;
    names.push_back(WideToAnsi(std::wstring_view(name.GetString(), static_cast<size_t>(name.GetLength()))));
  }
  return names;
}

ReportLine& ReportLine::spaces(int n) {
  // A negative count would turn into a huge size_t.
  if (n > 0) pad(static_cast<size_t>(n));
  return *this;
}

// Doubling limits how often a long list is copied; the second term makes n bytes fit even in an
// empty buffer. Pointers from an earlier room() may dangle afterwards.
void ReportLine::grow(size_t n) { m_text.resize(std::max(2 * m_text.size(), m_used + n + 4096)); }

// The count is reset even after a failed write, so the kept lines are not written again by a later
// call.
bool ReportLine::flushTo(std::FILE* file) {
  const bool written = std::fwrite(m_text.data(), 1, m_used, file) == m_used;
  m_used = 0;
  return written;
}

// Lines kept earlier go out ahead of this one.
bool ReportLine::writeTo(std::FILE* file) { return end().flushTo(file); }

}  // namespace reb
