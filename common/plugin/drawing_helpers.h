// Small drawing routines that the REB commands and several other plug-ins share. They
// work on the host's working database and its model space, open what they need within
// the call and close it again (getSortentsTable hands its table to the caller), and
// report failure only by their result.
#pragma once

#include <functional>

#include "common/plugin/ensure_layer.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "pwsdk/db/db_id.h"
#include "pwsdk/db/ge_array.h"

class PwDbEntity;
class PwDbSortentsTable;

namespace reb {

// Colour index of layers these routines create for themselves.
inline constexpr int kDefaultLayerColor = 7;

// What the makers below are built on: makes the entity (none: null id), puts it on the
// layer (created in layerColor when setting it fails), lets finish complete it and
// appends it to model space. Null id without a working drawing; the entity is closed
// when it was appended and deleted when not.
PwDbObjectId addToModelSpace(const std::function<PwDbEntity*()>& make, const wchar_t* layer, int layerColor,
                             const std::function<void(PwDbEntity&)>& finish = {});

// A simple open 3D polyline through the points on the layer (created with colour 7
// when missing). Null id on failure or without points.
PwDbObjectId add3dPolyline(const PwGePoint3dArray* points, const wchar_t* layer);
// An open lightweight polyline through the points' x and y, straight segments and
// default widths, in the colour; the layer is created in that colour when missing.
PwDbObjectId addPolyline(const PwGePoint3dArray* points, const wchar_t* layer, int colorIndex);
// An open simple 2D polyline at elevation 0 with widths 0 and the bulges (null: 0), in
// the colour; the layer is created in that colour when missing.
PwDbObjectId add2dPolyline(const PwGePoint3dArray* points, const wchar_t* layer, int colorIndex,
                           const PwGeDoubleArray* bulges);

// Height, width factor and justification code of addText. The code's units digit is
// the horizontal alignment (1 left, 0 centre, -1 right), the tens digit of its absolute
// value the vertical one (0 middle, 1 baseline, 2 bottom, 3 top); other digits keep the
// text's default (left, baseline). 11 is left-baseline, -21 right-bottom, 0 centred.
struct TextFormat {
  double height = 0;
  double widthFactor = 1;
  double justification = 11;
};

// A single-line text in the default style, inserted at (x, y, z) and aligned at
// (x, y, 0), rotated by the angle (radians); the layer is created with colour 7 when
// missing. Null id on failure.
PwDbObjectId addText(double x, double y, double z, double rotation, const TextFormat& format, const wchar_t* text,
                     const wchar_t* layer);

// ensureLayer(name, colour) of common/plugin: creates the layer when the drawing lacks it.
using ::ensureLayer;
// Appends the name of every layer in layer-table order (when names is given) and
// returns the number of layers; 0 when the layer table cannot be opened.
int listLayerNames(CStringArray* names);

// Puts the entity at the bottom of its block's draw order, first turning on the seven
// draw-order bits of SORTENTS.
void moveEntityToBottom(PwDbObjectId entity);
// The same to the top of the draw order.
void moveEntityToTop(PwDbObjectId entity);
// Opens the object for write, erases it and closes it; false when it cannot be opened.
bool eraseObject(PwDbObjectId object);
// The draw-order table of the block that owns the entity (open for read or write),
// found under "PWHOST_SORTENTS" in the block's extension dictionary or created there.
// The table comes open for write and the caller closes it; null when the block or its
// dictionary cannot be opened or created, or the entry is something else. An entry
// that exists but cannot be opened now is left alone (null), never replaced.
PwDbSortentsTable* getSortentsTable(const PwDbEntity* entity);

}  // namespace reb
