// How far the points of a DA066 file lie from a drawing's surfaces: each point placed
// on the alignment by its station and offset, the surface of its code asked for the
// elevation there.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "reb66/core/da66_records.h"

namespace reb66::testing {

struct Agreement {
  int points = 0;
  int missed = 0;      // points the surface has no elevation for
  double largest = 0;  // m
};

inline Agreement compareWithSurfaces(IGrdxAlignment* alignment, const tda66set& set,
                                     const std::map<int, CComPtr<IGrdxSurface>>& surfaceOfCode) {
  Agreement a;
  for (const auto& section : set.sections) {
    for (const auto& line : section->surfaces) {
      const auto surface = surfaceOfCode.find(line->code);
      if (surface == surfaceOfCode.end()) continue;
      for (int i = 0; i < line->pointCount(); ++i) {
        double x = 0, y = 0, bearing = 0, z = 0;
        ++a.points;
        if (FAILED(alignment->PointLocation(section->station, line->offsets[i], &x, &y, &bearing)) ||
            FAILED(surface->second->FindElevationAtXY(x, y, &z))) {
          ++a.missed;
          continue;
        }
        a.largest = std::max(a.largest, std::fabs(z - line->elevations[i]));
      }
    }
  }
  return a;
}

}  // namespace reb66::testing
