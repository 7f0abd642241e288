// The report dialogs in the test process, on a drawing of the civil model.
#include <gtest/gtest.h>

#include "common/core/cxmsg.h"
#include "grdx/model/refusal.h"
#include "report/tests/report_drawing.h"
#include "report/plugin/report_output.h"
#include "report/plugin/report_services.h"
#include "report/ui/gls_dialog.h"
#include "mfc/recording_dc.h"
#include "testing/scratch_folder.h"
#include "win/console.h"
#include "win/resources.h"

// The dialog templates are the test program's own resources.
PWIN_RESOURCE_MODULE()

using report::testing::ReportDrawing;

namespace {

class ReportDialogs : public ReportDrawing {
 protected:
  void SetUp() override {
    ReportDrawing::SetUp();
    setCxMsgFileLookup([](const CString& name, CString& path) {
      path = CString(VELM_SUPPORT) + L"/" + name;
      return true;
    });
  }
  void TearDown() override {
    report::releaseRoadwayApplication();
    pwin::Console::instance().setSource(nullptr);
    ReportDrawing::TearDown();
  }
  void answers(const std::wstring& lines) { pwin::Console::instance().setSource(pwin::textSource(lines, L"t.scr")); }
  pwin::TranscriptCapture m_capture;
};

TEST_F(ReportDialogs, AFailedRoadwayConnectionGivesTheCivilUseBack) {
  alignmentIn(L"", L"Achse");
  IGrdxDocument* document = nullptr;
  ASSERT_EQ(zarn_gwx_getGrdxObject(&document, nullptr), 1);  // the test's own use
  grdx::refuseOnce("GetInterfaceObject");
  answers(L"msg ok\ncancel\n");
  {
    report::CMyDialog3 dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.m_connected);
  }
  EXPECT_NE(m_capture.text().find(L"Die Verbindung zur Straßenplanung konnte nicht hergestellt werden. (1)"),
            std::wstring::npos)
      << WideToUtf8(m_capture.text());
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);  // the test's use, the last one
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 0);
}

TEST_F(ReportDialogs, TheRoadwayConnectionIsTakenOnceForEveryShowing) {
  alignmentIn(L"", L"Achse");
  answers(L"cancel\ncancel\n");
  for (int showing = 0; showing < 2; ++showing) {
    report::CMyDialog3 dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_connected);
  }
  IGrdxRoadwayDocument* held = report::roadwayDocument();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(report::connectRoadwayApplication());
  EXPECT_EQ(report::roadwayDocument(), held);
  EXPECT_TRUE(report::releaseRoadwayApplication());
  EXPECT_FALSE(report::releaseRoadwayApplication());
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 0);  // each dialog gave its use back
}

TEST_F(ReportDialogs, TheCrossSectionXmlGivesPlainMetresAndTakesTheAxisPairs) {
  std::vector<report::tsl> lines(2);
  lines[0].station = 12.5;
  lines[0].leftPoints = {{0, 0, 10.0}, {0, 0, 11.0}};
  lines[0].leftOffsets = {-4.0, 0.0};
  lines[0].rightPoints = {{0, 0, 11.0}, {0, 0, 12.0}};
  lines[0].rightOffsets = {0.0, 3.0};
  lines[1].station = 1250.25;
  lines[1].rightPoints = {{0, 0, 9.0}, {0, 0, 8.0}};
  lines[1].rightOffsets = {0.0, 6.0};
  std::vector<report::AxisPair> pairs = {{0.0, 11.5}, {0.25, 9.5}};
  const velm::testing::ScratchFolder scratch;
  const CString file(Utf8ToWide((scratch.path() / "qp.xml").string()));
  ASSERT_TRUE(report::writeSectionsXml(file, L"Achse", lines, pairs));
  EXPECT_TRUE(pairs.empty());
  // Each record: its pair, the left points but the axis point, the right points from the
  // second on; the attribute names are messages 124 and 125 (ISO 8859-1 bytes).
  const std::string written = scratch.contents("qp.xml");
  const std::string profiles =
      "<Profilen>\n<P1  station=\"0.0+12.500\">\n"
      "<Punkt \tAbstand=\"0.000\"\tH\xF6he=\"11.500\" />\n"
      "<Punkt \tAbstand=\"-4.000\"\tH\xF6he=\"10.000\" />\n"
      "<Punkt \tAbstand=\"3.000\"\tH\xF6he=\"12.000\" />\n</P1>\n"
      "<P2  station=\"0.0+1250.250\">\n"
      "<Punkt \tAbstand=\"0.250\"\tH\xF6he=\"9.500\" />\n"
      "<Punkt \tAbstand=\"6.000\"\tH\xF6he=\"8.000\" />\n</P2>\n</Profilen>\n</Bericht>";
  ASSERT_GE(written.size(), profiles.size());
  EXPECT_EQ(written.substr(written.size() - profiles.size()), profiles) << written;
  EXPECT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Bericht>\n", 0), 0u) << written;
  EXPECT_NE(written.find("<Achse>Achse</Achse>\n"), std::string::npos) << written;

  // A file that cannot be written: false, and the pairs are gone all the same.
  pairs = {{1.0, 2.0}};
  EXPECT_FALSE(report::writeSectionsXml(CString(Utf8ToWide((scratch.path() / "missing" / "qp.xml").string())),
                                        L"Achse", lines, pairs));
  EXPECT_TRUE(pairs.empty());
}

}  // namespace

namespace {

TEST_F(ReportDialogs, ThePickAndBrowseButtonsDrawWithTheVisualStyles) {
  alignmentIn(L"", L"Achse");
  ASSERT_TRUE(velm::themeApi().bind(Utf8ToWide(VELM_STANDIN_THEME).c_str()));
  answers(L"cancel\n");
  pwui::DrawingLog log;
  {
    report::CMyDialog3 dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  velm::themeApi().bind(L"UxTheme.dll");
  // Pick the alignment, pick the profile, browse: each a themed push button with its picture.
  const int buttons[] = {report::kPickAlignment, report::CMyDialog3::kPickProfile, report::kBrowse};
  for (const int id : buttons) {
    SCOPED_TRACE(id);
    const std::vector<std::wstring> drawn = log.lastPaint(id);
    ASSERT_GE(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].substr(0, 26), L"theme BUTTON part 1 state ");
    EXPECT_EQ(drawn[2].substr(0, 13), L"state bitmap ");
  }
}

}  // namespace
