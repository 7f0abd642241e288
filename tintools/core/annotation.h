// Terrain-model annotation without the host: the settings record of a surface, the
// colour of an elevation, the corner labels and triangle numbers of a triangle list,
// and the nodes and texts of a height or depth number grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tintools {

struct Point3 {
  double x = 0, y = 0, z = 0;
};

// Equal points within the geometry's tolerance, drawing units.
constexpr double kPointTolerance = 1e-10;
bool samePoint(const Point3& a, const Point3& b);

struct DtmToolsSettings {
  int version = 2;
  double cornerTextHeight = 2.5;
  double numberTextHeight = 3.5;
  int showCornerNumbers = 0;
  int showCornerHeights = 1;
  int showTriangleNumbers = 0;
  int useRebNumbering = 0;
  int colouredDepthNumbers = 0;
  int valuesRead = 0;
};

// One stored value of the settings record: its group code and its number.
struct StoredValue {
  int groupCode = 0;
  double value = 0;
};

// Takes the values by position; returns -1 for an empty record, 0 (and changes
// nothing) when the first value is not of group 70, else the number of values taken.
int readDtmToolsValues(DtmToolsSettings& settings, const std::vector<StoredValue>& values);
std::vector<StoredValue> dtmToolsValues(const DtmToolsSettings& settings);

struct ElevationRange {
  double minimum = 0, maximum = 0;
  int colour = 256;
};
constexpr int kColourByLayer = 256;

// The colour of the first range with minimum < z <= maximum, else by layer.
int colorForElevation(double z, const std::vector<ElevationRange>& ranges);

// By x, then by y; -1, 0 or 1.
int compareXY(const Point3& a, const Point3& b);

struct AnnotationText {
  Point3 position;
  std::wstring text;  // "\\P" is a paragraph break of multiline text
  double width = 0, height = 0;
  int attachment = 7;  // 7 bottom left, 5 middle centre
  std::optional<int> colour;
};

// What the draw callback adds for a surface's triangles: `corners` holds three points
// per triangle. `placingElevation` maps a true elevation to where the text is placed;
// `scale` is paper units per drawing unit; `ranges` colour the elevation labels when
// given.
std::vector<AnnotationText> triangleAnnotation(const std::vector<Point3>& corners, const DtmToolsSettings& settings,
                                               int decimals, double scale,
                                               const std::vector<ElevationRange>* ranges,
                                               double (*placingElevation)(double z, const void* context),
                                               const void* context);

// A number grid over the drawing limits. Nodes at (xmin + i*gx, ymin + j*gy) for
// i < trunc((xmax - xmin) / gx), j likewise; nullopt when a spacing is not positive.
struct GridNode {
  double x = 0, y = 0;
};
std::optional<std::vector<GridNode>> gridNodes(double xmin, double ymin, double xmax, double ymax, double gx,
                                               double gy);

// "+1.20" style depth numbers (positive up with a plus, negative without sign) or
// height numbers (negative with a minus).
std::wstring gridNumberText(double z, bool depthMode, int decimals);

// The surface's answer below which a node has no elevation.
constexpr double kNoElevation = -99999.0;

}  // namespace tintools
