// PwDbPolyline: the lightweight polyline.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_polyline.h"

#include <algorithm>

#include "pwsdk/db/db_fields.h"
#include "pwsdk/db/plot_svg.h"

// Keeps a polyline as one vector of vertices, each holding a point, a bulge and a start and end
// width, beside an elevation, normal, constant width and closed flag shared by the whole curve.
// Methods that take an index check it before anything else, so a bad index changes nothing.
// Writing to DXF turns the vertices into a flat run of groups. Reading rebuilds them by position:
// a group 10 starts a vertex, and the width and bulge groups after it belong to that vertex.
PWRX_DEFINE_MEMBERS(PwDbPolyline, PwDbCurve, L"LWPOLYLINE", []() -> PwRxObject* { return new PwDbPolyline(); })

PwDbPolyline::PwDbPolyline() = default;
PwDbPolyline::PwDbPolyline(unsigned int reserveVertices) { m_vertices.reserve(reserveVertices); }

Pwdb::Status PwDbPolyline::addVertexAt(unsigned int index, const PwGePoint2d& point, double bulge, double startWidth,
                                       double endWidth, int) {
  // An index equal to the size is allowed and appends: with 3 vertices, index 3 adds at the end
  // and 4 is refused.
  if (index > m_vertices.size()) return Pwdb::eInvalidIndex;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_vertices.insert(m_vertices.begin() + index, Vertex{point, bulge, startWidth, endWidth});
  return Pwdb::eOk;
}

Pwdb::Status PwDbPolyline::removeVertexAt(unsigned int index) {
  // Unlike addVertexAt, the size itself is refused, because erasing at end() is undefined.
  if (index >= m_vertices.size()) return Pwdb::eInvalidIndex;
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_vertices.erase(m_vertices.begin() + index);
  return Pwdb::eOk;
}

Pwdb::Status PwDbPolyline::reset(bool reuse, unsigned int numVerts) {
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  // With reuse the list can only shrink: from 5 vertices, numVerts 3 leaves the first 3, while 8
  // leaves all 5. Without reuse numVerts is ignored. The closed flag, elevation, widths and normal
  // of the polyline stay as they are.
  if (!reuse) {
    m_vertices.clear();
  } else if (numVerts < m_vertices.size()) {
    m_vertices.resize(numVerts);
  }
  return Pwdb::eOk;
}

Pwdb::Status PwDbPolyline::getPointAt(unsigned int index, PwGePoint2d& point) const {
  if (index >= m_vertices.size()) return Pwdb::eInvalidIndex;
  point = m_vertices[index].point;
  return Pwdb::eOk;
}

Pwdb::Status PwDbPolyline::getPointAt(unsigned int index, PwGePoint3d& point) const {
  if (index >= m_vertices.size()) return Pwdb::eInvalidIndex;
  // A vertex stores only x and y; z is the elevation shared by the whole polyline.
  point = PwGePoint3d(m_vertices[index].point.x, m_vertices[index].point.y, m_elevation);
  return Pwdb::eOk;
}

Pwdb::Status PwDbPolyline::setPointAt(unsigned int index, const PwGePoint2d& point) {
  if (index >= m_vertices.size()) return Pwdb::eInvalidIndex;
  return pwdbSetField(*this, m_vertices[index].point, point);
}

Pwdb::Status PwDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (index >= m_vertices.size()) return Pwdb::eInvalidIndex;
  bulge = m_vertices[index].bulge;
  return Pwdb::eOk;
}

Pwdb::Status PwDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (index >= m_vertices.size()) return Pwdb::eInvalidIndex;
  return pwdbSetField(*this, m_vertices[index].bulge, bulge);
}

Pwdb::Status PwDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const {
  if (index >= m_vertices.size()) return Pwdb::eInvalidIndex;
  startWidth = m_vertices[index].startWidth;
  endWidth = m_vertices[index].endWidth;
  return Pwdb::eOk;
}

Pwdb::Status PwDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (index >= m_vertices.size()) return Pwdb::eInvalidIndex;
  // One write check covers both fields, so either both widths change or neither does.
  Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  m_vertices[index].startWidth = startWidth;
  m_vertices[index].endWidth = endWidth;
  return Pwdb::eOk;
}

Pwdb::Status PwDbPolyline::setClosed(bool closed) { return pwdbSetField(*this, m_closed, closed); }
Pwdb::Status PwDbPolyline::setElevation(double elevation) { return pwdbSetField(*this, m_elevation, elevation); }
Pwdb::Status PwDbPolyline::setConstantWidth(double width) {
  // Zero is accepted, and is the value for which dxfOutFields leaves out group 43.
  if (width < 0.0) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_constantWidth, width);
}
Pwdb::Status PwDbPolyline::setNormal(const PwGeVector3d& n) { return pwdbSetField(*this, m_normal, n.normal()); }

bool PwDbPolyline::hasBulges() const {
  for (const Vertex& v : m_vertices) {
    // The comparison is exact, so even a tiny bulge counts. dxfOutFields uses the same test to
    // decide on group 42.
    if (v.bulge != 0.0) return true;
  }
  return false;
}

void PwDbPolyline::plot(PwDbPlotContext& context) const {
  std::vector<PwGePoint2d> points;
  std::vector<double> bulges;
  points.reserve(m_vertices.size());
  bulges.reserve(m_vertices.size());
  // Both lists are filled in step, so the bulge at an index belongs to the point at that index.
  for (const Vertex& v : m_vertices) {
    points.push_back(v.point);
    bulges.push_back(v.bulge);
  }
  context.bulgePolyline(points, bulges, m_closed);
}

Pwdb::Status PwDbPolyline::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassPolyline);
  filer->writeInt32(90, static_cast<int>(m_vertices.size()));
  filer->writeInt16(70, m_closed ? 1 : 0);
  if (m_constantWidth != 0.0) filer->writeDouble(43, m_constantWidth);
  if (m_elevation != 0.0) filer->writeDouble(38, m_elevation);
  for (const Vertex& v : m_vertices) {
    filer->writePoint2d(10, v.point);
    // Two widths of -1.0 mean that the vertex has none to write. If just one differs, both are
    // written: 0.5 and -1.0 give group 40 with 0.5 and group 41 with -1.0.
    if (v.startWidth != -1.0 || v.endWidth != -1.0) {
      filer->writeDouble(40, v.startWidth);
      filer->writeDouble(41, v.endWidth);
    }
    // This must come after the group 10 of its vertex, since the reader gives a bulge to the last
    // point it has met.
    if (v.bulge != 0.0) filer->writeDouble(42, v.bulge);
  }
  pwdbWriteNormal(filer, m_normal);
  return filer->filerStatus();
}

Pwdb::Status PwDbPolyline::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  // Without this, reading into a filled polyline would append to the old vertices. The other
  // fields keep their values when their group is absent.
  m_vertices.clear();
  pwdbReadOwnGroups(filer, [this, filer](const PwRbItem& item) {
    switch (item.code) {
      // The count only sizes the reservation; the vertices come from the groups 10 that are met.
      // Zero and negative counts are skipped, as -1 turned into a size_t would be huge.
      case 90:
        // The count of a file may lie: reserve no more than the groups that follow.
        if (item.integer > 0) m_vertices.reserve(std::min(static_cast<size_t>(item.integer), filer->itemsLeft()));
        break;
      // Only the lowest bit means closed: 129 gives true, 128 gives false.
      case 70: m_closed = (item.integer & 1) != 0; break;
      case 43: m_constantWidth = item.real(); break;
      case 38: m_elevation = item.real(); break;
      case 10: m_vertices.push_back(Vertex{PwGePoint2d(item.v[0], item.v[1])}); break;
      // Groups 40, 41 and 42 go to the latest vertex. Before the first group 10 there is none, and
      // back() on an empty vector is undefined, so they are dropped.
      case 40: if (!m_vertices.empty()) m_vertices.back().startWidth = item.real(); break;
      case 41: if (!m_vertices.empty()) m_vertices.back().endWidth = item.real(); break;
      case 42: if (!m_vertices.empty()) m_vertices.back().bulge = item.real(); break;
      case 210: m_normal = pwdbItemVector(item); break;
      default: break;
    }
  });
  return Pwdb::eOk;
}
