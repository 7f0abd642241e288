// The drawing's triangulated surfaces for the REB commands: one surface read into REB
// surface data (points, triangles and breaklines as the DA045, DA058 and DA049 writers
// expect them). It needs an open land connection. The list of the drawing's TIN
// surfaces is the object tree's listTinSurfaces.
#pragma once

#include <memory>

#include "mfc/cstring.h"
#include "common/core/surface_data.h"

namespace reb {

// Corners and drawing points match when easting, northing and elevation each differ by
// less than this (m).
inline constexpr double kCornerMatchTolerance = 1e-9;
// Bulges above this (absolute) make an arc.
inline constexpr double kArcBulgeTolerance = 1e-4;
// The progress meter moves every so many points.
inline constexpr int kProgressStep = 1024;
// Message of the progress meter while the drawing's points are read.
inline constexpr int kMsgGettingPoints = 166;

// Empties the surface data and fills it from the named surface: its triangles turned
// counter-clockwise, their distinct corners as points (named and numbered after the
// drawing point at the same place: the points of the surface's point groups, else all
// the drawing's points), and for a TIN surface the breaklines whose source entities
// have all their vertices on corners. arcFlag (when given) becomes 1 when a breakline
// entity has an arc segment, 0 when none has; it stays unchanged when no breakline
// entity could be read. Positive when at least one triangle was read, else 0.
int readTinSurface(const CString& surfaceName, tsurfacedata& data, int* arcFlag);

// readTinSurface in three steps, so that a command reading two surfaces can check that
// both are there before it builds either: fetch() asks the drawing, index() finds the
// distinct corners, build() makes the records.
class TinSurfaceReading {
 public:
  TinSurfaceReading();
  ~TinSurfaceReading();
  // False when the surface is not there or has no triangle.
  bool fetch(const CString& surfaceName);
  // A reading already built can give its working lists to the next one: the second of
  // two surfaces then takes no fresh memory for them. The giver cannot build again.
  void index(TinSurfaceReading* built = nullptr);
  // Empties data and fills it; the result and arcFlag as readTinSurface gives them.
  int build(tsurfacedata& data, int* arcFlag);

 private:
  struct Fetched;
  std::unique_ptr<Fetched> m;
};

}  // namespace reb
