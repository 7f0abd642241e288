// The triangle annotation: the custom-draw callback that adds the texts while the
// civil host draws the surface.
#pragma once

#include "com/com.h"
#include "customdraw/custom_draw.h"

namespace tintools {

// 0 when it drew nothing on purpose (object viewer, triangles invisible), else 1.
int drawTriangleAnnotation(const int* viewKind, IDispatch* surface, IDispatch* drawTarget);

// drawTriangleAnnotation registered on a client of the custom-draw module, and every
// callback of a client taken off again; each gives the module's result (register: 0
// done, -1 without a client; unregister: the number of callbacks taken off).
int registerDrawCallback(GrdxCustomDrawClient* client);
int unregisterDrawCallbacks(GrdxCustomDrawClient* client);

}  // namespace tintools
