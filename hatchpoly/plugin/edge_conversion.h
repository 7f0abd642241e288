// A picked edge as a plan polyline in its own direction: lines, arcs, lightweight, 2D
// and 3D polylines, and the civil host's alignments and feature lines.
#pragma once

#include "hatchpoly/core/plane_geometry.h"

class PwDbObject;

namespace hatchpoly {

bool convertEdgeToPolyline(const PwDbObject* source, Polyline& out);

}  // namespace hatchpoly
