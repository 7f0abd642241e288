// TIN volume surfaces through the civil model's automation.
#include "testing/testdata.h"
#include <cmath>

#include "grdx/tests/reb_terrain.h"
#include "mfc/cstring.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

constexpr double kVolumeTolerance = 5e-4;  // m3: the REB figure is given to the litre
constexpr double kAreaTolerance = 1e-4;    // m2

struct Volumes {
  double cut = 0, fill = 0, net = 0, area = 0;
};

Volumes volumesOf(IGrdxTinVolumeSurface* v) {
  CComPtr<IGrdxVolumeStatistics> st;
  EXPECT_EQ(v->get_VolumeStatistics(&st), S_OK);
  Volumes r;
  if (!st) return r;
  st->get_CutVolume(&r.cut);
  st->get_FillVolume(&r.fill);
  st->get_NetVolume(&r.net);
  st->get_PlanArea(&r.area);
  return r;
}

// Prism volume of a surface's triangles above a datum, from its triangle coordinates.
double volumeAbove(IGrdxSurface* s, double datum) {
  CComVariant v;
  EXPECT_EQ(s->GetTriangles(&v), S_OK);
  const std::vector<double> d = doublesOf(v);
  double volume = 0;
  for (std::size_t i = 0; i + 9 <= d.size(); i += 9) {
    const double area = std::fabs((d[i + 3] - d[i]) * (d[i + 7] - d[i + 1]) - (d[i + 6] - d[i]) * (d[i + 4] - d[i + 1])) / 2;
    volume += area * ((d[i + 2] + d[i + 5] + d[i + 8]) / 3 - datum);
  }
  return volume;
}

std::vector<XYZ> plane(double z0, double slopeX) {
  std::vector<XYZ> pts;
  for (double x : {0.0, 4.0, 10.0})
    for (double y : {0.0, 7.0, 20.0}) pts.push_back({x, y, z0 + slopeX * x});
  return pts;
}

}  // namespace

class TerrainVolumes : public TerrainDrawing {
 protected:
  CComPtr<IGrdxTinVolumeSurface> addVolume(const wchar_t* name, IGrdxSurface* base, IGrdxSurface* comparison) {
    CComPtr<IGrdxTinVolumeSurface> v;
    EXPECT_EQ(surfaces()->AddTinVolumeSurface(volumeData(name, base, comparison), &v), S_OK);
    return v;
  }
  CComPtr<IGrdxTinSurface> import(const std::filesystem::path& file) {
    CComPtr<IGrdxTinSurface> s;
    EXPECT_EQ(surfaces()->ImportLandXML(CComBSTR(file.wstring().c_str()), &s), S_OK);
    return s;
  }
};

TEST_F(TerrainVolumes, BetweenTwoPlanesTheVolumeIsThePrisms) {
  struct Case {
    const char* what;
    double z0, slope;  // comparison; the base is flat at 100 over 10 m x 20 m
    double cut, fill;
  };
  const Case cases[] = {
      {"above throughout", 101.0, 0.1, 0.0, 300.0},
      {"below throughout", 99.0, 0.0, 200.0, 0.0},
      {"crossing at x = 5", 99.0, 0.2, 50.0, 50.0},
  };
  CComPtr<IGrdxTinSurface> base = surfaceOfPoints(L"Base", plane(100.0, 0.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IGrdxTinSurface> comparison = surfaceOfPoints(Utf8ToWide(c.what).c_str(), plane(c.z0, c.slope));
    CComPtr<IGrdxTinVolumeSurface> v = addVolume((L"V " + Utf8ToWide(c.what)).c_str(), base, comparison);
    ASSERT_TRUE(v);
    const Volumes r = volumesOf(v);
    EXPECT_NEAR(r.cut, c.cut, 1e-9);
    EXPECT_NEAR(r.fill, c.fill, 1e-9);
    EXPECT_NEAR(r.net, c.fill - c.cut, 1e-9);
    EXPECT_NEAR(r.area, 200.0, 1e-9);
    LONG kind = 0;
    v->get_Kind(&kind);
    EXPECT_EQ(kind, kGrdxSurfaceTinVolume);
    // Its elevations are the height differences.
    double dz = 0;
    ASSERT_EQ(v->FindElevationAtXY(8, 3, &dz), S_OK);
    EXPECT_NEAR(dz, c.z0 + c.slope * 8 - 100.0, 1e-9);
  }
}

TEST_F(TerrainVolumes, RebTerrainAgainstAPlaneAt120HoldsTheKnownVolume) {
  VELM_REQUIRE_TESTDATA();
  writeRebAndPlane(m_folder / "reb.xml", m_folder / "plane.xml");
  CComPtr<IGrdxTinSurface> reb = import(m_folder / "reb.xml");
  CComPtr<IGrdxTinSurface> flat = import(m_folder / "plane.xml");
  ASSERT_TRUE(reb && flat);
  CComPtr<IGrdxSurfaceStatistics> st;
  ASSERT_EQ(reb->get_Statistics(&st), S_OK);
  LONG points = 0, triangles = 0;
  double plan = 0, sloped = 0, low = 0, high = 0;
  st->get_PointCount(&points);
  st->get_TriangleCount(&triangles);
  st->get_PlanArea(&plan);
  st->get_SlopedArea(&sloped);
  st->get_MinimumElevation(&low);
  st->get_MaximumElevation(&high);
  EXPECT_EQ(points, 191);
  EXPECT_EQ(triangles, 317);
  EXPECT_NEAR(plan, 1401.5014, kAreaTolerance);
  EXPECT_NEAR(sloped, 1533.6577, kAreaTolerance);
  EXPECT_DOUBLE_EQ(low, 124.479);
  EXPECT_DOUBLE_EQ(high, 127.633);

  const Volumes r = volumesOf(addVolume(L"REB über 120", flat, reb));
  EXPECT_NEAR(r.fill, 7307.629, kVolumeTolerance);
  EXPECT_EQ(r.cut, 0.0);
  EXPECT_NEAR(r.area, 1401.5014, kAreaTolerance);
  const Volumes swapped = volumesOf(addVolume(L"120 unter REB", reb, flat));
  EXPECT_NEAR(swapped.cut, 7307.629, kVolumeTolerance);
  EXPECT_EQ(swapped.fill, 0.0);
}

TEST_F(TerrainVolumes, CutMinusFillIsTheDifferenceOfVolumesAboveADatum) {
  VELM_REQUIRE_TESTDATA();
  // Two surveys of the REB terrain, both cut to one frame inside it: all its points,
  // and every second point raised and lowered in waves.
  const RebTerrain t = readRebTerrain();
  std::vector<XYZ> waves;
  for (std::size_t i = 0; i < t.points.size(); i += 2) {
    XYZ p = t.points[i];
    p.z += 0.8 * std::sin(p.x / 3.0) * std::cos(p.y / 4.0);
    waves.push_back(p);
  }
  CComPtr<IGrdxTinSurface> first = surfaceOfPoints(L"First", t.points);
  CComPtr<IGrdxTinSurface> second = surfaceOfPoints(L"Second", waves);
  double x0, y0, x1, y1;
  ASSERT_EQ(first->GetExtent(&x0, &y0, &x1, &y1), S_OK);
  const double mx = (x1 - x0) * 0.3, my = (y1 - y0) * 0.3;
  const PwDbObjectId frame =
      addLightPolyline({{x0 + mx, y0 + my, 0}, {x1 - mx, y0 + my, 0}, {x1 - mx, y1 - my, 0}, {x0 + mx, y1 - my, 0}});
  for (IGrdxTinSurface* s : {first.p, second.p}) {
    CComPtr<IGrdxSurfaceBoundaries> boundaries;
    s->get_Boundaries(&boundaries);
    ASSERT_EQ(boundaries->Add(objectOf(frame), CComBSTR(L"Rahmen"), kGrdxBoundaryOuter, VARIANT_TRUE, 1.0, nullptr), S_OK);
  }
  CComPtr<IGrdxSurfaceStatistics> st;
  first->get_Statistics(&st);
  double firstArea = 0;
  st->get_PlanArea(&firstArea);
  ASSERT_NEAR(firstArea, (x1 - x0 - 2 * mx) * (y1 - y0 - 2 * my), 1e-6);

  const Volumes r = volumesOf(addVolume(L"Differenz", first, second));
  EXPECT_GT(r.cut, 0.1);
  EXPECT_GT(r.fill, 0.1);
  EXPECT_NEAR(r.cut - r.fill, volumeAbove(first, 100.0) - volumeAbove(second, 100.0), 1e-6);
}

TEST_F(TerrainVolumes, AVolumeSurfaceKeepsItsFiguresUntilItIsRebuilt) {
  CComPtr<IGrdxTinSurface> base = surfaceOfPoints(L"Base", plane(100.0, 0.0));
  CComPtr<IGrdxTinSurface> comparison = surfaceOfPoints(L"Top", plane(101.0, 0.0));
  CComPtr<IGrdxTinVolumeSurface> v = addVolume(L"V", base, comparison);
  ASSERT_NEAR(volumesOf(v).fill, 200.0, 1e-9);

  // Raising the comparison changes the volume only once the volume surface is rebuilt.
  CComPtr<IGrdxSurfacePointFiles> files;
  comparison->get_PointFiles(&files);
  std::ofstream(m_folder / "raise.txt") << "1 5 10 103\n";
  ASSERT_EQ(files->Add(CComBSTR((m_folder / "raise.txt").wstring().c_str()), CComBSTR(L"PENZ (space delimited)"),
                       VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE),
            S_OK);
  EXPECT_NEAR(volumesOf(v).fill, 200.0, 1e-9);
  ASSERT_EQ(v->Rebuild(), S_OK);
  EXPECT_GT(volumesOf(v).fill, 200.0 + 1.0);

  CComPtr<IGrdxSurface> got;
  ASSERT_EQ(v->get_BaseSurface(&got), S_OK);
  CComBSTR name;
  got->get_Name(&name);
  EXPECT_EQ(name.str(), L"Base");
  got.Release();

  // Without its base it keeps what it has and cannot be rebuilt.
  ASSERT_EQ(surfaces()->Remove(CComVariant(L"Base")), S_OK);
  const double fill = volumesOf(v).fill;
  EXPECT_EQ(v->get_BaseSurface(&got), E_FAIL);
  EXPECT_EQ(v->Rebuild(), E_FAIL);
  EXPECT_EQ(volumesOf(v).fill, fill);
  LONG count = 0;
  surfaces()->get_Count(&count);
  EXPECT_EQ(count, 2);
}

TEST_F(TerrainVolumes, OnlyTinSurfacesOfTheDrawingMakeAVolumeSurface) {
  CComPtr<IGrdxTinSurface> a = surfaceOfPoints(L"A", plane(100.0, 0.0));
  CComPtr<IGrdxTinSurface> b = surfaceOfPoints(L"B", plane(101.0, 0.0));
  CComPtr<IGrdxTinVolumeSurface> v = addVolume(L"V", a, b);
  struct Case {
    const char* what;
    IGrdxSurface *base, *comparison;
  };
  const Case cases[] = {{"no base", nullptr, b}, {"a volume surface as base", v, b}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<IGrdxTinVolumeSurface> refused;
    EXPECT_EQ(surfaces()->AddTinVolumeSurface(volumeData(L"W", c.base, c.comparison), &refused), E_INVALIDARG);
    EXPECT_FALSE(refused);
  }
  refuseOnce("AddTinVolumeSurface");
  EXPECT_EQ(surfaces()->AddTinVolumeSurface(volumeData(L"W", a, b), nullptr), E_FAIL);
  LONG count = 0;
  surfaces()->get_Count(&count);
  EXPECT_EQ(count, 3);
}
