/*
 * Reads and writes the fixed-column fields of text lines on top of the shared field routines, and
 * hands out lines held in memory one by one. Readers return false for a field they cannot use, and
 * the formatters return false for a value that cannot be written.
 */
#include "volume/core/volume_fields.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/core/reb_fields.h"

namespace vol {

bool BlockLineSource::next(CString& line) {
  // At the end, line and the reported number keep their last values.
  if (m_pos >= m_lines.size()) return false;
  line = m_lines[m_pos].first;
  m_current = m_lines[m_pos].second;
  ++m_pos;
  return true;
}

bool isBlankLine(const CString& line, int n) { return reb::isBlankPrefix(line, n); }

int lineType(const CString& line) { return reb::recordType(line, 2); }

CString padLine(const CString& line, int columns) {
  if (line.GetLength() >= columns) return line;
  return line + CString(L' ', columns - line.GetLength());
}

bool readVolumeNumber(const CString& line, int first, int last, double& value) {
  return reb::readNumberField(line, first, last, reb::kDefaultImpliedDecimals, value);
}

double readVolumeNumberOr0(const CString& line, int first, int last) {
  double v = 0;
  // The caller cannot tell a missing number from a written 0.
  return readVolumeNumber(line, first, last, v) ? v : 0.0;
}

bool readVolumeInteger(const CString& line, int first, int last, int& value) {
  CString token;
  if (!reb::readTokenField(line, first, last, token)) return false;
  std::string digits = WideToAnsi(token.str());
  // std::from_chars accepts a minus sign but no plus.
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  int v = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // A token such as 12a stops short of its end and is refused, as is a number too large for int.
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return false;
  value = v;
  return true;
}

bool readNameField(const CString& line, CString& name) {
  return reb::readTokenField(line, kNameFirstColumn, kNameLastColumn, name);
}

bool formatThousandths(double value, int width, bool blankWhenZero, CString& text) {
  if (!std::isfinite(value)) return false;
  // Tests the value before rounding: 0.0004 is not blanked but written as 0.
  if (blankWhenZero && value == 0.0) {
    text = CString(L' ', width);
    return true;
  }
  double scaled = std::round(value * 1000.0);
  if (scaled == 0.0) scaled = 0.0;  // no "-0"
  CString digits;
  digits.Format(L"%.0f", scaled);
  return reb::padField(digits, width, true, text);
}

bool formatNameField(const CString& name, CString& text) {
  if (name.IsEmpty()) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    if (reb::isBlank(name[i])) return false;
  }
  return reb::padField(name, kNameWidth, true, text);
}

CString valueText(double value) {
  CString s;
  s.Format(L"%.3f", value);
  return s;
}

}  // namespace vol
