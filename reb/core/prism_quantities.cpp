/*
 * Does the arithmetic of the prism commands. Its functions keep no state between calls, and
 * computePrisms writes its figures into the triangles it is given, so a caller that must keep its
 * input unchanged measures a copy. Zero lines come from comparing the signs at a triangle's
 * corners, interpolating along the edges that change sign and handing the ends to a collector that
 * drops repeats.
 */
#include "reb/core/prism_quantities.h"

#include <cmath>
#include <utility>

namespace reb {
namespace {

constexpr double kZeroDifference = 1e-12;   // m
constexpr double kSameEndTolerance = 1e-6;  // m

struct Corner {
  double x, y, z;
};

bool samePoint2d(const Corner& a, double bx, double by) {
  return bx - kSameEndTolerance < a.x && a.x < bx + kSameEndTolerance && by - kSameEndTolerance < a.y &&
         a.y < by + kSameEndTolerance;
}

class LineSet {
 public:
  void add(const Corner& s, const Corner& e) {
    const double length = std::hypot(e.x - s.x, e.y - s.y, e.z - s.z);
    // Written as a negated test so that a NaN length is dropped too.
    if (!(length > 0)) return;
    // Two triangles sharing a side on zero both offer it, perhaps in opposite directions. The scan
    // runs over the lines stored so far, so time can grow with the square of their number.
    for (const ZeroLine& l : m_lines)
      if ((samePoint2d(s, l.x1, l.y1) && samePoint2d(e, l.x2, l.y2)) ||
          (samePoint2d(s, l.x2, l.y2) && samePoint2d(e, l.x1, l.y1)))
        return;
    m_lines.push_back({s.x, s.y, s.z, e.x, e.y, e.z});
  }
  std::vector<ZeroLine> take() { return std::move(m_lines); }

 private:
  std::vector<ZeroLine> m_lines;
};

// The zero crossing on the edge from p to q.
Corner crossing(const Corner& p, const Corner& q) {
  // Callers pass a p at or above zero and a q below it, so the divisor is not zero. With p.z 3 and
  // q.z -1, t is 0.75.
  const double t = -p.z / (q.z - p.z);
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0.0};
}

}  // namespace

int computePrisms(tsurfacedata& data, const CString& kz, double referenceHeight) {
  int count = 0;
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    ttriangle& t = *data.triangles[i];
    if (t.kz != kz) continue;
    const tpoint& p1 = *data.points[t.point1];
    const tpoint& p2 = *data.points[t.point2];
    const tpoint& p3 = *data.points[t.point3];
    t.centroidY = (p1.Y + p2.Y + p3.Y) / 3;
    t.centroidX = (p1.X + p2.X + p3.X) / 3;
    t.centroidZ = (p1.Z + p2.Z + p3.Z) / 3;
    t.meanHeight = t.centroidZ;
    t.baseArea = 0.5 * std::fabs((p2.X - p3.X) * p1.Y + (p3.X - p1.X) * p2.Y + (p1.X - p2.X) * p3.Y);
    // Heights 101, 102 and 103 over an area of 50 with reference 100 give (306 - 300) * 50 / 3 =
    // 100.
    t.volume = ((p1.Z + p2.Z + p3.Z) - 3 * referenceHeight) * t.baseArea / 3;
    const double aY = p2.Y - p1.Y, aX = p2.X - p1.X, aZ = p2.Z - p1.Z;
    const double bY = p3.Y - p2.Y, bX = p3.X - p2.X, bZ = p3.Z - p2.Z;
    const double c1 = aX * bZ - aZ * bX, c2 = aZ * bY - aY * bZ, c3 = aY * bX - aX * bY;
    t.topArea = 0.5 * std::sqrt(c1 * c1 + c2 * c2 + c3 * c3);
    ++count;
  }
  return count;
}

void copySurfaceData(const tsurfacedata& from, tsurfacedata& to, double height) {
  for (INT_PTR i = 0; i < from.points.GetSize(); ++i) to.points.Add(new tpoint(*from.points[i]));
  // Corner indices are copied unshifted, so they fit only if the destination held no points
  // before.
  for (INT_PTR i = 0; i < from.triangles.GetSize(); ++i) to.triangles.Add(new ttriangle(*from.triangles[i]));
  if (height == kKeepHeights) return;
  for (INT_PTR i = 0; i < to.points.GetSize(); ++i) to.points[i]->Z = height;
}

CutAndFill balanceCutAndFill(double mass, double cutFigure, double fillFigure) {
  // Mass 10 with cut 30 and fill 24: share is 2, giving fill 22 and cut 32.
  const double share = (mass - (cutFigure - fillFigure)) / 2;
  CutAndFill result{fillFigure - share, cutFigure + share};
  // Figures that cannot carry the mass (none at all, when the host made no volume
  // surface) leave it all on one side rather than a negative quantity on the other.
  if (result.fill < 0) result = {0, mass};
  // Also catches a negative mass that the check before has just put into cut.
  if (result.cut < 0) result = {-mass, 0};
  return result;
}

double sideLabelAngle(double dx, double dy) {
  constexpr double kFlat = 1e-9;
  if (std::fabs(dx) < kFlat && std::fabs(dy) < kFlat) return 0;
  const double pi = 3.14159265358979323846;
  double angle = std::fabs(dx) < kFlat ? (dy > 0 ? pi / 2 : -pi / 2) : std::atan(dy / dx);
  if (dx < 0) angle += pi;
  if (angle < 0) angle += 2 * pi;
  // For a side -1, 1 atan gives -pi/4, the negative dx makes it 3pi/4, and this step returns
  // -pi/4.
  if (angle >= pi / 2 && angle < 3 * pi / 2) angle -= pi;
  return angle;
}

std::vector<ZeroLine> buildZeroContourLines(std::vector<DifferenceTriangle> triangles) {
  LineSet lines;
  for (DifferenceTriangle& t : triangles) {
    if ((t.x[1] - t.x[0]) * (t.y[2] - t.y[0]) - (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]) < 0) {
      std::swap(t.x[1], t.x[2]);
      std::swap(t.y[1], t.y[2]);
      std::swap(t.d[1], t.d[2]);
    }
    const Corner a{t.x[0], t.y[0], t.d[0]}, b{t.x[1], t.y[1], t.d[1]}, c{t.x[2], t.y[2], t.d[2]};
    const auto onZero = [](const Corner& p, const Corner& q) {
      return std::fabs(p.z - q.z) < kZeroDifference && std::fabs(p.z) < kZeroDifference;
    };
    if (onZero(a, b)) lines.add(a, b);
    if (onZero(b, c)) lines.add(b, c);
    if (onZero(a, c)) lines.add(a, c);
    // Zero counts as the upper side. A single corner on zero with the others below yields both
    // ends at that corner, which add() drops as zero length.
    if (a.z >= 0 && b.z < 0) {
      lines.add(crossing(a, b), c.z >= 0 ? crossing(c, b) : crossing(a, c));
    } else if (a.z < 0 && b.z >= 0) {
      lines.add(crossing(b, a), c.z >= 0 ? crossing(c, a) : crossing(b, c));
    } else if (b.z >= 0 && c.z < 0) {
      lines.add(crossing(b, c), a.z >= 0 ? crossing(a, c) : crossing(b, a));
    } else if (b.z < 0 && c.z >= 0) {
      lines.add(crossing(c, b), a.z >= 0 ? crossing(a, b) : crossing(c, a));
    }
  }
  return lines.take();
}

}  // namespace reb
