// Fixed-width pieces of the prism reports: texts padded to a column, numbers "%.3f ".
#pragma once

#include <functional>

#include "mfc/cstring.h"

namespace reb {

// The text followed by blanks up to n characters (a longer text stays whole).
CString leftIn(const CString& text, int n);
// Blanks before the text up to n characters (a longer text stays whole).
CString rightIn(const CString& text, int n);
// "%.3f " right-aligned in n characters.
CString numberIn(double value, int n);
CString blanks(int n);

// The report's texts by message number.
using ReportText = std::function<CString(int number)>;

}  // namespace reb
