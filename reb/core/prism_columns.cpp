#include "reb/core/prism_columns.h"

#include <charconv>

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
  m_text += bytes;
  if (static_cast<int>(bytes.size()) < n) m_text.append(static_cast<size_t>(n) - bytes.size(), ' ');
  return *this;
}

ReportLine& ReportLine::right(const CString& text, int n) {
  return right(WideToAnsi(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength()))), n);
}

ReportLine& ReportLine::right(std::string_view bytes, int n) {
  if (static_cast<int>(bytes.size()) < n) m_text.append(static_cast<size_t>(n) - bytes.size(), ' ');
  m_text += bytes;
  return *this;
}

ReportLine& ReportLine::number(double value, int n) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 3);
  if (ec != std::errc()) end = buffer + std::snprintf(buffer, sizeof buffer - 1, "%.3f", value);
  std::string_view digits(buffer, static_cast<size_t>(end - buffer));
  if (digits == "-0.000") digits = "0.000";
  const size_t width = digits.size() + 1;
  if (static_cast<int>(width) < n) m_text.append(static_cast<size_t>(n) - width, ' ');
  m_text += digits;
  m_text += ' ';
  return *this;
}

ReportLine& ReportLine::raw(const CString& text) {
  m_text += WideToAnsi(std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())));
  return *this;
}

ReportLine& ReportLine::raw(std::string_view bytes) {
  m_text += bytes;
  return *this;
}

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
  if (n > 0) m_text.append(static_cast<size_t>(n), ' ');
  return *this;
}

bool ReportLine::writeTo(std::FILE* file) {
  m_text += "\r\n";
  const bool written = std::fwrite(m_text.data(), 1, m_text.size(), file) == m_text.size();
  m_text.clear();
  return written;
}

}  // namespace reb
