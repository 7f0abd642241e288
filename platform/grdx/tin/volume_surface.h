// The volume (difference) surface between a base and a comparison surface: their
// overlay, in which every triangle lies inside one triangle of each, so the height
// difference is linear on it; and the cut and fill volumes integrated exactly from it.
#pragma once

#include <cstdint>
#include <string>

#include "grdx/tin/tin_types.h"

namespace grdx::tin {

struct VolumeStatistics {
  double cut = 0.0;        // m3 where the comparison lies below the base
  double fill = 0.0;       // m3 where the comparison lies above the base
  double planArea = 0.0;   // m2 of the common area
  double net() const { return fill - cut; }
};

// A volume surface as the drawing keeps it. Its mesh holds (x, y, dz) with
// dz = comparison - base; `baseId` and `comparisonId` are drawing object ids.
struct TinVolumeSurface {
  std::string name;
  std::string description;
  std::int64_t baseId = 0;
  std::int64_t comparisonId = 0;
  TinMesh mesh;
  bool operator==(const TinVolumeSurface&) const = default;
};

// The overlay of the two surfaces over their common area, as a mesh whose vertex z is
// the height difference comparison - base there. Shared corners of neighbouring
// triangles are one vertex. Deterministic for the same input.
TinMesh overlaySurfaces(const TinMesh& base, const TinMesh& comparison);

// Cut and fill of a difference mesh: each triangle's linear dz integrated exactly,
// split where dz changes sign.
VolumeStatistics volumeStatistics(const TinMesh& difference);

}  // namespace grdx::tin
