#include "reb/core/prism_columns.h"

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
