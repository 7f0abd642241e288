#include "hatchpoly/core/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hatchpoly/core/edge_polyline.h"

using namespace hatchpoly;

namespace {
constexpr double kPi = 3.14159265358979323846;

Polyline open(std::initializer_list<Pt> pts) {
  Polyline p;
  p.vertices = pts;
  p.bulges.assign(p.vertices.size(), 0.0);
  return p;
}
}  // namespace

TEST(PlaneGeometry, AnglesAndSweeps) {
  EXPECT_NEAR(directionAngle({0, -1, 0}), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(directionAngle({-1, 0, 0}), kPi, 1e-12);
  EXPECT_NEAR(sweepAngle({1, 0, 0}, {0, -1, 0}, true), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(sweepAngle({1, 0, 0}, {0, -1, 0}, false), -kPi / 2, 1e-12);
}

TEST(PlaneGeometry, BulgeCentresAndPartialArcs) {
  Pt c;
  double r = arcCentreFromBulge({0, 0, 0}, {2, 0, 0}, 1.0, c);
  EXPECT_NEAR(r, 1.0, 1e-12);
  EXPECT_NEAR(c.x, 1.0, 1e-12);
  EXPECT_NEAR(c.y, 0.0, 1e-12);
  Pt c1, c2;
  arcCentreFromBulge({0, 0, 0}, {2, 0, 0}, 0.5, c1);
  arcCentreFromBulge({0, 0, 0}, {2, 0, 0}, -2.0, c2);
  EXPECT_GT(c1.y, 0.0);
  EXPECT_GT(c2.y, 0.0);
  // A counter-clockwise half circle from (0,0) to (2,0) passes (1,-1).
  double q = std::tan(kPi / 8);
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

TEST(PlaneGeometry, SegmentThroughVertexCountsOnceAndArcsAreHit) {
  Polyline pl = open({{0, 0}, {5, 0}, {5, 5}});
  std::vector<Pt> hits;
  EXPECT_EQ(intersectSegmentPolyline({4, -1}, {6, 1}, pl, hits, true, 1e-6), 1);
  // A counter-clockwise half circle runs below its chord: the vertical through x=1 meets it once.
  Polyline arc = open({{0, 0}, {2, 0}});
  arc.bulges[0] = 1.0;
  EXPECT_EQ(intersectSegmentPolyline({1, -5}, {1, 5}, arc, hits, true, 1e-6), 1);
  EXPECT_NEAR(hits[0].y, -1.0, 1e-9);
}

TEST(PlaneGeometry, NearestPointInDirectionKeepsItsList) {
  std::vector<Pt> pts{{-3, 0}, {5, 0}, {2, 0}, {2, 1}};
  Pt out;
  double d;
  ASSERT_TRUE(nearestPointInDirection({0, 0}, pts, {1, 0, 0}, out, d));
  EXPECT_NEAR(out.x, 2.0, 1e-12);
  EXPECT_NEAR(d, 2.0, 1e-12);
  EXPECT_EQ(pts.size(), 4u);  // the list is read, not consumed
  ASSERT_TRUE(nearestPointInDirection({0, 0}, pts, {-1, 0, 0}, out, d));
  EXPECT_NEAR(out.x, -3.0, 1e-12);
  EXPECT_FALSE(nearestPointInDirection({10, 0}, pts, {1, 0, 0}, out, d));
  EXPECT_EQ(out.z, -1.0);
}

TEST(PlaneGeometry, DirectionInsideFromABoundaryVertex) {
  Polyline sq = open({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  sq.closed = true;
  EXPECT_TRUE(isDirectionInside({0, 0}, {1, 1, 0}, sq));
  EXPECT_FALSE(isDirectionInside({0, 0}, {-1, -1, 0}, sq));
  EXPECT_TRUE(isDirectionInside({2, 2}, {1, 1, 0}, sq));
}

TEST(EdgePolyline, MeasuresArcsAndRestartsLoops) {
  Polyline pl = open({{0, 0}, {2, 0}, {2, 3}});
  pl.bulges[0] = 1.0;  // half circle of radius 1, length pi
  EXPECT_NEAR(polylineLength(pl), kPi + 3.0, 1e-9);
  Pt apex = pointAtDistance(pl, kPi / 2);
  EXPECT_NEAR(apex.x, 1.0, 1e-9);
  EXPECT_NEAR(apex.y, -1.0, 1e-9);
  EXPECT_NEAR(closestDistance(pl, {1, -3, 0}), kPi / 2, 1e-9);
  Polyline r = reversedPolylineCopy(pl);
  EXPECT_NEAR(r.bulges[1], -1.0, 1e-12);
  Pt rApex = pointAtDistance(r, 3.0 + kPi / 2);
  EXPECT_NEAR(rApex.y, -1.0, 1e-9);

  Polyline sq = open({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  sq.closed = true;
  restartClosedPolyline(sq, 6.0);
  ASSERT_EQ(sq.vertices.size(), 5u);
  EXPECT_NEAR(sq.vertices[0].x, 4.0, 1e-12);
  EXPECT_NEAR(sq.vertices[0].y, 2.0, 1e-12);
  EXPECT_NEAR(polylineLength(sq), 16.0, 1e-9);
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
    Polyline source;
    source.vertices = c.vertices;
    source.bulges = c.bulges;
    source.closed = c.closed;
    const Polyline copy = reversedPolylineCopy(source);
    Polyline inPlace = source;
    reversePolyline(inPlace);
    for (const Polyline* r : {&copy, static_cast<const Polyline*>(&inPlace)}) {
      ASSERT_EQ(r->vertices.size(), c.reversedVertices.size());
      EXPECT_EQ(r->closed, c.closed);
      for (size_t k = 0; k < r->vertices.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r->vertices[k].x, c.reversedVertices[k].x);
        EXPECT_EQ(r->vertices[k].y, c.reversedVertices[k].y);
        EXPECT_EQ(r->bulges[k], c.reversedBulges[k]);
      }
    }
    EXPECT_EQ(source.vertices[0].x, c.vertices[0].x);  // the copy leaves its source alone
    EXPECT_EQ(source.bulges[0], c.bulges[0]);
  }
}
