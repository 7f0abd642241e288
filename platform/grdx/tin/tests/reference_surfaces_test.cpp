// Figures of real files written by other programs.
#include <gtest/gtest.h>

#include "testing/testdata.h"

#include <fstream>
#include <sstream>
#include <string>

#include "grdx/tin/landxml_reader.h"
#include "grdx/tin/tin_mesh.h"
#include "grdx/tin/tin_statistics.h"
#include "grdx/tin/tin_surface.h"

namespace grdx::tin {
namespace {

// The second file's areas are given to four decimals, so rounding alone can put them off by
// 0.00005.
constexpr double kAreaTolerance = 1e-4;  // m2

std::string testFile(const char* name) { return std::string(VELM_TESTDATA) + "/ifcterrain/" + name; }

// Moves the file's single surface into a new TinSurface and triangulates it. The function returns
// a value, so the ASSERT macros cannot be used; if nothing was read it returns an empty surface,
// and the caller's figures fail in turn.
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
    // Swapping the diagonal of two triangles leaves the plan area alone but generally changes the
    // sloped area, so this figure also tests which edges were chosen.
    EXPECT_NEAR(st.slopedArea, c.slopedArea, kAreaTolerance);
  }
  const TinSurface dgm = importOnly("DGM_LandXML.xml");
  EXPECT_EQ(dgm.name, "DGM_PW");
  EXPECT_EQ(dgm.definition.breaklines.size(), 2u);
}

}  // namespace
}  // namespace grdx::tin
