// Road axes in REB files: the conventions the alignment records share (grid bearings in
// gon, radii with the file's sign, the spiral parameter, how a reader settles an
// element from its neighbour) and the one DA050 codec, over element records `taxel`.
//
// Two readings of DA050 stand in the system and are options of the one codec: the data
// exchange stops at a bad line, completes an axis's last element and drops a last
// element shorter than 1 mm; the volume procedures read on past a bad field (the
// result then turns negative), leave the last element as read and write no axis name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/core/reb_fields.h"
#include "common/core/civil_records.h"
#include "mfc/cstring.h"

namespace reb {

// A direction (radians counter-clockwise from +x) as a grid bearing in gon (400 a full
// circle, clockwise from north), in [0, 400).
double directionToGon(double direction);
// The bearing as a file writes it with `decimals`: what would round to 400 is north, 0.
double directionToFileGon(double direction, int decimals);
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

// The end of an axis's last line or arc from its own start, direction and length.
void closeLastElement(taxel& e);

// The Kennzahl of a line: every character above blank of its columns, in order.
CString kennzahlOf(std::wstring_view field);

// Writing: the detail of a refused spiral whose radii make no clothoid.
CString noClothoid(const taxel& e);

// ---- DA050 -----------------------------------------------------------------

struct Da050Options {
  bool readOnAfterBadField = false;
  bool completeLastElement = true;
  bool writeName = true;
};
constexpr Da050Options kDa050Exchange{};
constexpr Da050Options kDa050Volume{true, false, false};

// One element as read, with the stations of its line.
struct Da050Element {
  taxel element;
  double startStation = 0;
  double endStation = 0;
};

struct Da050Axis {
  CString name;
  LineNumber firstLine = 0;  // the number of its first line in the file
  double startStation = 0;
  std::vector<Da050Element> elements;
};

// Reads the 50 lines into axes (emptied first), by Kennzahl in order of first
// appearance, then settles each axis. Returns the number of 50 lines read; 0 when the
// source holds none; for a bad line minus its number (exchange), or minus the number of
// lines read (volume); minus the number of a line the source refused.
LineNumber readDa050(LineSource& in, std::vector<Da050Axis>& axes, const Da050Options& options);

// Why a DA050 write was refused.
struct Da050Refusal {
  int element = -1;         // 0-based
  bool noClothoid = false;  // the radii make no clothoid; else line.error() says which field
  RecordLine line;
};

// The lines of one axis, one per element, from the given start station. A discarded
// element is written with the radius of the one before. False at the first element
// that cannot be written, with the reason in refusal.
bool formatDa050(const CString& name, const TaxelArray& elements, double startStation,
                 const Da050Options& options, std::vector<CString>& lines, Da050Refusal& refusal);

}  // namespace reb
