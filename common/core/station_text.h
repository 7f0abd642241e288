// Small text helpers shared by the plug-ins that show stations and result columns.
#pragma once

#include <vector>

#include "mfc/cstring.h"

// A station in metres as kilometre and metre text, rounded to millimetres:
// 1234.5 -> "1+234.500", 12.3 -> "0+012.300", -1234.5 -> "-1-234.500".
CString formatStation(double station);

// Cuts a text at every character of delimiters. The text is trimmed first; each item
// loses the white space at its end and the rest the white space at its start. What is
// left after the last delimiter is the last item, also when it is empty, so
// "a ; b;" gives "a", "b" and "" and an empty text gives one empty item.
void splitString(const CString& text, const wchar_t* delimiters, std::vector<CString>& parts);

// A value with three decimals for a result-list column: padded in front to width + 1
// characters when it has at most width - 4 characters before the point, otherwise
// unpadded (123.456 in width 12 -> six blanks and "123.456").
CString formatNumberColumn(double value, int width);
