// The sections from the drawing on a corridor of the civil model, in the test process:
// the corridor shapes' sections, and every way the corridor or the chosen objects can
// fail, each said rather than hidden.
#include "volume/plugin/drawing_sections.h"

#include "common/tests/reb_civil_fixture.h"
#include "grdx/automation/com_objects.h"
#include "grdx/corridor_commands.h"
#include "testing/scratch_folder.h"
#include "volume/core/volume_messages.h"
#include "volume/tests/test_support.h"

using reb::testing::RebCivilDrawing;

namespace {

constexpr double N = vol::kNoValue;

// A straight of 100 m; right of it a pavement 3 m wide and 0.5 m thick, the shape
// "Belag"; sections every 10 m.
constexpr char kDamm[] =
    "corridor Damm\nalignment Achse\nstart 0 0 100\nline 100\nprofile Gradiente\npvi 0 100\npvi 100 100\n"
    "assembly Krone\nsubassembly Fahrbahn\nside right\npoint 0 0 Krone\npoint 3 0 Rand\npoint 3 -0.5\n"
    "point 0 -0.5\nlink 0 1 Oberkante\nlink 1 2\nlink 2 3\nshape 0 1 2 3 Belag\nregion 0 100 10\n";

class DrawingSections : public RebCivilDrawing {
 protected:
  void SetUp() override {
    RebCivilDrawing::SetUp();
    voltest::useSupportCatalogue();
    m_scratch.write("damm.txt", kDamm);
    ASSERT_TRUE(grdx::corridorFromFile(m_drawing.get(), (m_scratch.path() / "damm.txt").wstring()).ok);
    CComPtr<IGrdxRoadwayDocument> document;
    CComPtr<IGrdxCorridors> corridors;
    CComPtr<IGrdxBaselines> baselines;
    CComPtr<IGrdxBaseline> baseline;
    CComPtr<IGrdxSampleLineGroups> groups;
    CComPtr<IGrdxSampleLines> lines;
    ASSERT_EQ(grdx::makeRoadwayDocument(&document), S_OK);
    ASSERT_EQ(document->get_Corridors(&corridors), S_OK);
    ASSERT_EQ(corridors->Item(CComVariant(0L), &m_parts.corridor), S_OK);
    ASSERT_EQ(m_parts.corridor->get_Baselines(&baselines), S_OK);
    ASSERT_EQ(baselines->Item(CComVariant(0L), &baseline), S_OK);
    ASSERT_EQ(baseline->get_Alignment(&m_parts.alignment), S_OK);
    ASSERT_EQ(m_parts.alignment->get_SampleLineGroups(&groups), S_OK);
    ASSERT_EQ(groups->Add(CComBSTR(L"Profile"), nullptr, nullptr, nullptr, nullptr, &m_parts.group), S_OK);
    ASSERT_EQ(m_parts.group->get_SampleLines(&lines), S_OK);
    // 15 m lies between the corridor's sections.
    for (const auto& [name, station] : {std::pair{L"SL 1", 10.0}, {L"SL 2", 15.0}, {L"SL 3", 20.0}}) {
      CComPtr<IGrdxSampleLine> line;
      ASSERT_EQ(lines->AddByStation(CComBSTR(name), station, 10, 10, &line), S_OK);
    }
    m_parts.first = 0;
    m_parts.last = 2;
    vol::positionNamed(m_data, L"Decke").corrShapes.push_back(std::make_unique<vol::tCorrShape>(vol::tCorrShape{L"Belag"}));
  }
  void TearDown() override {
    m_parts.release();
    m_data = vol::tVolumeData{};
    vol::releaseMessageText();
    RebCivilDrawing::TearDown();
  }
  // Builds the shape sections, answering the question with yes; the lines it says.
  std::vector<CString> build(bool* built = nullptr) {
    std::vector<CString> failures;
    const bool ok = vol::buildSectionPoints(m_parts, m_data, [] { return true; }, {}, &failures);
    if (built != nullptr) *built = ok;
    return failures;
  }
  std::vector<double> stations() const {
    std::vector<double> s;
    for (const auto& r : m_data.positions[0]->sections) s.push_back(r->station);
    return s;
  }

  velm::testing::ScratchFolder m_scratch;
  vol::DrawingComponents m_parts;
  vol::tVolumeData m_data;
};

TEST_F(DrawingSections, ShapesGiveTheirOutlineAtEverySampleLine) {
  bool built = false;
  EXPECT_TRUE(build(&built).empty());
  EXPECT_TRUE(built);
  // 15 m was added to the corridor after the question.
  EXPECT_EQ(stations(), (std::vector<double>{10, 15, 20}));
  // Each link's first point round the shape, the first again, the end of the part.
  EXPECT_EQ(m_data.positions[0]->sections[1]->values, (vol::SectionValues{0, 0, 3, 0, 3, -0.5, 0, -0.5, 0, 0, N, N}));
}

TEST_F(DrawingSections, WhatTheCorridorCannotGiveIsSaidAndTheRestBuilt) {
  const struct {
    const char* refusal;
    std::vector<double> stations;
    const wchar_t* line;
  } cases[] = {
      {"Baselines", {}, L"Korridor Damm: Die Basislinien k\u00f6nnen nicht gelesen werden."},
      {"BaselineRegions", {10, 20}, L"Korridor Damm: Die Bereiche der Basislinie 1 k\u00f6nnen nicht gelesen werden."},
      {"AddStation", {10, 20}, L"Korridor Damm: Die Station 0+015.000 kann nicht hinzugef\u00fcgt werden."},
      {"RebuildCorridor", {10, 20}, L"Korridor Damm kann nicht neu berechnet werden."},
      {"AppliedAssembly", {15, 20},
       L"Korridor Damm: Der Querschnitt der Basislinie 1 bei Station 0+010.000 kann nicht gelesen werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal);
    m_data.positions[0]->sections.clear();
    grdx::refuseOnce(c.refusal);
    bool built = true;
    const std::vector<CString> lines = build(&built);
    EXPECT_FALSE(built);
    EXPECT_EQ(lines, std::vector<CString>{c.line});
    EXPECT_EQ(stations(), c.stations);
    grdx::clearRefusals();
  }
}

TEST_F(DrawingSections, ShapesWithoutACorridorAreSaid) {
  m_parts.corridor.Release();
  bool built = true;
  EXPECT_EQ(build(&built), std::vector<CString>{L"Das Material Decke besteht aus Profilk\u00f6rperfl\u00e4chen; ohne "
                                                L"gew\u00e4hlten Korridor erh\u00e4lt es keine Querschnitte."});
  EXPECT_FALSE(built);
}

// Without the group or the alignment nothing can be collected: the run must end and
// say why, not compute lists of nothing.
TEST_F(DrawingSections, CollectingWithoutGroupOrAlignmentSaysWhy) {
  vol::positionNamed(m_data, L"Damm").surfaces.push_back(std::make_unique<vol::tSurf>(vol::tSurf{L"Boden", L"1"}));
  const struct {
    bool group, alignment;
    const wchar_t* line;
  } cases[] = {
      {false, true, L"Die Schnittliniengruppe kann nicht gelesen werden; die Berechnung wird beendet."},
      {true, false, L"Die Achse kann nicht gelesen werden; die Berechnung wird beendet."},
  };
  for (const auto& c : cases) {
    vol::DrawingComponents parts;
    if (c.group) parts.group = m_parts.group;
    if (c.alignment) parts.alignment = m_parts.alignment;
    parts.first = 0;
    parts.last = 2;
    CString failure;
    EXPECT_FALSE(vol::collectSections(nullptr, parts, vol::kReb21013, m_data, &failure));
    EXPECT_EQ(failure, c.line);
    parts.release();
  }
  // Surfaces named by a position but none to be had from the document.
  CString failure;
  EXPECT_FALSE(vol::collectSections(nullptr, m_parts, vol::kReb21013, m_data, &failure));
  EXPECT_EQ(failure, L"Die DGMs der Zeichnung k\u00f6nnen nicht gelesen werden; die Berechnung wird beendet.");
}

}  // namespace
