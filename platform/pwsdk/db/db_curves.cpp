// Line, circle, arc, point and solid.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_curves.h"

#include <cmath>

#include "pwsdk/db/db_angles.h"
#include "pwsdk/db/db_fields.h"
#include "pwsdk/db/plot_svg.h"

// Defines five simple entities, each holding its own geometry. Setters go through pwdbSetField,
// and plotting passes on plan coordinates only. For filing, each class lets PwDbEntity write or
// read first, then handles its own groups by code on the same filer, so a group written in
// dxfOutFields needs its counterpart in dxfInFields. Circle and arc share the helpers for centre,
// radius and normal. The arc stores degrees and speaks radians to its callers.
PWRX_DEFINE_MEMBERS(PwDbLine, PwDbCurve, L"LINE", []() -> PwRxObject* { return new PwDbLine(); })
PWRX_DEFINE_MEMBERS(PwDbCircle, PwDbCurve, L"CIRCLE", []() -> PwRxObject* { return new PwDbCircle(); })
PWRX_DEFINE_MEMBERS(PwDbArc, PwDbCurve, L"ARC", []() -> PwRxObject* { return new PwDbArc(); })
PWRX_DEFINE_MEMBERS(PwDbPoint, PwDbEntity, L"POINT", []() -> PwRxObject* { return new PwDbPoint(); })
PWRX_DEFINE_MEMBERS(PwDbSolid, PwDbEntity, L"SOLID", []() -> PwRxObject* { return new PwDbSolid(); })

namespace {

// The circle groups a circle and an arc both file: centre, radius and normal.
void writeCircleGroups(PwDbDxfFiler* filer, const PwGePoint3d& center, double radius, const PwGeVector3d& normal) {
  filer->writeSubclassMarker(pwdxf::kSubclassCircle);
  filer->writePoint3d(10, center);
  filer->writeDouble(40, radius);
  pwdbWriteNormal(filer, normal);
}

// Takes one of those groups (a radius only when it is positive); false for any other.
bool readCircleGroup(const PwRbItem& item, PwGePoint3d& center, double& radius, PwGeVector3d& normal) {
  switch (item.code) {
    case 10: center = item.point(); return true;
    // A radius of zero or less still counts as handled, so the radius already held stays and the
    // caller does not look at the group again.
    case 40: if (item.real() > 0.0) radius = item.real(); return true;
    case 210: normal = pwdbItemVector(item); return true;
    default: return false;
  }
}

}  // namespace


// Line.

PwDbLine::PwDbLine() = default;
PwDbLine::PwDbLine(const PwGePoint3d& start, const PwGePoint3d& end) : m_start(start), m_end(end) {}
Pwdb::Status PwDbLine::setStartPoint(const PwGePoint3d& p) { return pwdbSetField(*this, m_start, p); }
Pwdb::Status PwDbLine::setEndPoint(const PwGePoint3d& p) { return pwdbSetField(*this, m_end, p); }
Pwdb::Status PwDbLine::setThickness(double t) { return pwdbSetField(*this, m_thickness, t); }
// Only the direction is kept: (0, 0, 5) is stored as (0, 0, 1).
Pwdb::Status PwDbLine::setNormal(const PwGeVector3d& n) { return pwdbSetField(*this, m_normal, n.normal()); }

// Height, thickness and normal have no effect on the plot.
void PwDbLine::plot(PwDbPlotContext& context) const { context.line(m_start.convert2d(), m_end.convert2d()); }

Pwdb::Status PwDbLine::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassLine);
  // Zero is left out of the file. When group 39 is missing, dxfInFields leaves the member as it
  // was, so a new object keeps its default.
  if (m_thickness != 0.0) filer->writeDouble(39, m_thickness);
  filer->writePoint3d(10, m_start);
  filer->writePoint3d(11, m_end);
  pwdbWriteNormal(filer, m_normal);
  return filer->filerStatus();
}

Pwdb::Status PwDbLine::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  // If the base class fails, the geometry is left untouched.
  if (es != Pwdb::eOk) return es;
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    switch (item.code) {
      case 10: m_start = item.point(); break;
      case 11: m_end = item.point(); break;
      case 39: m_thickness = item.real(); break;
      case 210: m_normal = pwdbItemVector(item); break;
      default: break;
    }
  });
  return Pwdb::eOk;
}

// Circle.

PwDbCircle::PwDbCircle() = default;
// A constructor cannot return a status, so a radius that is not positive becomes 1.0: -3 gives a
// circle of radius 1.
PwDbCircle::PwDbCircle(const PwGePoint3d& center, const PwGeVector3d& normal, double radius)
    : m_center(center), m_radius(radius > 0.0 ? radius : 1.0), m_normal(normal.normal()) {}
Pwdb::Status PwDbCircle::setCenter(const PwGePoint3d& c) { return pwdbSetField(*this, m_center, c); }
Pwdb::Status PwDbCircle::setRadius(double r) {
  // Written as a negated test so that NaN is refused too; r <= 0.0 would let it through.
  if (!(r > 0.0)) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_radius, r);
}
Pwdb::Status PwDbCircle::setNormal(const PwGeVector3d& n) { return pwdbSetField(*this, m_normal, n.normal()); }

void PwDbCircle::plot(PwDbPlotContext& context) const { context.circle(m_center.convert2d(), m_radius); }

Pwdb::Status PwDbCircle::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  writeCircleGroups(filer, m_center, m_radius, m_normal);
  return filer->filerStatus();
}

Pwdb::Status PwDbCircle::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  // The helper's result is not needed, since a circle has no further groups of its own.
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) { readCircleGroup(item, m_center, m_radius, m_normal); });
  return Pwdb::eOk;
}

// Arc.

PwDbArc::PwDbArc() = default;
// Angles arrive in radians and are stored in degrees, so a start of pi/2 is held as 90.
PwDbArc::PwDbArc(const PwGePoint3d& center, double radius, double startAngle, double endAngle)
    : m_center(center),
      m_radius(radius > 0.0 ? radius : 1.0),
      m_startDegrees(pwdbRadiansToDegrees(startAngle)),
      m_endDegrees(pwdbRadiansToDegrees(endAngle)) {}
PwDbArc::PwDbArc(const PwGePoint3d& center, const PwGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : PwDbArc(center, radius, startAngle, endAngle) {
  // Set in the body because a constructor that delegates cannot also initialise members in its
  // list.
  m_normal = normal.normal();
}
// Converted on each call. With degrees as the stored form, a 30 read from a file is written back
// as 30, without rounding from a trip through radians.
double PwDbArc::startAngle() const { return pwdbDegreesToRadians(m_startDegrees); }
double PwDbArc::endAngle() const { return pwdbDegreesToRadians(m_endDegrees); }
Pwdb::Status PwDbArc::setCenter(const PwGePoint3d& c) { return pwdbSetField(*this, m_center, c); }
Pwdb::Status PwDbArc::setRadius(double r) {
  if (!(r > 0.0)) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_radius, r);
}
Pwdb::Status PwDbArc::setStartAngle(double a) { return pwdbSetField(*this, m_startDegrees, pwdbRadiansToDegrees(a)); }
Pwdb::Status PwDbArc::setEndAngle(double a) { return pwdbSetField(*this, m_endDegrees, pwdbRadiansToDegrees(a)); }
Pwdb::Status PwDbArc::setNormal(const PwGeVector3d& n) { return pwdbSetField(*this, m_normal, n.normal()); }

// Worked out in plan with the centre's z; the normal plays no part. Centre (10, 5), radius 2 and a
// start of 90 degrees give (10, 7).
PwGePoint3d PwDbArc::startPoint() const {
  const double a = startAngle();
  return {m_center.x + m_radius * std::cos(a), m_center.y + m_radius * std::sin(a), m_center.z};
}

PwGePoint3d PwDbArc::endPoint() const {
  const double a = endAngle();
  return {m_center.x + m_radius * std::cos(a), m_center.y + m_radius * std::sin(a), m_center.z};
}

void PwDbArc::plot(PwDbPlotContext& context) const {
  context.arc(m_center.convert2d(), m_radius, startAngle(), endAngle());
}

Pwdb::Status PwDbArc::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  writeCircleGroups(filer, m_center, m_radius, m_normal);
  // The arc's marker follows the circle groups, and its angles follow the marker, in degrees.
  filer->writeSubclassMarker(pwdxf::kSubclassArc);
  filer->writeDouble(50, m_startDegrees);
  filer->writeDouble(51, m_endDegrees);
  return filer->filerStatus();
}

Pwdb::Status PwDbArc::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    if (readCircleGroup(item, m_center, m_radius, m_normal)) return;
    // Angles are taken as they stand, so the end may be smaller than the start; curvePath adds the
    // missing turn.
    if (item.code == 50) m_startDegrees = item.real();
    if (item.code == 51) m_endDegrees = item.real();
  });
  return Pwdb::eOk;
}

// Point.

PwDbPoint::PwDbPoint() = default;
PwDbPoint::PwDbPoint(const PwGePoint3d& position) : m_position(position) {}
Pwdb::Status PwDbPoint::setPosition(const PwGePoint3d& p) { return pwdbSetField(*this, m_position, p); }

// Only the plan position is drawn; the z is still filed.
void PwDbPoint::plot(PwDbPlotContext& context) const { context.point(m_position.convert2d()); }

Pwdb::Status PwDbPoint::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassPoint);
  filer->writePoint3d(10, m_position);
  return filer->filerStatus();
}

Pwdb::Status PwDbPoint::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    if (item.code == 10) m_position = item.point();
  });
  return Pwdb::eOk;
}

// Solid.

PwDbSolid::PwDbSolid() = default;
PwDbSolid::PwDbSolid(const PwGePoint3d& p0, const PwGePoint3d& p1, const PwGePoint3d& p2, const PwGePoint3d& p3)
    : m_points{p0, p1, p2, p3} {}
// The third corner is repeated as the fourth, so a triangle needs no special case when it is
// plotted or filed.
PwDbSolid::PwDbSolid(const PwGePoint3d& p0, const PwGePoint3d& p1, const PwGePoint3d& p2)
    : m_points{p0, p1, p2, p2} {}

Pwdb::Status PwDbSolid::getPointAt(int index, PwGePoint3d& p) const {
  // On a bad index the caller's point is left unchanged.
  if (index < 0 || index > 3) return Pwdb::eInvalidIndex;
  p = m_points[index];
  return Pwdb::eOk;
}

Pwdb::Status PwDbSolid::setPointAt(int index, const PwGePoint3d& p) {
  // This must come before the call below, which takes a reference to the array element.
  if (index < 0 || index > 3) return Pwdb::eInvalidIndex;
  return pwdbSetField(*this, m_points[index], p);
}

void PwDbSolid::plot(PwDbPlotContext& context) const {
  // Corners are stored in zigzag order, so the last two are swapped to walk the outline. Stored as
  // (0,0), (1,0), (0,1), (1,1), they are drawn as (0,0), (1,0), (1,1), (0,1), a square; in stored
  // order the edges would cross.
  context.fillPolygon({{m_points[0].convert2d(), m_points[1].convert2d(), m_points[3].convert2d(),
                        m_points[2].convert2d()}});
}

Pwdb::Status PwDbSolid::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassTrace);
  // Corner i goes out under code 10 + i, so the four use codes 10 to 13.
  for (int i = 0; i < 4; ++i) filer->writePoint3d(10 + i, m_points[i]);
  return filer->filerStatus();
}

Pwdb::Status PwDbSolid::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    // The reverse of the mapping in dxfOutFields: code 12 fills corner 2. The range test keeps the
    // index within 0 to 3, and a corner with no group keeps its value.
    if (item.code >= 10 && item.code <= 13) m_points[item.code - 10] = item.point();
  });
  return Pwdb::eOk;
}
