/*
 * Writes text labels for a surface's points, triangles and sides, and finds them again by the
 * extended data they carry. The three placing functions pass their texts to placeLabel, which
 * draws and tags them; eraseSurfaceLabels and nextLabelNumber read the tags back through
 * entitiesWith and xdataText. Erasing goes by surface name alone, so it has to come before new
 * labels of that surface are placed, or they go too. Throughout, a record's Y is the drawing's x
 * and its X the drawing's y.
 */
#include "reb/plugin/prism_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "pwsdk/database.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/ed/ed_select.h"
#include "pwsdk/db/rb_chain.h"
#include "common/core/point_identifiers.h"
#include "reb/core/prism_quantities.h"
#include "common/plugin/drawing_helpers.h"

namespace reb {
namespace {

// Typed heights whose absolute value is below this count as no height.
constexpr double kNoHeight = 1e-9;

// Every entity of model space with extended data of the application.
std::vector<PwDbObjectId> entitiesWith(const wchar_t* application) {
  std::vector<PwDbObjectId> found;
  // The filter chain is built here and released at the end whether or not anything was selected;
  // the selection set is freed only when the selection succeeded.
  resbuf* filter = pwutBuildList(-3, 1001, application, 0);
  pw_name set;
  if (pwedSSGet(L"X", nullptr, nullptr, filter, set) == RTNORM) {
    long count = 0;
    pwedSSLength(set, &count);
    for (long i = 0; i < count; ++i) {
      pw_name entity;
      PwDbObjectId id;
      if (pwedSSName(set, i, entity) == RTNORM && pwdbGetObjectId(id, entity) == Pwdb::eOk) found.push_back(id);
    }
    pwedSSFree(set);
  }
  pwutRelRb(filter);
  return found;
}

// The text after the application name in an object's extended data; false without one.
bool xdataText(const PwDbObject* object, const wchar_t* application, CString& value) {
  // The chain starts with the application name, so the value is the item after it, and it counts
  // only when it is a string (code 1000). The text is copied into value before the chain is
  // released.
  resbuf* chain = object->xData(application);
  bool found = false;
  if (chain && chain->rbnext && chain->rbnext->restype == 1000 && chain->rbnext->resval.rstring) {
    value = chain->rbnext->resval.rstring;
    found = true;
  }
  pwutRelRb(chain);
  return found;
}

void writeXdata(PwDbObjectId id, const wchar_t* application, const CString& value) {
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForWrite) != Pwdb::eOk) return;
  // Same layout as xdataText expects: application name (1001), then one string (1000).
  resbuf* chain = pwutBuildList(1001, application, 1000, value.GetString(), 0);
  entity->setXData(chain);
  pwutRelRb(chain);
  entity->close();
}

}  // namespace

void eraseSurfaceLabels(std::initializer_list<CString> names) {
  for (PwDbObjectId id : entitiesWith(kSurfaceNameApp)) {
    PwDbEntity* entity = nullptr;
    if (pwdbOpenObject(entity, id, PwDb::kForWrite) != Pwdb::eOk) continue;
    CString surface;
    // An entity tagged without a readable string, or with another surface's name, stays in the
    // drawing.
    if (xdataText(entity, kSurfaceNameApp, surface) && std::find(names.begin(), names.end(), surface) != names.end())
      entity->erase();
    entity->close();
  }
}

int nextLabelNumber(const wchar_t* application) {
  // Starting from 0 makes the first number 1 in a drawing without such labels; labels holding 7
  // and 12 give 13.
  int largest = 0;
  for (PwDbObjectId id : entitiesWith(application)) {
    PwDbEntity* entity = nullptr;
    if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk) continue;
    CString value;
    if (xdataText(entity, application, value)) largest = std::max(largest, leadingInteger(value));
    entity->close();
  }
  return largest + 1;
}

double labelHeight(CString& heightText) {
  // Text that does not start with a number reads as 0, so "abc" is replaced by "1.0" in the
  // caller's string as well.
  const double height = std::wcstod(heightText.GetString(), nullptr);
  if (std::fabs(height) >= kNoHeight) return height;
  heightText = L"1.0";
  return 1.0;
}

void placeLabel(const CString& text, double x, double y, double z, double rotation, double height, const CString& layer,
                const CString& surfaceName, const wchar_t* application, const CString& value) {
  TextFormat format;
  format.height = height;
  format.widthFactor = 1.0;
  format.justification = 0;
  const PwDbObjectId id = addText(x, y, z, rotation, format, text.GetString(), layer.GetString());
  if (id.isNull()) return;
  // Side labels pass no application and so carry the surface name only.
  if (application) writeXdata(id, application, value);
  writeXdata(id, kSurfaceNameApp, surfaceName);
}

void placePointLabels(const tsurfacedata& data, const CString& surfaceName, const CString& layer, CString& heightText) {
  const double height = labelHeight(heightText);
  for (INT_PTR i = 0; i < data.points.GetSize(); ++i) {
    const tpoint& p = *data.points[i];
    if (p.labelFlag == 1) placeLabel(p.name, p.Y, p.X, p.Z, 0, height, layer, surfaceName, kPointNameApp, p.name);
  }
}

void placeTriangleLabels(const tsurfacedata& data, const CString& surfaceName, const CString& layer,
                         CString& heightText) {
  const double height = labelHeight(heightText);
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    const ttriangle& t = *data.triangles[i];
    placeLabel(t.kz, t.centroidY, t.centroidX, t.centroidZ, 0, height, layer, surfaceName, kTriangleNameApp, t.kz);
  }
}

void placeSideLabels(const tsurfacedata& data, const std::vector<std::pair<int, int>>& edges,
                     const CString& surfaceName, const CString& layer, CString& heightText) {
  const double height = labelHeight(heightText);
  for (const auto& [first, second] : edges) {
    const tpoint& a = *data.points[first];
    const tpoint& b = *data.points[second];
    // Differences are in drawing axes. From a (Y 0, X 0) to b (Y 3, X 4) at equal Z, dx is 3 and
    // dy 4, the text is "5.000" and it stands at (1.5, 2). The edge indices must be valid
    // positions in data.points.
    const double dx = b.Y - a.Y, dy = b.X - a.X, dz = b.Z - a.Z;
    CString length;
    length.Format(L"%.3f", std::sqrt(dx * dx + dy * dy + dz * dz));
    placeLabel(length, (a.Y + b.Y) / 2, (a.X + b.X) / 2, (a.Z + b.Z) / 2, sideLabelAngle(dx, dy), height, layer,
               surfaceName);
  }
}

}  // namespace reb
