// The three sections of the standards report. Each appends its heading and its checks
// to the report text as the shared layout says; a section whose data is missing
// writes nothing.
#pragma once

#include <vector>

#include "lanes/core/element_positions.h"
#include "lanes/core/standards_report_text.h"

namespace lanes {

// Horizontal elements, checks H1 to H7. startStation is the alignment's start station.
void appendHorizontalSection(ReportText& report, const ReportValues& values, double startStation,
                             const std::vector<taxel>& elements);

// Required minimum length of a clothoid at radius R (m) by the Russian tables; -1 or 0
// where there is no requirement.
double minTransitionLengthRU(double radius, bool roadTypeOne);

// Limits of the radius that may follow an arc of radius r1 in the German rules of
// consecutive arcs; false when the pair is not checked for this category and set.
bool arcRelationLimits(const ReportValues& values, double r1, double& lower, double& upper);

// One row of an alignment's superelevation: station and the signed cross falls.
struct SuperElevationEntry {
  double station = 0;
  double left = 0;
  double right = 0;
};

// Vertical elements, checks V1 to V5, on the profile's vertices in station order.
void appendVerticalSection(ReportText& report, const ReportValues& values, const std::vector<tvert>& vertices,
                           const std::vector<SuperElevationEntry>& superelevation);

// Minimum tangent length of a vertical curve; 0 when the standard defines none.
double minimumTangentLength(const ReportValues& values);

// A corridor station with the measured pavement cross falls (percent). A station whose
// pavement gave fewer than two points is not measured: it keeps 0 on both sides and is
// checked like any other, so it shows wherever the standard asks a cross fall.
struct CorridorStation {
  double station = 0;
  double left = 0;
  double right = 0;
  bool measured = false;
};

struct tbaseline {
  int flag = 0;
  CString alignmentHandle;
  std::vector<CorridorStation> stations;  // ascending; one entry per region's station
};

struct tcorridor {
  int flag = 0;
  CString name;
  CString description;
  CString handle;
  std::vector<tbaseline> baselines;
};

// Adds a station to a baseline's list in order, before the first one not smaller. A
// station two regions share is listed (and checked) once for each.
void insertCorridorStation(std::vector<CorridorStation>& stations, double station);

// One pavement point of a section: offset (negative left) and elevation.
struct PavementPoint {
  double offset = 0;
  double elevation = 0;
};
// Adds a point in offset order; a point within 1e-7 m of the offset of the point before
// its place is dropped.
void insertPavementPoint(std::vector<PavementPoint>& points, const PavementPoint& point);
// The cross falls of a section from its pavement points, ordered by offset; false (and
// nothing measured) with fewer than two points.
bool measureCrossFalls(const std::vector<PavementPoint>& points, CorridorStation& entry);

// Cross fall an arc of radius |radius| must have (percent); 0 for no requirement.
double requiredArcCrossFall(const ReportValues& values, double radius);
// Minimum cross fall of straights (percent); 0 for none.
double minimumStraightCrossFall(const ReportValues& values);

// Cross falls of the corridors that follow the alignment (the others are left aside).
void appendCrossFallSection(ReportText& report, const ReportValues& values, double startStation,
                            const std::vector<taxel>& elements, const std::vector<tcorridor>& corridors,
                            const CString& alignmentHandle);

}  // namespace lanes
