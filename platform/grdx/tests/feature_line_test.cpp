// Feature lines of a site, made from polylines of the drawing.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "grdx/model/civil_access.h"
#include "grdx/automation/featureline_interfaces.h"
#include "grdx/model/featureline_object.h"
#include "grdx/tests/civil_fixture.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

constexpr double kLengthTolerance = 1e-9;  // m

// Returns x, y, z for one vertex after another in a single flat list. The expectation is not
// fatal, so a failed call is reported and the caller still goes on to compare.
std::vector<double> pointsOf(IGrdxFeatureLine* line) {
  CComVariant v;
  EXPECT_EQ(line->GetPoints(kGrdxFeatureLinePointsAll, &v), S_OK);
  return doubles(v);
}

// Reads a string property through a pointer to its getter, so one helper serves name, layer, style
// and description. The result code is not looked at; a getter that fails shows up as a wrong text.
std::wstring text(HRESULT (IGrdxFeatureLine::*get)(BSTR*), IGrdxFeatureLine* line) {
  CComBSTR value;
  (line->*get)(&value);
  return value.str();
}

}  // namespace

class FeatureLines : public CivilDrawingInFolder {
 protected:
  // Takes an entity just made with new and hands it to the drawing. It has to be closed
  // afterwards, since AddFromPolyline opens it again by the id returned here.
  LONGLONG append(PwDbEntity* entity, const wchar_t* layer = L"0") {
    entity->setLayer(layer);
    PwDbObjectId id;
    EXPECT_EQ(appendToModelSpace(m_drawing.get(), entity, &id), Pwdb::eOk);
    entity->close();
    return id.asOldId();
  }
  CComPtr<IGrdxFeatureLines> linesOf(const wchar_t* siteName) {
    CComPtr<IGrdxSite> site;
    CComPtr<IGrdxSites> s = sites();
    // A site that is not found is created, so repeated calls with one name lead to the same site.
    // After a reopen, a site that was lost would come back empty and the lookup of its line would
    // fail.
    if (FAILED(s->Item(CComVariant(siteName), &site))) s->Add(CComBSTR(siteName), &site);
    CComPtr<IGrdxFeatureLines> lines;
    EXPECT_EQ(site->get_FeatureLines(&lines), S_OK);
    return lines;
  }
  // A lightweight polyline: a straight segment, then a half circle to the left.
  LONGLONG bulgedPolyline(const wchar_t* layer = L"0") {
    auto* p = new PwDbPolyline;
    p->addVertexAt(0, PwGePoint2d(0, 0));
    // The bulge is the tangent of a quarter of the arc's angle: tan(180/4 degrees) = 1 is a half
    // circle, positive to the left. It belongs to the segment that starts at this vertex, here
    // with centre (100, 25) and radius 25.
    p->addVertexAt(1, PwGePoint2d(100, 0), 1.0);
    p->addVertexAt(2, PwGePoint2d(100, 50));
    // One height for the whole polyline; the feature line is expected to repeat it as z at each
    // vertex.
    p->setElevation(12.5);
    return append(p, layer);
  }
};

TEST_F(FeatureLines, TakeTheVerticesBulgesAndElevationsOfEveryKindOfPolyline) {
  // The layer has to exist before entities are put on it and the feature lines take it over.
  addLayer(L"Kanten", 3);
  PwGePoint3dArray flat;
  flat.append(PwGePoint3d(0, 0, 0));
  flat.append(PwGePoint3d(10, 0, 0));
  PwGeDoubleArray flatBulges;
  flatBulges.append(-0.5);
  flatBulges.append(0.0);
  PwGePoint3dArray spatial;
  spatial.append(PwGePoint3d(0, 0, 101));
  spatial.append(PwGePoint3d(20, 0, 102));
  spatial.append(PwGePoint3d(20, 20, 104));
  // The polylines are appended while the array is initialised. Points are x, y, z in sequence and
  // there is one bulge per vertex. The 2D polyline is expected at z = 7, its elevation, although
  // its points were given with z = 0.
  struct Case {
    const char* name;
    LONGLONG id;
    std::vector<double> points;
    std::vector<double> bulges;
  } cases[] = {
      {"lightweight", bulgedPolyline(L"Kanten"), {0, 0, 12.5, 100, 0, 12.5, 100, 50, 12.5}, {0, 1, 0}},
      {"2D",
       append(new PwDb2dPolyline(PwDb::k2dSimplePoly, flat, 7.0, false, 0, 0, &flatBulges), L"Kanten"),
       {0, 0, 7, 10, 0, 7},
       {-0.5, 0}},
      {"3D",
       append(new PwDb3dPolyline(PwDb::k3dSimplePoly, spatial), L"Kanten"),
       {0, 0, 101, 20, 0, 102, 20, 20, 104},
       {0, 0, 0}},
  };
  CComPtr<IGrdxFeatureLines> lines = linesOf(L"Gelände");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IGrdxFeatureLine> line;
    // No style is passed, which is why the name Standard is expected below.
    ASSERT_EQ(lines->AddFromPolyline(c.id, nullptr, &line), S_OK);
    // The number rises with each feature line of the site, whatever kind of polyline it came from.
    EXPECT_EQ(text(&IGrdxFeatureLine::get_Name, line), L"Feature Line " + std::to_wstring(++n));
    EXPECT_EQ(text(&IGrdxFeatureLine::get_Layer, line), L"Kanten");
    EXPECT_EQ(text(&IGrdxFeatureLine::get_StyleName, line), L"Standard");
    EXPECT_EQ(pointsOf(line), c.points);
    for (size_t i = 0; i < c.bulges.size(); ++i) {
      // None of the cases expects a 9, so an output that was never written is noticed.
      double bulge = 9;
      // A vertex is addressed by its position in plan, the first two of its three numbers.
      EXPECT_EQ(line->GetBulge(point(c.points[3 * i], c.points[3 * i + 1]), &bulge), S_OK);
      EXPECT_EQ(bulge, c.bulges[i]) << "vertex " << i;
    }
  }
  LONG count = 0;
  lines->get_Count(&count);
  EXPECT_EQ(count, 3);
  // The polylines stay as they were.
  PwDbEntity* source = nullptr;
  PwDbObjectId id;
  id.setFromOldId(cases[0].id);
  // The source can still be opened by its id, so making the feature line has not erased it. It is
  // closed at once so as not to stay open for reading.
  ASSERT_EQ(pwdbOpenObject(source, id, PwDb::kForRead), Pwdb::eOk);
  source->close();
}

TEST(FeatureLineCurve, CrossesOtherCurvesAndMeasuresLikeAPolyline) {
  // Up a slope from (0,0,100) to (10,0,110), then a half circle to (10,10,110).
  GrdxDbFeatureLine line;
  ASSERT_EQ(line.setVertices({{0, 0, 100, 0}, {10, 0, 110, 1}, {10, 10, 110, 0}}, false), Pwdb::eOk);
  const PwDbCurve* curve = PwDbCurve::cast(&line);
  ASSERT_NE(curve, nullptr);
  // The cut lies at height 0, at least 100 below the feature line, so the crossing has to be found
  // in plan.
  PwDbLine cut(PwGePoint3d(5, -5, 0), PwGePoint3d(5, 5, 0));
  PwGePoint3dArray points;
  ASSERT_EQ(curve->intersectWith(&cut, PwDb::kOnBothOperands, points), Pwdb::eOk);
  // Just one: the half circle runs between x = 10 and x = 15 and the cut stands at x = 5.
  ASSERT_EQ(points.length(), 1);
  EXPECT_NEAR(points[0].x, 5.0, 1e-9);
  // Halfway along the slope from 100 to 110.
  EXPECT_NEAR(points[0].z, 105.0, 1e-9) << "the crossing keeps the feature line's height";
  PwGePoint3d far;
  // Parameter 1.5 is the middle of the second segment. The half circle has its centre at (10, 5)
  // and radius 5, so the point farthest out is (15, 5).
  ASSERT_EQ(curve->getPointAtParam(1.5, far), Pwdb::eOk);
  EXPECT_NEAR(far.x, 15.0, 1e-9);
  EXPECT_NEAR(far.y, 5.0, 1e-9);
}

TEST_F(FeatureLines, RefuseWhatIsNoPolylineAndAnswerOnlyForTheirOwnPoints) {
  CComPtr<IGrdxFeatureLines> lines = linesOf(L"S");
  auto* single = new PwDbPolyline;
  single->addVertexAt(0, PwGePoint2d(1, 1));
  const LONGLONG lonely = append(single);
  const LONGLONG line = append(new PwDbLine(PwGePoint3d(0, 0, 0), PwGePoint3d(1, 0, 0)));
  CComPtr<IGrdxFeatureLine> made;
  EXPECT_EQ(lines->AddFromPolyline(lonely, nullptr, &made), E_INVALIDARG) << "one vertex";
  EXPECT_EQ(lines->AddFromPolyline(line, nullptr, &made), E_INVALIDARG) << "a line";
  EXPECT_EQ(lines->AddFromPolyline(0, nullptr, &made), E_INVALIDARG);
  const LONGLONG good = bulgedPolyline();
  // The polyline passed next is a good one, so E_FAIL stems from the armed refusal and not from
  // the argument.
  refuseOnce("AddFeatureLine");
  EXPECT_EQ(lines->AddFromPolyline(good, nullptr, &made), E_FAIL);
  LONG count = 0;
  lines->get_Count(&count);
  EXPECT_EQ(count, 0);

  // The same call succeeds now that the refusal is spent.
  ASSERT_EQ(lines->AddFromPolyline(good, nullptr, &made), S_OK);
  CComVariant v;
  double bulge = 0;
  EXPECT_EQ(made->GetPoints(2, &v), E_INVALIDARG);
  // (50, 0) lies on the first segment, midway between two vertices: being on the line is not
  // enough.
  EXPECT_EQ(made->GetBulge(point(50, 0), &bulge), E_INVALIDARG) << "not a vertex";
  EXPECT_EQ(made->put_Name(CComBSTR(L"")), E_INVALIDARG);
  EXPECT_EQ(made->put_Layer(CComBSTR(L"Fehlt")), E_INVALIDARG);
  CComPtr<IGrdxFeatureLine> byName;
  // The number 1 is still free after four failed attempts, so a refused call does not use up a
  // name.
  EXPECT_EQ(lines->Item(CComVariant(L"Feature Line 1"), &byName), S_OK);
  EXPECT_EQ(lines->Item(CComVariant(L"Feature Line 2"), &byName), E_INVALIDARG);
}

TEST_F(FeatureLines, AreSavedWithTheDrawingDumpedAndPlotted) {
  CComPtr<IGrdxStyles> styles;
  m_database->get_Styles(kGrdxFeatureLineStyles, &styles);
  CComPtr<IGrdxStyle> style;
  styles->Add(CComBSTR(L"Böschungskante"), &style);
  CComPtr<IGrdxFeatureLine> line;
  ASSERT_EQ(linesOf(L"Gelände")->AddFromPolyline(bulgedPolyline(), style, &line), S_OK);
  line->put_Name(CComBSTR(L"Oberkante"));
  line->put_Description(CComBSTR(L"Damm links"));
  LONGLONG raw = 0;
  line->get_ObjectId(&raw);
  // The interface is released and the object found again by its raw id, which shows that the id
  // alone leads back to a feature line.
  line.Release();
  CComPtr<IDispatch> object;
  ASSERT_EQ(m_document->ObjectIdToObject(raw, &object), S_OK);
  EXPECT_TRUE(CComQIPtr<IGrdxFeatureLine>(object));
  // Released before the entity is opened directly below and before reopen replaces the drawing.
  object.Release();

  // Plotted with its arc: the far point of the half circle is drawn.
  PwDbObjectId id;
  id.setFromOldId(raw);
  PwDbEntity* entity = nullptr;
  ASSERT_EQ(pwdbOpenObject(entity, id, PwDb::kForRead), Pwdb::eOk);
  PwDbPlotContext plot;
  entity->plot(plot);
  entity->close();
  // (125, 25) is the centre (100, 25) plus the radius of 25. A chord drawn in place of the arc
  // would pass 25 away; the tolerance leaves room for an arc plotted in short straight pieces.
  EXPECT_LT(plot.distanceTo(PwGePoint2d(125, 25)), 0.01);
  const std::wstring dump = pwdbDumpDatabase(m_drawing.get());
  EXPECT_NE(dump.find(L"GRDX_FEATURE_LINE"), std::wstring::npos);
  EXPECT_NE(dump.find(L"vertex 100,0,12.5 bulge 1"), std::wstring::npos) << "the dump lists the vertices";

  const auto file = m_folder / "feature_line.dxf";
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk);
  ASSERT_NO_FATAL_FAILURE(reopen(file));
  CComPtr<IGrdxFeatureLine> back;
  ASSERT_EQ(linesOf(L"Gelände")->Item(CComVariant(L"Oberkante"), &back), S_OK);
  EXPECT_EQ(text(&IGrdxFeatureLine::get_Description, back), L"Damm links");
  EXPECT_EQ(text(&IGrdxFeatureLine::get_StyleName, back), L"Böschungskante");
  // Exact comparison, as for the bulge below: the values must not change on their way through the
  // file.
  EXPECT_EQ(pointsOf(back), (std::vector<double>{0, 0, 12.5, 100, 0, 12.5, 100, 50, 12.5}));
  double bulge = 0;
  back->GetBulge(point(100, 0), &bulge);
  EXPECT_EQ(bulge, 1.0);
  // Equal to the dump made before saving, which covers whatever else the dump lists besides the
  // values checked one by one.
  EXPECT_EQ(pwdbDumpDatabase(m_drawing.get()), dump);
}

TEST_F(FeatureLines, TheHostDumpsPlotsAndSavesThem) {
  // The test starts a separate executable and is skipped where that was not built.
  if (!std::filesystem::exists(std::filesystem::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "pwhost is not built";
  CComPtr<IGrdxFeatureLine> line;
  ASSERT_EQ(linesOf(L"Gelände")->AddFromPolyline(bulgedPolyline(), nullptr, &line), S_OK);
  line.Release();
  const std::filesystem::path& folder = m_folder;
  ASSERT_EQ(m_drawing->saveAs((folder / "start.dxf").wstring().c_str()), Pwdb::eOk);
  // The stream closes at the end of the statement, so the script is complete before the host
  // starts. It writes its result to another name than start.dxf.
  std::ofstream(folder / "s.scr") << "DUMP\nPLOT plan.svg\nSAVEAS again.dxf\nQUIT\n";
  const HostRun run = runHost(folder, "--load grdxuiland start.dxf s.scr");
  // The transcript is printed on failure, as it is the main trace of what happened in the other
  // process.
  ASSERT_EQ(run.status, 0) << run.transcript;
  EXPECT_NE(run.transcript.find("GRDX_FEATURE_LINE"), std::string::npos);
  EXPECT_NE(run.transcript.find("vertex 100,0,12.5 bulge 1"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / "plan.svg"));

  // Opens what the host wrote, so the data has passed through two saves and two programs by now.
  ASSERT_NO_FATAL_FAILURE(reopen(folder / "again.dxf"));
  CComPtr<IGrdxFeatureLine> back;
  ASSERT_EQ(linesOf(L"Gelände")->Item(CComVariant(0), &back), S_OK);
  EXPECT_EQ(pointsOf(back), (std::vector<double>{0, 0, 12.5, 100, 0, 12.5, 100, 50, 12.5}));
}
