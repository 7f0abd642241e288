// The triangle annotation: the custom-draw callback that adds the texts while the
// civil host draws the surface.
#pragma once

#include "com/com.h"

namespace tintools {

// 0 when it drew nothing on purpose (object viewer, triangles invisible), else 1.
int drawTriangleAnnotation(const int* viewKind, IDispatch* surface, IDispatch* drawTarget);

}  // namespace tintools
