// TIN volume surfaces through the civil model's automation.
#include <cmath>

#include "grdx/tests/terrain_fixture.h"
#include "mfc/cstring.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

std::vector<XYZ> plane(double z0, double slopeX) {
  std::vector<XYZ> pts;
  for (double x : {0.0, 4.0, 10.0})
    for (double y : {0.0, 7.0, 20.0}) pts.push_back({x, y, z0 + slopeX * x});
  return pts;
}

}  // namespace

class TerrainVolumes : public TerrainDrawing {};

TEST_F(TerrainVolumes, BetweenTwoPlanesTheVolumeIsThePrisms) {
  struct Case {
    const char* what;
    double z0, slope;  // comparison; the base is flat at 100 over 10 m x 20 m
    double cut, fill;
  };
  // Over 200 m2 the first case has a mean height difference of 1.5 m, so 300 m3 of fill. In the
  // last the difference is -1 + 0.2x, zero between the grid columns at 4 and 10: each side is a
  // wedge of 5 x 1 / 2 x 20 = 50 m3, so cut and fill must be summed apart, not netted.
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
    // (8, 3) is no data point, so the height is interpolated; the crossing case gives 99 + 1.6 -
    // 100 = 0.6.
    ASSERT_EQ(v->FindElevationAtXY(8, 3, &dz), S_OK);
    EXPECT_NEAR(dz, c.z0 + c.slope * 8 - 100.0, 1e-9);
  }
}

TEST_F(TerrainVolumes, AVolumeSurfaceKeepsItsFiguresUntilItIsRebuilt) {
  CComPtr<IGrdxTinSurface> base = surfaceOfPoints(L"Base", plane(100.0, 0.0));
  CComPtr<IGrdxTinSurface> comparison = surfaceOfPoints(L"Top", plane(101.0, 0.0));
  CComPtr<IGrdxTinVolumeSurface> v = addVolume(L"V", base, comparison);
  ASSERT_NEAR(volumesOf(v).fill, 200.0, 1e-9);

  // Raising the comparison changes the volume only once the volume surface is rebuilt.
  CComPtr<IGrdxSurfacePointFiles> files;
  comparison->get_PointFiles(&files);
  // The temporary stream closes at the end of this statement, so the file is complete before Add
  // gets its path. The point lies 2 m above the flat comparison.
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
  // Emptied because its address is passed again below, which would otherwise overwrite a held
  // reference.
  got.Release();

  // Without its base it keeps what it has and cannot be rebuilt.
  ASSERT_EQ(surfaces()->Remove(CComVariant(L"Base")), S_OK);
  const double fill = volumesOf(v).fill;
  EXPECT_EQ(v->get_BaseSurface(&got), E_FAIL);
  EXPECT_EQ(v->Rebuild(), E_FAIL);
  // Compared exactly: a failed rebuild must leave the stored figures untouched.
  EXPECT_EQ(volumesOf(v).fill, fill);
  LONG count = 0;
  surfaces()->get_Count(&count);
  // Top and V remain; removing the base does not take the volume surface with it.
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
  // A, B and V only: no refused call left a W behind.
  EXPECT_EQ(count, 3);
}
