#include "reb/plugin/tin_surfaces.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "com/com.h"
#include "grdx/automation/featureline_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/point_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_progress.h"
#include "reb/core/corner_index.h"
#include "reb/plugin/automation_values.h"
#include "reb/plugin/land_connection.h"
#include "reb/plugin/message_table.h"
#include "reb/plugin/point_groups.h"

namespace reb {
namespace {

constexpr int kCoordinatesPerTriangle = 9;
constexpr int kRecentBits = 12;
constexpr size_t kRecentCorners = size_t{1} << kRecentBits;
constexpr size_t kPrefetchTriangles = 16;
constexpr wchar_t kFeatureLineClass[] = L"GRDX_FEATURE_LINE";

struct Corner {
  double x, y, z;
};

// The reference points of a surface: the points of its point groups, else every point
// of the drawing.
void readReferencePoints(IGrdxTinSurface* surface, TpointArray& reference) {
  CComPtr<IGrdxTinDefinition> definition;
  LONG groups = 0;
  if (SUCCEEDED(surface->get_Definition(&definition)) && definition &&
      SUCCEEDED(definition->get_PointGroupCount(&groups))) {
    for (LONG i = 0; i < groups; ++i) {
      CComPtr<IGrdxPointGroup> group;
      CComBSTR name;
      if (FAILED(definition->PointGroup(i, &group)) || !group || FAILED(group->get_Name(&name))) continue;
      TpointArray points;
      readPointGroupPoints(CString(name ? static_cast<BSTR>(name) : L""), points);
      reference.Append(points);
      points.RemoveAll();  // the records now belong to the reference list
    }
  }
  if (reference.GetSize() > 0) return;
  CComPtr<IGrdxPoints> points;
  LONG count = 0;
  IGrdxDatabase* database = civilDatabase();
  if (!database || FAILED(database->get_Points(&points)) || !points || FAILED(points->get_Count(&count))) return;
  pwedSetStatusBarProgressMeter(getMessageTableText(kMsgGettingPoints), 0, count);
  for (LONG i = 0; i < count; ++i) {
    if (i % kProgressStep == 0) pwedSetStatusBarProgressMeterPos(i);
    CComPtr<IGrdxPoint> point;
    if (FAILED(points->Item(i, &point)) || !point) continue;
    reference.Add(pointRecord(point, i));
  }
  pwedSetStatusBarProgressMeterPos(count);
  pwedRestoreStatusBar();
}

// The vertices of a breakline's source entity; arc set when a segment is an arc.
std::vector<Corner> entityVertices(PwDbObjectId id, bool& opened, bool& arc) {
  std::vector<Corner> vertices;
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk) return vertices;
  opened = true;
  auto bulgeIsArc = [](double bulge) { return std::fabs(bulge) > kArcBulgeTolerance; };
  if (const auto* line = PwDbLine::cast(entity)) {
    vertices.push_back({line->startPoint().x, line->startPoint().y, line->startPoint().z});
    vertices.push_back({line->endPoint().x, line->endPoint().y, line->endPoint().z});
  } else if (const auto* light = PwDbPolyline::cast(entity)) {
    for (unsigned int i = 0; i < light->numVerts(); ++i) {
      PwGePoint3d p;
      double bulge = 0;
      light->getPointAt(i, p);
      light->getBulgeAt(i, bulge);
      vertices.push_back({p.x, p.y, p.z});
      if (bulgeIsArc(bulge)) arc = true;
    }
  } else if (const auto* poly2d = PwDb2dPolyline::cast(entity)) {
    if (poly2d->polyType() == PwDb::k2dSimplePoly) {
      const PwGePoint3dArray points = poly2d->vertexPoints();
      for (int i = 0; i < points.length(); ++i) vertices.push_back({points[i].x, points[i].y, points[i].z});
      const PwGeDoubleArray bulges = poly2d->vertexBulges();
      for (int i = 0; i < bulges.length(); ++i)
        if (bulgeIsArc(bulges[i])) arc = true;
    }
  } else if (const auto* poly3d = PwDb3dPolyline::cast(entity)) {
    if (poly3d->polyType() == PwDb::k3dSimplePoly) {
      const PwGePoint3dArray points = poly3d->vertexPoints();
      for (int i = 0; i < points.length(); ++i) vertices.push_back({points[i].x, points[i].y, points[i].z});
    }
  } else if (entity->isA()->dxfName() == std::wstring_view(kFeatureLineClass)) {
    CComPtr<IDispatch> object;
    IGrdxDocument* document = civilDocument();
    if (document && SUCCEEDED(document->ObjectIdToObject(id.asOldId(), &object)) && object) {
      CComQIPtr<IGrdxFeatureLine> featureLine(object);
      CComVariant all;
      std::vector<double> xyz;
      if (featureLine && SUCCEEDED(featureLine->GetPoints(kGrdxFeatureLinePointsAll, &all)) && readDoubles(all, xyz)) {
        for (size_t i = 0; i + 2 < xyz.size(); i += 3) {
          vertices.push_back({xyz[i], xyz[i + 1], xyz[i + 2]});
          double bulge = 0;
          if (SUCCEEDED(featureLine->GetBulge(pointVariant(xyz[i], xyz[i + 1], xyz[i + 2]), &bulge)) &&
              bulgeIsArc(bulge))
            arc = true;
        }
      }
    }
  }
  entity->close();
  return vertices;
}

CString textOf(const CComBSTR& value) { return CString(value ? static_cast<BSTR>(value) : L""); }

}  // namespace

int listTinSurfaces(TsurfaceArray& surfaces) {
  for (int i = 0; i < surfaces.GetSize(); ++i) delete surfaces[i];
  surfaces.RemoveAll();
  IGrdxDatabase* database = civilDatabase();
  CComPtr<IGrdxSurfaces> collection;
  LONG count = 0;
  if (!database || FAILED(database->get_Surfaces(&collection)) || !collection || FAILED(collection->get_Count(&count)))
    return 0;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSurface> surface;
    if (FAILED(collection->Item(CComVariant(i), &surface)) || !surface) continue;
    LONG kind = 0;
    surface->get_Kind(&kind);
    if (kind != kGrdxSurfaceTin && kind != kGrdxSurfaceTinVolume) continue;
    CComBSTR name, description;
    LONGLONG id = 0;
    surface->get_Name(&name);
    surface->get_Description(&description);
    surface->get_ObjectId(&id);
    auto* entry = new tsurface;
    entry->name = textOf(name);
    entry->description = textOf(description);
    entry->objectId = id;
    surfaces.Add(entry);
  }
  return static_cast<int>(surfaces.GetSize());
}

namespace {

// The TIN or TIN volume surface of that name, with its kind; none for another kind.
CComPtr<IGrdxSurface> tinSurfaceNamed(const CString& name, LONG& kind) {
  IGrdxDocument* document = civilDocument();
  CComPtr<IGrdxSurfaces> surfaces;
  CComPtr<IGrdxSurface> surface;
  if (!document || FAILED(document->get_Surfaces(&surfaces)) || !surfaces ||
      FAILED(surfaces->Item(CComVariant(name.GetString()), &surface)) || !surface)
    return {};
  kind = 0;
  surface->get_Kind(&kind);
  if (kind != kGrdxSurfaceTin && kind != kGrdxSurfaceTinVolume) return {};
  return surface;
}

// The drawing entities the surface's standard breaklines were made from.
std::vector<PwDbObjectId> breaklineSources(IGrdxTinSurface* tin) {
  std::vector<PwDbObjectId> entities;
  CComPtr<IGrdxSurfaceBreaklines> breaklines;
  LONG count = 0;
  if (!tin || FAILED(tin->get_Breaklines(&breaklines)) || !breaklines || FAILED(breaklines->get_Count(&count)))
    return entities;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSurfaceBreakline> breakline;
    LONG breaklineKind = 0;
    if (FAILED(breaklines->Item(i, &breakline)) || !breakline || FAILED(breakline->get_Kind(&breaklineKind)) ||
        breaklineKind != kGrdxBreaklineStandard)
      continue;
    CComVariant ids;
    std::vector<long long> values;
    if (SUCCEEDED(breakline->get_SourceEntityIds(&ids)) && readIntegerArray(ids, values))
      for (long long value : values)
        if (value != 0) entities.push_back(PwDbObjectId().setFromOldId(value));
  }
  return entities;
}

}  // namespace

struct TinSurfaceReading::Fetched {
  CComVariant triangles;
  std::vector<double> copied;
  std::span<const double> xyz;
  TpointArray reference;  // owned
  std::vector<std::vector<Corner>> breaklines;  // the vertices of each breakline entity
  bool anyOpened = false;
  bool anyArc = false;
  // Made by index().
  CornerIndex corners{kCornerMatchTolerance};
  struct NewPoint {
    Corner at;
    int drawn;  // the drawing point at its place, or -1
  };
  std::vector<NewPoint> points;
  std::vector<int> triangleCorners;  // three per triangle, counter-clockwise
  ~Fetched() {
    for (int i = 0; i < reference.GetSize(); ++i) delete reference[i];
  }
};

TinSurfaceReading::TinSurfaceReading() : m(std::make_unique<Fetched>()) {}
TinSurfaceReading::~TinSurfaceReading() = default;

bool TinSurfaceReading::fetch(const CString& surfaceName) {
  LONG kind = 0;
  const CComPtr<IGrdxSurface> surface = tinSurfaceNamed(surfaceName, kind);
  if (!surface || FAILED(surface->GetTriangles(&m->triangles))) return false;
  m->xyz = viewDoubles(m->triangles, m->copied);
  if (kind == kGrdxSurfaceTin) {
    CComQIPtr<IGrdxTinSurface> tin(surface);
    const std::vector<PwDbObjectId> entities = breaklineSources(tin);
    if (tin) readReferencePoints(tin, m->reference);
    for (PwDbObjectId id : entities) {
      bool opened = false;
      m->breaklines.push_back(entityVertices(id, opened, m->anyArc));
      m->anyOpened = m->anyOpened || opened;
    }
  }
  return m->xyz.size() >= kCoordinatesPerTriangle;
}

void TinSurfaceReading::index() {
  const std::span<const double> xyz = m->xyz;
  const TpointArray& reference = m->reference;
  CornerIndex& corners = m->corners;
  CornerIndex named(kCornerMatchTolerance);
  named.reserve(static_cast<size_t>(reference.GetSize()));
  for (int i = 0; i < reference.GetSize(); ++i) named.add(reference[i]->Y, reference[i]->X, reference[i]->Z, i);
  const size_t triangles = xyz.size() / kCoordinatesPerTriangle;
  // A surface has half as many points as triangles, and more by half its border.
  const size_t expected = triangles / 2 + triangles / 8 + 3;
  corners.reserve(expected);
  m->points.reserve(expected);
  m->triangleCorners.reserve(3 * triangles);
  // A corner comes once per triangle around it, mostly a few triangles apart: the places
  // met last are kept by their exact values in front of the index.
  struct Recent {
    double x = 0, y = 0, z = 0;
    int index = -1;
  };
  std::vector<Recent> recent(kRecentCorners);
  // Without drawing points no corner has a name to look for.
  const bool anyNamed = reference.GetSize() > 0;
  auto cornerIndex = [&](const Corner& c) {
    // Round figures have no low bits: the top bits of the products take all of them.
    const std::uint64_t h = (std::bit_cast<std::uint64_t>(c.x) ^
                             (std::bit_cast<std::uint64_t>(c.y) * 0xc2b2ae3d27d4eb4full) ^
                             (std::bit_cast<std::uint64_t>(c.z) * 0x165667b19e3779f9ull)) *
                            0x9e3779b97f4a7c15ull;
    Recent& r = recent[h >> (64 - kRecentBits)];
    if (r.index >= 0 && r.x == c.x && r.y == c.y && r.z == c.z) return r.index;
    int found = corners.findOrAdd(c.x, c.y, c.z, static_cast<int>(m->points.size()));
    if (found < 0) {
      found = static_cast<int>(m->points.size());
      m->points.push_back({c, anyNamed ? named.find(c.x, c.y, c.z) : -1});
    }
    r = {c.x, c.y, c.z, found};
    return found;
  };
  for (size_t t = 0; t + kCoordinatesPerTriangle <= xyz.size(); t += kCoordinatesPerTriangle) {
    // The index is far larger than the caches: its slots are asked for a few triangles ahead.
    if (const size_t ahead = t + kPrefetchTriangles * kCoordinatesPerTriangle; ahead + kCoordinatesPerTriangle <= xyz.size())
      for (size_t k = ahead; k < ahead + kCoordinatesPerTriangle; k += 3) corners.prefetch(xyz[k], xyz[k + 1]);
    Corner c1{xyz[t], xyz[t + 1], xyz[t + 2]};
    Corner c2{xyz[t + 3], xyz[t + 4], xyz[t + 5]};
    Corner c3{xyz[t + 6], xyz[t + 7], xyz[t + 8]};
    if ((c2.x - c1.x) * (c3.y - c1.y) - (c2.y - c1.y) * (c3.x - c1.x) < 0) std::swap(c2, c3);
    for (const Corner& c : {c1, c2, c3}) m->triangleCorners.push_back(cornerIndex(c));
  }
}

int TinSurfaceReading::build(tsurfacedata& data, int* arcFlag) {
  data.clear();
  const TpointArray& reference = m->reference;
  for (const Fetched::NewPoint& n : m->points) {
    auto* p = new tpoint;
    p->Y = n.at.x;
    p->X = n.at.y;
    p->Z = n.at.z;
    p->number = -1;
    if (n.drawn >= 0) {
      const tpoint& drawn = *reference[n.drawn];
      p->name = drawn.name;
      p->description = drawn.description;
      p->number = drawn.number;
      p->index = drawn.index;
    }
    data.points.Add(p);
  }
  const CString drawingCode(L"0");
  const std::vector<int>& c = m->triangleCorners;
  for (size_t i = 0; i + 3 <= c.size(); i += 3) {
    auto* triangle = new ttriangle;
    triangle->point1 = c[i];
    triangle->point2 = c[i + 1];
    triangle->point3 = c[i + 2];
    triangle->kz = drawingCode;
    data.triangles.Add(triangle);
  }
  // The breaklines whose every vertex is a corner of the triangles. *arcFlag, when an
  // entity could be opened, tells whether any of them had arcs.
  for (const std::vector<Corner>& vertices : m->breaklines) {
    if (vertices.empty()) continue;
    auto breakline = std::make_unique<tbreakline>();
    breakline->code = L"0";
    for (const Corner& v : vertices) {
      const int at = m->corners.find(v.x, v.y, v.z);
      if (at < 0) {
        breakline.reset();
        break;
      }
      breakline->vertices.Add(static_cast<UINT>(at));
    }
    if (breakline) data.breaklines.Add(breakline.release());
  }
  if (m->anyOpened && arcFlag) *arcFlag = m->anyArc ? 1 : 0;
  return data.triangles.GetSize() > 0 ? 1 : 0;
}

int readTinSurface(const CString& surfaceName, tsurfacedata& data, int* arcFlag) {
  TinSurfaceReading reading;
  reading.fetch(surfaceName);
  reading.index();
  return reading.build(data, arcFlag);
}

}  // namespace reb
