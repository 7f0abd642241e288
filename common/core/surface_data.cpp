/*
 * Deletes the records a surface owns, also from its destructor.
 */
#include "common/core/surface_data.h"

#include "common/core/civil_records.h"

void tsurfacedata::clearPoints() { deleteRecords<tpoint>(points); }
void tsurfacedata::clearBreaklines() { deleteRecords<tbreakline>(breaklines); }
void tsurfacedata::clearTriangles() { deleteRecords<ttriangle>(triangles); }

// Points go last, as the other lists index them.
void tsurfacedata::clear() {
  clearTriangles();
  clearBreaklines();
  clearPoints();
}
