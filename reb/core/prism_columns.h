// Fixed-width pieces of the prism reports: texts padded to a column, numbers "%.3f ".
#pragma once

#include <cstdio>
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
  ReportLine& right(std::string_view bytes, int n);
  ReportLine& number(double value, int n);
  ReportLine& raw(const CString& text);
  ReportLine& raw(std::string_view bytes);
  ReportLine& spaces(int n);
  // Writes the line and CR LF; false on a write error.
  bool writeTo(std::FILE* file);

 private:
  std::string m_text;
};

// Each point's name in the code page.
std::vector<std::string> pointNameBytes(const tsurfacedata& data);

// The report's texts by message number.
using ReportText = std::function<CString(int number)>;

}  // namespace reb
