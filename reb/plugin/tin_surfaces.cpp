#include "reb/plugin/tin_surfaces.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "com/com.h"
#include "grdx/automation/featureline_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/point_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_progress.h"
#include "reb/core/corner_index.h"
#include "common/plugin/automation_values.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/point_groups.h"

namespace reb {
namespace {

constexpr int kCoordinatesPerTriangle = 9;
constexpr int kRecentBits = 12;
constexpr size_t kRecentCorners = size_t{1} << kRecentBits;
constexpr size_t kPrefetchCorners = 16;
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

// The corners of every triangle, turned counter-clockwise, as indices into met: a corner
// seen lately is known by its exact values, any other is appended to met. A corner comes
// once per triangle around it, mostly a few triangles apart, so met is a fraction of them.
void gatherCorners(std::span<const double> xyz, std::vector<int>& triangleCorners, std::vector<Corner>& met) {
  struct Recent {
    double x = 0, y = 0, z = 0;
    int met = -1;
  };
  std::vector<Recent> recent(kRecentCorners);
  auto metIndex = [&](const Corner& c) {
    // Round figures have no low bits: the top bits of the products take all of them.
    const std::uint64_t h = (std::bit_cast<std::uint64_t>(c.x) ^
                             (std::bit_cast<std::uint64_t>(c.y) * 0xc2b2ae3d27d4eb4full) ^
                             (std::bit_cast<std::uint64_t>(c.z) * 0x165667b19e3779f9ull)) *
                            0x9e3779b97f4a7c15ull;
    Recent& r = recent[h >> (64 - kRecentBits)];
    if (r.met < 0 || r.x != c.x || r.y != c.y || r.z != c.z) {
      r = {c.x, c.y, c.z, static_cast<int>(met.size())};
      met.push_back(c);
    }
    return r.met;
  };
  // A surface has half as many points as triangles, and more by half its border.
  const size_t triangles = xyz.size() / kCoordinatesPerTriangle;
  met.reserve(triangles / 2 + triangles / 8 + 3);
  triangleCorners.reserve(3 * triangles);
  for (size_t t = 0; t + kCoordinatesPerTriangle <= xyz.size(); t += kCoordinatesPerTriangle) {
    Corner c1{xyz[t], xyz[t + 1], xyz[t + 2]};
    Corner c2{xyz[t + 3], xyz[t + 4], xyz[t + 5]};
    Corner c3{xyz[t + 6], xyz[t + 7], xyz[t + 8]};
    if ((c2.x - c1.x) * (c3.y - c1.y) - (c2.y - c1.y) * (c3.x - c1.x) < 0) std::swap(c2, c3);
    for (const Corner& c : {c1, c2, c3}) triangleCorners.push_back(metIndex(c));
  }
}

// The point each corner of met is: that of the lowest index within the tolerance, else a
// new one, numbered in the order met. firstMet gets each point's corner in met.
void sortOutCorners(const std::vector<Corner>& met, CornerIndex& corners, std::vector<int>& pointOf,
                    std::vector<int>& firstMet) {
  corners.reserve(met.size());
  pointOf.resize(met.size());
  for (size_t k = 0; k < met.size(); ++k) {
    // The index is far larger than the caches: its slots are asked for a few corners ahead.
    if (k + kPrefetchCorners < met.size()) corners.prefetch(met[k + kPrefetchCorners].x, met[k + kPrefetchCorners].y);
    const Corner& c = met[k];
    const int next = static_cast<int>(firstMet.size());
    const int found = corners.findOrAdd(c.x, c.y, c.z, next);
    pointOf[k] = found >= 0 ? found : next;
    if (found < 0) firstMet.push_back(static_cast<int>(k));
  }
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
  struct Lists {
    CornerIndex corners{kCornerMatchTolerance};
    std::vector<Corner> met;           // see gatherCorners()
    std::vector<int> triangleCorners;  // three per triangle: indices into met
    std::vector<int> pointOf;          // the point of each corner of met
    std::vector<int> firstMet;         // the first corner of met of each point
    // Empty, with the memory kept.
    void clear() {
      corners.clear();
      met.clear();
      triangleCorners.clear();
      pointOf.clear();
      firstMet.clear();
    }
  } lists;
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

void TinSurfaceReading::index(TinSurfaceReading* built) {
  Fetched::Lists& l = m->lists;
  if (built) std::swap(l, built->m->lists);
  l.clear();
  gatherCorners(m->xyz, l.triangleCorners, l.met);
  // The corners are all in the lists now: the drawing's triangles go.
  m->xyz = {};
  m->copied = std::vector<double>();
  m->triangles.Clear();
  sortOutCorners(l.met, l.corners, l.pointOf, l.firstMet);
}

namespace {

// The records of the points, each from its first corner, named after the drawing point
// at its place.
void addPoints(const std::vector<Corner>& met, const std::vector<int>& firstMet, const TpointArray& reference,
               TpointArray& points) {
  CornerIndex named(kCornerMatchTolerance);
  named.reserve(static_cast<size_t>(reference.GetSize()));
  for (int i = 0; i < reference.GetSize(); ++i) named.add(reference[i]->Y, reference[i]->X, reference[i]->Z, i);
  // Without drawing points no corner has a name to look for.
  const bool anyNamed = reference.GetSize() > 0;
  points.SetSize(static_cast<INT_PTR>(firstMet.size()));
  for (size_t i = 0; i < firstMet.size(); ++i) {
    const Corner& c = met[static_cast<size_t>(firstMet[i])];
    auto* p = new tpoint;
    p->Y = c.x;
    p->X = c.y;
    p->Z = c.z;
    p->number = -1;
    if (const int drawn = anyNamed ? named.find(c.x, c.y, c.z) : -1; drawn >= 0) {
      const tpoint& d = *reference[drawn];
      p->name = d.name;
      p->description = d.description;
      p->number = d.number;
      p->index = d.index;
    }
    points[static_cast<INT_PTR>(i)] = p;
  }
}

void addTriangles(const std::vector<int>& triangleCorners, const std::vector<int>& pointOf, TtriangleArray& triangles) {
  const CString drawingCode(L"0");
  const std::vector<int>& c = triangleCorners;
  triangles.SetSize(static_cast<INT_PTR>(c.size() / 3));
  for (size_t i = 0; i + 3 <= c.size(); i += 3) {
    auto* triangle = new ttriangle;
    triangle->point1 = pointOf[static_cast<size_t>(c[i])];
    triangle->point2 = pointOf[static_cast<size_t>(c[i + 1])];
    triangle->point3 = pointOf[static_cast<size_t>(c[i + 2])];
    triangle->kz = drawingCode;
    triangles[static_cast<INT_PTR>(i / 3)] = triangle;
  }
}

}  // namespace

int TinSurfaceReading::build(tsurfacedata& data, int* arcFlag) {
  data.clear();
  const Fetched::Lists& l = m->lists;
  addPoints(l.met, l.firstMet, m->reference, data.points);
  addTriangles(l.triangleCorners, l.pointOf, data.triangles);
  // The breaklines whose every vertex is a corner of the triangles. *arcFlag, when an
  // entity could be opened, tells whether any of them had arcs.
  for (const std::vector<Corner>& vertices : m->breaklines) {
    if (vertices.empty()) continue;
    auto breakline = std::make_unique<tbreakline>();
    breakline->code = L"0";
    for (const Corner& v : vertices) {
      const int at = l.corners.find(v.x, v.y, v.z);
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
