/*
 * Checks the plane geometry on small figures whose answers can be worked out by hand. The first
 * group covers angles, bulge arcs, and intersections from single segments and circles up to whole
 * polylines, then searches along a direction. The second covers measuring along a polyline, moving
 * a loop's start and reversing. Curves enter both groups as bulges, the tangent of a quarter of
 * the arc's angle, positive for counter-clockwise. Most figures start as straight polylines and
 * get their arcs afterwards.
 */
#include "hatchpoly/core/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hatchpoly/core/edge_polyline.h"

using namespace hatchpoly;

namespace {
constexpr double kPi = 3.14159265358979323846;

// Gives every vertex a zero bulge, so all segments are straight and the polyline is not closed.
// Tests that need an arc or a loop change it with setBulge or setClosed.
Polyline open(std::initializer_list<Pt> pts) { return Polyline(pts, std::vector<double>(pts.size(), 0.0)); }
}  // namespace

TEST(PlaneGeometry, AnglesAndSweeps) {
  // Angles are counted from 0 up to a full turn: straight down is 3/2 pi, not -pi/2.
  EXPECT_NEAR(directionAngle({0, -1, 0}), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(directionAngle({-1, 0, 0}), kPi, 1e-12);
  // From east to south is 270 degrees counter-clockwise, or 90 degrees clockwise. The flag picks
  // the way round, and the clockwise sweep comes back negative.
  EXPECT_NEAR(sweepAngle({1, 0, 0}, {0, -1, 0}, true), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(sweepAngle({1, 0, 0}, {0, -1, 0}, false), -kPi / 2, 1e-12);
}

TEST(PlaneGeometry, BulgeCentresAndPartialArcs) {
  Pt c;
  // Bulge 1 is a half circle, so the centre is the middle of the chord and the radius half its
  // length.
  double r = arcCentreFromBulge({0, 0, 0}, {2, 0, 0}, 1.0, c);
  EXPECT_NEAR(r, 1.0, 1e-12);
  EXPECT_NEAR(c.x, 1.0, 1e-12);
  EXPECT_NEAR(c.y, 0.0, 1e-12);
  Pt c1, c2;
  // Both centres lie at (1,0.75) with radius 1.25. Bulge 0.5 is less than a half circle and runs
  // 0.5 below the chord, with its centre on the other side. Bulge -2 is more than a half circle
  // and rises 2 above the chord, with its centre on the same side. A rule that looks only at the
  // sign would misplace one of them.
  arcCentreFromBulge({0, 0, 0}, {2, 0, 0}, 0.5, c1);
  arcCentreFromBulge({0, 0, 0}, {2, 0, 0}, -2.0, c2);
  EXPECT_GT(c1.y, 0.0);
  EXPECT_GT(c2.y, 0.0);
  // A counter-clockwise half circle from (0,0) to (2,0) passes (1,-1).
  double q = std::tan(kPi / 8);
  // The point halves the arc, so the part on either side is a quarter circle with bulge tan(90
  // degrees / 4), and both values of the last argument must agree.
  EXPECT_NEAR(partialBulge({0, 0, 0}, {2, 0, 0}, 1.0, {1, -1, 0}, 1), q, 1e-9);
  EXPECT_NEAR(partialBulge({0, 0, 0}, {2, 0, 0}, 1.0, {1, -1, 0}, -1), q, 1e-9);
}

TEST(PlaneGeometry, SegmentIntersections) {
  struct Case {
    const char* name;
    Pt a1, a2, b1, b2;
    int result;
    Pt at;
  };
  // A miss returns -1 and marks the point with z = -1. Overlapping segments have no single
  // crossing; the expected point is where the overlap begins along the first segment. In the fifth
  // case the lines y = x and y = 3 - x cross at (1.5,1.5), outside both segments. The vertical
  // pair has no slope to divide by.
  const Case cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1, {1, 1}},
      {"shared end point", {0, 0}, {1, 0}, {1, 0}, {1, 5}, 1, {1, 0}},
      {"collinear overlap", {0, 0}, {4, 0}, {2, 0}, {6, 0}, 1, {2, 0}},
      {"parallel apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, -1, {0, 0, -1}},
      {"lines meet outside", {0, 0}, {1, 1}, {3, 0}, {4, -1}, -1, {0, 0, -1}},
      {"both vertical overlapping", {1, 0}, {1, 4}, {1, 2}, {1, 6}, 1, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pt p;
    EXPECT_EQ(intersectSegments(c.a1, c.a2, c.b1, c.b2, p, 1e-6), c.result);
    EXPECT_NEAR(p.x, c.at.x, 1e-9);
    EXPECT_NEAR(p.y, c.at.y, 1e-9);
    EXPECT_NEAR(p.z, c.at.z, 1e-9);
  }
}

TEST(PlaneGeometry, CirclesMeet) {
  struct Case {
    const char* name;
    Pt c1, c2;
    double r1, r2;
    int result;
    std::vector<Pt> points;  // as found, either order
  };
  const double h = std::sqrt(0.75), w = std::sqrt(8.0 / 9.0);
  // The result is 3 for two points, 1 for a single touching point and -1 for none. Circles touch
  // inside when the centre distance equals the difference of the radii, here 2 - 1 = 1.
  const Case cases[] = {
      {"crossing", {0, 0}, {1.5, 0}, 1, 1, 3, {{0.75, std::sqrt(1 - 0.5625)}, {0.75, -std::sqrt(1 - 0.5625)}}},
      {"each through the other's centre", {0, 0}, {1, 0}, 1, 1, 3, {{0.5, h}, {0.5, -h}}},
      // x^2 + y^2 = 1 and x^2 + (y - 1.5)^2 = 2.25 give y = 1/3.
      {"the smaller through the larger's centre", {0, 0}, {0, 1.5}, 1, 1.5, 3, {{w, 1.0 / 3}, {-w, 1.0 / 3}}},
      {"touching outside", {0, 0}, {3, 0}, 1, 2, 1, {{1, 0}}},
      {"touching inside", {0, 0}, {1, 0}, 2, 1, 1, {{2, 0}}},
      {"apart", {0, 0}, {5, 0}, 1, 1, -1, {}},
      {"one inside the other", {0, 0}, {0.5, 0}, 3, 1, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pt p1, p2;
    ASSERT_EQ(intersectCircles(c.c1, c.c2, c.r1, c.r2, p1, p2), c.result);
    std::vector<Pt> found;
    // A point that was not found is told apart by its z, so only those left at z = 0 are counted.
    for (const Pt& p : {p1, p2})
      if (p.z == 0.0) found.push_back(p);
    ASSERT_EQ(found.size(), c.points.size());
    for (const Pt& e : c.points) {
      bool seen = false;
      for (const Pt& p : found) seen = seen || dist2(p, e) < 1e-9;
      EXPECT_TRUE(seen) << e.x << "," << e.y;
    }
  }
}

TEST(PlaneGeometry, SegmentThroughVertexCountsOnceAndArcsAreHit) {
  Polyline pl = open({{0, 0}, {5, 0}, {5, 5}});
  std::vector<Pt> hits;
  // The probe crosses at (5,0), the end of one segment and the start of the next. Both report it,
  // but it may be listed once only.
  EXPECT_EQ(intersectSegmentPolyline({4, -1}, {6, 1}, pl, hits, true, 1e-6), 1);
  // A counter-clockwise half circle runs below its chord: the vertical through x=1 meets it once.
  Polyline arc = open({{0, 0}, {2, 0}});
  arc.setBulge(0, 1.0);
  // The list still holds (5,0) from the probe above. The flag empties it first; otherwise hits[0]
  // would be the old point.
  EXPECT_EQ(intersectSegmentPolyline({1, -5}, {1, 5}, arc, hits, true, 1e-6), 1);
  EXPECT_NEAR(hits[0].y, -1.0, 1e-9);
}

TEST(PlaneGeometry, SegmentsMeetPolylinesBeyondTheirChordsAndFarFromTheOrigin) {
  struct Case {
    const char* name;
    Polyline pl;
    Pt a, b;
    std::vector<Pt> hits;
  };
  // Three quarters of the unit circle, counter-clockwise from (1,0) to (0,-1): bulge
  // tan(270 degrees / 4). Its far side lies outside the box of its chord.
  Polyline arc = open({{1, 0}, {0, -1}});
  arc.setBulge(0, std::tan(3 * kPi / 8));
  const double gx = 3500000, gy = 5600000;  // coordinates of a survey grid, m
  // In the first case the line y = 0.5 meets the full circle at x = -0.866 and 0.866, but the
  // probe ends at -0.5 and reaches only the left one. The vertical probe hits halfway along a side
  // that rises 1 over 10, hence gy + 0.5.
  const Case cases[] = {
      {"far side of a large arc", arc, {-2, 0.5}, {-0.5, 0.5}, {{-std::sqrt(0.75), 0.5}}},
      {"long diagonal probe on a survey grid",
       open({{gx, gy}, {gx + 10, gy}, {gx + 20, gy + 1}}),
       {gx + 5 - 1e5, gy - 1e5},
       {gx + 5 + 1e5, gy + 1e5},
       {{gx + 5, gy}}},
      {"long vertical probe on a survey grid",
       open({{gx, gy}, {gx + 10, gy}, {gx + 20, gy + 1}}),
       {gx + 15, gy - 1e5},
       {gx + 15, gy + 1e5},
       {{gx + 15, gy + 0.5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Pt> hits;
    ASSERT_EQ(intersectSegmentPolyline(c.a, c.b, c.pl, hits, true, 1e-6), static_cast<int>(c.hits.size()));
    for (size_t k = 0; k < hits.size(); ++k) {
      // Near 5.6 million neighbouring doubles are about 1e-9 apart, so the hits are compared to
      // 1e-6 here.
      EXPECT_NEAR(hits[k].x, c.hits[k].x, 1e-6);
      EXPECT_NEAR(hits[k].y, c.hits[k].y, 1e-6);
    }
  }
}

TEST(PlaneGeometry, PolylinesMeetInLinesAndArcs) {
  struct Case {
    const char* name;
    Polyline first, second;
    std::vector<Pt> hits;  // in the order of the first polyline's segments
  };
  const double h = std::sqrt(0.75);  // the unit circle at height 0.5
  // Upper half circles, counter-clockwise: of radius 1 about the origin, and about (1,0).
  Polyline upperHalf = open({{1, 0}, {-1, 0}});
  upperHalf.setBulge(0, 1.0);
  Polyline upperHalfRight = open({{2, 0}, {0, 0}});
  upperHalfRight.setBulge(0, 1.0);
  const Polyline square = Polyline({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {0, 0, 0, 0}, true);
  // Two hits on the same segment need not run from its start: the line from x = -2 to x = 2 lists
  // the right-hand crossing first. The full circles behind the two arcs also meet at (0.5,-h),
  // where neither arc runs.
  const Case cases[] = {
      {"two lines", open({{0, 0}, {4, 4}}), open({{0, 4}, {4, 0}}), {{2, 2}}},
      {"a tent over a line, through both sides", open({{0, 0}, {2, 2}, {4, 0}}), open({{0, 1}, {4, 1}}),
       {{1, 1}, {3, 1}}},
      {"a line with an arc, and the arc with the line", open({{-2, 0.5}, {2, 0.5}}), upperHalf, {{h, 0.5}, {-h, 0.5}}},
      {"two arcs meet only where both run", upperHalf, upperHalfRight, {{0.5, h}}},
      // The closing side of a closed polyline counts; a crossing at a vertex counts once.
      {"a line into a closed square", open({{-1, 1}, {1, 1}}), square, {{0, 1}}},
      {"a line through a corner", open({{-1, -1}, {1, 1}}), square, {{0, 0}}},
      {"apart", open({{5, 5}, {6, 6}}), square, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stray point must be gone afterwards, which shows that the flag clears the list.
    std::vector<Pt> hits{{9, 9, 0}};
    ASSERT_EQ(intersectPolylines(c.first, c.second, hits, true, 1e-6), static_cast<int>(c.hits.size()));
    for (size_t k = 0; k < hits.size(); ++k) {
      EXPECT_NEAR(hits[k].x, c.hits[k].x, 1e-9);
      EXPECT_NEAR(hits[k].y, c.hits[k].y, 1e-9);
    }
  }
  // Without clearing, points already listed are not listed again.
  std::vector<Pt> kept{{2, 2, 0}};
  // The result is 1 although the only crossing, (2,2), was in the list beforehand, so it does not
  // count newly added points.
  EXPECT_EQ(intersectPolylines(open({{0, 0}, {4, 4}}), open({{0, 4}, {4, 0}}), kept, false, 1e-6), 1);
}

TEST(PlaneGeometry, NearestPointInDirectionKeepsItsList) {
  std::vector<Pt> pts{{-3, 0}, {5, 0}, {2, 0}, {2, 1}};
  Pt out;
  double d;
  // Looking along +x, (-3,0) lies behind and (2,1) off the line. Of the two points left, (2,0) is
  // nearer than (5,0).
  ASSERT_TRUE(nearestPointInDirection({0, 0}, pts, {1, 0, 0}, out, d));
  EXPECT_NEAR(out.x, 2.0, 1e-12);
  EXPECT_NEAR(d, 2.0, 1e-12);
  EXPECT_EQ(pts.size(), 4u);  // the list is read, not consumed
  ASSERT_TRUE(nearestPointInDirection({0, 0}, pts, {-1, 0, 0}, out, d));
  EXPECT_NEAR(out.x, -3.0, 1e-12);
  EXPECT_FALSE(nearestPointInDirection({10, 0}, pts, {1, 0, 0}, out, d));
  // A failed search marks the output point with z = -1 instead of leaving the last result in it.
  EXPECT_EQ(out.z, -1.0);
}

TEST(PlaneGeometry, DirectionInsideFromABoundaryVertex) {
  Polyline sq = open({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  sq.setClosed(true);
  // The start is a corner of the boundary itself, so only the direction can decide between inside
  // and outside.
  EXPECT_TRUE(isDirectionInside({0, 0}, {1, 1, 0}, sq));
  EXPECT_FALSE(isDirectionInside({0, 0}, {-1, -1, 0}, sq));
  EXPECT_TRUE(isDirectionInside({2, 2}, {1, 1, 0}, sq));
}

TEST(EdgePolyline, MeasuresArcsAndRestartsLoops) {
  Polyline pl = open({{0, 0}, {2, 0}, {2, 3}});
  pl.setBulge(0, 1.0);  // half circle of radius 1, length pi
  EXPECT_NEAR(polylineLength(pl), kPi + 3.0, 1e-9);
  Pt apex = pointAtDistance(pl, kPi / 2);
  EXPECT_NEAR(apex.x, 1.0, 1e-9);
  EXPECT_NEAR(apex.y, -1.0, 1e-9);
  // The result is the distance along the polyline to the nearest point, here the apex at pi/2, not
  // the gap of 2 between the point and the arc.
  EXPECT_NEAR(closestDistance(pl, {1, -3, 0}), kPi / 2, 1e-9);
  Polyline r = reversedPolylineCopy(pl);
  EXPECT_NEAR(r.bulges()[1], -1.0, 1e-12);
  // Reversed, the straight side of length 3 comes first and the apex lies a quarter circle after
  // it.
  Pt rApex = pointAtDistance(r, 3.0 + kPi / 2);
  EXPECT_NEAR(rApex.y, -1.0, 1e-9);

  Polyline sq = open({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  sq.setClosed(true);
  // Distance 6 is the first side of 4 plus 2 up the second, so the loop now starts at (4,2). That
  // point joins the four corners, and the total length stays 16.
  restartClosedPolyline(sq, 6.0);
  ASSERT_EQ(sq.vertices().size(), 5u);
  EXPECT_NEAR(sq.vertices()[0].x, 4.0, 1e-12);
  EXPECT_NEAR(sq.vertices()[0].y, 2.0, 1e-12);
  EXPECT_NEAR(polylineLength(sq), 16.0, 1e-9);
}

TEST(EdgePolyline, MeasurementsFollowEveryChange) {
  // The lengths are kept between measurements: each change must be seen.
  Polyline pl = open({{0, 0}, {4, 0}, {4, 3}});
  EXPECT_NEAR(polylineLength(pl), 7.0, 1e-12);
  EXPECT_NEAR(pointAtDistance(pl, 5.0).y, 1.0, 1e-12);
  pl.setClosed(true);  // the closing side is 5 long
  EXPECT_NEAR(polylineLength(pl), 12.0, 1e-12);
  pl.setBulge(0, 1.0);  // the first side becomes a half circle of radius 2
  // The half circle of length 2 pi replaces the side of 4, leaving 3 + 5 for the others.
  EXPECT_NEAR(polylineLength(pl), 2 * kPi + 8.0, 1e-12);
  pl.append({0, 3, 0});  // the closing side now runs (4,3)-(0,3)-(0,0)
  EXPECT_NEAR(polylineLength(pl), 2 * kPi + 10.0, 1e-12);
  pl.removeLast();
  EXPECT_NEAR(polylineLength(pl), 2 * kPi + 8.0, 1e-12);
  const Polyline copy = pl;  // a copy measures alike and changes on its own
  // Opening the original drops its closing side of 5, while the copy keeps it.
  pl.setClosed(false);
  EXPECT_NEAR(polylineLength(copy), 2 * kPi + 8.0, 1e-12);
  EXPECT_NEAR(polylineLength(pl), 2 * kPi + 3.0, 1e-12);
}

TEST(EdgePolyline, ReversalFlipsBulgesAndKeepsALoopsStart) {
  struct Case {
    const char* name;
    bool closed;
    std::vector<Pt> vertices;
    std::vector<double> bulges;
    std::vector<Pt> reversedVertices;
    std::vector<double> reversedBulges;
  };
  const Case cases[] = {
      // Each bulge changes sign and moves to the segment it now belongs to.
      {"open", false, {{0, 0}, {4, 0}, {4, 4}}, {0.5, 0.0, 0.0}, {{4, 4}, {4, 0}, {0, 0}}, {0.0, -0.5, 0.0}},
      // A loop keeps vertex 0 and walks the others backwards; its closing segment
      // (0,4)-(0,0) becomes its first.
      {"closed",
       true,
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}},
       {0.5, 0.0, 0.0, -0.3},
       {{0, 0}, {0, 4}, {4, 4}, {4, 0}},
       {0.3, 0.0, 0.0, -0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Polyline source(c.vertices, c.bulges, c.closed);
    const Polyline copy = reversedPolylineCopy(source);
    Polyline inPlace = source;
    reversePolyline(inPlace);
    // Both ways of reversing must give the same result, so they share one set of expectations.
    for (const Polyline* r : {&copy, static_cast<const Polyline*>(&inPlace)}) {
      ASSERT_EQ(r->vertices().size(), c.reversedVertices.size());
      EXPECT_EQ(r->closed(), c.closed);
      for (size_t k = 0; k < r->vertices().size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r->vertices()[k].x, c.reversedVertices[k].x);
        EXPECT_EQ(r->vertices()[k].y, c.reversedVertices[k].y);
        // Exact comparison works because values are only moved and negated. A zero bulge may turn
        // into -0.0, which still compares equal to 0.0.
        EXPECT_EQ(r->bulges()[k], c.reversedBulges[k]);
      }
    }
    EXPECT_EQ(source.vertices()[0].x, c.vertices[0].x);  // the copy leaves its source alone
    EXPECT_EQ(source.bulges()[0], c.bulges[0]);
  }
}
