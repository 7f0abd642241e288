// The vertices of the drawing entities that surfaces and sample lines are made from:
// lines, lightweight, 2D and 3D polylines, and feature lines (through their automation).
#pragma once

#include <vector>

#include "com/com.h"
#include "grdx/tin/arc_tessellation.h"
#include "pwsdk/db/db_id.h"

namespace grdx {

struct EntityVertices {
  PwDbObjectId id;
  std::vector<tin::BulgeVertex> vertices;  // bulge of the segment that starts there
  bool closed = false;
};

// The vertices of an automation object's entity. False for another kind of object or
// an entity that cannot be read.
bool entityVertices(IUnknown* object, EntityVertices* out);

// The vertices with every arc replaced by chords no farther than midOrdinate (m) from
// it; a closed entity ends with its first vertex again.
std::vector<tin::Point3> chordedVertices(const EntityVertices& entity, double midOrdinate);

}  // namespace grdx
