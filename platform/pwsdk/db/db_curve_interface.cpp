// The curve interface of lines, arcs, circles and polylines, intersections between
// curves and the extents of entities, all worked out on the plan path of a curve
// (ge_curve_path.h) and on what an entity plots.
#include <cmath>
#include <numbers>

#include "pwsdk/db/db_curves.h"
#include "pwsdk/db/db_entity.h"
#include "pwsdk/db/db_polyline.h"
#include "pwsdk/db/db_polyline_2d3d.h"
#include "pwsdk/db/plot_svg.h"

namespace {

// Answers questions about curves from a plan path that is built afresh on each call, so nothing
// has to be kept in step when a curve is edited. Each class turns its own geometry into a path in
// curvePath; onPath fetches it, rejects an empty one and turns the callback's true or false into a
// status. Intersections work on the paths of both curves. Entity extents take another way: the
// entity is plotted into a context and the box is read from there.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

}  // namespace

// There is no test for an empty box, so an empty one has to hold its minimum above its maximum for
// the first point to set both corners.
void PwDbExtents::addPoint(const PwGePoint3d& p) {
  m_min = PwGePoint3d(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max = PwGePoint3d(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
}

void PwDbExtents::addExt(const PwDbExtents& other) {
  // The corners of an empty box are not real points and would spoil this one.
  if (other.isEmpty()) return;
  addPoint(other.m_min);
  addPoint(other.m_max);
}

// Equal corners are accepted, so a single point is a valid box. On refusal the old box stays.
Pwdb::Status PwDbExtents::set(const PwGePoint3d& minPoint, const PwGePoint3d& maxPoint) {
  if (minPoint.x > maxPoint.x || minPoint.y > maxPoint.y || minPoint.z > maxPoint.z) return Pwdb::eInvalidExtents;
  m_min = minPoint;
  m_max = maxPoint;
  return Pwdb::eOk;
}

// The box comes from the plan, so z is 0 at both corners whatever the entity's elevation. An
// entity that plots nothing gives eInvalidExtents and leaves the argument alone.
Pwdb::Status PwDbEntity::getGeomExtents(PwDbExtents& extents) const {
  PwDbPlotContext context;
  plot(context);
  PwGePoint2d low, high;
  if (!context.extents(low, high)) return Pwdb::eInvalidExtents;
  extents = PwDbExtents(PwGePoint3d(low.x, low.y, 0.0), PwGePoint3d(high.x, high.y, 0.0));
  return Pwdb::eOk;
}

// Found points are added to the array without clearing it. Curves that do not meet still give eOk,
// so callers must compare the array's length.
Pwdb::Status PwDbEntity::intersectWith(const PwDbEntity* other, PwDb::Intersect type, PwGePoint3dArray& points) const {
  if (other == nullptr) return Pwdb::eNullObjectPointer;
  const auto* self = PwDbCurve::cast(this);
  const auto* arg = PwDbCurve::cast(other);
  if (self == nullptr || arg == nullptr) return Pwdb::eNotApplicable;
  const bool extendThis = type == PwDb::kExtendThis || type == PwDb::kExtendBoth;
  const bool extendArg = type == PwDb::kExtendArg || type == PwDb::kExtendBoth;
  for (const PwGePoint3d& p : pwge::intersectPaths(self->curvePath(), arg->curvePath(), extendThis, extendArg))
    points.append(p);
  return Pwdb::eOk;
}

Pwdb::Status PwDbEntity::highlight() {
  m_highlighted = true;
  return Pwdb::eOk;
}

Pwdb::Status PwDbEntity::unhighlight() {
  m_highlighted = false;
  return Pwdb::eOk;
}

// Curve interface.

namespace {

// The empty check comes before the callback, which lets callbacks use pieces.front() and
// pieces.back() freely. A false from the callback becomes eInvalidInput.
template <typename F>
Pwdb::Status onPath(const PwDbCurve& curve, F&& f) {
  const pwge::CurvePath path = curve.curvePath();
  if (path.empty()) return Pwdb::eDegenerateGeometry;
  return f(path) ? Pwdb::eOk : Pwdb::eInvalidInput;
}

// The parameter of a point on the curve; nullopt when it lies off the curve.
std::optional<double> paramOfPoint(const pwge::CurvePath& path, const PwGePoint3d& point) {
  PwGePoint3d nearest;
  const double param = path.closestParam(point, false, nearest);
  // Distance is measured in plan, so a point straight above the curve counts as lying on it.
  if (nearest.convert2d().distanceTo(point.convert2d()) > pwge::kOnCurveTolerance) return std::nullopt;
  return param;
}

}  // namespace

Pwdb::Status PwDbCurve::getStartParam(double& param) const {
  return onPath(*this, [&](const pwge::CurvePath& path) { param = path.startParam(); return true; });
}

Pwdb::Status PwDbCurve::getEndParam(double& param) const {
  return onPath(*this, [&](const pwge::CurvePath& path) { param = path.endParam(); return true; });
}

Pwdb::Status PwDbCurve::getStartPoint(PwGePoint3d& point) const {
  // Within a piece, pointAt runs from 0 to 1, unlike the curve's own parameter, which depends on
  // its class.
  return onPath(*this, [&](const pwge::CurvePath& path) { point = path.pieces.front().pointAt(0.0); return true; });
}

Pwdb::Status PwDbCurve::getEndPoint(PwGePoint3d& point) const {
  return onPath(*this, [&](const pwge::CurvePath& path) { point = path.pieces.back().pointAt(1.0); return true; });
}

Pwdb::Status PwDbCurve::getPointAtParam(double param, PwGePoint3d& point) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    const auto p = path.pointAtParam(param);
    if (p) point = *p;
    return p.has_value();
  });
}

Pwdb::Status PwDbCurve::getParamAtPoint(const PwGePoint3d& point, double& param) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    const auto p = paramOfPoint(path, point);
    if (p) param = *p;
    return p.has_value();
  });
}

Pwdb::Status PwDbCurve::getDistAtParam(double param, double& dist) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    const auto d = path.distAtParam(param);
    if (d) dist = *d;
    return d.has_value();
  });
}

Pwdb::Status PwDbCurve::getParamAtDist(double dist, double& param) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    const auto p = path.paramAtDist(dist);
    if (p) param = *p;
    return p.has_value();
  });
}

Pwdb::Status PwDbCurve::getDistAtPoint(const PwGePoint3d& point, double& dist) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    const auto p = paramOfPoint(path, point);
    if (!p) return false;
    // The parameter was produced by this same path, so it is taken to be in range and the result
    // is used without a test.
    dist = *path.distAtParam(*p);
    return true;
  });
}

Pwdb::Status PwDbCurve::getPointAtDist(double dist, PwGePoint3d& point) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    const auto p = path.paramAtDist(dist);
    if (!p) return false;
    point = *path.pointAtParam(*p);
    return true;
  });
}

Pwdb::Status PwDbCurve::getFirstDeriv(double param, PwGeVector3d& deriv) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    const auto d = path.derivAtParam(param);
    if (d) deriv = *d;
    return d.has_value();
  });
}

Pwdb::Status PwDbCurve::getFirstDeriv(const PwGePoint3d& point, PwGeVector3d& deriv) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    const auto p = paramOfPoint(path, point);
    if (!p) return false;
    deriv = *path.derivAtParam(*p);
    return true;
  });
}

// No tolerance applies here, so the point may lie far off the curve. With extend set, the answer
// may lie beyond the curve's ends.
Pwdb::Status PwDbCurve::getClosestPointTo(const PwGePoint3d& point, PwGePoint3d& closest, bool extend) const {
  return onPath(*this, [&](const pwge::CurvePath& path) {
    path.closestParam(point, extend, closest);
    return true;
  });
}

// The paths of the curves.

pwge::CurvePath PwDbLine::curvePath() const {
  pwge::CurvePath path;
  pwge::CurvePiece piece = pwge::linePiece(m_start, m_end);
  piece.paramStart = 0.0;
  piece.paramSpan = piece.length();
  path.pieces.push_back(piece);
  return path;
}

// The parameter is the angle in radians, from 0 to a full turn.
pwge::CurvePath PwDbCircle::curvePath() const {
  pwge::CurvePath path;
  pwge::CurvePiece piece = pwge::arcPiece(m_center, m_radius, 0.0, kTwoPi);
  piece.paramStart = 0.0;
  piece.paramSpan = kTwoPi;
  path.pieces.push_back(piece);
  path.closed = true;
  return path;
}

pwge::CurvePath PwDbArc::curvePath() const {
  pwge::CurvePath path;
  const double start = startAngle();
  // The sweep is brought above zero by whole turns. From 270 to 90 degrees the difference is -180,
  // which becomes 180; equal angles give a full circle. Parameters are angles from the start, so
  // here they run from 270 to 450 degrees, in radians.
  double sweep = endAngle() - start;
  while (sweep <= 0.0) sweep += kTwoPi;
  pwge::CurvePiece piece = pwge::arcPiece(m_center, m_radius, start, sweep);
  piece.paramStart = start;
  piece.paramSpan = sweep;
  path.pieces.push_back(piece);
  return path;
}


// Points and bulges are filled side by side, so the same index means the same vertex in both. All
// vertices share the polyline's elevation.
pwge::CurvePath PwDbPolyline::curvePath() const {
  std::vector<PwGePoint3d> points;
  std::vector<double> bulges;
  for (const Vertex& v : m_vertices) {
    points.emplace_back(v.point.x, v.point.y, m_elevation);
    bulges.push_back(v.bulge);
  }
  return pwge::vertexPath(points, bulges, m_closed);
}

pwge::CurvePath PwDb2dPolyline::curvePath() const {
  std::vector<PwGePoint3d> points;
  // The z of each vertex is replaced by the polyline's elevation.
  for (const PwGePoint3d& p : vertexPoints()) points.emplace_back(p.x, p.y, m_elevation);
  std::vector<double> bulges;
  for (double b : vertexBulges()) bulges.push_back(b);
  return pwge::vertexPath(points, bulges, isClosed());
}

// Each vertex keeps its own z here, and no bulges are passed.
pwge::CurvePath PwDb3dPolyline::curvePath() const {
  std::vector<PwGePoint3d> points;
  for (const PwGePoint3d& p : vertexPoints()) points.push_back(p);
  return pwge::vertexPath(points, {}, isClosed());
}
