// A REB file written by another program: points and triangles of one horizon in one
// file, LF line ends only and no end record.
#include <gtest/gtest.h>

#include "testing/testdata.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/core/da045.h"
#include "reb/core/da049.h"
#include "reb/core/da057.h"
#include "reb/core/da058.h"
#include "reb/core/da059.h"

namespace {

const CString kFile = CString(VELM_TESTDATA) + L"/ifcterrain/002.reb";

// The X values lie between 2^22 and 2^23, where neighbouring doubles are about 0.93e-9 m apart.
// The tolerance therefore allows an error of about one representable step and no rounding beyond
// that.
constexpr double kCoordinateTolerance = 1e-9;  // m
constexpr double kAreaTolerance = 1e-3;       // m2
constexpr double kVolumeTolerance = 1e-3;     // m3

}  // namespace

TEST(RealRebFile, ReadsAllPointsAndTrianglesOfItsHorizon) {
  VELM_REQUIRE_TESTDATA();
  tsurfacedata data;
  // The points have to be read first: the triangles read further down name their corners by
  // position in data.points.
  ASSERT_EQ(readReb045(kFile, data), 191);
  ASSERT_EQ(data.points.GetSize(), 191);
  const struct { int index; const wchar_t* id; double y, x, z; } points[] = {
      {0, L"0000001", 3445419.119, 5539731.290, 126.220},
      {99, L"0000100", 3445434.826, 5539700.059, 126.904},
      {190, L"0000191", 3445468.481, 5539721.469, 125.425},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << "point " << p.index);
    const tpoint& got = *data.points[p.index];
    EXPECT_EQ(got.name, p.id);
    EXPECT_NEAR(got.Y, p.y, kCoordinateTolerance);
    EXPECT_NEAR(got.X, p.x, kCoordinateTolerance);
    EXPECT_NEAR(got.Z, p.z, kCoordinateTolerance);
  }
  // The elements come as untyped pointers, hence the casts. The size asserted above keeps both
  // iterators dereferenceable.
  const auto [low, high] = std::minmax_element(data.points.begin(), data.points.end(),
                                               [](void* a, void* b) {
                                                 return static_cast<tpoint*>(a)->Z < static_cast<tpoint*>(b)->Z;
                                               });
  EXPECT_NEAR(static_cast<tpoint*>(*low)->Z, 124.479, kCoordinateTolerance);
  EXPECT_NEAR(static_cast<tpoint*>(*high)->Z, 127.633, kCoordinateTolerance);

  std::vector<reb::ReaderMessage> messages;
  ASSERT_EQ(readReb058(kFile, data, 0, [&](const reb::ReaderMessage& m) { messages.push_back(m); }), 317);
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(data.triangles.GetSize(), 317);
  const ttriangle& first = *data.triangles[0];
  EXPECT_EQ(first.number, 1);
  // Corners are zero-based positions, not point names: 0, 2, 1 stand for the points "0000001",
  // "0000003" and "0000002".
  EXPECT_EQ((std::vector<int>{first.point1, first.point2, first.point3}), (std::vector<int>{0, 2, 1}));
  const ttriangle& last = *data.triangles[316];
  EXPECT_EQ(last.number, 317);
  EXPECT_EQ((std::vector<int>{last.point1, last.point2, last.point3}), (std::vector<int>{188, 190, 189}));

  // The README's figures follow from every coordinate and every corner.
  std::set<int> used;
  double plan = 0, sloped = 0, volume = 0;
  constexpr double kBase = 120.0;  // m
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    const ttriangle& t = *data.triangles[i];
    EXPECT_EQ(t.kz, L"01");
    const tpoint& a = *data.points[t.point1];
    const tpoint& b = *data.points[t.point2];
    const tpoint& c = *data.points[t.point3];
    used.insert({t.point1, t.point2, t.point3});
    // Edges are taken from corner a before anything is multiplied, so the products work with small
    // differences and not with coordinates in the millions. Half the cross product's length is the
    // sloped area, half its vertical part the plan area.
    const double ux = b.Y - a.Y, uy = b.X - a.X, uz = b.Z - a.Z;
    const double vx = c.Y - a.Y, vy = c.X - a.X, vz = c.Z - a.Z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double area = std::fabs(nz) / 2;
    plan += area;
    sloped += std::sqrt(nx * nx + ny * ny + nz * nz) / 2;
    // A prism from the base up to the mean corner height. The base lies below the lowest point,
    // 124.479, so each prism adds volume; the totals give a mean height of 7307.629 / 1401.5014 =
    // 5.214 m above it.
    volume += area * ((a.Z + b.Z + c.Z) / 3 - kBase);
  }
  EXPECT_EQ(used.size(), 191u) << "every point is used by a triangle";
  EXPECT_NEAR(plan, 1401.5014, kAreaTolerance);
  EXPECT_NEAR(sloped, 1533.6577, kAreaTolerance);
  EXPECT_NEAR(volume, 7307.629, kVolumeTolerance);
}

TEST(RealRebFile, HoldsNoRecordsOfTheOtherTypes) {
  VELM_REQUIRE_TESTDATA();
  tsurfacedata data;
  // More than zero points shows that the file was found and read, so the zeros below mean absent
  // records and not a file that failed to open.
  ASSERT_GT(readReb045(kFile, data), 0);
  EXPECT_EQ(readReb049(kFile, data, 0), 0);
  EXPECT_EQ(data.breaklines.GetSize(), 0);
  double kobh = 0, kwyx = 0, kwz = 0;
  EXPECT_EQ(readReb057(kFile, kobh, kwyx, kwz), 0);
  TcalcorderArray positions;
  EXPECT_EQ(readReb059(kFile, positions), 0);
}
