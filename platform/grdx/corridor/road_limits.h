// What a road can have: the ranges of the values the civil model's definition files give
// (corridor definitions, superelevation rows). A value beyond them is a damaged or
// mistyped file and is refused with its line, before any geometry is laid out from it.
#pragma once

#include <string>

namespace grdx::corridor {

constexpr double kMaxElementLength = 100000.0;  // m, one line, arc or spiral; also a parabolic curve
constexpr double kMinRadius = 1.0;              // m, where a radius is not 0 (straight)
constexpr double kMaxRadius = 1e6;              // m, in plan
constexpr double kMaxVerticalRadius = 1e7;      // m, of a circular vertical curve
constexpr double kMaxCoordinate = 1e8;          // m, easting and northing
constexpr double kMaxStation = 1e7;             // m, either way
constexpr double kMaxElevation = 1e5;           // m, either way
constexpr double kMaxCrossFall = 100.0;         // %, either way
constexpr double kMaxTemplateOffset = 1000.0;   // m, a template point from its attachment, either way

// Why a value lies outside [low, high] ("the length must lie between 0 and 100000 m"),
// or empty when it lies inside. what names the value, unit follows the bounds.
std::wstring outsideRange(double value, double low, double high, const wchar_t* what, const wchar_t* unit);

}  // namespace grdx::corridor
