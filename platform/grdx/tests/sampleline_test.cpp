// Sample-line groups and sample lines of an alignment, and sections along them.
#include "grdx/tests/terrain_fixture.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

// The vertices of a line as one flat list, x, y and z of each in turn, in the order the line keeps
// them.
std::vector<double> verticesOf(IGrdxSampleLine* line) {
  CComPtr<IGrdxSampleLineVertices> vertices;
  EXPECT_EQ(line->get_Vertices(&vertices), S_OK);
  LONG count = 0;
  vertices->get_Count(&count);
  std::vector<double> out;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSampleLineVertex> v;
    EXPECT_EQ(vertices->Item(i, &v), S_OK);
    CComVariant at;
    v->get_Location(&at);
    const std::vector<double> xyz = doublesOf(at);
    out.insert(out.end(), xyz.begin(), xyz.end());
  }
  return out;
}

}  // namespace

// Gives each test an alignment with one empty sample-line group. m_lines is the collection of
// m_group, so lines added through it belong to that group.
class TerrainSampleLines : public TerrainDrawing {
 protected:
  void SetUp() override {
    TerrainDrawing::SetUp();
    // An alignment running east from (1000, 5000), stations 0 to 100.
    m_alignment = addAlignment(siteless(), L"Achse");
    ASSERT_EQ(entities(m_alignment)->AddFixedLine(point(1000, 5000), point(1100, 5000), nullptr), S_OK);
    CComPtr<IGrdxSampleLineGroups> groups;
    ASSERT_EQ(m_alignment->get_SampleLineGroups(&groups), S_OK);
    ASSERT_EQ(groups->Add(CComBSTR(L"Querprofile"), nullptr, nullptr, nullptr, nullptr, &m_group), S_OK);
    ASSERT_EQ(m_group->get_SampleLines(&m_lines), S_OK);
  }
  void TearDown() override {
    // The references go from the innermost outwards, and all before the base class tears down.
    m_lines.Release();
    m_group.Release();
    m_alignment.Release();
    TerrainDrawing::TearDown();
  }
  CComPtr<IGrdxAlignment> m_alignment;
  CComPtr<IGrdxSampleLineGroup> m_group;
  CComPtr<IGrdxSampleLines> m_lines;
};

// Lines made from a station and two widths, then the arguments that are refused.
TEST_F(TerrainSampleLines, ByStationTheLineIsSquareToTheAlignment) {
  struct Case {
    const wchar_t* name;
    double station, left, right;
    std::vector<double> vertices;
  };
  // The alignment runs east, so left is north: at station 40 the widths 10 and 15 give y = 5010
  // and 4985 at x = 1040, with a vertex on the axis between them. A side of width 0 gets no
  // vertex, so that line starts on the axis. The last station, 100, still belongs to the
  // alignment.
  const Case cases[] = {
      {L"40", 40, 10, 15, {1040, 5010, 0, 1040, 5000, 0, 1040, 4985, 0}},
      {L"only right", 60, 0, 15, {1060, 5000, 0, 1060, 4985, 0}},
      {L"end", 100, 5, 5, {1100, 5005, 0, 1100, 5000, 0, 1100, 4995, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IGrdxSampleLine> line;
    ASSERT_EQ(m_lines->AddByStation(CComBSTR(c.name), c.station, c.left, c.right, &line), S_OK);
    double station = -1;
    line->get_Station(&station);
    EXPECT_EQ(station, c.station);
    EXPECT_EQ(verticesOf(line), c.vertices);
  }
  struct Bad {
    const char* what;
    const wchar_t* name;
    double station, left, right;
  };
  // Each entry breaks one rule and is otherwise valid. One width may be 0 but not both, and the
  // name 40 is in use since the loop above.
  const Bad bad[] = {{"off the alignment", L"x", 100.5, 5, 5},
                     {"no width", L"x", 10, 0, 0},
                     {"negative width", L"x", 10, -1, 5},
                     {"name in use", L"40", 10, 5, 5},
                     {"no name", L"", 10, 5, 5}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    EXPECT_EQ(m_lines->AddByStation(CComBSTR(b.name), b.station, b.left, b.right, nullptr), E_INVALIDARG);
  }
  LONG count = 0;
  m_lines->get_Count(&count);
  // Only the three good lines are there.
  EXPECT_EQ(count, 3);
  CComPtr<IGrdxSampleLine> byName;
  ASSERT_EQ(m_lines->Item(CComVariant(L"end"), &byName), S_OK);
}

TEST_F(TerrainSampleLines, FromAPolylineTheStationIsWhereItCrossesTheAlignment) {
  // A skewed line from the left to the right: it crosses y = 5000 at x = 1065.
  const PwDbObjectId polyline = addLightPolyline({{1060, 5020, 0}, {1070, 4980, 0}}, false);
  CComPtr<IGrdxSampleLine> line;
  ASSERT_EQ(m_lines->AddByPolyline(CComBSTR(L"schräg"), objectOf(polyline), VARIANT_TRUE, &line), S_OK);
  double station = 0;
  line->get_Station(&station);
  // The axis starts at x = 1000 with station 0, so the crossing at x = 1065 is station 65.
  EXPECT_NEAR(station, 65.0, 1e-9);
  // The line keeps the two ends of the polyline as they are and gets no extra vertex at the
  // crossing.
  EXPECT_EQ(verticesOf(line), std::vector<double>({1060, 5020, 0, 1070, 4980, 0}));
  EXPECT_TRUE(polyline.isErased()) << "the polyline gave its course and went";

  // This one ends at y = 5010, before it reaches the axis at 5000, so it has no station.
  const PwDbObjectId beside = addLightPolyline({{1060, 5020, 0}, {1070, 5010, 0}}, false);
  EXPECT_EQ(m_lines->AddByPolyline(CComBSTR(L"daneben"), objectOf(beside), VARIANT_TRUE, nullptr), E_INVALIDARG);
  // The erasing was asked for here too, but a refused call leaves the polyline in the drawing.
  EXPECT_FALSE(beside.isErased());
}

TEST_F(TerrainSampleLines, TheSectionOfASurfaceRunsFromLeftToRight) {
  // A plane rising to the north: z = 50 + 0.1 (y - 5000).
  std::vector<XYZ> pts;
  // Nine points that reach 30 to each side of the axis, so sections of 20 to each side lie fully
  // on the surface.
  for (double x : {1000.0, 1050.0, 1100.0})
    for (double y : {4970.0, 5000.0, 5030.0}) pts.push_back({x, y, 50 + 0.1 * (y - 5000)});
  CComPtr<IGrdxTinSurface> plane = surfaceOfPoints(L"Gelände", pts);
  CComPtr<IGrdxSampleLine> square, reversed;
  ASSERT_EQ(m_lines->AddByStation(CComBSTR(L"40"), 40, 20, 20, &square), S_OK);
  // Drawn from south to north, which is from right to left of the alignment. Its section must
  // still run from left to right like that of the square line.
  const PwDbObjectId polyline = addLightPolyline({{1070, 4980, 0}, {1070, 5020, 0}}, false);
  ASSERT_EQ(m_lines->AddByPolyline(CComBSTR(L"rückwärts"), objectOf(polyline), VARIANT_FALSE, &reversed), S_OK);
  for (IGrdxSampleLine* line : {square.p, reversed.p}) {
    CComVariant v;
    ASSERT_EQ(line->GetSection(plane, &v), S_OK);
    // The section is a flat list of pairs, offset then elevation: front is the first offset and
    // the last but one value the last offset.
    const std::vector<double> d = doublesOf(v);
    ASSERT_GE(d.size(), 4u);
    EXPECT_NEAR(d.front(), -20.0, 1e-9) << "left of the alignment is negative";
    EXPECT_NEAR(d[d.size() - 2], 20.0, 1e-9);
    for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
      if (i > 0) {
        // Offsets rise strictly, so a point where the section crosses from one triangle to the
        // next comes only once.
        EXPECT_GT(d[i], d[i - 2]);
      }
      // Left is north and negative, so y = 5000 - offset and z = 50 - 0.1 * offset: 52 at -20 and
      // 48 at 20.
      EXPECT_NEAR(d[i + 1], 50 - 0.1 * d[i], 1e-9) << "offset " << d[i];
    }
  }
  CComPtr<IGrdxTinSurface> elsewhere = surfaceOfPoints(L"Fern", {{0, 0, 1}, {10, 0, 1}, {0, 10, 1}});
  CComVariant none;
  // A surface the line does not meet is no error: the call succeeds with an empty section.
  ASSERT_EQ(square->GetSection(elsewhere, &none), S_OK);
  EXPECT_TRUE(doublesOf(none).empty());
}

TEST_F(TerrainSampleLines, GroupsBelongToTheirAlignmentByName) {
  CComPtr<IGrdxSampleLineGroups> groups;
  m_alignment->get_SampleLineGroups(&groups);
  EXPECT_EQ(groups->Add(CComBSTR(L"Querprofile"), nullptr, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(groups->Add(CComBSTR(L"Neu"), CComBSTR(L"Nowhere"), nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  CComPtr<IGrdxAlignment> other = addAlignment(siteless(), L"Nebenachse");
  CComPtr<IGrdxSampleLineGroups> otherGroups;
  other->get_SampleLineGroups(&otherGroups);
  // The same name is free under another alignment.
  EXPECT_EQ(otherGroups->Add(CComBSTR(L"Querprofile"), nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
  LONG count = 0;
  groups->get_Count(&count);
  // Neither the refused groups nor the one of the other alignment count here.
  EXPECT_EQ(count, 1);
  CComPtr<IGrdxSampleLineGroup> found;
  ASSERT_EQ(groups->Item(CComVariant(L"Querprofile"), &found), S_OK);
  LONGLONG a = 0, b = 0;
  found->get_ObjectId(&a);
  m_group->get_ObjectId(&b);
  // Compared by object id, which names the object in the drawing whichever reference it was
  // reached through.
  EXPECT_EQ(a, b);
  // The document hands out the group and its lines by their ids.
  CComPtr<IGrdxSampleLine> line;
  ASSERT_EQ(m_lines->AddByStation(CComBSTR(L"10"), 10, 5, 5, &line), S_OK);
  LONGLONG lineId = 0;
  line->get_ObjectId(&lineId);
  CComPtr<IDispatch> object;
  ASSERT_EQ(m_document->ObjectIdToObject(lineId, &object), S_OK);
  // The query gives null for an object of another kind, so this also checks that the id led to a
  // sample line.
  EXPECT_TRUE(CComQIPtr<IGrdxSampleLine>(object));
}

// The group keeps the positions and names of its live lines between calls: every change
// in between has to show.
TEST_F(TerrainSampleLines, LinesByPositionAndNameFollowErasingRenamingAndUndo) {
  // Joins the names in the order of their positions, so one comparison checks count, order and
  // names together. Each call also asks for the position just past the end, which must be refused.
  const auto names = [&] {
    std::wstring all;
    LONG count = 0;
    EXPECT_EQ(m_lines->get_Count(&count), S_OK);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxSampleLine> line;
      EXPECT_EQ(m_lines->Item(CComVariant(i), &line), S_OK);
      CComBSTR name;
      // A failed EXPECT does not stop the loop, so line may be null here.
      if (line) line->get_Name(&name);
      all += std::wstring(name) + L";";
    }
    CComPtr<IGrdxSampleLine> beyond;
    EXPECT_EQ(m_lines->Item(CComVariant(count), &beyond), E_INVALIDARG);
    return all;
  };
  // Looks a line up by name and gives -1 if there is none; the stations used below are all 10 or
  // more.
  const auto stationOf = [&](const wchar_t* name) {
    CComPtr<IGrdxSampleLine> line;
    double station = -1;
    if (m_lines->Item(CComVariant(name), &line) == S_OK) line->get_Station(&station);
    return station;
  };
  // Erases a line or brings it back directly in the database, so the group gets no automation call
  // that would tell it of the change.
  const auto erase = [](IGrdxSampleLine* line, bool erasing) {
    LONGLONG id = 0;
    line->get_ObjectId(&id);
    PwDbObjectId dbId;
    dbId.setFromOldId(id);
    PwDbEntity* e = nullptr;
    // The last argument lets an erased object be opened; without it the line could not be brought
    // back.
    ASSERT_EQ(pwdbOpenObject(e, dbId, PwDb::kForWrite, true), Pwdb::eOk);
    EXPECT_EQ(e->erase(erasing), Pwdb::eOk);
    e->close();
  };
  CComPtr<IGrdxSampleLine> a, b, c;
  ASSERT_EQ(m_lines->AddByStation(CComBSTR(L"a"), 10, 5, 5, &a), S_OK);
  ASSERT_EQ(m_lines->AddByStation(CComBSTR(L"b"), 20, 5, 5, &b), S_OK);
  ASSERT_EQ(m_lines->AddByStation(CComBSTR(L"c"), 30, 5, 5, &c), S_OK);
  EXPECT_EQ(names(), L"a;b;c;");
  EXPECT_EQ(stationOf(L"b"), 20);

  // An erased line leaves the list and its name free.
  erase(b, true);
  EXPECT_EQ(names(), L"a;c;");
  EXPECT_EQ(stationOf(L"b"), -1);
  ASSERT_EQ(m_lines->AddByStation(CComBSTR(L"b"), 40, 5, 5, nullptr), S_OK);
  // The new b goes to the end and does not take the place of the erased one.
  EXPECT_EQ(names(), L"a;c;b;");
  EXPECT_EQ(stationOf(L"b"), 40);

  // A renamed line is found by its new name only, and its new name is taken.
  ASSERT_EQ(c->put_Name(CComBSTR(L"d")), S_OK);
  EXPECT_EQ(names(), L"a;d;b;");
  EXPECT_EQ(stationOf(L"c"), -1);
  EXPECT_EQ(stationOf(L"d"), 30);
  // The new name is taken for renaming and for adding alike.
  EXPECT_EQ(a->put_Name(CComBSTR(L"d")), E_INVALIDARG);
  EXPECT_EQ(m_lines->AddByStation(CComBSTR(L"d"), 50, 5, 5, nullptr), E_INVALIDARG);

  // The erased line back: two lines named b, and the name finds the first.
  erase(b, false);
  // The line brought back returns to its old place between a and d, ahead of the later b. So the
  // name now gives station 20 and no longer 40.
  EXPECT_EQ(names(), L"a;b;d;b;");
  EXPECT_EQ(stationOf(L"b"), 20);

  // A line added in a command that is undone goes again.
  m_drawing->startUndoMark(L"ADD");
  ASSERT_EQ(m_lines->AddByStation(CComBSTR(L"e"), 60, 5, 5, nullptr), S_OK);
  // Reading the names before the undo makes the group take e into what it keeps, so the undo has
  // to drop it from there too.
  EXPECT_EQ(names(), L"a;b;d;b;e;");
  ASSERT_EQ(m_drawing->undo(), Pwdb::eOk);
  EXPECT_EQ(names(), L"a;b;d;b;");
  EXPECT_EQ(stationOf(L"e"), -1);
}
