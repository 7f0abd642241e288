// Plane geometry of bulged polylines for the slope hatch. Everything is decided in x and
// y; z is carried through where a point is returned. A missing point is (0, 0, -1).
#pragma once

#include <memory>
#include <vector>

namespace hatchpoly {

struct PolylineIndex;

struct Pt {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline Pt missingPoint() { return {0.0, 0.0, -1.0}; }

Pt operator+(const Pt& a, const Pt& b);
Pt operator-(const Pt& a, const Pt& b);
Pt operator*(const Pt& a, double f);
double dot2(const Pt& a, const Pt& b);
double cross2(const Pt& a, const Pt& b);
double length2(const Pt& a);
double dist2(const Pt& a, const Pt& b);
Pt unit2(const Pt& a);
// Turned a quarter turn counter-clockwise about z.
Pt perp2(const Pt& a);

// A polyline in the plan: vertex k starts segment k, whose bulge is bulge(k) (0 where
// the bulge list ends). The measuring functions keep what they measure (lengths,
// segment boxes) with it; every change drops that.
class Polyline {
 public:
  Polyline() = default;
  Polyline(std::vector<Pt> vertices, std::vector<double> bulges, bool closed = false);

  const std::vector<Pt>& vertices() const { return m_vertices; }
  const std::vector<double>& bulges() const { return m_bulges; }
  double bulge(int k) const;
  bool closed() const { return m_closed; }
  int segmentCount() const;

  void append(const Pt& vertex, double bulge = 0.0);
  void removeLast();
  void setBulge(int k, double bulge);
  void setClosed(bool closed);

  // Lengths and segment boxes, made at the first measurement (polyline_index.h).
  const PolylineIndex& index() const;

 private:
  std::vector<Pt> m_vertices;
  std::vector<double> m_bulges;
  bool m_closed = false;
  mutable std::shared_ptr<const PolylineIndex> m_index;
};

double directionAngle(const Pt& v);
double sweepAngle(const Pt& u, const Pt& w, bool counterClockwise);
double arcCentreFromBulge(const Pt& p1, const Pt& p2, double bulge, Pt& centre);
double partialBulge(const Pt& p0, const Pt& p1, double bulge, const Pt& q, int side);
// The segments' plan point (z 0) and 1, or (0, 0, -1) and -1 (velm::intersectSegments).
int intersectSegments(const Pt& a1, const Pt& a2, const Pt& b1, const Pt& b2, Pt& out, double tol);
int intersectSegmentCircle(const Pt& centre, double radius, const Pt& a, const Pt& b, Pt& out1,
                           Pt& out2, double tol);
int intersectCircles(const Pt& c1, const Pt& c2, double r1, double r2, Pt& out1, Pt& out2);
bool isPointOnArc(const Pt& p, const Pt& centre, const Pt& start, const Pt& end, int direction,
                  double tol);
int intersectSegmentPolyline(const Pt& a, const Pt& b, const Polyline& pl, std::vector<Pt>& out,
                             bool clear, double tol);
// Every point where two polylines meet, lines and arcs alike, each once (within tol):
// the pairs of segments in the order of the first polyline, then of the second. The list
// is emptied first when clear is set; the result is its size.
int intersectPolylines(const Polyline& pl1, const Polyline& pl2, std::vector<Pt>& out, bool clear, double tol);
bool addUniquePoint(const Pt& p, std::vector<Pt>& list, double tol);
// Reads the list and leaves it as it was: callers reuse their hit lists afterwards.
bool nearestPointInDirection(const Pt& from, const std::vector<Pt>& list, const Pt& direction,
                             Pt& out, double& distance);
bool isDirectionInside(const Pt& p, const Pt& d, const Polyline& region);

}  // namespace hatchpoly
