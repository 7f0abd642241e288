// What a TIN surface is made of, kept apart from the triangulation built from it: loose
// points, point files, breaklines with the drawing entities they came from, boundaries
// and the switches that decide which of these the build uses. All plain values; the
// record form (tin_record.h) saves and restores them with the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

// Breakline kinds; the drawing's breakline collection reports 1 for breaklines made
// from entities.
enum class TinBreaklineKind : std::int32_t { Standard = 1 };

// One breakline as added to a surface: one polyline per source entity, arcs already
// replaced by chords no farther than `midOrdinate` from the arc.
struct TinBreakline {
  TinBreaklineKind kind = TinBreaklineKind::Standard;
  std::string description;
  double midOrdinate = 0.1;                    // m
  std::vector<std::int64_t> sourceIds;         // drawing object ids, 0 = none (imported)
  std::vector<std::vector<Point3>> polylines;  // parallel to sourceIds
  bool operator==(const TinBreakline&) const = default;
};

// Boundary kinds. Outer keeps what lies inside (several outer boundaries keep their
// union); Hide cuts out what lies inside. Other values are kept but not applied.
enum class TinBoundaryKind : std::int32_t { Hide = 1, Outer = 4 };

// A closed plan polygon. Non-destructive boundaries cut triangles exactly along the
// polygon (new corners get the surface's elevation there); destructive ones keep or
// remove whole triangles.
struct TinBoundary {
  std::string name;
  TinBoundaryKind kind = TinBoundaryKind::Outer;
  bool nonDestructive = true;
  double midOrdinate = 1.0;       // m
  std::int64_t sourceId = 0;      // drawing object id, 0 = none
  std::vector<Point3> vertices;   // the last vertex may repeat the first
  bool operator==(const TinBoundary&) const = default;
};

// A point file added under a format name; its points are read when it is added and
// kept here, so the surface does not depend on the file staying where it was.
struct TinPointFile {
  std::string path;
  std::string formatName;
  std::vector<Point3> points;
  bool operator==(const TinPointFile&) const = default;
};

// Definition switches: an operation whose switch is off is kept but not built.
struct TinDefinitionOptions {
  bool usePointFiles = true;
  bool useBreaklines = true;
  bool useBoundaries = true;
  bool operator==(const TinDefinitionOptions&) const = default;
};

struct TinDefinition {
  std::vector<Point3> points;
  std::vector<TinPointFile> pointFiles;
  std::vector<TinBreakline> breaklines;
  std::vector<TinBoundary> boundaries;
  TinDefinitionOptions options;
  // Triangles that came with the surface (a LandXML import), as indices into `points`.
  // When present they are the surface: nothing is retriangulated and breaklines and
  // boundaries are kept as information only.
  std::vector<TinTriangle> fixedTriangles;
  bool operator==(const TinDefinition&) const = default;
};

}  // namespace grdx::tin
