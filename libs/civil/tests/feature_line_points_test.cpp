#include "common/plugin/ensure_layer.h"
#include "libs/civil/tests/velmlib_fixture.h"

using namespace velmlib::testing;

namespace {

// A feature line as the civil host hands one out: its points as one array of doubles
// (in whatever shape the test gives) and the bulge at each point.
class StandInFeatureLine : public ComObject<IGrdxFeatureLine> {
 public:
  explicit StandInFeatureLine(CComVariant points) : m_points(std::move(points)) {}
  HRESULT get_Name(BSTR* name) override {
    *name = SysAllocString(L"Kante");
    return S_OK;
  }
  HRESULT get_ObjectId(LONGLONG* id) override {
    *id = 0;
    return S_OK;
  }
  // The caller receives a copy and may clear it; the stored array stays intact for further reads.
  HRESULT GetPoints(LONG kind, VARIANT* points) override {
    EXPECT_EQ(kind, kGrdxFeatureLinePointsAll);
    return VariantCopy(points, &m_points);
  }
  // The reader has to ask with the coordinates of a point, not with its index. Since the answer is
  // x / 100, a bulge paired with the wrong point shows up: the point at x = 30 must give 0.3.
  HRESULT GetBulge(VARIANT point, double* bulge) override {
    std::vector<double> at;
    pwcom::readDoubleArray(point, &at);
    EXPECT_EQ(at.size(), 3u);
    *bulge = at.empty() ? 0 : at[0] / 100;  // a bulge that tells the point it was asked at
    return S_OK;
  }
  // The members from here on only complete the interface; reading points must get by without them.
  HRESULT put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Description(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_Description(BSTR) override { return E_NOTIMPL; }
  HRESULT get_Layer(BSTR*) override { return E_NOTIMPL; }
  HRESULT put_Layer(BSTR) override { return E_NOTIMPL; }
  HRESULT get_StyleName(BSTR*) override { return E_NOTIMPL; }

 private:
  CComVariant m_points;
};

CComVariant values(std::vector<double> v) {
  CComVariant result;
  pwcom::makeDoubleArray(v.data(), v.size(), &result, 1);
  return result;
}

}  // namespace

class FeatureLinePoints : public VelmlibDrawing {};

TEST_F(FeatureLinePoints, ReadsCompleteGroupsOfThreeWithABulgeEach) {
  CComPtr<IGrdxFeatureLine> line(new StandInFeatureLine(values({0, 0, 5, 10, 0, 6, 20, 5, 7, 30, 5, 8})));
  PwGePoint3dArray points;
  PwGeDoubleArray bulges;
  // A leftover point: the length of 4 below, not 5, shows that the output is emptied first.
  points.append(PwGePoint3d(1, 1, 1));
  ASSERT_EQ(zarn_gwx_getflineptsp(line, &points, &bulges), 4);
  ASSERT_EQ(points.length(), 4);
  EXPECT_EQ(points[2].x, 20);
  EXPECT_EQ(points[2].z, 7) << "the third value is the elevation";
  ASSERT_EQ(bulges.length(), 4);
  EXPECT_EQ(bulges[3], 0.3);
  // Both outputs may be null; the call then just returns the number of points.
  EXPECT_EQ(zarn_gwx_getflineptsp(line, nullptr, nullptr), 4);

  CComPtr<IGrdxFeatureLine> stray(new StandInFeatureLine(values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
  // Ten values make three groups, and the tenth is dropped instead of becoming a half-filled
  // point.
  EXPECT_EQ(zarn_gwx_getflineptsp(stray, &points, nullptr), 3) << "ten values are three points";

  // Six doubles in a 2 by 3 grid would make two points, but only a one-dimensional array is
  // accepted. The outputs still hold 3 points and 4 bulges from the calls above, so the zero
  // lengths show that they are emptied even so.
  const SAFEARRAYBOUND bounds[] = {{2, 0}, {3, 0}};
  CComVariant grid;
  grid.vt = VT_ARRAY | VT_R8;
  grid.parray = SafeArrayCreate(VT_R8, 2, bounds);
  CComPtr<IGrdxFeatureLine> shaped(new StandInFeatureLine(grid));
  EXPECT_EQ(zarn_gwx_getflineptsp(shaped, &points, &bulges), 0);
  EXPECT_EQ(points.length(), 0);
  EXPECT_EQ(bulges.length(), 0);
}

TEST_F(FeatureLinePoints, SitesWithoutFeatureLinesFindNone) {
  sites()->Add(CComBSTR(L"S"), nullptr);
  // Without an open connection the result would be 0 as well, and the test would say nothing about
  // the lookup.
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  PwGePoint3dArray points;
  points.append(PwGePoint3d(1, 1, 1));
  EXPECT_EQ(zarn_gwx_getflinepts(L"S", L"Kante", &points, nullptr), 0);
  EXPECT_EQ(points.length(), 1) << "untouched when nothing is found";
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}

TEST_F(FeatureLinePoints, EnsureLayerCreatesOnlyWhatIsMissing) {
  addLayer(L"Bestand", 3);
  // True means that a layer was created. An existing layer gives false and keeps its colour, 3
  // here although 7 is asked for.
  EXPECT_FALSE(ensureLayer(L"Bestand", 7));
  EXPECT_TRUE(ensureLayer(L"Neu", 5));
  EXPECT_FALSE(ensureLayer(nullptr, 5));
  PwDbLayerTable* table = nullptr;
  ASSERT_EQ(m_drawing->getLayerTable(table, PwDb::kForRead), Pwdb::eOk);
  for (auto [name, color] : {std::pair{L"Bestand", 3}, std::pair{L"Neu", 5}}) {
    PwDbSymbolTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(name, record, PwDb::kForRead), Pwdb::eOk);
    EXPECT_EQ(PwDbLayerTableRecord::cast(record)->colorIndex(), color) << name;
    record->close();
  }
  table->close();
}
