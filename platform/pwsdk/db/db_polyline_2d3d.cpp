// The 2D and 3D polylines with their vertex objects.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_polyline_2d3d.h"

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_fields.h"
#include "pwsdk/db/plot_svg.h"

// Implements polylines whose vertices are database objects of their own, followed by a sequence
// end object. A polyline outside a database owns its vertices in m_pending; onAddedToDatabase
// files them, keeps their ids in m_vertexIds and adds the sequence end. Methods that deal with
// vertices therefore ask database() first to learn which list counts. The 2D and 3D classes decide
// which vertex type they accept and handle the groups of the polyline record, while each vertex
// reads and writes its own record.
PWRX_DEFINE_MEMBERS(PwDbVertex, PwDbEntity, L"VERTEX", nullptr)
PWRX_DEFINE_MEMBERS(PwDb2dVertex, PwDbVertex, L"VERTEX", []() -> PwRxObject* { return new PwDb2dVertex(); })
PWRX_DEFINE_MEMBERS(PwDb3dPolylineVertex, PwDbVertex, L"VERTEX",
                    []() -> PwRxObject* { return new PwDb3dPolylineVertex(); })
PWRX_DEFINE_MEMBERS(PwDbSequenceEnd, PwDbEntity, L"SEQEND", []() -> PwRxObject* { return new PwDbSequenceEnd(); })
PWRX_DEFINE_MEMBERS(PwDbHeavyPolyline, PwDbCurve, L"POLYLINE", nullptr)
PWRX_DEFINE_MEMBERS(PwDb2dPolyline, PwDbHeavyPolyline, L"POLYLINE", []() -> PwRxObject* { return new PwDb2dPolyline(); })
PWRX_DEFINE_MEMBERS(PwDb3dPolyline, PwDbHeavyPolyline, L"POLYLINE", []() -> PwRxObject* { return new PwDb3dPolyline(); })

namespace {

// Bits of group 70. The first two are combined in the polyline record, so a closed 3D polyline has
// 1 | 8 = 9; the third goes into the record of a 3D vertex.
constexpr int kClosedFlag = 1;
constexpr int k3dPolylineFlag = 8;
constexpr int k3dVertexFlag = 32;

}  // namespace

// Vertices.

PwDb2dVertex::PwDb2dVertex() = default;
PwDb2dVertex::PwDb2dVertex(const PwGePoint3d& position, double bulge, double startWidth, double endWidth)
    : m_position(position), m_bulge(bulge), m_startWidth(startWidth), m_endWidth(endWidth) {}
Pwdb::Status PwDb2dVertex::setPosition(const PwGePoint3d& p) { return pwdbSetField(*this, m_position, p); }
Pwdb::Status PwDb2dVertex::setBulge(double b) { return pwdbSetField(*this, m_bulge, b); }
Pwdb::Status PwDb2dVertex::setStartWidth(double w) { return pwdbSetField(*this, m_startWidth, w); }
Pwdb::Status PwDb2dVertex::setEndWidth(double w) { return pwdbSetField(*this, m_endWidth, w); }

Pwdb::Status PwDb2dVertex::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassVertex);
  filer->writeSubclassMarker(pwdxf::kSubclass2dVertex);
  filer->writePoint3d(10, m_position);
  // Zero widths and a zero bulge are left out of the record.
  if (m_startWidth != 0.0) filer->writeDouble(40, m_startWidth);
  if (m_endWidth != 0.0) filer->writeDouble(41, m_endWidth);
  if (m_bulge != 0.0) filer->writeDouble(42, m_bulge);
  filer->writeInt16(70, 0);
  return filer->filerStatus();
}

Pwdb::Status PwDb2dVertex::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  // Group 70 is not read, since this class writes it as a constant 0. A field whose group is
  // absent keeps its value.
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    switch (item.code) {
      case 10: m_position = item.point(); break;
      case 40: m_startWidth = item.real(); break;
      case 41: m_endWidth = item.real(); break;
      case 42: m_bulge = item.real(); break;
      default: break;
    }
  });
  return Pwdb::eOk;
}

PwDb3dPolylineVertex::PwDb3dPolylineVertex() = default;
PwDb3dPolylineVertex::PwDb3dPolylineVertex(const PwGePoint3d& position) : m_position(position) {}
Pwdb::Status PwDb3dPolylineVertex::setPosition(const PwGePoint3d& p) { return pwdbSetField(*this, m_position, p); }

Pwdb::Status PwDb3dPolylineVertex::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassVertex);
  filer->writeSubclassMarker(pwdxf::kSubclass3dPolylineVertex);
  filer->writePoint3d(10, m_position);
  filer->writeInt16(70, k3dVertexFlag);
  return filer->filerStatus();
}

Pwdb::Status PwDb3dPolylineVertex::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    // The position is the only state of this vertex; its flag is a constant that dxfOutFields
    // supplies again.
    if (item.code == 10) m_position = item.point();
  });
  return Pwdb::eOk;
}

PwDbSequenceEnd::PwDbSequenceEnd() = default;

// The vertex list.

PwDbHeavyPolyline::~PwDbHeavyPolyline() = default;

Pwdb::Status PwDbHeavyPolyline::appendVertex(PwDbVertex* vertex) {
  PwDbObjectId id;
  return appendVertex(id, vertex);
}

// On eOk the polyline or its database takes over the vertex. When one of the checks refuses it,
// nothing has taken the pointer and the caller still owns it.
Pwdb::Status PwDbHeavyPolyline::appendVertex(PwDbObjectId& id, PwDbVertex* vertex) {
  // Cleared first so that no stale id survives a refusal. It also stays empty on success when the
  // polyline has no database yet, because the vertex gets its id only when it is filed.
  id = PwDbObjectId();
  if (vertex == nullptr) return Pwdb::eNullObjectPointer;
  // The concrete class decides here, which lets the 2D code rely on finding only 2D vertices in
  // its list.
  if (!acceptsVertex(vertex)) return Pwdb::eNotThatKindOfClass;
  if (vertex->database() != nullptr) return Pwdb::eAlreadyInDb;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  // The polyline's properties replace those the vertex came with.
  copyPropertiesTo(*vertex);
  // Outside a database there is no owner id to file under, so the vertex waits in m_pending, which
  // owns it from here on.
  if (database() == nullptr) {
    m_pending.emplace_back(vertex);
    return Pwdb::eOk;
  }
  es = database()->file(vertex, objectId(), id);
  if (es != Pwdb::eOk) return es;
  // The vertex is closed here, so the caller has to go through the returned id rather than go on
  // using the pointer as an open object.
  vertex->close();
  m_vertexIds.append(id);
  return Pwdb::eOk;
}

// Needs database() and objectId() to be set already, as both are used without a check.
void PwDbHeavyPolyline::onAddedToDatabase() {
  for (auto& vertex : m_pending) {
    PwDbObjectId id;
    // Ownership leaves m_pending before filing. Otherwise the clear() below would delete vertices
    // that the database now holds.
    PwDbVertex* raw = vertex.release();
    // Copied again so that the vertex is filed with the properties the polyline has now, whatever
    // they were at appendVertex.
    copyPropertiesTo(*raw);
    if (database()->file(raw, objectId(), id) == Pwdb::eOk) {
      raw->close();
      m_vertexIds.append(id);
    } else {
      // A vertex that cannot be filed is deleted and gets no entry in m_vertexIds; the loop goes
      // on with the next one.
      delete raw;
    }
  }
  m_pending.clear();
  // A polyline that already has its sequence end does not get a second one.
  if (m_seqend.isNull()) {
    auto* seqend = new PwDbSequenceEnd();
    copyPropertiesTo(*seqend);
    if (database()->file(seqend, objectId(), m_seqend) == Pwdb::eOk) {
      seqend->close();
    } else {
      delete seqend;
    }
  }
}

// Brings waiting vertices, filed vertices and the sequence end in line with the polyline. Ids can
// be resolved only through a database, hence the early return.
void PwDbHeavyPolyline::propagateProperties() {
  for (auto& vertex : m_pending) copyPropertiesTo(*vertex);
  if (database() == nullptr) return;
  for (const PwDbObjectId& id : m_vertexIds) {
    // An id that does not lead to an entity is skipped.
    if (auto* vertex = PwDbEntity::cast(database()->objectAt(id))) copyPropertiesTo(*vertex);
  }
  if (auto* seqend = PwDbEntity::cast(database()->objectAt(m_seqend))) copyPropertiesTo(*seqend);
}

// The caller owns the returned iterator. Outside a database the result is null even when vertices
// are waiting, so it must be checked before use.
PwDbObjectIterator* PwDbHeavyPolyline::vertexIterator() const {
  if (database() == nullptr) return nullptr;
  return new PwDbObjectIterator(m_vertexIds);
}

// In a database this counts ids without looking at the objects. vertexPoints() skips erased
// vertices, so it can return fewer points than this number.
int PwDbHeavyPolyline::numVertices() const {
  return database() == nullptr ? static_cast<int>(m_pending.size()) : m_vertexIds.length();
}

Pwdb::Status PwDbHeavyPolyline::setClosed(bool closed) { return pwdbSetField(*this, m_closed, closed); }

namespace {

// The position is held by the two concrete vertex classes, so each is tried in turn; a vertex of
// neither kind gives a default point.
PwGePoint3d vertexPoint(const PwDbVertex* vertex) {
  if (const auto* v2 = PwDb2dVertex::cast(vertex)) return v2->position();
  if (const auto* v3 = PwDb3dPolylineVertex::cast(vertex)) return v3->position();
  return PwGePoint3d();
}

}  // namespace

// Points come in the order the vertices were appended, from whichever list is in use.
PwGePoint3dArray PwDbHeavyPolyline::vertexPoints() const {
  PwGePoint3dArray points;
  if (database() == nullptr) {
    for (const auto& v : m_pending) points.append(vertexPoint(v.get()));
    return points;
  }
  for (const PwDbObjectId& id : m_vertexIds) {
    if (const auto* v = PwDbVertex::cast(database()->objectAt(id)); v && !v->isErased()) points.append(vertexPoint(v));
  }
  return points;
}

void PwDbHeavyPolyline::plot(PwDbPlotContext& context) const {
  std::vector<PwGePoint2d> points;
  // Draws in plan: z is dropped, and the points are joined without bulges. PwDb2dPolyline has its
  // own plot to keep its arcs.
  for (const PwGePoint3d& p : vertexPoints()) points.push_back(p.convert2d());
  context.polyline(points, m_closed);
}

// 2D polyline.

PwDb2dPolyline::PwDb2dPolyline() = default;

PwDb2dPolyline::PwDb2dPolyline(PwDb::Poly2dType type, const PwGePoint3dArray& vertices, double elevation, bool closed,
                               double defaultStartWidth, double defaultEndWidth, const PwGeDoubleArray* bulges)
    : m_type(type), m_elevation(elevation), m_startWidth(defaultStartWidth), m_endWidth(defaultEndWidth) {
  // m_closed belongs to the base class, so it cannot stand in the initializer list.
  m_closed = closed;
  for (int i = 0; i < vertices.length(); ++i) {
    // The bulge array may be null or shorter than the vertices: with 4 vertices and 2 bulges, the
    // last two vertices get 0.0.
    const double bulge = bulges && i < bulges->length() ? bulges->at(i) : 0.0;
    // The z of the given point is replaced by the elevation. The virtual acceptsVertex already
    // resolves to this class, because the call is made from its own constructor body.
    appendVertex(new PwDb2dVertex(PwGePoint3d(vertices[i].x, vertices[i].y, elevation), bulge,
                                  defaultStartWidth, defaultEndWidth));
  }
}

Pwdb::Status PwDb2dPolyline::setPolyType(PwDb::Poly2dType type) { return pwdbSetField(*this, m_type, type); }
Pwdb::Status PwDb2dPolyline::setElevation(double elevation) { return pwdbSetField(*this, m_elevation, elevation); }
Pwdb::Status PwDb2dPolyline::setDefaultStartWidth(double w) { return pwdbSetField(*this, m_startWidth, w); }
Pwdb::Status PwDb2dPolyline::setDefaultEndWidth(double w) { return pwdbSetField(*this, m_endWidth, w); }
Pwdb::Status PwDb2dPolyline::setNormal(const PwGeVector3d& n) { return pwdbSetField(*this, m_normal, n.normal()); }

bool PwDb2dPolyline::acceptsVertex(const PwDbVertex* vertex) const { return PwDb2dVertex::cast(vertex) != nullptr; }

// Covers filed vertices only, so the result is empty outside a database. Erased vertices are
// skipped as in vertexPoints(), which keeps the two arrays matched index by index.
PwGeDoubleArray PwDb2dPolyline::vertexBulges() const {
  PwGeDoubleArray bulges;
  if (database() == nullptr) return bulges;
  for (const PwDbObjectId& id : vertexIds()) {
    if (const auto* v = PwDb2dVertex::cast(database()->objectAt(id)); v && !v->isErased()) bulges.append(v->bulge());
  }
  return bulges;
}

void PwDb2dPolyline::plot(PwDbPlotContext& context) const {
  std::vector<PwGePoint2d> points;
  std::vector<double> bulges;
  if (database() == nullptr) return;
  for (const PwDbObjectId& id : vertexIds()) {
    // Point and bulge are taken in the same step, so an erased vertex drops out of both lists and
    // they stay aligned.
    if (const auto* v = PwDb2dVertex::cast(database()->objectAt(id)); v && !v->isErased()) {
      points.push_back(v->position().convert2d());
      bulges.push_back(v->bulge());
    }
  }
  context.bulgePolyline(points, bulges, m_closed);
}

Pwdb::Status PwDb2dPolyline::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclass2dPolyline);
  // Tells a reader that vertex records follow this one.
  filer->writeInt16(66, 1);
  // The point serves only to carry the elevation in z; dxfInFields takes back just that
  // coordinate.
  filer->writePoint3d(10, PwGePoint3d(0.0, 0.0, m_elevation));
  filer->writeInt16(70, m_closed ? kClosedFlag : 0);
  if (m_startWidth != 0.0) filer->writeDouble(40, m_startWidth);
  if (m_endWidth != 0.0) filer->writeDouble(41, m_endWidth);
  // Types other than simple are shifted by 4, so type 1 is written as 5 and type 3 as 7. The
  // reader undoes this.
  filer->writeInt16(75, m_type == PwDb::k2dSimplePoly ? 0 : m_type + 4);
  pwdbWriteNormal(filer, m_normal);
  return filer->filerStatus();
}

Pwdb::Status PwDb2dPolyline::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    switch (item.code) {
      case 10: m_elevation = item.v[2]; break;
      case 70: m_closed = (item.integer & kClosedFlag) != 0; break;
      case 40: m_startWidth = item.real(); break;
      case 41: m_endWidth = item.real(); break;
      case 75:
        // Only 5 to 7 map back, for instance 6 to type 2. Any other number, such as 0 or 8, gives
        // a simple polyline, so no value outside the enumeration is stored.
        m_type = item.integer >= 5 && item.integer <= 7 ? static_cast<PwDb::Poly2dType>(item.integer - 4)
                                                        : PwDb::k2dSimplePoly;
        break;
      case 210: m_normal = pwdbItemVector(item); break;
      default: break;
    }
  });
  return Pwdb::eOk;
}

// 3D polyline.

PwDb3dPolyline::PwDb3dPolyline() = default;

PwDb3dPolyline::PwDb3dPolyline(PwDb::Poly3dType type, const PwGePoint3dArray& vertices, bool closed) : m_type(type) {
  m_closed = closed;
  // Vertices go through appendVertex as in the 2D class, so they get the polyline's properties and
  // wait in m_pending.
  for (const PwGePoint3d& p : vertices) appendVertex(new PwDb3dPolylineVertex(p));
}

Pwdb::Status PwDb3dPolyline::setPolyType(PwDb::Poly3dType type) { return pwdbSetField(*this, m_type, type); }

bool PwDb3dPolyline::acceptsVertex(const PwDbVertex* vertex) const {
  return PwDb3dPolylineVertex::cast(vertex) != nullptr;
}

Pwdb::Status PwDb3dPolyline::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclass3dPolyline);
  filer->writeInt16(66, 1);
  // Each 3D vertex has its own z, so there is no elevation to pass on, and the reader ignores this
  // group.
  filer->writePoint3d(10, PwGePoint3d::kOrigin);
  // Gives 8 for an open polyline and 9 for a closed one.
  filer->writeInt16(70, k3dPolylineFlag | (m_closed ? kClosedFlag : 0));
  filer->writeInt16(75, m_type == PwDb::k3dSimplePoly ? 0 : m_type + 4);
  return filer->filerStatus();
}

Pwdb::Status PwDb3dPolyline::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    if (item.code == 70) m_closed = (item.integer & kClosedFlag) != 0;
    // Only 5 and 6 have a meaning here; 7, which the 2D polyline accepts, becomes a simple
    // polyline like any other number.
    if (item.code == 75)
      m_type = item.integer == 5 ? PwDb::k3dQuadSplinePoly
               : item.integer == 6 ? PwDb::k3dCubicSplinePoly
                                   : PwDb::k3dSimplePoly;
  });
  return Pwdb::eOk;
}
