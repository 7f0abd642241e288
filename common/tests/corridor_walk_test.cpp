// The corridor walk on a corridor of the civil model: what it reads, the stations it
// adds, and every failure it notes with the catalogues' texts.
#include "common/plugin/corridor_walk.h"

#include "common/core/cxmsg.h"
#include "common/tests/reb_civil_fixture.h"
#include "grdx/automation/com_objects.h"
#include "grdx/corridor_commands.h"
#include "testing/scratch_folder.h"

using reb::testing::RebCivilDrawing;
using velm::CorridorFailure;
using velm::CorridorWalk;

namespace {

// A straight of 100 m at 100 m; the pavement right of it 3 m wide and 0.5 m thick, as a
// shape "Belag" of three links; sections every 10 m.
constexpr char kDamm[] =
    "corridor Damm\nalignment Achse\nstart 0 0 100\nline 100\nprofile Gradiente\npvi 0 100\npvi 100 100\n"
    "assembly Krone\nsubassembly Fahrbahn\nside right\npoint 0 0 Krone\npoint 3 0 Rand\npoint 3 -0.5\n"
    "point 0 -0.5\nlink 0 1 Oberkante\nlink 1 2\nlink 2 3\nshape 0 1 2 3 Belag\nregion 0 100 10\n";

class CorridorWalkTest : public RebCivilDrawing {
 protected:
  void SetUp() override {
    RebCivilDrawing::SetUp();
    m_scratch.write("damm.txt", kDamm);
    const grdx::CorridorResult made = grdx::corridorFromFile(m_drawing.get(), (m_scratch.path() / "damm.txt").wstring());
    ASSERT_TRUE(made.ok) << WideToUtf8(made.message);
    ASSERT_EQ(grdx::makeRoadwayDocument(&m_document), S_OK);
    ASSERT_EQ(m_document->get_Corridors(&m_corridors), S_OK);
  }
  void TearDown() override {
    m_corridors.Release();
    m_document.Release();
    RebCivilDrawing::TearDown();
  }

  velm::testing::ScratchFolder m_scratch;
  CComPtr<IGrdxRoadwayDocument> m_document;
  CComPtr<IGrdxCorridors> m_corridors;
};

std::vector<double> offsets(const std::vector<velm::SectionPoint>& points) {
  std::vector<double> v;
  for (const auto& p : points) v.push_back(p.offset);
  return v;
}

TEST_F(CorridorWalkTest, ReadsTheCorridorItsBaselineRegionAndSections) {
  velm::CorridorFailures failures;
  CorridorWalk walk(failures);
  {
    const auto corridors = walk.corridors(m_corridors);
    ASSERT_EQ(corridors.size(), 1u);
    EXPECT_EQ(corridors[0].name, L"Damm");
    EXPECT_EQ(corridors[0].number, 1);
    const auto baselines = walk.baselines(corridors[0]);
    ASSERT_EQ(baselines.size(), 1u);
    EXPECT_EQ(CorridorWalk::along(baselines, baselines[0].alignment).size(), 1u);
    EXPECT_FALSE(baselines[0].alignmentHandle.IsEmpty());
    EXPECT_NE(baselines[0].profile, nullptr);
    auto regions = walk.regions(corridors[0], baselines[0]);
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].start, 0.0);
    EXPECT_EQ(regions[0].end, 100.0);
    EXPECT_EQ(regions[0].stations, (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));

    // The pavement at 20 m: its corners 0 and 3 m right of the baseline, 0.5 m thick.
    velm::CorridorSection section;
    ASSERT_TRUE(walk.section(corridors[0], baselines[0], 20, CorridorWalk::Parts::Shapes, section, L"Belag"));
    ASSERT_EQ(section.shapes.size(), 1u);
    const velm::SectionShape& shape = section.shapes[0];
    EXPECT_TRUE(velm::hasAnyCode(shape.codes, {L"Pave", L"Belag"}));
    EXPECT_EQ(offsets(shape.points), (std::vector<double>{0, 3, 3, 0}));
    EXPECT_NEAR(shape.points[2].elevation, -0.5, 1e-9);
    EXPECT_EQ(shape.points[0].station, 20.0);
    EXPECT_TRUE(shape.points[0].located);
    EXPECT_EQ(shape.links.size(), 4u) << "one side of the ring from each corner";
    ASSERT_TRUE(walk.section(corridors[0], baselines[0], 20, CorridorWalk::Parts::Links, section));
    ASSERT_EQ(section.links.size(), 3u);
    EXPECT_EQ(section.links[0].codes, std::vector<CString>{L"Oberkante"});
    EXPECT_EQ(offsets(section.links[0].points), (std::vector<double>{0, 3}));

    // 25 m is no section until it is added and the corridor rebuilt; the walk notes
    // nothing for it.
    EXPECT_FALSE(walk.section(corridors[0], baselines[0], 25, CorridorWalk::Parts::Shapes, section));
    EXPECT_TRUE(walk.addStation(corridors[0], baselines[0], &regions[0], 25, L"REB"));
    EXPECT_TRUE(walk.rebuild(corridors[0]));
    EXPECT_TRUE(walk.readStations(corridors[0], baselines[0], regions[0]));
    EXPECT_EQ(regions[0].stations.size(), 12u);
    EXPECT_TRUE(walk.section(corridors[0], baselines[0], 25, CorridorWalk::Parts::Shapes, section));
    EXPECT_TRUE(walk.addStation(corridors[0], baselines[0], nullptr, 35, L"REB")) << "the region that holds it";
  }
  EXPECT_TRUE(failures.empty());
}

// Each failure, noted with its place and shown in the volume catalogue's words; the walk
// goes on with what it can read.
TEST_F(CorridorWalkTest, NotesWhatItCannotReadOrChange) {
  const CxMsg catalogue(CString(VELM_SUPPORT) + L"/GWX_VOLUME.txt");
  const auto text = [&](int n) { return catalogue.get(n); };
  const struct {
    const char* refusal;  // the civil operation refused once; null for none
    double added;         // a station to add, m; negative for none
    const wchar_t* line;
  } cases[] = {
      {"Corridors", -1, L"Die Korridore der Zeichnung k\u00f6nnen nicht gelesen werden."},
      {"Baselines", -1, L"Korridor Damm: Die Basislinien k\u00f6nnen nicht gelesen werden."},
      {"BaselineRegions", -1, L"Korridor Damm: Die Bereiche der Basislinie 1 k\u00f6nnen nicht gelesen werden."},
      {"RegionStations", -1,
       L"Korridor Damm: Die Stationen des Bereichs 1 der Basislinie 1 k\u00f6nnen nicht gelesen werden."},
      {"AppliedAssembly", -1,
       L"Korridor Damm: Der Querschnitt der Basislinie 1 bei Station 0+020.000 kann nicht gelesen werden."},
      {"AddStation", 25, L"Korridor Damm: Die Station 0+025.000 kann nicht hinzugef\u00fcgt werden."},
      {nullptr, 150, L"Korridor Damm: Die Station 0+150.000 kann nicht hinzugef\u00fcgt werden."},
      {"RebuildCorridor", -1, L"Korridor Damm kann nicht neu berechnet werden."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusal ? c.refusal : "outside the region");
    if (c.refusal) grdx::refuseOnce(c.refusal);
    velm::CorridorFailures failures;
    CorridorWalk walk(failures);
    {
      CComPtr<IGrdxCorridors> all;
      if (SUCCEEDED(m_document->get_Corridors(&all))) {
        for (const auto& corridor : walk.corridors(all))
          for (const auto& baseline : walk.baselines(corridor))
            for (auto& region : walk.regions(corridor, baseline)) {
              velm::CorridorSection section;
              walk.section(corridor, baseline, 20, CorridorWalk::Parts::Shapes, section);
              if (c.added >= 0) walk.addStation(corridor, baseline, &region, c.added, L"REB");
              if (std::string(c.refusal ? c.refusal : "") == "RebuildCorridor") walk.rebuild(corridor);
            }
      } else {
        walk.corridors(nullptr);
      }
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(velm::corridorFailureText(failures[0], text), c.line);
    grdx::clearRefusals();
  }
  // A corridor the collection cannot give is named by its number.
  CorridorFailure missing;
  missing.kind = CorridorFailure::Kind::Corridor;
  missing.number = 2;
  EXPECT_EQ(velm::corridorFailureText(missing, text), L"Der Korridor Nr. 2 kann nicht gelesen werden.");
}

// The volume, report and lanes catalogues hold every failure text, each with the places
// its kind fills.
TEST(CorridorFailureTexts, EveryCatalogueOfACorridorWalkHoldsThem) {
  for (const wchar_t* file : {L"GWX_VOLUME.txt", L"GWX_VELMREPORT.txt", L"GWX_LANES.txt"}) {
    const CxMsg catalogue(CString(VELM_SUPPORT) + L"/" + file);
    const int places[] = {0, 1, 1, 2, 2, 3, 3, 2, 1};
    for (size_t k = 0; k < std::size(velm::kCorridorFailureMessages); ++k) {
      const int n = velm::kCorridorFailureMessages[k];
      SCOPED_TRACE(testing::Message() << WideToUtf8(file) << " message " << n);
      const CString t = catalogue.get(n);
      CString missing;
      missing.Format(L"*%d*", n);
      EXPECT_NE(t, missing);
      int count = 0;
      for (int at = t.Find(L"%s"); at >= 0; at = t.Find(L"%s", at + 2)) ++count;
      EXPECT_EQ(count, places[k]);
    }
  }
}

}  // namespace
