/*
 * Finds the entities marked for one alignment, and draws, renews or erases its lane hatch. The
 * hatch outline is made from the outermost edge on each side, found by the lane numbers stored on
 * the edges; a side without lanes uses the alignment's own line. The new hatch is marked in turn,
 * which is how the rebuild and erase functions find it later. These marks are the only link
 * between the functions, so an entity without them is ignored.
 */
#include "lanes/plugin/lane_hatch.h"

#include <memory>

#include "common/plugin/ensure_layer.h"
#include "common/plugin/model_space.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/record_access.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/xlib/zarn_xdata.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_select.h"
#include "common/plugin/drawing_helpers.h"

namespace lanes {
namespace {

constexpr int kByLayer = 256;

// The bulge belongs to the segment that starts at this vertex, which matters when a chain is
// reversed.
struct Vertex {
  double x = 0, y = 0, bulge = 0;
};

// Vertices of a lane edge: a polyline's own, a civil alignment's polyline image.
bool edgeVertices(PwDbObjectId id, std::vector<Vertex>& out) {
  PwDbObject* object = nullptr;
  if (pwdbOpenObject(object, id, PwDb::kForRead) != Pwdb::eOk) return false;
  if (auto* polyline = PwDbPolyline::cast(object)) {
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
      PwGePoint2d p;
      double bulge = 0;
      polyline->getPointAt(i, p);
      polyline->getBulgeAt(i, bulge);
      out.push_back({p.x, p.y, bulge});
    }
    object->close();
    return true;
  }
  // The name is read while the object is open; it must be closed before the alignment is reached
  // through automation.
  const bool isAlignment = std::wstring(object->isA()->dxfName()) == L"GRDX_ALIGNMENT";
  object->close();
  if (!isAlignment || zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) return false;
  CComPtr<IGrdxAlignment> alignment = alignmentFromId(id);
  PwGePoint3dArray vertices;
  if (alignment) zarn_gwx_gethelemp(alignment, nullptr, nullptr, &vertices);
  zarn_gwx_releaseGrdxObject();
  // The third coordinate of these points carries the bulge, not a height.
  for (int i = 0; i < vertices.length(); ++i) out.push_back({vertices[i].x, vertices[i].y, vertices[i].z});
  return !out.empty();
}

// Supplies the axis as the hatch border for a side that has no lanes.
bool alignmentVertices(const CString& handle, std::vector<Vertex>& out) {
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) return false;
  CComPtr<IGrdxAlignment> alignment = alignmentFromHandle(handle);
  PwGePoint3dArray vertices;
  if (alignment) zarn_gwx_gethelemp(alignment, nullptr, nullptr, &vertices);
  alignment.Release();
  zarn_gwx_releaseGrdxObject();
  for (int i = 0; i < vertices.length(); ++i) out.push_back({vertices[i].x, vertices[i].y, vertices[i].z});
  return !out.empty();
}

}  // namespace

std::vector<MarkedEntity> findMarkedEntities(const wchar_t* application, const CString& handle) {
  std::vector<MarkedEntity> found;
  // The filter asks only for the presence of both application names in the extended data. Which
  // alignment an entity belongs to is checked one by one below.
  resbuf* filter = pwutBuildList(-3, 1001, application, 1001, kAlignmentHandleApp, 0);
  pw_name set = {0, 0};
  const int rc = pwedSSGet(L"X", nullptr, nullptr, filter, set);
  // Freed before the result is tested, so the early return does not leak the list.
  pwutRelRb(filter);
  if (rc != RTNORM) return found;
  long length = 0;
  pwedSSLength(set, &length);
  for (long i = 0; i < length; ++i) {
    pw_name name = {0, 0};
    PwDbObjectId id;
    if (pwedSSName(set, i, name) != RTNORM || pwdbGetObjectId(id, name) != Pwdb::eOk) continue;
    ZarnXdata xdata(id, PwDb::kForRead);
    CString owner;
    if (!xdata.IsValid() || !xdata.GetValue(kAlignmentHandleApp, &owner, 0) || owner != handle) continue;
    MarkedEntity entity{id};
    // Records whether a lane number was present at all, so a missing one is not mistaken for lane
    // 0.
    entity.laneRead = xdata.GetValue(kLaneApp, &entity.lane, 0);
    found.push_back(entity);
  }
  pwedSSFree(set);
  return found;
}

void eraseObject(PwDbObjectId id) {
  PwDbObject* object = nullptr;
  if (pwdbOpenObject(object, id, PwDb::kForWrite) != Pwdb::eOk) return;
  object->erase();
  object->close();
}

// Draws a solid hatch between the two outer borders and returns the number of loop points, or 0 if
// nothing was drawn. rebuildLaneHatch relies on that 0.
int drawLaneHatches(const CString& handle, int colorIndex, const CString& layer) {
  const MarkedEntity* left = nullptr;
  const MarkedEntity* right = nullptr;
  const std::vector<MarkedEntity> edges = findMarkedEntities(kLaneApp, handle);
  for (const MarkedEntity& e : edges) {
    if (!e.laneRead) continue;
    // Outermost means the lowest negative and the highest positive number: of -1, -2, 1, 2, 3 the
    // lanes -2 and 3 are taken. The pointers refer into edges, which must stay unchanged while
    // they are used.
    if (e.lane < 0 && (left == nullptr || e.lane < left->lane)) left = &e;
    if (e.lane > 0 && (right == nullptr || e.lane > right->lane)) right = &e;
  }
  if (left == nullptr && right == nullptr) return 0;
  std::vector<Vertex> l, r;
  const bool haveLeft = left ? edgeVertices(left->id, l) : alignmentVertices(handle, l);
  const bool haveRight = right ? edgeVertices(right->id, r) : alignmentVertices(handle, r);
  if (!haveLeft || !haveRight) return 0;

  PwGePoint2dArray loop;
  PwGeDoubleArray bulges;
  for (const Vertex& v : l) {
    loop.append(PwGePoint2d(v.x, v.y));
    bulges.append(v.bulge);
  }
  // The right border is walked backwards to close the ring. A reversed segment bends the other way
  // and starts at its former end, so vertex k takes the negated bulge of k - 1. For r0, r1, r2
  // with bulges b0, b1, b2 the order is r2 with -b1, r1 with -b0, r0 with -b2.
  for (size_t k = r.size(); k-- > 0;) {
    loop.append(PwGePoint2d(r[k].x, r[k].y));
    bulges.append(-(k > 0 ? r[k - 1].bulge : r.back().bulge));
  }
  // Repeats the first point to close the loop explicitly.
  loop.append(PwGePoint2d(l.front().x, l.front().y));
  bulges.append(0.0);

  auto hatch = std::make_unique<PwDbHatch>();
  hatch->setNormal(PwGeVector3d(0, 0, 1));
  hatch->setElevation(0);
  hatch->setAssociative(false);
  hatch->setPattern(PwDbHatch::kPreDefined, L"SOLID");
  hatch->setHatchStyle(PwDbHatch::kNormal);
  const bool layerMade = ensureLayer(layer.GetString(), colorIndex);
  if (!layer.IsEmpty()) hatch->setLayer(layer.GetString());
  hatch->setColorIndex(layerMade ? kByLayer : colorIndex);
  // Until it is appended to model space the hatch belongs to the smart pointer, so a failure here
  // discards it and leaves the drawing unchanged.
  if (hatch->appendLoop(PwDbHatch::kDefault, loop, bulges) != Pwdb::eOk || hatch->evaluateHatch() != Pwdb::eOk)
    return 0;
  std::unique_ptr<PwDbEntity> entity = std::move(hatch);
  PwDbObjectId id;
  if (!appendToModelSpace(id, entity)) return 0;
  {
    // The block closes the extended data before the hatch is moved in the drawing order.
    ZarnXdata xdata(id, PwDb::kForWrite);
    xdata.SetValue(kLaneHatchApp, 0);
    xdata.SetValue(kAlignmentHandleApp, handle.GetString());
  }
  // A solid fill on top would cover the lane edges.
  reb::moveEntityToBottom(id);
  return loop.length();
}

// Draws the new hatch first and erases the old ones only if that worked, so a failure keeps what
// was there. The list is taken beforehand and therefore cannot contain the new hatch. Without an
// old hatch nothing is drawn.
void rebuildLaneHatch(const CString& handle) {
  const std::vector<MarkedEntity> old = findMarkedEntities(kLaneHatchApp, handle);
  if (old.empty()) return;
  int color = kByLayer;
  CString layer;
  PwDbEntity* last = nullptr;
  // Colour and layer come from the last hatch found; if it cannot be opened, the colour stays by
  // layer and the layer name empty.
  if (pwdbOpenObject(last, old.back().id, PwDb::kForRead) == Pwdb::eOk) {
    color = last->colorIndex();
    layer = last->layer();
    last->close();
  }
  if (drawLaneHatches(handle, color, layer) == 0) return;
  for (const MarkedEntity& e : old) eraseObject(e.id);
}

int eraseLaneEntities(const CString& handle) {
  // An alignment without a stored NAME is left alone.
  if (readRecordText(alignmentDictionary(handle), L"NAME").IsEmpty()) return 0;
  // Hatches go before edges, so a rebuildLaneHatch call made while the edges disappear finds no
  // old hatch and returns at once.
  for (const wchar_t* app : {kLaneHatchApp, kLaneApp})
    for (const MarkedEntity& e : findMarkedEntities(app, handle)) eraseObject(e.id);
  return 0;
}

}  // namespace lanes
