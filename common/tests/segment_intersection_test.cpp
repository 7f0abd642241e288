// The one segment intersection of the slope hatch and the cross sections.
#include "common/core/segment_intersection.h"

#include <gtest/gtest.h>

using velm::intersectSegments;
using velm::PlanePoint;

// Touching end points count as a meeting, except between two verticals, where identical or
// end-to-end segments give none. The order in which a segment's ends are given does not matter:
// verticals running 4 to 0 and 6 to 2 meet at 2, the lower end of the second.
TEST(SegmentIntersection, CasesOfSlopeVerticalOverlapAndTouch) {
  struct Case {
    const char* name;
    PlanePoint a1, a2, b1, b2;
    bool meet;
    PlanePoint at;
  };
  // Worked example for the level segment: b rises from (-2, 0) to (0, 8) with slope 4, so it
  // reaches v = 5 at u = -2 + 5/4 = -0.75.
  const Case cases[] = {
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
      {"crossing, segments given right to left", {2, 2}, {0, 0}, {2, 0}, {0, 2}, true, {1, 1}},
      {"lines meet outside the segments", {0, 0}, {1, 1}, {3, 0}, {4, -1}, false, {}},
      {"beyond the end", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {}},
      {"parallel apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false, {}},
      {"shared end point", {0, 0}, {1, 0}, {1, 0}, {1, 5}, true, {1, 0}},
      {"touching end points", {0, 0}, {1, 0}, {1, 0}, {2, 5}, true, {1, 0}},
      {"a level segment keeps its height", {-10, 5}, {10, 5}, {-2, 0}, {0, 8}, true, {-0.75, 5}},
      {"vertical against sloped", {1, -5}, {1, 5}, {0, 0}, {2, 2}, true, {1, 1}},
      {"sloped against vertical", {0, 0}, {2, 2}, {1, -5}, {1, 5}, true, {1, 1}},
      {"nearly vertical within the tolerance", {1, 0}, {1 + 5e-7, 4}, {0, 2}, {2, 2}, true, {1, 2}},
      // Collinear segments meet once: b's first point on a, else a's first on b.
      {"collinear overlap meets at b's start", {0, 0}, {4, 0}, {2, 0}, {6, 0}, true, {2, 0}},
      {"collinear overlap meets at a's start", {2, 0}, {6, 0}, {0, 0}, {4, 0}, true, {2, 0}},
      {"collinear, inner segment", {0, 0}, {4, 0}, {1, 0}, {2, 0}, true, {1, 0}},
      {"collinear sloped, touching ends", {0, 0}, {2, 2}, {2, 2}, {4, 4}, true, {2, 2}},
      // Vertical ones along v, where a start must lie strictly inside the other.
      {"two verticals overlapping", {1, 0}, {1, 4}, {1, 2}, {1, 6}, true, {1, 2}},
      {"two verticals given downwards", {1, 4}, {1, 0}, {1, 6}, {1, 2}, true, {1, 2}},
      {"two verticals, inner segment", {1, 1}, {1, 2}, {1, 0}, {1, 4}, true, {1, 1}},
      {"two identical verticals", {1, 0}, {1, 4}, {1, 0}, {1, 4}, false, {}},
      {"two verticals touching, a below", {1, 0}, {1, 2}, {1, 2}, {1, 4}, false, {}},
      {"two verticals touching, a above", {1, 2}, {1, 4}, {1, 0}, {1, 2}, false, {}},
      {"two verticals on one line, apart", {1, 0}, {1, 1}, {1, 2}, {1, 3}, false, {}},
      {"two verticals apart", {1, 0}, {1, 4}, {2, 2}, {2, 6}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The start value differs from every expected point, so a write to out without a meeting would
    // show.
    PlanePoint out{-7, -7};
    // The tolerance of 1e-6 is wider than the 5e-7 lean in the nearly vertical case, which is
    // therefore treated as vertical at u = 1.
    EXPECT_EQ(intersectSegments(c.a1, c.a2, c.b1, c.b2, out, 1e-6), c.meet ? 1 : -1);
    const PlanePoint expected = c.meet ? c.at : PlanePoint{-7, -7};  // no point leaves out alone
    EXPECT_NEAR(out.u, expected.u, 1e-9);
    EXPECT_NEAR(out.v, expected.v, 1e-9);
  }
}
