/*
 * Checks how zarn_gwx_createAlignment treats sites, taken names, default settings and refusals by
 * the host. Each test starts from the drawing of the CreationDrawing fixture, calls the function
 * and then reads the drawing back through siteNames, findAlignment or the alignment's own getters.
 * The rows of a table share one drawing and run in order, so a row sees what the rows before it
 * made.
 */
#include "libs/civil/tests/creation_fixture.h"

using namespace velmlib::testing;

class AlignmentCreation : public CreationDrawing {
 protected:
};

// The results are 1 for made, -1 for a name that is taken and 0 for a call that makes nothing. The
// third row adds the site "Road", so every later row expects it; moving rows changes what they
// must expect.
TEST_F(AlignmentCreation, SiteRuleNamesAndResults) {
  alignmentIn(L"Bestand", L"Taken");
  alignmentIn(L"", L"Siteless");
  struct Case {
    const wchar_t* site;
    const wchar_t* name;
    int result;
    std::vector<std::wstring> sitesAfter;
  } cases[] = {
      {L"*", L"A", 1, {L"Bestand"}},
      {L"", L"B", 1, {L"Bestand"}},
      {L"Road", L"C", 1, {L"Bestand", L"Road"}},
      {L"Road", L"Siteless", 1, {L"Bestand", L"Road"}},  // the siteless one does not block a sited one
      {L"*", L"Siteless", -1, {L"Bestand", L"Road"}},
      {L"*", L"Taken", -1, {L"Bestand", L"Road"}},    // any site's alignment blocks
      {L"Neu", L"Taken", -1, {L"Bestand", L"Road"}},  // ... and adds no site
      {L"Neu", nullptr, 0, {L"Bestand", L"Road"}},    // no name: no site either
      {nullptr, L"D", 0, {L"Bestand", L"Road"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.site ? c.site : L"(null)") << " / " << (c.name ? c.name : L"(null)"));
    EXPECT_EQ(zarn_gwx_createAlignment(c.site, c.name, 0.0, nullptr, nullptr, nullptr), c.result);
    EXPECT_EQ(siteNames(), c.sitesAfter);
  }
  // "A" was created with "*" and is found under "", so both spellings put an alignment outside the
  // sites.
  EXPECT_TRUE(findAlignment(L"", L"A"));
  EXPECT_TRUE(findAlignment(L"Road", L"C"));
  EXPECT_TRUE(findAlignment(L"Road", L"Siteless"));
}

TEST_F(AlignmentCreation, SettingsAndStylesFallBackInTurn) {
  CComPtr<IGrdxStyles> styles;
  m_database->get_Styles(kGrdxAlignmentStyles, &styles);
  styles->Add(CComBSTR(L"Basic"), nullptr);
  CComPtr<IGrdxSettings> settings;
  m_database->get_Settings(&settings);
  // Row "A" passes no layer, so this default has to show up in its result.
  settings->SetDefault(kGrdxDefaultAlignmentLayer, CComBSTR(L"Achsen"));

  struct Case {
    const wchar_t* name;
    const wchar_t* style;
    const wchar_t* layer;
    const wchar_t* expectedStyle;
    const wchar_t* expectedLayer;
  } cases[] = {
      {L"A", L"Basic", nullptr, L"Basic", L"Achsen"},     // the default layer, made
      {L"B", L"Fehlt", L"Eigen", L"Standard", L"Eigen"},  // unknown style: "Standard"
      {L"C", L"standard", L"0", L"Standard", L"0"},       // names compare exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name);
    ASSERT_EQ(zarn_gwx_createAlignment(L"Road", c.name, 1000.0, c.style, nullptr, c.layer), 1);
    CComPtr<IGrdxAlignment> a = findAlignment(L"Road", c.name);
    ASSERT_TRUE(a);
    CComBSTR style, layer;
    double station = 0;
    a->get_StyleName(&style);
    a->get_Layer(&layer);
    a->get_StartingStation(&station);
    EXPECT_EQ(style.str(), c.expectedStyle);
    EXPECT_EQ(layer.str(), c.expectedLayer);
    // Exact comparison is fine here: 1000 has an exact double value and is only stored and read
    // back.
    EXPECT_EQ(station, 1000.0);
  }
}

// Each refuseOnce is used up by one call, so it is set again before the next. The last call must
// give 1: a leftover "A" from the refused tries would make it -1.
TEST_F(AlignmentCreation, ARefusedAlignmentLeavesNothingBehind) {
  grdx::refuseOnce("AddAlignment");
  EXPECT_EQ(zarn_gwx_createAlignment(L"Road", L"A", 500.0, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(siteNames().empty()) << "the site added for it goes again";
  grdx::refuseOnce("AddAlignment");
  EXPECT_EQ(zarn_gwx_createAlignment(L"*", L"A", 500.0, nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(findAlignment(L"*", L"A"));
  grdx::refuseOnce("AddSite");
  EXPECT_EQ(zarn_gwx_createAlignment(L"Road", L"A", 500.0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(zarn_gwx_createAlignment(L"Road", L"A", 500.0, nullptr, nullptr, nullptr), 1);
}
