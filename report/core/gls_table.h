// The longitudinal-section table: one station row per significant station of an
// alignment (element ends, sample lines, vertical curve points) with an interval row
// between two of them, and the builder that fills it from plain records.
#pragma once

#include <functional>
#include <vector>

#include "common/core/civil_records.h"
#include "mfc/cstring.h"
#include "report/core/report_texts.h"

namespace report {

// slopeLeft of a row without corridor values.
inline constexpr double kNoCorridorValue = -1000.0;

struct tglsRow {
  CString label;
  double station = 0;
  double distance = 0;
  double curveX = 0;
  double curveY = 0;
  double gradeLineElevation = 0;
  double profileElevation = 0;
  double slopeLeft = kNoCorridorValue;
  double slopeRight = 0;
  double widthLeft = 0, widthRight = 0;
  double heightLeft = 0, heightRight = 0;
  double edgeElevationLeft = 0, edgeElevationRight = 0;
  CString verticalText;
  int elementType = -1;
  double elementValue = 0;
  double elementLength = 0;
  double elementDeflection = 0;
  // The row holds a vertical intersection point. Kept apart from the label, which a
  // sample line's name or a curve point sharing the row may begin.
  bool intersectionPoint = false;
};

struct tglsHorElem {
  double startStation = 0, endStation = 0;
  int type = 0;
  double value = 0;
  double length = 0;
  double deflection = 0;  // gon
};

// The tangent from intersection point k to k + 1 and the curve at k + 1.
struct tglsVerElem {
  int hasCurve = 0;
  double curveStart = 0, curveEnd = 0;
  double gradeChange = 0;  // %
  double grade = 0;        // %
  double tangentLength = 0;
  double radius = 0;  // negative for a crest
  double curveHalfLength = 0;
};

// A straight grade or a vertical curve of the profile; grades as ratios.
struct tverticalElement {
  double startStation = 0, startElevation = 0, startGrade = 0;
  double endStation = 0, endElevation = 0, endGrade = 0;
  double radius = 0;  // 0 for a straight grade
  double halfLength = 0;
};

struct tglsTable {
  std::vector<tglsRow> rows;
  std::vector<tglsVerElem> verElems;
  std::vector<tglsHorElem> horElems;
  std::vector<int> horBoundaries;
  std::vector<int> verBoundaries;
};

struct NamedStation {
  CString name;
  double station = 0;
};

// What the builder reads of the drawing.
struct GlsInputs {
  double startStation = 0;
  std::vector<taxel> elements;
  std::vector<NamedStation> sampleLines;  // in the group's order
  std::vector<tvert> points;              // the profile's intersection points in order
};

// Merges a named station into the rows: joins the row within 1e-4 m, or inserts a new
// one before the first row beyond it. A station beyond the last row is dropped. The
// index of the row that holds the name, or -1.
int addStationRow(const CString& name, double station, std::vector<tglsRow>& rows);

void buildVerticalTangents(const std::vector<tvert>& points, std::vector<tverticalElement>& pieces);
// The profile elevation at a station, straight grades extended before the first and
// after the last piece; 0 without pieces.
double profileElevationAt(double station, const std::vector<tverticalElement>& pieces);

// Called with the station rows only; fills their corridor values.
using CorridorStep = std::function<void(std::vector<tglsRow>& rows)>;

// Fills an empty table. Labels and annotations are catalogue texts.
void buildGlsTableFrom(const GlsInputs& inputs, const ReportTexts& texts, const CorridorStep& corridors,
                       tglsTable& table);

// One point of a corridor section: station, offset from the baseline (negative left),
// absolute elevation.
struct CorridorPoint {
  double station = 0, offset = 0, elevation = 0;
};
// Puts a point into a section list ascending by offset; a point within 1e-7 m of the
// offset before it is dropped.
void insertCorridorPoint(std::vector<CorridorPoint>& points, const CorridorPoint& point);
// The values of one section for the rows within 1e-6 m of its station: outward cross
// slopes (%) from the two outermost points of each side, the outermost points as the
// edges and the point nearest the baseline as the crown. False (nothing set) with fewer
// than two points.
bool applyCorridorSection(const std::vector<CorridorPoint>& points, std::vector<tglsRow>& rows);

}  // namespace report
