/*
 * Checks that zarn_gwx_createFeatureLine turns a list of vertices into a civil feature line, which
 * site and style the line ends up with, and that a failed call leaves nothing behind. Results are
 * read back through the library's own reader and through the host's interfaces. Two leftovers are
 * watched as well: polylines in model space and the list of sites. The fixture opens the
 * connection before each test.
 */
#include <cmath>

#include "libs/civil/tests/creation_fixture.h"

using namespace velmlib::testing;

namespace {

// The third coordinate is not a height but the bulge of the segment that starts at the vertex, the
// tangent of a quarter of its angle. {0, 0, 1} followed by {100, 0, 0} is thus a half circle over
// a chord of 100, as tan(180° / 4) = 1.
PwGePoint3dArray vertices(std::initializer_list<PwGePoint3d> points) {
  PwGePoint3dArray a;
  for (const PwGePoint3d& p : points) a.append(p);
  return a;
}

}  // namespace

class FeatureLineCreation : public CreationDrawing {
 protected:
  // What model space holds besides the civil objects.
  int plainEntities() {
    int n = 0;
    PwDbBlockTable* table = nullptr;
    m_drawing->getBlockTable(table, PwDb::kForRead);
    PwDbSymbolTableRecord* record = nullptr;
    table->getAt(PWDB_MODEL_SPACE, record, PwDb::kForRead);
    // The record stays open on its own, so the table can be closed before the walk begins.
    table->close();
    PwDbBlockTableRecordIterator* it = PwDbBlockTableRecord::cast(record)->newIterator();
    for (; !it->done(); it->step()) {
      PwDbEntity* e = nullptr;
      if (it->getEntity(e, PwDb::kForRead) != Pwdb::eOk) continue;
      // Only polylines are counted, which is what a creation that fails to tidy up would leave
      // here.
      if (PwDbPolyline::cast(e)) ++n;
      e->close();
    }
    // The iterator belongs to the caller and is deleted while the record it walks is still open.
    delete it;
    record->close();
    return n;
  }
};

TEST_F(FeatureLineCreation, VerticesWithBulgesBecomeAFeatureLineReadBackTheSame) {
  struct Case {
    const wchar_t* name;
    PwGePoint3dArray points;
  } cases[] = {
      {L"Zwei Geraden", vertices({{0, 0, 0}, {100, 0, 0}, {200, 50, 0}})},
      {L"Halbkreis", vertices({{0, 0, 1}, {100, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name);
    long long id = 0;
    ASSERT_EQ(zarn_gwx_createFeatureLine(L"Gelände", c.name, c.points, nullptr, L"Kanten", &id), 1);
    EXPECT_NE(id, 0);
    PwGePoint3dArray points;
    PwGeDoubleArray bulges;
    ASSERT_EQ(zarn_gwx_getflinepts(L"Gelände", c.name, &points, &bulges), c.points.length());
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_EQ(points[i].x, c.points[i].x);
      EXPECT_EQ(points[i].y, c.points[i].y);
      EXPECT_EQ(points[i].z, 0.0) << "at elevation 0";
      // No segment starts at the last vertex, so its bulge reads 0: the half circle comes back as
      // 1, 0.
      EXPECT_EQ(bulges[i], i + 1 < points.length() ? c.points[i].z : 0.0);
    }
    CComPtr<IDispatch> object;
    // The id handed out is the host's object id, so it leads straight to the new line without a
    // search by name.
    ASSERT_EQ(m_document->ObjectIdToObject(id, &object), S_OK);
    CComQIPtr<IGrdxFeatureLine> line(object);
    ASSERT_TRUE(line);
    CComBSTR layer;
    line->get_Layer(&layer);
    EXPECT_EQ(layer.str(), L"Kanten");
  }
  EXPECT_EQ(plainEntities(), 0) << "the temporary polylines are gone";
  EXPECT_EQ(siteNames(), std::vector<std::wstring>{L"Gelände"});
}

TEST_F(FeatureLineCreation, NamesSitesAndStylesFollowTheCreationRules) {
  const PwGePoint3dArray line = vertices({{0, 0, 0}, {10, 0, 0}});
  CComPtr<IGrdxStyles> styles;
  m_database->get_Styles(kGrdxFeatureLineStyles, &styles);
  styles->Add(CComBSTR(L"Kante"), nullptr);
  // Sets the scene for the cases: site Ost exists and the name K1 is taken.
  ASSERT_EQ(zarn_gwx_createFeatureLine(L"Ost", L"K1", line, L"Kante", nullptr, nullptr), 1) << "no id wanted";
  struct Case {
    const wchar_t* site;
    const wchar_t* name;
    const wchar_t* style;
    int result;
    std::vector<std::wstring> sitesAfter;
  } cases[] = {
      {L"West", L"K1", nullptr, -1, {L"Ost"}},   // taken in another site: no site added
      {L"West", nullptr, nullptr, 0, {L"Ost"}},  // no name: no site either
      {nullptr, L"K2", nullptr, 0, {L"Ost"}},
      {L"*", L"K2", L"Fehlt", 1, {L"Ost", L"*"}},       // a site named '*' is made for it
      {L"*", L"K3", nullptr, 1, {L"Ost", L"*", L"*"}},  // ... every time
      {L"Ost", L"K4", nullptr, 1, {L"Ost", L"*", L"*"}},
  };
  // The cases build on each other and must stay in this order: each expected site list includes
  // the sites added by the cases before it. The result is 1 for a line made, 0 for a missing name
  // or site, and -1 for a name already in use.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.name ? c.name : L"(null)"));
    EXPECT_EQ(zarn_gwx_createFeatureLine(c.site, c.name, line, c.style, nullptr, nullptr), c.result);
    EXPECT_EQ(siteNames(), c.sitesAfter);
  }
  CComPtr<IGrdxSite> east;
  sites()->Item(CComVariant(L"Ost"), &east);
  CComPtr<IGrdxFeatureLines> lines;
  east->get_FeatureLines(&lines);
  // K1 was made with an existing style and keeps it; K4 was made with none and gets Standard.
  for (auto [name, style] : {std::pair{L"K1", L"Kante"}, std::pair{L"K4", L"Standard"}}) {
    CComPtr<IGrdxFeatureLine> made;
    ASSERT_EQ(lines->Item(CComVariant(name), &made), S_OK);
    CComBSTR styleName;
    made->get_StyleName(&styleName);
    EXPECT_EQ(styleName.str(), style);
  }
}

TEST_F(FeatureLineCreation, WhenTheHostMakesNoFeatureLineNothingStaysBehind) {
  struct Case {
    const char* name;
    const char* refusal;
    PwGePoint3dArray points;
  } cases[] = {
      {"refused by the host", "AddFeatureLine", vertices({{0, 0, 0}, {10, 0, 0}})},
      {"a single vertex", nullptr, vertices({{0, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the first case needs the host to refuse; a single vertex fails by itself.
    if (c.refusal) grdx::refuseOnce(c.refusal);
    // Any value but 0 will do: it shows that a failed call leaves the caller's id alone.
    long long id = 7;
    EXPECT_EQ(zarn_gwx_createFeatureLine(L"Neu", L"K", c.points, nullptr, nullptr, &id), 0);
    EXPECT_EQ(id, 7);
    EXPECT_TRUE(siteNames().empty()) << "the site made for it goes again";
    EXPECT_EQ(plainEntities(), 0);
  }
}
