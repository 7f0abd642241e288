// TIN surfaces through the civil model's automation: import, definition from drawing
// entities, queries.
#include "testing/testdata.h"
#include <algorithm>
#include <cmath>

#include "grdx/tests/terrain_fixture.h"
#include "mfc/cstring.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

constexpr double kAreaTolerance = 1e-4;       // m2, the files' own figures
constexpr double kElevationTolerance = 1e-9;  // m

struct Triangle {
  XYZ a, b, c;
};

// GetTriangles returns one flat array with nine numbers a triangle, so 18 numbers make two
// triangles. The loop bound skips an incomplete tail, so a wrong size is reported without reading
// past the end.
std::vector<Triangle> trianglesOf(IGrdxSurface* surface) {
  CComVariant v;
  EXPECT_EQ(surface->GetTriangles(&v), S_OK);
  const std::vector<double> d = doublesOf(v);
  EXPECT_EQ(d.size() % 9, 0u);
  std::vector<Triangle> out;
  for (std::size_t i = 0; i + 9 <= d.size(); i += 9)
    out.push_back({{d[i], d[i + 1], d[i + 2]}, {d[i + 3], d[i + 4], d[i + 5]}, {d[i + 6], d[i + 7], d[i + 8]}});
  return out;
}

// Adds up half the cross product of two sides, ignoring z. The absolute value makes the corner
// order irrelevant: (0, 0), (2, 0), (0, 2) gives 4 / 2 = 2 either way round. Overlapping triangles
// would count twice.
double planArea(const std::vector<Triangle>& ts) {
  double a = 0;
  for (const Triangle& t : ts) a += std::fabs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.c.x - t.a.x) * (t.b.y - t.a.y)) / 2;
  return a;
}

// Finds the edge in either direction, comparing x and y exactly and ignoring z. It suits only
// points whose coordinates reach the surface unchanged, not ones computed by cutting.
bool hasEdge(const std::vector<Triangle>& ts, XYZ p, XYZ q) {
  auto same = [](XYZ a, XYZ b) { return a.x == b.x && a.y == b.y; };
  for (const Triangle& t : ts) {
    const XYZ c[3] = {t.a, t.b, t.c};
    for (int k = 0; k < 3; ++k)
      if ((same(c[k], p) && same(c[(k + 1) % 3], q)) || (same(c[k], q) && same(c[(k + 1) % 3], p))) return true;
  }
  return false;
}

// A gently curved terrain over [0, 20] x [0, 20] on a 2 m grid.
std::vector<XYZ> gridTerrain() {
  // Gives 11 * 11 = 121 points over a plan area of 400; tests below rely on both numbers. The
  // squared and mixed terms keep the terrain from being one plane, so a wrong triangle shows up in
  // the heights.
  std::vector<XYZ> pts;
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      const double x = 2.0 * i, y = 2.0 * j;
      pts.push_back({x, y, 100 + 0.05 * x * x - 0.03 * x * y + 0.2 * y});
    }
  return pts;
}

struct Figures {
  LONG points = 0, triangles = 0;
  double plan = 0, sloped = 0, low = 0, high = 0;
};

// Asks the surface for its statistics afresh on each call, so a test can compare the figures
// before and after a change.
Figures figuresOf(IGrdxSurface* surface) {
  CComPtr<IGrdxSurfaceStatistics> st;
  EXPECT_EQ(surface->get_Statistics(&st), S_OK);
  Figures f;
  st->get_PointCount(&f.points);
  st->get_TriangleCount(&f.triangles);
  st->get_PlanArea(&f.plan);
  st->get_SlopedArea(&f.sloped);
  st->get_MinimumElevation(&f.low);
  st->get_MaximumElevation(&f.high);
  return f;
}

}  // namespace

class TerrainSurfaces : public TerrainDrawing {};

TEST_F(TerrainSurfaces, LandXmlFilesImportWithTheFiguresTheyState) {
  VELM_REQUIRE_TESTDATA();
  struct Case {
    const char* file;
    const wchar_t* name;
    LONG points, triangles;
    double plan, sloped;
  };
  // A null name means that the surface's name is not checked for that file.
  const Case cases[] = {
      {"DGM_LandXML.xml", L"DGM_PW", 169, 322, 6805.99999995, 7715.70825644},
      {"nunosurf.xml", nullptr, 7048, 12798, 292217.4693, 295277.3211},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CComPtr<IGrdxTinSurface> s;
    // testFile gives a narrow string and a BSTR holds wide characters, hence the conversion.
    ASSERT_EQ(surfaces()->ImportLandXML(CComBSTR(Utf8ToWide(testFile(c.file)).c_str()), &s), S_OK);
    LONG kind = 0;
    s->get_Kind(&kind);
    EXPECT_EQ(kind, kGrdxSurfaceTin);
    if (c.name) {
      CComBSTR name;
      s->get_Name(&name);
      EXPECT_EQ(name.str(), c.name);
    }
    const Figures f = figuresOf(s);
    EXPECT_EQ(f.points, c.points);
    EXPECT_EQ(f.triangles, c.triangles);
    EXPECT_NEAR(f.plan, c.plan, kAreaTolerance);
    EXPECT_NEAR(f.sloped, c.sloped, kAreaTolerance);
    // The triangles handed out must agree with the number the statistics report.
    EXPECT_EQ(trianglesOf(s).size(), static_cast<std::size_t>(c.triangles));
  }
  LONG count = 0;
  surfaces()->get_Count(&count);
  EXPECT_EQ(count, 2);
}

// Importing one file three times keeps the first name and numbers the later ones from (2). The
// null second argument shows that a caller need not take the surface.
TEST_F(TerrainSurfaces, ImportKeepsEverySurfaceNameDistinct) {
  VELM_REQUIRE_TESTDATA();
  const CComBSTR file(Utf8ToWide(testFile("DGM_LandXML.xml")).c_str());
  for (int i = 0; i < 3; ++i) ASSERT_EQ(surfaces()->ImportLandXML(file, nullptr), S_OK);
  for (const wchar_t* name : {L"DGM_PW", L"DGM_PW (2)", L"DGM_PW (3)"}) {
    SCOPED_TRACE(name);
    CComPtr<IGrdxSurface> s;
    EXPECT_EQ(surfaces()->Item(CComVariant(name), &s), S_OK);
  }
}

TEST_F(TerrainSurfaces, AFileThatCannotBeReadWholeAddsNothing) {
  // The first point is complete and the second lacks a coordinate, so an import that kept what it
  // had read would leave something behind. The temporary stream closes at the end of the
  // statement, before the import reads the file.
  std::ofstream(m_folder / "broken.xml")
      << "<LandXML><Surfaces><Surface name=\"A\"><Definition><Pnts>\n<P id=\"1\">1 2 3</P>\n<P id=\"2\">1 2</P>\n"
         "</Pnts></Definition></Surface></Surfaces></LandXML>\n";
  struct Case {
    std::filesystem::path file;
    HRESULT expected;
  };
  const Case cases[] = {{m_folder / "broken.xml", E_FAIL}, {m_folder / "missing.xml", E_FAIL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    CComPtr<IGrdxTinSurface> s;
    EXPECT_EQ(surfaces()->ImportLandXML(CComBSTR(c.file.wstring().c_str()), &s), c.expected);
    EXPECT_FALSE(s);
  }
  // Starts at -1 so that a count that was never written can't pass for the expected 0.
  LONG count = -1;
  surfaces()->get_Count(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(TerrainSurfaces, CreationIsRefusedForWhatTheDrawingLacks) {
  // Has to come first: the "name in use" row needs a surface that already holds the name.
  addSurface(L"Gelände");
  struct Case {
    const char* what;
    const wchar_t *name, *style, *layer;
  };
  const Case cases[] = {{"empty name", L"", nullptr, nullptr},
                        {"name in use", L"Gelände", nullptr, nullptr},
                        {"unknown style", L"B", L"Fancy", nullptr},
                        {"missing layer", L"C", nullptr, L"Nowhere"}};
  // Bad input gives E_INVALIDARG and leaves the output pointer null. The forced failure after the
  // loop has good data and gives E_FAIL instead.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IGrdxTinCreationData> data = tinData(c.name);
    data->put_Style(CComBSTR(c.style));
    data->put_Layer(CComBSTR(c.layer));
    CComPtr<IGrdxTinSurface> s;
    EXPECT_EQ(surfaces()->AddTinSurface(data, &s), E_INVALIDARG);
    EXPECT_FALSE(s);
  }
  refuseOnce("AddTinSurface");
  EXPECT_EQ(surfaces()->AddTinSurface(tinData(L"D"), nullptr), E_FAIL);
  LONG count = 0;
  surfaces()->get_Count(&count);
  // Only the surface made at the start remains after five refused creations.
  EXPECT_EQ(count, 1);
}

TEST_F(TerrainSurfaces, BreaklineFromA3dPolylineBecomesAnEdgeAtItsHeights) {
  // Points left and right of the line y = 5 pull the Delaunay edges across it.
  CComPtr<IGrdxTinSurface> s = surfaceOfPoints(
      L"Damm", {{0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}, {5, 4.6, 10}, {5, 5.4, 10}, {2, 5, 10}, {8, 5, 10}});
  ASSERT_TRUE(s);
  // These ends share x and y with two surface points at height 10 but lie at 12 and 13, so the
  // test also shows whose height wins.
  const XYZ from{2, 5, 12}, to{8, 5, 13};
  const PwDbObjectId line = add3dPolyline({from, to});
  CComPtr<IGrdxSurfaceBreaklines> breaklines;
  ASSERT_EQ(s->get_Breaklines(&breaklines), S_OK);
  // The edge must be missing beforehand, or finding it later would prove nothing about the
  // breakline.
  ASSERT_FALSE(hasEdge(trianglesOf(s), from, to));
  CComPtr<IGrdxSurfaceBreakline> added;
  ASSERT_EQ(breaklines->AddStandardBreaklines(arrayOf({objectOf(line)}), CComBSTR(L"1"), 0.1, &added), S_OK);

  EXPECT_TRUE(hasEdge(trianglesOf(s), from, to));
  double z = 0;
  // x = 5 is halfway from 2 to 8, so the height on the line is 12 + 0.5 * (13 - 12) = 12.5. The
  // points alone would give 10.
  ASSERT_EQ(s->FindElevationAtXY(5, 5, &z), S_OK);
  EXPECT_NEAR(z, 12.5, kElevationTolerance) << "the breakline decides the height along it";
  CComVariant ids;
  ASSERT_EQ(added->get_SourceEntityIds(&ids), S_OK);
  // The element type is checked first because SafeArrayGetElement copies an element of the array's
  // own type into the 64-bit variable.
  ASSERT_EQ(ids.vt, VT_ARRAY | VT_I8);
  LONG first = 0;
  LONGLONG source = 0;
  SafeArrayGetElement(ids.parray, &first, &source);
  EXPECT_EQ(source, line.asOldId());
  LONG kind = 0;
  added->get_Kind(&kind);
  EXPECT_EQ(kind, kGrdxBreaklineStandard);

  // Switched off, the breakline is kept but no longer built.
  CComPtr<IGrdxTinDefinition> definition;
  ASSERT_EQ(s->get_Definition(&definition), S_OK);
  // The switch takes effect at once, without a call to Rebuild, and leaves the breakline in its
  // collection.
  ASSERT_EQ(definition->put_UseBreaklines(VARIANT_FALSE), S_OK);
  EXPECT_FALSE(hasEdge(trianglesOf(s), from, to));
  LONG count = 0;
  breaklines->get_Count(&count);
  EXPECT_EQ(count, 1);
}

// Each attempt pairs a usable polyline with a bad entity: one with a single vertex, then a text.
// The count of 0 at the end shows that the good one was not added on its own either.
TEST_F(TerrainSurfaces, BreaklinesOfEntitiesTheyCannotBeMadeFromAreRefusedWhole) {
  CComPtr<IGrdxTinSurface> s = surfaceOfPoints(L"S", {{0, 0, 1}, {10, 0, 1}, {10, 10, 1}, {0, 10, 1}});
  const PwDbObjectId good = add3dPolyline({{1, 1, 1}, {9, 9, 2}});
  const PwDbObjectId single = add3dPolyline({{2, 2, 1}});
  auto* text = new PwDbText;
  const PwDbObjectId notALine = append(text);
  CComPtr<IGrdxSurfaceBreaklines> breaklines;
  s->get_Breaklines(&breaklines);
  for (PwDbObjectId bad : {single, notALine}) {
    EXPECT_EQ(breaklines->AddStandardBreaklines(arrayOf({objectOf(good), objectOf(bad)}), CComBSTR(L"1"), 0.1, nullptr),
              E_INVALIDARG);
  }
  LONG count = -1;
  breaklines->get_Count(&count);
  EXPECT_EQ(count, 0);
}

// The grid covers 20 * 20 = 400 and the frame 10 * 10 = 100, so the outer boundary leaves 100 and
// the hiding one 300. Grid lines lie on even coordinates and the frame on 5 and 15, so these areas
// come out only if crossed triangles are cut at the frame.
TEST_F(TerrainSurfaces, BoundariesKeepOrCutOutWhatLiesInside) {
  struct Case {
    const char* what;
    LONG kind;
    VARIANT_BOOL nonDestructive;
    double area;
  };
  // The frame (5, 5)-(15, 15) cuts through the 2 m grid's triangles.
  const Case cases[] = {{"outer, non-destructive", kGrdxBoundaryOuter, VARIANT_TRUE, 100.0},
                        {"hide, non-destructive", kGrdxBoundaryHide, VARIANT_TRUE, 300.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case text doubles as the surface name, which must differ between cases because a name in
    // use is refused.
    CComPtr<IGrdxTinSurface> s = surfaceOfPoints(Utf8ToWide(c.what).c_str(), gridTerrain());
    const PwDbObjectId frame = addLightPolyline({{5, 5, 0}, {15, 5, 0}, {15, 15, 0}, {5, 15, 0}});
    CComPtr<IGrdxSurfaceBoundaries> boundaries;
    ASSERT_EQ(s->get_Boundaries(&boundaries), S_OK);
    ASSERT_EQ(boundaries->Add(objectOf(frame), CComBSTR(L"Grenze"), c.kind, c.nonDestructive, 1.0, nullptr), S_OK);
    const std::vector<Triangle> ts = trianglesOf(s);
    EXPECT_NEAR(planArea(ts), c.area, 1e-9);
    // The area alone would not show where the remaining part lies, so each corner must also be
    // within the frame.
    if (c.kind == kGrdxBoundaryOuter)
      for (const Triangle& t : ts)
        for (const XYZ& p : {t.a, t.b, t.c}) {
          EXPECT_GE(std::min(p.x, p.y), 5.0 - 1e-12);
          EXPECT_LE(std::max(p.x, p.y), 15.0 + 1e-12);
        }
  }
}

TEST_F(TerrainSurfaces, ElevationInsideATriangleIsItsPlanesAndNoneOutside) {
  CComPtr<IGrdxTinSurface> s = surfaceOfPoints(L"S", gridTerrain());
  for (const Triangle& t : trianglesOf(s)) {
    // u and v are the shares of the two sides leaving corner a. Both are positive and add up to
    // less than 1, which keeps the point inside: 0.05 + 0.9 = 0.95 lies close to the side opposite
    // a.
    for (const auto& [u, v] : {std::pair{1.0 / 3, 1.0 / 3}, std::pair{0.7, 0.1}, std::pair{0.05, 0.9}}) {
      const double x = t.a.x + u * (t.b.x - t.a.x) + v * (t.c.x - t.a.x);
      const double y = t.a.y + u * (t.b.y - t.a.y) + v * (t.c.y - t.a.y);
      const double expected = t.a.z + u * (t.b.z - t.a.z) + v * (t.c.z - t.a.z);
      double z = 0;
      ASSERT_EQ(s->FindElevationAtXY(x, y, &z), S_OK);
      EXPECT_NEAR(z, expected, kElevationTolerance);
    }
  }
  // x = 25 is beyond the grid's edge at 20. The call fails and also overwrites the output with
  // kGrdxNoElevation, so the 0 set here must not survive.
  double z = 0;
  EXPECT_EQ(s->FindElevationAtXY(25, 5, &z), E_FAIL);
  EXPECT_EQ(z, kGrdxNoElevation);
  double x0, y0, x1, y1;
  ASSERT_EQ(s->GetExtent(&x0, &y0, &x1, &y1), S_OK);
  // Exact comparison works because the limits are grid coordinates that doubles hold exactly.
  EXPECT_EQ(std::vector<double>({x0, y0, x1, y1}), std::vector<double>({0, 0, 20, 20}));
}

TEST_F(TerrainSurfaces, SectionAlongASegmentGivesTheCrossedEdgesAtTheirElevations) {
  CComPtr<IGrdxTinSurface> s = surfaceOfPoints(L"S", gridTerrain());
  const std::vector<Triangle> ts = trianglesOf(s);
  // From outside the surface to inside it, across many edges.
  const double x1 = -3, y1 = 1.3, x2 = 17.1, y2 = 14.4;
  CComVariant v;
  ASSERT_EQ(s->SampleElevations(x1, y1, x2, y2, &v), S_OK);
  const std::vector<double> d = doublesOf(v);
  // Asks for at least ten points of three numbers, so a section with just its ends would fail.
  ASSERT_GE(d.size(), 30u);
  ASSERT_EQ(d.size() % 3, 0u);
  double along = -1;
  for (std::size_t i = 0; i < d.size(); i += 3) {
    const double x = d[i], y = d[i + 1], z = d[i + 2];
    // Position along the segment: 0 at the first end, 1 at the second. It must grow strictly, so a
    // repeated point fails as well as one out of order.
    const double t = ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    EXPECT_GT(t, along) << "in order from the first end";
    along = t;
    // On an edge of some triangle, at the height of the edge there.
    bool onEdge = false;
    for (const Triangle& tr : ts) {
      const XYZ c[3] = {tr.a, tr.b, tr.c};
      for (int k = 0; k < 3 && !onEdge; ++k) {
        const XYZ p = c[k], q = c[(k + 1) % 3];
        // Squared plan length of the edge. Dividing by it makes u the place of the nearest point
        // on the edge's line, 0 at p and 1 at q. The sample is on the edge if u is within that
        // range and the distance is below 1e-9; its height must then match the one interpolated at
        // u.
        const double len2 = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        const double u = ((x - p.x) * (q.x - p.x) + (y - p.y) * (q.y - p.y)) / len2;
        const double px = p.x + u * (q.x - p.x), py = p.y + u * (q.y - p.y);
        if (u >= -1e-12 && u <= 1 + 1e-12 && std::hypot(px - x, py - y) < 1e-9) {
          onEdge = true;
          EXPECT_NEAR(z, p.z + u * (q.z - p.z), kElevationTolerance);
        }
      }
    }
    // The segment ends inside the surface, possibly within a triangle, so the last sample may lie
    // off the edges if it is exactly the given end.
    const bool atEnd = i + 3 == d.size() && x == x2 && y == y2;
    EXPECT_TRUE(onEdge || atEnd) << x << "," << y;
  }
  // The segment starts at x = -3 and the surface at x = 0, so the part outside must be left out.
  EXPECT_DOUBLE_EQ(d[0], 0.0) << "the section starts where the segment enters the surface";
  EXPECT_EQ(d[d.size() - 3], x2);
  // A segment that misses the surface is not an error: the call succeeds with an empty array.
  CComVariant missed;
  ASSERT_EQ(s->SampleElevations(30, 30, 40, 40, &missed), S_OK);
  EXPECT_TRUE(doublesOf(missed).empty());
}

TEST_F(TerrainSurfaces, PointGroupsOfTheDefinitionGiveTheSurfaceTheirPoints) {
  CComPtr<IGrdxPoints> pts = points();
  for (const XYZ& p : gridTerrain()) {
    CComPtr<IGrdxPoint> point;
    ASSERT_EQ(pts->Add(point3(p), &point), S_OK);
  }
  CComPtr<IGrdxPointGroup> group;
  ASSERT_EQ(pointGroups()->Add(CComBSTR(L"Aufnahme"), &group), S_OK);
  // The 121 grid points are selected by number, so this relies on the fresh drawing numbering them
  // from 1 in the order of adding.
  ASSERT_EQ(group->put_IncludeNumbers(CComBSTR(L"1-121")), S_OK);
  CComPtr<IGrdxTinSurface> s = addSurface(L"Aus Punkten");
  CComPtr<IGrdxTinDefinition> definition;
  s->get_Definition(&definition);
  // Adding the group builds the surface straight away; the full area of 400 is there without a
  // Rebuild.
  ASSERT_EQ(definition->AddPointGroup(group), S_OK);
  EXPECT_NEAR(figuresOf(s).plan, 400.0, 1e-9);

  // New points reach the surface when it is rebuilt.
  CComPtr<IGrdxPoint> outside;
  // This becomes point 122, 10 m beyond the corner (20, 0). It needs two things to reach the
  // surface, a group that includes it and a rebuild, and the checks below add them one at a time.
  ASSERT_EQ(pts->Add(point3({30, 0, 100}), &outside), S_OK);
  EXPECT_NEAR(figuresOf(s).plan, 400.0, 1e-9);
  ASSERT_EQ(s->Rebuild(), S_OK);
  EXPECT_NEAR(figuresOf(s).plan, 400.0, 1e-9) << "point 122 is not in the group";
  ASSERT_EQ(group->put_IncludeNumbers(CComBSTR(L"1-122")), S_OK);
  ASSERT_EQ(s->Rebuild(), S_OK);
  // The new triangle (20, 0), (30, 0), (20, 20) adds 10 * 20 / 2 = 100 to the 400.
  EXPECT_NEAR(figuresOf(s).plan, 500.0, 1e-9);
  LONG count = 0;
  definition->get_PointGroupCount(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(TerrainSurfaces, StyleSettingsAndElevationBandsServeTheAnnotation) {
  CComPtr<IGrdxTinSurface> a = surfaceOfPoints(L"A", gridTerrain());
  CComPtr<IGrdxTinSurface> b = addSurface(L"B");
  CComPtr<IGrdxSurfaceStyle> style;
  ASSERT_EQ(a->get_Style(&style), S_OK);
  CComPtr<IGrdxTriangleDisplay> display;
  ASSERT_EQ(style->get_TriangleDisplay(&display), S_OK);
  // A mode outside the accepted values is refused before a valid one is set.
  EXPECT_EQ(display->put_ElevationMode(3), E_INVALIDARG);
  ASSERT_EQ(display->put_ElevationMode(kGrdxElevationFlatten), S_OK);
  ASSERT_EQ(display->put_FlattenElevation(95.5), S_OK);
  CComPtr<IGrdxDisplayComponent> model;
  ASSERT_EQ(display->get_ModelDisplay(&model), S_OK);
  ASSERT_EQ(model->put_Visible(VARIANT_FALSE), S_OK);

  // The settings belong to the style: the other surface of "Standard" sees them.
  CComPtr<IGrdxSurfaceStyle> otherStyle;
  b->get_Style(&otherStyle);
  CComPtr<IGrdxTriangleDisplay> other;
  otherStyle->get_TriangleDisplay(&other);
  LONG mode = 0;
  double flat = 0;
  other->get_ElevationMode(&mode);
  other->get_FlattenElevation(&flat);
  CComPtr<IGrdxDisplayComponent> plan, otherModel;
  other->get_PlanDisplay(&plan);
  other->get_ModelDisplay(&otherModel);
  // Both start at the opposite of the expected value, so a getter that writes nothing makes the
  // test fail.
  VARIANT_BOOL planVisible = VARIANT_FALSE, modelVisible = VARIANT_TRUE;
  plan->get_Visible(&planVisible);
  otherModel->get_Visible(&modelVisible);
  EXPECT_EQ(mode, kGrdxElevationFlatten);
  EXPECT_EQ(flat, 95.5);
  // Hiding the model component must not hide the plan component of the same display.
  EXPECT_EQ(planVisible, VARIANT_TRUE);
  EXPECT_EQ(modelVisible, VARIANT_FALSE);

  CComPtr<IGrdxElevationRanges> ranges;
  ASSERT_EQ(a->get_ElevationRanges(&ranges), S_OK);
  // A band whose lower and upper limits are equal is refused.
  EXPECT_EQ(ranges->Add(5, 5, 1, nullptr), E_INVALIDARG);
  // Four bands with colours counted up from 10, so the highest band has 10 + 3 = 13.
  ASSERT_EQ(ranges->Divide(4, 10), S_OK);
  LONG count = 0;
  ranges->get_Count(&count);
  ASSERT_EQ(count, 4);
  // The terrain runs from 100 at (0, 0) to 120 at (20, 0). The lowest band must start strictly
  // below the first, while the highest ends exactly at the second.
  const Figures f = figuresOf(a);
  CComPtr<IGrdxElevationRange> lowest, highest;
  ranges->Item(0, &lowest);
  ranges->Item(3, &highest);
  double low = 0, high = 0;
  LONG color = 0;
  lowest->get_MinimumElevation(&low);
  highest->get_MaximumElevation(&high);
  highest->get_ColorIndex(&color);
  EXPECT_LT(low, f.low) << "the lowest point lies inside the lowest band";
  EXPECT_EQ(high, f.high);
  EXPECT_EQ(color, 13);
}

TEST_F(TerrainSurfaces, AnEmptyPointFileGivesASurfaceWithoutTriangles) {
  std::ofstream(m_folder / "empty.xml") << "";
  CComPtr<IGrdxTinSurface> s = addSurface(L"Leer");
  CComPtr<IGrdxSurfacePointFiles> files;
  s->get_PointFiles(&files);
  // The format comes from the argument, not from the .xml ending. An empty file counts as read
  // whole and is kept in the definition.
  ASSERT_EQ(files->Add(CComBSTR((m_folder / "empty.xml").wstring().c_str()), CComBSTR(L"PENZ (space delimited)"),
                       VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE),
            S_OK);
  EXPECT_TRUE(trianglesOf(s).empty());
  const Figures f = figuresOf(s);
  EXPECT_EQ(f.triangles, 0);
  EXPECT_EQ(f.plan, 0.0);
  double x0, y0, x1, y1;
  // Without triangles there is no extent to give, so the call fails rather than returning zeros.
  EXPECT_EQ(s->GetExtent(&x0, &y0, &x1, &y1), E_FAIL);
  // A file in another format, or one that cannot be read whole, adds nothing.
  std::ofstream(m_folder / "bad.txt") << "1 2 3\n";
  EXPECT_EQ(files->Add(CComBSTR((m_folder / "bad.txt").wstring().c_str()), CComBSTR(L"PENZ (space delimited)"),
                       VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE),
            E_FAIL);
  // Uses the file accepted above, so the refusal must come from the format name.
  EXPECT_EQ(files->Add(CComBSTR((m_folder / "empty.xml").wstring().c_str()), CComBSTR(L"PNEZ (comma delimited)"),
                       VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE),
            E_INVALIDARG);
  LONG count = 0;
  files->get_Count(&count);
  EXPECT_EQ(count, 1);
}
