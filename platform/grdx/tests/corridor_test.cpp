// Corridors through automation: sections on a straight and on a curve with
// superelevation, stations added to a region, and a drawing file round trip.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "grdx/model/alignment_design.h"
#include "grdx/corridor/corridor_definition.h"
#include "grdx/corridor_commands.h"
#include "grdx/automation/corridor_interfaces.h"
#include "grdx/tests/civil_fixture.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

// Builds corridors from definition text in the fixture's drawing, then reads them back through the
// automation interfaces and compares with values worked out by hand. A definition is parsed, built
// into the drawing, and its sections are looked up by station along the corridor's first baseline.
// Sections are stored results: an added station or new superelevation shows in them only after
// Rebuild. Other tests save and reopen the drawing, or run the host on a script, to check what
// survives in files and what is refused.
constexpr double kTolerance = 1e-6;  // m, m2

// build() appends this to a corridor text. The two sides differ on purpose: the right shape is a
// rectangle, the left one is only 3.2 m wide at the bottom, so a mix-up of sides shows in the
// area. Both outer top points carry the code ETW, so a lookup by code has to tell them apart by
// offset or order.
const char kLanes[] = R"(assembly RQ 7
subassembly Fahrbahn rechts
side right
lane -2.5
point 0 0 Krone
point 3.5 0 ETW Fahrspurrand_Außen
point 3.5 -0.5
point 0 -0.5
link 0 1 Oberkante Belag Pave
link 1 2
link 2 3 Unterkante
shape 0 1 2 3 Belag Pave
subassembly Fahrbahn links
side left
lane -2.5
point 0 0 Krone
point 3.5 0 ETW Fahrspurrand_Außen
point 3.2 -0.5
point 0 -0.5
link 0 1 Oberkante Belag Pave
shape 0 1 2 3 Belag Pave
)";

// Areas of the two lane shapes as drawn above, m2.
constexpr double kRightArea = 3.5 * 0.5;
// A trapezoid of 1.675 m2, against 1.75 m2 on the right; the gap is far above kTolerance.
constexpr double kLeftArea = (3.5 + 3.2) / 2 * 0.5;

// The profile climbs 4 m over 200 m, a grade of 0.02, and a section every 25 m from 500 to 700
// gives nine stations.
const char kStraight[] = R"(corridor Gerade
alignment Achse G
start 1000 2000 100 500
line 200
profile Gradiente
pvi 500 100
pvi 700 104
region 500 700 25
)";

// A left-hand curve of radius 200 between clothoids.
const char kCurve[] = R"(corridor Kurve
alignment Achse K
start 0 0 0
line 50
spiral 30 0 200 left
arc 60 200 left
spiral 30 200 0 left
line 50
profile Gradiente
pvi 0 100
pvi 220 100
region 0 220 20
)";

// Helpers shared by the tests. They report trouble with EXPECT rather than ASSERT, because a gtest
// ASSERT cannot be used in a function that returns a value; a test therefore checks the returned
// pointer itself before going on.
class CorridorModel : public CivilDrawingInFolder {
 protected:
  // Adds the lanes to the text, parses it and builds the corridor in m_drawing. The line of a
  // parse error is printed when parsing fails, the builder's message when building does.
  PwDbObjectId build(const std::string& text) {
    corridor::CorridorDefinition d;
    corridor::DefinitionError e;
    EXPECT_TRUE(corridor::parseCorridorDefinition(text + kLanes, &d, &e)) << e.line;
    const CorridorResult made = buildCorridor(m_drawing.get(), d);
    EXPECT_TRUE(made.ok) << WideToUtf8(made.message);
    return made.corridor;
  }
  // Looks the corridor up by name and returns its baseline at index 0, or a null pointer if there
  // is no such corridor.
  CComPtr<IGrdxBaseline> baseline(const wchar_t* corridorName) {
    CComQIPtr<IGrdxRoadwayDocument> roadway(m_document);
    CComPtr<IGrdxCorridors> corridors;
    CComPtr<IGrdxCorridor> corridor;
    CComPtr<IGrdxBaselines> baselines;
    CComPtr<IGrdxBaseline> b;
    EXPECT_EQ(roadway->get_Corridors(&corridors), S_OK);
    EXPECT_EQ(corridors->Item(CComVariant(corridorName), &corridor), S_OK);
    if (!corridor) return b;
    EXPECT_EQ(corridor->get_Baselines(&baselines), S_OK);
    EXPECT_EQ(baselines->Item(CComVariant(0), &b), S_OK);
    return b;
  }
  // The result code is dropped on purpose: a null pointer is how the tests recognise that a
  // station has no section.
  CComPtr<IGrdxAppliedAssembly> applied(IGrdxBaseline* b, double station) {
    CComPtr<IGrdxAppliedAssembly> a;
    b->AppliedAssembly(CComVariant(station), &a);
    return a;
  }
  // The drawing id of a baseline's alignment.
  static PwDbObjectId alignmentOf(IGrdxBaseline* b) {
    CComPtr<IGrdxAlignment> alignment;
    LONGLONG raw = 0;
    if (SUCCEEDED(b->get_Alignment(&alignment))) alignment->get_ObjectId(&raw);
    PwDbObjectId id;
    id.setFromOldId(raw);
    return id;
  }
  // The stations at which the baseline has sections, unpacked from the variant array.
  static std::vector<double> stations(IGrdxBaseline* b) {
    CComVariant v;
    EXPECT_EQ(b->GetSortedStations(&v), S_OK);
    return doubles(v);
  }
  // Station, offset and elevation above the profile of the first point with a code on
  // a side (sign of the offset).
  static std::vector<double> pointWithCode(IGrdxAppliedAssembly* a, const wchar_t* code, int side) {
    // An empty result means no such point on that side, so callers check the size or use at().
    CComPtr<IGrdxCalculatedPoints> points;
    a->GetPointsByCode(CComBSTR(code), &points);
    LONG count = 0;
    points->get_Count(&count);
    for (LONG k = 0; k < count; ++k) {
      CComPtr<IGrdxCalculatedPoint> p;
      points->Item(k, &p);
      CComVariant v;
      p->GetStationOffsetElevationToBaseline(&v);
      std::vector<double> soe = doubles(v);
      // The product is positive only when offset and side have the same sign: -3.5 with side -1
      // gives 3.5. A point on the axis, offset 0, matches neither side.
      if (soe.size() == 3 && soe[1] * side > 0) return soe;
    }
    return {};
  }
};

}  // namespace

TEST_F(CorridorModel, StraightWithConstantAssemblyKeepsTheTemplateAreaAtEveryStation) {
  const PwDbObjectId corridor = build(kStraight);
  CComPtr<IGrdxBaseline> b = baseline(L"Gerade");
  ASSERT_TRUE(b);
  const std::vector<double> list = stations(b);
  // Exact comparison is fine here, since multiples of 25 have no rounding error as doubles.
  ASSERT_EQ(list, (std::vector<double>{500, 525, 550, 575, 600, 625, 650, 675, 700}));
  for (double s : list) {
    SCOPED_TRACE(s);
    CComPtr<IGrdxAppliedAssembly> a = applied(b, s);
    ASSERT_TRUE(a);
    CComPtr<IGrdxCalculatedShapes> shapes;
    ASSERT_EQ(a->GetShapesByCode(CComBSTR(L"Belag"), &shapes), S_OK);
    LONG count = 0;
    shapes->get_Count(&count);
    ASSERT_EQ(count, 2);
    for (LONG k = 0; k < count; ++k) {
      CComPtr<IGrdxCalculatedShape> shape;
      shapes->Item(k, &shape);
      double area = 0;
      shape->get_Area(&area);
      // Shapes come in the order of the subassemblies in the definition, so index 0 is the right
      // lane.
      EXPECT_NEAR(area, k == 0 ? kRightArea : kLeftArea, kTolerance);
    }
    // The right edge lies 3.5 m right of an axis running east, 2.5 % below the grade line.
    CComPtr<IGrdxCalculatedPoints> edges;
    a->GetPointsByCode(CComBSTR(L"ETW"), &edges);
    CComPtr<IGrdxCalculatedPoint> right;
    ASSERT_EQ(edges->Item(0, &right), S_OK);
    CComVariant xyz;
    right->get_XYZ(&xyz);
    const std::vector<double> w = doubles(xyz);
    ASSERT_EQ(w.size(), 3u);
    // At station 600, for example, the edge is expected at x 1100, y 1996.5 and z 100 + 2 - 0.0875
    // = 101.9125.
    EXPECT_NEAR(w[0], 1000 + (s - 500), kTolerance);
    EXPECT_NEAR(w[1], 2000 - 3.5, kTolerance);
    EXPECT_NEAR(w[2], 100 + 0.02 * (s - 500) - 0.025 * 3.5, kTolerance);
  }
  EXPECT_EQ(applied(b, 510), nullptr) << "no section between the listed stations";
  // A pick of the corridor answers as a corridor.
  CComPtr<IDispatch> picked;
  // The id that build() returned has to lead to an object that also offers the corridor interface.
  ASSERT_EQ(m_document->ObjectIdToObject(corridor.asOldId(), &picked), S_OK);
  EXPECT_TRUE(CComQIPtr<IGrdxCorridor>(picked));
}

TEST_F(CorridorModel, OnACurveTheLanePointsFollowTheSuperelevation) {
  build(kCurve);
  CComPtr<IGrdxBaseline> b = baseline(L"Kurve");
  ASSERT_TRUE(b);
  CComPtr<IGrdxAlignment> alignment;
  ASSERT_EQ(b->get_Alignment(&alignment), S_OK);
  AlignmentDesign design;
  // Each row holds a station and the left and right slopes in percent, negative falling away from
  // the axis. Between 80 and 140, along the arc, the left lane falls and the right one rises,
  // tilting the road towards the inside of the left-hand curve.
  design.superelevation = {{40, -2.5, -2.5}, {80, -5, 5}, {140, -5, 5}, {180, -2.5, -2.5}};
  ASSERT_EQ(writeAlignmentDesign(alignmentOf(b), design), Pwdb::eOk);
  CComQIPtr<IGrdxRoadwayDocument> roadway(m_document);
  CComPtr<IGrdxCorridors> corridors;
  CComPtr<IGrdxCorridor> c;
  roadway->get_Corridors(&corridors);
  corridors->Item(CComVariant(0), &c);
  // The design was written to the alignment, not to the corridor, so the sections have to be
  // computed again before they show the new slopes.
  ASSERT_EQ(c->Rebuild(), S_OK);
  // The superelevation rows became sections of their own.
  const std::vector<double> list = stations(b);
  for (double s : {40.0, 80.0, 140.0, 180.0}) EXPECT_NE(std::find(list.begin(), list.end(), s), list.end()) << s;

  struct Case {
    double station, left, right;
  };
  // Stations between rows take slopes in proportion: 60 lies halfway from 40 to 80, so left is
  // (-2.5 - 5) / 2 = -3.75 and right is (-2.5 + 5) / 2 = 1.25. The stations are multiples of 20
  // because sections exist there.
  for (const Case& k : {Case{20, -2.5, -2.5}, Case{60, -3.75, 1.25}, Case{100, -5, 5}, Case{160, -3.75, 1.25}}) {
    SCOPED_TRACE(k.station);
    CComPtr<IGrdxAppliedAssembly> a = applied(b, k.station);
    ASSERT_TRUE(a);
    const std::vector<double> left = pointWithCode(a, L"ETW", -1), right = pointWithCode(a, L"ETW", 1);
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(right.size(), 3u);
    EXPECT_NEAR(left[1], -3.5, kTolerance);
    // A slope in percent over the 3.5 m lane: at station 100 the left edge lies 0.175 m below the
    // profile and the right edge 0.175 m above it.
    EXPECT_NEAR(left[2], k.left / 100 * 3.5, kTolerance);
    EXPECT_NEAR(right[2], k.right / 100 * 3.5, kTolerance);
    // Drawing coordinates: where the alignment puts station and offset, on the profile.
    double x = 0, y = 0, bearing = 0;
    // The alignment computes the plan position independently of the baseline, so the two
    // conversions check each other.
    ASSERT_EQ(alignment->PointLocation(k.station, 3.5, &x, &y, &bearing), S_OK);
    CComVariant position, xyz;
    const double soe[3] = {k.station, 3.5, right[2]};
    pwcom::makeDoubleArray(soe, 3, &position);
    ASSERT_EQ(b->StationOffsetElevationToXYZ(position, &xyz), S_OK);
    const std::vector<double> w = doubles(xyz);
    EXPECT_NEAR(w[0], x, kTolerance);
    EXPECT_NEAR(w[1], y, kTolerance);
    // The profile of this corridor is level at 100, which leaves only the section's own height to
    // add.
    EXPECT_NEAR(w[2], 100 + right[2], kTolerance);
    CComVariant back;
    // Converting back has to return the station, offset and elevation that went in.
    ASSERT_EQ(b->XYZToStationOffsetElevation(xyz, &back), S_OK);
    const std::vector<double> again = doubles(back);
    ASSERT_EQ(again.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(again[i], soe[i], kTolerance);
    // Superelevation shears the lanes: their areas stay.
    CComPtr<IGrdxCalculatedShapes> shapes;
    a->get_Shapes(&shapes);
    CComPtr<IGrdxCalculatedShape> first;
    shapes->Item(0, &first);
    double area = 0;
    first->get_Area(&area);
    EXPECT_NEAR(area, kRightArea, kTolerance);
  }
}

TEST_F(CorridorModel, AStationAddedToARegionHasASectionAfterTheRebuild) {
  build(kStraight);
  CComPtr<IGrdxBaseline> b = baseline(L"Gerade");
  ASSERT_TRUE(b);
  CComPtr<IGrdxBaselineRegions> regions;
  CComPtr<IGrdxBaselineRegion> region;
  ASSERT_EQ(b->get_BaselineRegions(&regions), S_OK);
  ASSERT_EQ(regions->Item(CComVariant(0), &region), S_OK);
  CComBSTR name;
  region->get_AssemblyName(&name);
  EXPECT_EQ(std::wstring(name.str()), L"RQ 7");

  EXPECT_EQ(region->AddStation(512.345, CComBSTR(L"Durchlass")), S_OK);
  // The region runs from 500 to 700, so 800 is refused here and 499 on the baseline below, where
  // no region holds it.
  EXPECT_EQ(region->AddStation(800, CComBSTR(L"beyond")), E_INVALIDARG);
  EXPECT_EQ(b->AddStation(499, CComBSTR(L"before")), E_INVALIDARG);
  EXPECT_EQ(b->AddStation(687.5, CComBSTR(L"Brücke")), S_OK) << "through the baseline, to the region holding it";
  EXPECT_EQ(applied(b, 512.345), nullptr) << "not before the rebuild";
  CComQIPtr<IGrdxRoadwayDocument> roadway(m_document);
  CComPtr<IGrdxCorridors> corridors;
  CComPtr<IGrdxCorridor> c;
  roadway->get_Corridors(&corridors);
  corridors->Item(CComVariant(L"Gerade"), &c);
  VARIANT_BOOL outOfDate = VARIANT_FALSE;
  c->get_OutOfDate(&outOfDate);
  // The two accepted stations are only noted so far, which is what marks the corridor out of date;
  // Rebuild clears the mark.
  EXPECT_EQ(outOfDate, VARIANT_TRUE);
  ASSERT_EQ(c->Rebuild(), S_OK);
  c->get_OutOfDate(&outOfDate);
  EXPECT_EQ(outOfDate, VARIANT_FALSE);
  CComVariant v;
  region->GetSortedStations(&v);
  const std::vector<double> list = doubles(v);
  // Nine regular stations and the two added ones, in ascending order: 512.345 follows 500 at index
  // 1, and 687.5 sits between 675 and 700 at index 9.
  ASSERT_EQ(list.size(), 11u);
  EXPECT_EQ(list[1], 512.345);
  EXPECT_EQ(list[9], 687.5);
  CComPtr<IGrdxAppliedAssembly> a = applied(b, 512.3450004);
  ASSERT_TRUE(a) << "found within 1e-6 m";
  double station = 0;
  a->get_Station(&station);
  // The section reports its own station, not the slightly different one that was asked for.
  EXPECT_EQ(station, 512.345);
  // The same edge point is found by its second code. If it were missing, at() would throw and fail
  // the test instead of reading past an empty vector.
  EXPECT_EQ(pointWithCode(a, L"Fahrspurrand_Außen", 1).at(0), 512.345);
}

TEST_F(CorridorModel, ADrawingSavedAndOpenedKeepsTheCorridorAndTheSuperelevation) {
  build(kCurve);
  CComPtr<IGrdxBaseline> b = baseline(L"Kurve");
  ASSERT_TRUE(b);
  AlignmentDesign design;
  design.superelevation = {{40, -2.5, -2.5}, {80, -5, 5}};
  design.designSpeeds = {{0, 70}};
  ASSERT_EQ(writeAlignmentDesign(alignmentOf(b), design), Pwdb::eOk);
  CComPtr<IGrdxBaselineRegions> regions;
  CComPtr<IGrdxBaselineRegion> region;
  b->get_BaselineRegions(&regions);
  regions->Item(CComVariant(0), &region);
  ASSERT_EQ(region->AddStation(33.3, CComBSTR(L"Einmündung")), S_OK);
  // No Rebuild has run since the design was written, so this is the section as first built; it has
  // to come back unchanged from the file.
  const std::vector<double> before = pointWithCode(applied(b, 100), L"ETW", 1);
  const std::wstring dump = pwdbDumpDatabase(m_drawing.get());
  // These pointers belong to the drawing being left behind, so they are let go before reopen(); b
  // is fetched afresh afterwards.
  region.Release();
  regions.Release();
  b.Release();

  const std::filesystem::path file = m_folder / "corridor.dxf";
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk) << m_drawing->lastError().c_str();
  // A fatal failure inside reopen() returns only from that helper; the wrapper makes it end this
  // test too.
  ASSERT_NO_FATAL_FAILURE(reopen(file));
  EXPECT_EQ(pwdbDumpDatabase(m_drawing.get()), dump);
  b = baseline(L"Kurve");
  ASSERT_TRUE(b);
  AlignmentDesign read;
  ASSERT_TRUE(readAlignmentDesign(alignmentOf(b), &read));
  EXPECT_EQ(read.superelevation, design.superelevation);
  EXPECT_EQ(read.designSpeeds, design.designSpeeds);
  // Compared without tolerance: coordinates have to pass through the file's text without losing a
  // digit.
  EXPECT_EQ(pointWithCode(applied(b, 100), L"ETW", 1), before);
  // The added station waits for the rebuild, in the file as before it.
  EXPECT_EQ(applied(b, 33.3), nullptr);
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* name : {"GRDX_CORRIDOR", "GRDX_ASSEMBLY", "GRDX_ALIGNMENT_DESIGN"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(CorridorModel, ASecondCorridorTakesTheDrawingsAlignmentProfileAndAssembly) {
  build(kStraight);
  corridor::CorridorDefinition d;
  corridor::DefinitionError e;
  // The text gives names only, with no alignment geometry, no profile points and no lanes, so they
  // have to be found among what the first corridor put in the drawing.
  ASSERT_TRUE(corridor::parseCorridorDefinition(
      "corridor Zweite\nalignment Achse G\nprofile Gradiente\nassembly RQ 7\nregion 550 650 50\n", &d, &e));
  const CorridorResult made = buildCorridor(m_drawing.get(), d);
  ASSERT_TRUE(made.ok) << WideToUtf8(made.message);
  CComPtr<IGrdxBaseline> first = baseline(L"Gerade"), second = baseline(L"Zweite");
  ASSERT_TRUE(second);
  // The same object id shows that the alignment is shared, not copied.
  EXPECT_EQ(alignmentOf(second), alignmentOf(first));
  EXPECT_EQ(stations(second), (std::vector<double>{550, 600, 650}));
  CComPtr<IGrdxAppliedAssembly> a = applied(second, 600);
  ASSERT_TRUE(a);
  CComBSTR name;
  a->get_AssemblyName(&name);
  EXPECT_EQ(std::wstring(name.str()), L"RQ 7");
}

TEST_F(CorridorModel, RefusedDefinitionsMakeNothing) {
  build(kStraight);
  struct Case {
    const char* name;
    std::string text;
  };
  // The first text repeats the name Gerade, the second has a region to 100 on a profile that ends
  // at 50, and the third names an alignment that neither the text nor the drawing supplies.
  const Case cases[] = {
      {"corridor name taken", std::string(kStraight)},
      {"region beyond the profile", "corridor Neu\nalignment Achse N\nstart 0 0 0\nline 100\nprofile P\npvi 0 1\npvi 50 2\n"
                                    "region 0 100 10\n"},
      {"alignment missing", "corridor Neu\nalignment Fehlt\nprofile P\nregion 0 10 1\n"},
  };
  const std::wstring dump = pwdbDumpDatabase(m_drawing.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    corridor::CorridorDefinition d;
    corridor::DefinitionError e;
    // The texts have to parse, so that the refusal comes from buildCorridor.
    ASSERT_TRUE(corridor::parseCorridorDefinition(c.text + kLanes, &d, &e)) << e.line;
    const CorridorResult made = buildCorridor(m_drawing.get(), d);
    EXPECT_FALSE(made.ok);
    EXPECT_FALSE(made.message.empty());
  }
  // An equal dump shows that nothing is left half made, such as the alignment Achse N of the
  // second case.
  EXPECT_EQ(pwdbDumpDatabase(m_drawing.get()), dump);
}

TEST_F(CorridorModel, CorridorCommandBuildsTheExampleAndReportsFaultsWithTheirLine) {
  const std::filesystem::path examples = std::filesystem::path(VELM_SOURCE_ROOT) / "examples";
  std::filesystem::copy_file(examples / "corridor.txt", m_folder / "corridor.txt");
  std::ofstream(m_folder / "broken.txt") << "corridor X\nalignment A\nstart 0 0 zero\n";
  // A corridor that cannot be made stops the script at its line.
  std::ofstream(m_folder / "s.scr") << "CORRIDOR\ncorridor.txt\nSAVEAS k.dxf\nPLOT k.svg\nCORRIDOR\nbroken.txt\n"
                                       "SAVEAS after.dxf\nQUIT\n";
  const HostRun run = runHost(m_folder, "--load grdxuiland s.scr");
  EXPECT_EQ(run.status, 1) << run.transcript;
  EXPECT_NE(run.transcript.find("Corridor Ortsstraße: 1 region, "), std::string::npos) << run.transcript;
  // The sixth script line is the file name given to the second CORRIDOR, the last line the command
  // read before it failed.
  EXPECT_NE(run.transcript.find("s.scr:6: the command CORRIDOR failed: No corridor was made: "), std::string::npos)
      << run.transcript;
  EXPECT_NE(run.transcript.find("broken.txt, line 3: \"zero\" is no number"), std::string::npos) << run.transcript;
  EXPECT_FALSE(std::filesystem::exists(m_folder / "after.dxf"));
  // PLOT comes before the failing command, so its file is there although the run ends with status
  // 1.
  std::ifstream svg(m_folder / "k.svg");
  const std::string plot((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  // The alignment, a line across each of the 25 sections and lines along the coded points.
  std::size_t paths = 0;
  for (std::size_t at = plot.find("<path"); at != std::string::npos; at = plot.find("<path", at + 1)) ++paths;
  // One path for the alignment and 25 for the sections make 26; anything above that comes from the
  // lines along the points. A missing plot would count 0 and fail as well.
  EXPECT_GT(paths, 1u + 25u);
}

TEST_F(CorridorModel, ADamagedCorridorIsKeptAsItWasFound) {
  build(kStraight);
  const std::filesystem::path file = m_folder / "damaged.dxf";
  ASSERT_EQ(m_drawing->saveAs(file.wstring().c_str()), Pwdb::eOk);
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  // The first section station now lies beyond the others.
  const size_t at = text.find("\n 44\n", text.find("\n100\nGrdxDbCorridor\n"));
  ASSERT_NE(at, std::string::npos);
  // The pattern is five characters long including both line breaks, so at + 5 is the first
  // character of the value.
  const size_t value = at + 5, end = text.find('\n', value);
  text.replace(value, end - value, "99999");
  // The temporary stream closes at the end of the statement, so the whole file is written before
  // reopen() reads it.
  std::ofstream(file) << text;

  ASSERT_NO_FATAL_FAILURE(reopen(file));
  CComQIPtr<IGrdxRoadwayDocument> roadway(m_document);
  CComPtr<IGrdxCorridors> corridors;
  ASSERT_EQ(roadway->get_Corridors(&corridors), S_OK);
  // Starting at -1 keeps a call that sets nothing from passing as a count of 0.
  LONG count = -1;
  corridors->get_Count(&count);
  EXPECT_EQ(count, 0) << "the corridor does not answer as one";
  const std::filesystem::path again = m_folder / "again.dxf";
  ASSERT_EQ(m_drawing->saveAs(again.wstring().c_str()), Pwdb::eOk);
  std::ifstream back(again);
  const std::string saved((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
  // The damaged value has to survive a second save, neither dropped nor repaired.
  EXPECT_NE(saved.find("\n 44\n99999"), std::string::npos) << "its groups are written back as they were read";
}
