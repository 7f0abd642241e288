// DA066 import: one TIN surface per surface code along the chosen alignment.
//
// For every code of the set a point file beside the DA066 file takes all points of that
// code in plan coordinates; a TIN surface named after the code is made from it, and a
// 3D polyline around the code's sections (on the layer message 317 + code, at the back
// of the draw order) becomes the surface's outer boundary. Sections beyond the
// alignment's end are left out. A point file that cannot be written, or a surface, point
// file or boundary that the civil host refuses, is reported on the command line and that
// code's surface is not built (or, for a refused boundary, stays without one). The
// sections are deleted at the end.
#pragma once

#include "mfc/cstring.h"
#include "reb66/core/da66_records.h"

namespace reb66 {

// The number of points written to the point files; -1 when the drawing has no surface
// styles (box "Surface style is missing!", nothing built). Needs the land connection.
int BuildSurfacesFromDa66(const CString& da66File, tda66set& set);

}  // namespace reb66
