// Fixed-width pieces of the prism reports: texts padded to a column, numbers "%.3f ".
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
  ReportLine& number(double value, int n);
  ReportLine& raw(const CString& text);
  ReportLine& raw(std::string_view bytes) {
    put(bytes);
    return *this;
  }
  ReportLine& spaces(int n);
  // A whole number, "%d".
  ReportLine& integer(long long value);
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
