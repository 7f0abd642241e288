// The corridor values of the longitudinal-section table from a corridor of the civil
// model, in the test process, and what the table says of a corridor it cannot read.
#include <gtest/gtest.h>

#include "common/core/cxmsg.h"
#include "grdx/corridor_commands.h"
#include "grdx/model/refusal.h"
#include "report/plugin/gls_from_drawing.h"
#include "report/plugin/report_services.h"
#include "report/tests/report_drawing.h"
#include "testing/scratch_folder.h"
#include "win/console.h"

using report::testing::ReportDrawing;

namespace {

// A straight of 100 m; right of it a pavement link from the crown to its edge point
// (ETW), 6 cm lower 3 m out; sections every 10 m.
constexpr char kRoad[] =
    "corridor Damm\nalignment Achse\nstart 0 0 100\nline 100\nprofile Gradiente\npvi 0 100\npvi 100 100\n"
    "assembly Krone\nsubassembly Fahrbahn\nside right\npoint 0 0 Krone\npoint 3 -0.06 ETW\npoint 3 -0.56\n"
    "point 0 -0.5\nlink 0 1 Belag\nlink 1 2\nlink 2 3\nshape 0 1 2 3 Belag\nregion 0 100 10\n";

class GlsCorridor : public ReportDrawing {
 protected:
  void SetUp() override {
    ReportDrawing::SetUp();
    setCxMsgFileLookup([](const CString& name, CString& path) {
      path = CString(VELM_SUPPORT) + L"/" + name;
      return true;
    });
    m_scratch.write("road.txt", kRoad);
    ASSERT_TRUE(grdx::corridorFromFile(m_drawing.get(), (m_scratch.path() / "road.txt").wstring()).ok);
  }
  void TearDown() override {
    report::releaseRoadwayApplication();
    grdx::clearRefusals();
    ReportDrawing::TearDown();
  }
  pwin::TranscriptCapture m_capture;
  velm::testing::ScratchFolder m_scratch;
};

TEST_F(GlsCorridor, ASectionThatCannotBeReadIsSaidAndTheWalkGoesOn) {
  ASSERT_TRUE(report::connectRoadwayApplication());
  IGrdxDocument* document = nullptr;
  IGrdxDatabase* database = nullptr;
  ASSERT_GT(zarn_gwx_getGrdxObject(&document, &database), 0);
  grdx::refuseOnce("AppliedAssembly");
  report::tglsTable table;
  report::buildGlsTable(document, database, L"", L"Achse", L"", L"", [] { return false; }, table);
  EXPECT_NE(m_capture.text().find(L"\nKorridor Damm: Der Querschnitt der Basislinie 1 bei Station 0+000.000 kann "
                                  L"nicht gelesen werden."),
            std::wstring::npos)
      << WideToUtf8(m_capture.text());
  // The walk went on: the row at the alignment's end has its pavement falling 0.06 m
  // over 3 m, -2 %.
  ASSERT_FALSE(table.rows.empty());
  EXPECT_EQ(table.rows.back().station, 100.0);
  EXPECT_NEAR(table.rows.back().slopeRight, -2.0, 1e-9);
  EXPECT_NEAR(table.rows.back().widthRight, 3.0, 1e-9);
}

}  // namespace
