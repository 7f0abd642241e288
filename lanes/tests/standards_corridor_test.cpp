// The cross falls the standards check reads from a corridor of the civil model, and
// what it says when the corridor cannot be read.
#include "grdx/automation/com_objects.h"
#include "grdx/corridor_commands.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/standard_report.h"
#include "lanes/tests/lanes_fixture.h"

namespace {

using lanes::testing::LanesDrawing;

// A straight of 100 m; right of it a pavement 3 m wide whose edge point (ETW) lies 6 cm
// below its crown, the shape "Belag"; sections every 10 m.
constexpr char kRoad[] =
    "corridor Damm\nalignment Achse\nstart 0 0 100\nline 100\nprofile Gradiente\npvi 0 100\npvi 100 100\n"
    "assembly Krone\nsubassembly Fahrbahn\nside right\npoint 0 0 Krone\npoint 3 -0.06 ETW\npoint 3 -0.56\n"
    "point 0 -0.5\nlink 0 1\nlink 1 2\nlink 2 3\nshape 0 1 2 3 Belag\nregion 0 100 10\n";

class StandardsCorridor : public LanesDrawing {
 protected:
  void SetUp() override {
    LanesDrawing::SetUp();
    m_scratch.write("road.txt", kRoad);
    ASSERT_TRUE(grdx::corridorFromFile(m_drawing.get(), (m_scratch.path() / "road.txt").wstring()).ok);
  }
};

TEST_F(StandardsCorridor, CrossFallsComeFromThePavementAndFailuresAreSaid) {
  CComPtr<IGrdxRoadwayDocument> document;
  ASSERT_EQ(grdx::makeRoadwayDocument(&document), S_OK);
  {
    std::vector<lanes::tcorridor> corridors;
    velm::CorridorFailures failures;
    ASSERT_TRUE(lanes::readCorridorCrossFalls(document, corridors, &failures));
    EXPECT_TRUE(failures.empty());
    ASSERT_EQ(corridors.size(), 1u);
    ASSERT_EQ(corridors[0].baselines.size(), 1u);
    const auto& stations = corridors[0].baselines[0].stations;
    ASSERT_EQ(stations.size(), 11u);
    // From the crown out to the edge: -0.06 m over 3 m, -2 %; nothing left of it.
    for (const lanes::CorridorStation& s : stations) {
      EXPECT_TRUE(s.measured);
      EXPECT_NEAR(s.right, -2.0, 1e-9);
      EXPECT_EQ(s.left, 0.0);
    }
  }
  // A section that cannot be read is said in the catalogue's words and left unmeasured;
  // the others are measured still.
  grdx::refuseOnce("AppliedAssembly");
  std::vector<lanes::tcorridor> corridors;
  velm::CorridorFailures failures;
  ASSERT_TRUE(lanes::readCorridorCrossFalls(document, corridors, &failures));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(velm::corridorFailureText(failures[0], [](int n) { return lanes::getMessageText(n); }),
            L"Korridor Damm: Der Querschnitt der Basislinie 1 bei Station 0+000.000 kann nicht gelesen werden.");
  const auto& stations = corridors.at(0).baselines.at(0).stations;
  EXPECT_FALSE(stations.at(0).measured);
  EXPECT_TRUE(stations.at(1).measured);
}

}  // namespace
