// Road axes of the alignment files (data types 040 and 050): the axis record and the
// conventions both files share (grid bearings in gon, radii with the file's sign, the
// spiral parameter, and how a reader settles an element from its neighbour).
#pragma once

#include <string_view>

#include "libs/civil/core/civil_records.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"

// One axis: its Kennzahl, start station and elements in order along it. The axis owns
// its elements: deleting it deletes them.
struct thalign {
  CString name;        // the Kennzahl
  double station = 0;  // station of the axis start, m
  TaxelArray elements;

  thalign() = default;
  ~thalign() { deleteRecords<taxel>(elements); }
  thalign(const thalign&) = delete;
  thalign& operator=(const thalign&) = delete;
};

using ThalignArray = CTypedPtrArray<CPtrArray, thalign*>;

// Deletes every axis (with its elements) and empties the list.
void deleteAxes(ThalignArray& axes);

namespace reb {

// A direction (radians counter-clockwise from +x) as a grid bearing in gon (400 a full
// circle, clockwise from north), in [0, 400).
double directionToGon(double direction);
// A grid bearing in gon as a direction in [0, 2 pi).
double gonToDirection(double gon);

// The radius the files write at an element's start and end: the element's radius at
// that end with the opposite sign (positive for clockwise curves); 0 for a line.
double fileRadiusAtStart(const taxel& e);
double fileRadiusAtEnd(const taxel& e);

// The spiral parameter A the files write: 0 for lines and arcs; for a spiral the
// clothoid parameter, negative when the element turns counter-clockwise. False for a
// spiral whose radii make no clothoid.
bool fileSpiralParameter(const taxel& e, double& a);

// Reading: a file radius below this (m, absolute) is a straight, and a spiral parameter
// above it (m, absolute) marks a spiral.
constexpr double kRadiusThreshold = 0.1;
constexpr double kSpiralThreshold = 0.1;
// An axis's last element shorter than this is dropped, m.
constexpr double kShortestLastElement = 0.001;

// Reading: the element's radius from a file radius.
double elementRadiusFromFile(double fileRadius);

// Reading: settles the kind of an element whose file line marked it as a spiral
// (kind kElementSpiralIn for the moment) or not (kind kElementDiscarded), given its
// radius as read and the radius read for the next element: a spiral runs towards its
// sharper end.
void settleElementKind(taxel& e, double nextRadius);

// The axis of that Kennzahl in the list (exact, case-sensitive), appended when missing.
thalign& axisNamed(ThalignArray& axes, const CString& name);

// The Kennzahl of a line: every character above blank of its columns, in order.
CString kennzahlOf(std::wstring_view field);

}  // namespace reb
