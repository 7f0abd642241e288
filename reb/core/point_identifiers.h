// The identifiers that the DA045 and DA058 exports give the points of the drawing:
// their names or their numbers.
#pragma once

#include "reb/core/surface_data.h"

namespace reb {

// A name read as an integer: leading blanks skipped, an optional sign, the leading
// digits; 0 when it does not start with a digit.
int leadingInteger(const CString& text);

// True when a point without a name but with a number of 0 or more has the number that
// another point's name reads as (so names and numbers would mix up in the file).
bool namesClashWithNumbers(const TpointArray& points);

// The smallest integer above every point number and every name read as an integer, at
// least 1: the first number for corners that lie on no drawing point.
int nextFreePointNumber(const TpointArray& points);

// Sets each point's name to the identifier it is written with. Numbers: every point its
// number ("%d"). Names: named points keep their names, the others take their number.
// With nextFree given, a point whose number is negative takes *nextFree, which then
// counts up; without it such a point keeps its number in numbers mode and its empty
// name in names mode.
void setPointIdentifiers(TpointArray& points, bool numbers, int* nextFree);

}  // namespace reb
