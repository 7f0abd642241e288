// Reading the arrays the civil automation hands out, and making the ones it takes.
#pragma once

#include <vector>

#include "com/com.h"

namespace reb {

// The integers of a one-dimensional array (any integer element type, or VARIANTs
// holding integers), from its lower bound. False, with the list empty, for any other
// shape.
bool readIntegerArray(const VARIANT& value, std::vector<long long>& integers);
// The doubles of a one-dimensional array, from its lower bound; false otherwise.
bool readDoubles(const VARIANT& value, std::vector<double>& doubles);
// A point as the civil automation takes it: an array of three doubles.
CComVariant pointVariant(double x, double y, double z);

}  // namespace reb
