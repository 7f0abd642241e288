// Degrees and radians for the angles a drawing file stores in degrees.
#pragma once

#include <numbers>

inline double pwdbDegreesToRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }
inline double pwdbRadiansToDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }
