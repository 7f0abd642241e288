/*
 * Turns a drawing object into a list of vertices with bulges. entityVertices empties its result,
 * tries the object as a feature line through its automation interface, and otherwise takes the
 * object's identifier, opens the entity for reading and tries one class of line or polyline after
 * another. chordedVertices works on such a result and leaves the replacing of arcs to the tin
 * tessellation.
 */
#include "grdx/model/entity_vertices.h"

#include <cmath>
#include <memory>

#include "grdx/model/civil_access.h"
#include "grdx/automation/featureline_interfaces.h"
#include "grdx/automation/terrain_com.h"
#include "pwsdk/database.h"

namespace grdx {
namespace {

bool fromFeatureLine(IUnknown* object, EntityVertices* out) {
  CComQIPtr<IGrdxFeatureLine> line(object);
  if (!line) return false;
  LONGLONG id = 0;
  CComVariant points;
  // Nothing is written to out until the identifier and all points have been read, so a false here
  // leaves it empty for the attempt in entityVertices that follows.
  if (FAILED(line->get_ObjectId(&id)) || FAILED(line->GetPoints(kGrdxFeatureLinePointsAll, &points))) return false;
  std::vector<double> values;
  if (FAILED(pwcom::readDoubleArray(points, &values))) return false;
  out->id.setFromOldId(id);
  // The values come as x, y, z in turn, and an incomplete group at the end is dropped: 7 values
  // give 2 vertices.
  for (std::size_t i = 0; i + 3 <= values.size(); i += 3) {
    tin::BulgeVertex v{values[i], values[i + 1], values[i + 2], 0.0};
    CComVariant at;
    givePoint(v.x, v.y, v.z, &at);
    double bulge = 0.0;
    // The bulge is asked for by the vertex's position; a failed call or a value that is not finite
    // leaves 0, a straight segment.
    if (SUCCEEDED(line->GetBulge(at, &bulge)) && std::isfinite(bulge)) v.bulge = bulge;
    out->vertices.push_back(v);
  }
  return true;
}

bool fromEntity(PwDbObjectId id, EntityVertices* out) {
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk) return false;
  PwDbObjectCloser closer(entity);
  out->id = id;
  if (auto* line = PwDbLine::cast(entity)) {
    const PwGePoint3d a = line->startPoint(), b = line->endPoint();
    // A line becomes two vertices with no bulge, and closed keeps its default of false.
    out->vertices = {{a.x, a.y, a.z, 0.0}, {b.x, b.y, b.z, 0.0}};
    return true;
  }
  if (auto* light = PwDbPolyline::cast(entity)) {
    for (unsigned int i = 0; i < light->numVerts(); ++i) {
      PwGePoint3d p;
      double bulge = 0.0;
      light->getPointAt(i, p);
      light->getBulgeAt(i, bulge);
      out->vertices.push_back({p.x, p.y, p.z, bulge});
    }
    out->closed = light->isClosed();
    return true;
  }
  if (auto* flat = PwDb2dPolyline::cast(entity)) {
    const PwGePoint3dArray points = flat->vertexPoints();
    const PwGeDoubleArray bulges = flat->vertexBulges();
    // The vertices share the polyline's one elevation, and a vertex beyond the end of the bulge
    // array gets 0.
    for (int i = 0; i < points.length(); ++i)
      out->vertices.push_back({points[i].x, points[i].y, flat->elevation(), i < bulges.length() ? bulges[i] : 0.0});
    out->closed = flat->isClosed();
    return true;
  }
  if (auto* spatial = PwDb3dPolyline::cast(entity)) {
    const PwGePoint3dArray points = spatial->vertexPoints();
    for (int i = 0; i < points.length(); ++i) out->vertices.push_back({points[i].x, points[i].y, points[i].z, 0.0});
    out->closed = spatial->isClosed();
    return true;
  }
  return false;
}

}  // namespace

bool entityVertices(IUnknown* object, EntityVertices* out) {
  *out = {};
  if (!object) return false;
  if (fromFeatureLine(object, out)) return true;
  CComQIPtr<IPwEntity> entity(object);
  if (!entity) return false;
  LONGLONG id = 0;
  if (FAILED(entity->get_ObjectId(&id))) return false;
  PwDbObjectId dbId;
  dbId.setFromOldId(id);
  return fromEntity(dbId, out);
}

std::vector<tin::Point3> chordedVertices(const EntityVertices& entity, double midOrdinate) {
  return tin::tessellateBulgedPolyline(entity.vertices, entity.closed, midOrdinate);
}

}  // namespace grdx
