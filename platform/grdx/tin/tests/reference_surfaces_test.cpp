// Figures of real files written by other programs.
#include <gtest/gtest.h>

#include "testing/testdata.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "grdx/tin/landxml_reader.h"
#include "grdx/tin/tin_mesh.h"
#include "grdx/tin/tin_statistics.h"
#include "grdx/tin/tin_surface.h"
#include "grdx/tin/volume_surface.h"
#include "tin_test_support.h"

namespace grdx::tin {
namespace {

constexpr double kAreaTolerance = 1e-4;     // m2
constexpr double kVolumeTolerance = 5e-4;   // m3: the figure is given to the millimetre

std::string testFile(const char* name) { return std::string(VELM_TESTDATA) + "/ifcterrain/" + name; }

TinSurface importOnly(const char* name) {
  std::vector<LandXmlSurface> surfaces;
  const TinStatus st = readLandXmlSurfaces(testFile(name), surfaces);
  EXPECT_TRUE(st.ok) << st.message;
  EXPECT_EQ(surfaces.size(), 1u);
  TinSurface s;
  if (surfaces.empty()) return s;
  s.name = surfaces[0].name;
  s.definition = surfaces[0].definition;
  EXPECT_TRUE(s.rebuild().ok);
  return s;
}

TEST(ReferenceSurfaces, LandXmlSurfacesGiveTheAreasTheirFilesState) {
  VELM_REQUIRE_TESTDATA();
  struct Case {
    const char* file;
    std::size_t points, triangles;
    double planArea, slopedArea;
  };
  const Case cases[] = {
      {"DGM_LandXML.xml", 169, 322, 6805.999999949243, 7715.708256437022},
      {"nunosurf.xml", 7048, 12798, 292217.4693, 295277.3211},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const TinSurface s = importOnly(c.file);
    const TinStatistics st = surfaceStatistics(s.mesh);
    EXPECT_EQ(st.pointCount, c.points);
    EXPECT_EQ(st.triangleCount, c.triangles);
    EXPECT_NEAR(st.planArea, c.planArea, kAreaTolerance);
    EXPECT_NEAR(st.slopedArea, c.slopedArea, kAreaTolerance);
  }
  const TinSurface dgm = importOnly("DGM_LandXML.xml");
  EXPECT_EQ(dgm.name, "DGM_PW");
  EXPECT_EQ(dgm.definition.breaklines.size(), 2u);
}

// The points (DA45, two per line) and triangles (DA58) of a REB file, by the columns of
// their records; enough for this file, not a REB reader.
TinDefinition readRebSurface(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << path;
  std::map<std::string, std::int32_t> ids;
  TinDefinition def;
  auto field = [](const std::string& line, std::size_t first, std::size_t last) {
    std::string f = line.size() >= first ? line.substr(first - 1, last - first + 1) : std::string();
    const std::size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : f.substr(a, b - a + 1);
  };
  auto implied3 = [&](const std::string& line, std::size_t first, std::size_t last) {
    const std::string f = field(line, first, last);
    long long v = 0;
    const auto r = std::from_chars(f.data(), f.data() + f.size(), v);
    EXPECT_TRUE(r.ec == std::errc() && r.ptr == f.data() + f.size()) << line;
    return static_cast<double>(v) / 1000.0;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("45", 0) == 0) {
      for (std::size_t off : {0u, 40u}) {
        const std::string id = field(line, off + 3, off + 9);
        if (id.empty()) continue;
        ids[id] = static_cast<std::int32_t>(def.points.size());
        def.points.push_back({implied3(line, off + 11, off + 20), implied3(line, off + 21, off + 30),
                              implied3(line, off + 31, off + 40)});
      }
    } else if (line.rfind("58", 0) == 0) {
      TinTriangle t{};
      const std::size_t ends[3] = {30, 40, 50};
      for (int k = 0; k < 3; ++k) {
        auto it = ids.find(field(line, ends[k] - 6, ends[k]));
        EXPECT_NE(it, ids.end()) << line;
        t[k] = it == ids.end() ? 0 : it->second;
      }
      def.fixedTriangles.push_back(t);
    }
  }
  return def;
}

TEST(ReferenceSurfaces, RebSurfaceHasItsAreasAndItsPrismVolumeAbove120) {
  VELM_REQUIRE_TESTDATA();
  TinSurface reb;
  reb.definition = readRebSurface(testFile("002.reb"));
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

TEST(ReferenceSurfaces, CutMinusFillBetweenTwoSurveysOfTheRebTerrain) {
  VELM_REQUIRE_TESTDATA();
  // Two surfaces from the REB terrain, both cut to one rectangle inside it: the file's
  // own triangles re-triangulated from all points, and every second point raised and
  // lowered in waves.
  const TinDefinition reb = readRebSurface(testFile("002.reb"));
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
