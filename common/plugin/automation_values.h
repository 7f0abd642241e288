// Reading the arrays the civil automation hands out, and making the ones it takes.
#pragma once

#include <span>
#include <vector>

#include "com/com.h"

namespace reb {

// The integers of a one-dimensional array (any integer element type, or VARIANTs
// holding integers), from its lower bound. False, with the list empty, for any other
// shape.
bool readIntegerArray(const VARIANT& value, std::vector<long long>& integers);
// The doubles of a one-dimensional array, from its lower bound; false otherwise.
bool readDoubles(const VARIANT& value, std::vector<double>& doubles);
// The doubles of a one-dimensional array, where they lie in the variant when it is a
// plain array of doubles (millions of coordinates are not copied), else read into
// `copy`; empty for any other shape. Valid while the variant and `copy` live.
std::span<const double> viewDoubles(const VARIANT& value, std::vector<double>& copy);
// A point as the civil automation takes it: an array of three doubles.
CComVariant pointVariant(double x, double y, double z);

}  // namespace reb
