// The terrain of a REB file read into the terrain core: its areas, and the prism
// volumes between it and a plane or a second survey.
#include <gtest/gtest.h>

#include <cmath>

#include "grdx/tin/tin_mesh.h"
#include "grdx/tin/tin_statistics.h"
#include "grdx/tin/tin_surface.h"
#include "grdx/tin/volume_surface.h"
#include "grdx/tin/tests/tin_test_support.h"
#include "reb/tests/reb_terrain.h"
#include "testing/testdata.h"

namespace grdx::tin {
namespace {

constexpr double kAreaTolerance = 1e-4;    // m2
constexpr double kVolumeTolerance = 5e-4;  // m3: the figure is given to the millimetre

// The points and triangles of 002.reb as a surface definition.
TinDefinition rebSurface() {
  const reb::testing::RebTerrain terrain = reb::testing::readRebTerrain();
  TinDefinition def;
  for (const auto& p : terrain.points) def.points.push_back({p.x, p.y, p.z});
  for (const auto& t : terrain.triangles) def.fixedTriangles.push_back({t[0], t[1], t[2]});
  return def;
}

TEST(RebTerrainCore, RebSurfaceHasItsAreasAndItsPrismVolumeAbove120) {
  VELM_REQUIRE_TESTDATA();
  TinSurface reb;
  reb.definition = rebSurface();
  ASSERT_EQ(reb.definition.points.size(), 191u);
  ASSERT_EQ(reb.definition.fixedTriangles.size(), 317u);
  ASSERT_TRUE(reb.rebuild().ok);
  const TinStatistics st = surfaceStatistics(reb.mesh);
  EXPECT_EQ(st.pointCount, 191u);
  EXPECT_NEAR(st.planArea, 1401.5014, kAreaTolerance);
  EXPECT_NEAR(st.slopedArea, 1533.6577, kAreaTolerance);
  EXPECT_DOUBLE_EQ(st.minElevation, 124.479);
  EXPECT_DOUBLE_EQ(st.maxElevation, 127.633);

  // The flat comparison at 120.000 in two forms: the same triangles lowered to the
  // plane (as the prism volumes build it), and two large triangles under everything.
  TinMesh sameTriangles = reb.mesh;
  for (Point3& p : sameTriangles.vertices) p.z = 120.0;
  const Extent e = st.extent;
  TinMesh cover;
  ASSERT_TRUE(meshFromTriangles({{e.minX - 10, e.minY - 10, 120}, {e.maxX + 10, e.minY - 10, 120},
                                 {e.maxX + 10, e.maxY + 10, 120}, {e.minX - 10, e.maxY + 10, 120}},
                                {{0, 1, 2}, {0, 2, 3}}, cover)
                  .ok);
  for (const TinMesh* flat : {&sameTriangles, &cover}) {
    SCOPED_TRACE(flat == &cover ? "covering plane" : "same triangles");
    const VolumeStatistics asBase = volumeStatistics(overlaySurfaces(*flat, reb.mesh));
    EXPECT_NEAR(asBase.fill, 7307.629, kVolumeTolerance);
    EXPECT_EQ(asBase.cut, 0.0);
    EXPECT_NEAR(asBase.planArea, 1401.5014, kAreaTolerance);
    const VolumeStatistics asComparison = volumeStatistics(overlaySurfaces(reb.mesh, *flat));
    EXPECT_NEAR(asComparison.cut, 7307.629, kVolumeTolerance);
    EXPECT_EQ(asComparison.fill, 0.0);
  }
}

TEST(RebTerrainCore, CutMinusFillBetweenTwoSurveysOfTheRebTerrain) {
  VELM_REQUIRE_TESTDATA();
  // Two surfaces from the REB terrain, both cut to one rectangle inside it: the file's
  // own triangles re-triangulated from all points, and every second point raised and
  // lowered in waves.
  const TinDefinition reb = rebSurface();
  Extent e;
  for (const Point3& p : reb.points) e.add(p.x, p.y);
  const double mx = (e.maxX - e.minX) * 0.3, my = (e.maxY - e.minY) * 0.3;
  TinBoundary frame;
  frame.vertices = {{e.minX + mx, e.minY + my, 0}, {e.maxX - mx, e.minY + my, 0}, {e.maxX - mx, e.maxY - my, 0},
                    {e.minX + mx, e.maxY - my, 0}};
  TinDefinition first, second;
  first.points = reb.points;
  first.boundaries = {frame};
  for (std::size_t i = 0; i < reb.points.size(); i += 2) {
    Point3 p = reb.points[i];
    p.z += 0.8 * std::sin(p.x / 3.0) * std::cos(p.y / 4.0);
    second.points.push_back(p);
  }
  second.boundaries = {frame};
  const TinMesh a = test::build(first), b = test::build(second);
  const double frameArea = (e.maxX - e.minX - 2 * mx) * (e.maxY - e.minY - 2 * my);
  ASSERT_NEAR(test::planArea(a), frameArea, 1e-6);
  ASSERT_NEAR(test::planArea(b), frameArea, 1e-6);
  const VolumeStatistics v = volumeStatistics(overlaySurfaces(a, b));
  EXPECT_GT(v.cut, 0.1);
  EXPECT_GT(v.fill, 0.1);
  EXPECT_NEAR(v.cut - v.fill, test::prismVolume(a, 100.0) - test::prismVolume(b, 100.0), 1e-6);
}

}  // namespace
}  // namespace grdx::tin
