// The prism volumes between two horizons of the drawing (GWX_VOLUMES1): each horizon
// a TIN surface, optionally shifted by dZ, or a horizontal plane at Z. The points and
// triangles get their report numbers while the report is written, and the report
// ends with one result row: base areas, surface area, mass, fill and cut.
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/core/reb_file.h"
#include "reb/core/prism_columns.h"
#include "common/core/surface_data.h"

namespace reb {

struct PrismHorizon {
  bool isSurface = false;
  CString surfaceName;
  double height = 0;             // dZ of a surface, Z of a plane
  tsurfacedata* data = nullptr;  // a surface's points and triangles with their prisms
  // Filled while the report is written.
  std::vector<std::pair<int, int>> edges;  // each side once, (lower index, higher), sorted
  double baseSum = 0;
  double topSum = 0;
  double volumeSum = 0;
  bool gatherEdges = true;  // off when no side is labelled: millions of sides for nothing
};

struct SurfacePrismRun {
  PrismHorizon upper;
  PrismHorizon lower;
  bool useNumbers = false;
  int nextPointNumber = 1;     // above every labelled number of the drawing
  int nextTriangleNumber = 1;
  double referenceHeight = 0;  // the common prism base
  double cutFigure = 0;        // of the host's volume surface between the two horizons
  double fillFigure = 0;
};

struct SurfacePrismResult {
  double mass = 0;  // positive where the upper horizon lies above the lower one
  double fill = 0;
  double cut = 0;
  bool surfacesDiffer = false;  // base areas or extents of two surfaces differ
  bool switchedToNumbers = false;
};

// The lowest height of the points of the horizons that are surfaces.
double lowestHeight(const SurfacePrismRun& run);

// The report in two steps: writeBody() writes the prisms and touches nothing but the
// run's horizons and the file; finish() needs the run's cut and fill figures, which the
// host's volume surface gives.
class SurfacePrismReport {
 public:
  // Opens the file (it replaces the old one at finish) and takes the texts.
  SurfacePrismReport(const CString& path, SurfacePrismRun& run, const ReportText& text);
  bool isOpen() const { return m_out.isOpen(); }
  // After writeBody(): true when names and numbers mixed up in names mode, so that from
  // that horizon on the run went by numbers.
  bool namesClash() const { return m_numbersFrom < 2 && !m_run.useNumbers; }
  // Everything before the result row; sets the points' identifiers, the triangles'
  // numbers, the edge lists and the sums on the way.
  void writeBody();
  // Ends the report with its result row; false when the file could not be written.
  bool finish(SurfacePrismResult& result);

 private:
  static constexpr int kFirstText = 236;
  static constexpr size_t kReportBlock = size_t{1} << 20;  // bytes
  void text(int number);
  // Writes the lines kept once they fill a block.
  void keep() {
    if (m_line.kept() >= kReportBlock) flush();
  }
  void flush();
  // The smallest and largest Y and X of a horizon's points.
  struct PlanExtent {
    double minY = std::numeric_limits<double>::max(), minX = std::numeric_limits<double>::max();
    double maxY = std::numeric_limits<double>::lowest(), maxX = std::numeric_limits<double>::lowest();
    void add(double y, double x) {
      minY = std::min(minY, y);
      minX = std::min(minX, x);
      maxY = std::max(maxY, y);
      maxX = std::max(maxX, x);
    }
  };
  // Writes a horizon and gathers its extent on the way: its points, its triangles with
  // their prisms and sums, and each triangle's sides.
  void horizon(PrismHorizon& h, bool numbers, PlanExtent& extent);
  struct HorizonLists;
  void pointLines(tsurfacedata& data, bool numbers, PlanExtent& extent, HorizonLists& lists);
  void triangleLines(PrismHorizon& h, const HorizonLists& lists);
  void sideLines(const tsurfacedata& data, const HorizonLists& lists);
  // The extent writeBody gathered, or else one gathered now.
  PlanExtent extentOf(int horizon) const;

  RebFileWriter m_out;
  SurfacePrismRun& m_run;
  std::string m_texts[9];  // texts 236 to 244 in the code page
  int m_numbersFrom = 2;   // the first horizon (0 upper, 1 lower) written by numbers
  ReportLine m_line;
  bool m_failed = false;
  PlanExtent m_extents[2];
  bool m_extentKnown[2] = {false, false};
};

// Writes the report to the file (replaced whole, or left as it was on failure) and
// sets the points' identifiers, the triangles' numbers and the edge lists on the way;
// nameClash is called once when names and numbers mix up in names mode (the run then
// goes on by numbers). False when the file cannot be written.
bool writeSurfacePrismReport(const CString& path, SurfacePrismRun& run, const ReportText& text,
                             const std::function<void()>& nameClash, SurfacePrismResult& result);

}  // namespace reb
