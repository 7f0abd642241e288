// gwx_legend as pwhost loads it: the commands, the legend table edited through script
// lines, the inserted legend with its group, record and layer, the legend file
// written back, and the legend read back from a pick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "legend/core/legend_file.h"
#include "testing/scratch_folder.h"

using velm::testing::HostRun;
using velm::testing::runPwhost;

namespace {

class LegendInPwhost : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"gwx_velm_legendenmanager.txt", "gwx_velm_legendenmanager.xml", "wq_legend.xml",
                             "_gwx_velm_legendenmanager.dxf"})
      std::filesystem::copy_file(std::filesystem::path(VELM_SUPPORT) / name, folder.path(name));
  }
  HostRun run(const std::string& script) {
    return runPwhost(folder, script, "--search-path '" + folder.path().string() + "' --load gwx_legend");
  }
  velm::testing::ScratchFolder folder;
};

TEST_F(LegendInPwhost, RegistersItsCommandsInItsGroupAndRemovesThemOnUnload) {
  const HostRun r = run("COMMANDS zarn_legend\nAPPUNLOAD gwx_legend\nCOMMANDS zarn_legend\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("zarn_legend _wq_legendmanager (wq_legendmanager), flags 0\n"
                     "zarn_legend _gwx_legendmanager (gwx_legendmanager), flags 1\n"))
      << r.transcript;
  EXPECT_TRUE(r.says("0 command(s) in the group zarn_legend.\n")) << r.transcript;
}

TEST_F(LegendInPwhost, WithoutBlocksOrCatalogueTheDialogClosesAndSaysSoInMessageBoxes) {
  std::filesystem::remove(folder.path("gwx_velm_legendenmanager.txt"));
  const HostRun r = run("wq_legendmanager\nmsg ok\nmsg ok\nDUMP\n");
  // The error box came before the dialog asked anything: the command failed, the script stops.
  EXPECT_EQ(r.status, 1) << r.transcript;
  EXPECT_TRUE(r.says("the command _wq_legendmanager failed: Error opening text file")) << r.transcript;
  EXPECT_TRUE(r.says("Error opening text file: gwx_velm_legendenmanager.txt")) << r.transcript;
  EXPECT_TRUE(r.says("*999*")) << r.transcript;
  // The command without the template touched nothing: no legend layer, no template.
  EXPECT_FALSE(r.says("_gwx_velm_legendenmanager.dxf")) << r.transcript;
  EXPECT_FALSE(r.says("*1320*")) << r.transcript;
}

TEST_F(LegendInPwhost, TheTableIsEditedThroughScriptLinesAndTheLegendGoesToDrawingAndFile) {
  const HostRun r = run(
      "gwx_legendmanager\n"
      // The new-row line: the first click selects, the second opens the block choices.
      "dlg click 100 #4 0\ndlg click 100 #4 0\ndlg select 500 RE85 Hydrant\ndlg focus 100\n"
      // A description typed into the first row, one cancelled in the second.
      "dlg click 100 #0 2\ndlg click 100 #0 2\ndlg type 500 Linde\\Eiche\ndlg key 500 Return\n"
      "dlg click 100 #1 2\ndlg click 100 #1 2\ndlg type 500 weg\ndlg key 500 Escape\n"
      // Delete does nothing on the new-row line, deletes a row elsewhere.
      "dlg select 100 #5\ndlg key 100 Delete\ndlg select 100 #3\ndlg key 100 Delete\n"
      // Insert copies the selected row and opens its block choices.
      "dlg select 100 #2\ndlg key 100 Insert\ndlg focus 100\n"
      "dlg check 108 1\ndlg click IDOK\n100,50\n"
      "gwx_legendread\npick 3A\nDUMP\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("500 drop-down list \"\" of [RE85 Baum | RE85 Hydrant | RE85 Leuchte | RE85 Schacht]"))
      << "only the prefixed blocks are offered\n"
      << r.transcript;
  EXPECT_TRUE(r.says("    *#4 RE85 Hydrant | 0 |  | \n     #5 <neue Zeile> |  |  | \n")) << r.transcript;
  EXPECT_TRUE(r.says("Legende mit 5 Zeilen, Textstil Standard, Einf")) << r.transcript;
  EXPECT_TRUE(r.says("  RE85 Baum | 0 | Linde\\Eiche | 2\n"
                     "  RE85 Schacht | 0 | Schacht | 2\n"
                     "  RE85 Hydrant | 0 | Hydrant | 2\n"
                     "  RE85 Hydrant | 0 | Hydrant | 2\n"
                     "  RE85 Hydrant | 0 |  | \n"))
      << r.transcript;
  // The legend layer has colour index 7; the group takes the title and the number 000.
  EXPECT_TRUE(r.says("(2 . \"LEGENDE\")\n  (70 . 0)\n  (62 . 7)\n")) << r.transcript;
  EXPECT_TRUE(r.says("\"Legende000\"")) << r.transcript;

  // The file is written back with the edited rows, the backslash kept.
  legend::LegendDefinition saved;
  ASSERT_TRUE(legend::readLegendFile(folder.path("gwx_velm_legendenmanager.xml").wstring(), saved));
  ASSERT_EQ(saved.rowCount(), 5u);
  EXPECT_EQ(saved.descriptions[0], L"Linde\\Eiche");
  EXPECT_EQ(saved.descriptions[3], L"Hydrant");
  EXPECT_EQ(saved.textStyle, L"Standard");
}

TEST_F(LegendInPwhost, ALegendReadsBackTheSameFromEachOfItsObjects) {
  std::string script = "LINE\n0,0\n5,5\n\ngwx_legendmanager\ndlg click IDOK\n0,0\n";
  // Title, the four rows' references and texts, and the frame.
  for (const char* handle : {"31", "33", "3A", "3B"}) script += std::string("gwx_legendread\npick ") + handle + "\n";
  script += "gwx_legendread\npick 12\n";  // the line is no part of a legend
  const HostRun r = run(script);
  EXPECT_EQ(r.status, 0) << r.transcript;
  size_t found = 0;
  for (size_t at = 0; (at = r.transcript.find("Legende mit 4 Zeilen, Textstil Standard", at)) != std::string::npos;
       ++at)
    ++found;
  EXPECT_EQ(found, 4u) << r.transcript;
  EXPECT_TRUE(r.says("Das gew")) << r.transcript;
}

TEST_F(LegendInPwhost, ASecondLegendTakesTheNextGroupNumberAndWhenAllAreTakenNothingIsInserted) {
  std::string script = "gwx_legendmanager\ncancel\n";
  for (int i = 0; i < 1001; ++i) script += "wq_legendmanager\ndlg click IDOK\n0,0\n";
  script += "DUMP\n";
  const HostRun r = run(script);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.says("\"Legende001\"")) << "second legend";
  EXPECT_TRUE(r.says("\"Legende999\""));
  EXPECT_TRUE(r.says("Alle Gruppennamen von \"Legende\" sind vergeben"));
  // The empty table goes back to its file as an empty element.
  EXPECT_NE(folder.contents("wq_legend.xml").find("<Table textstyle=\"Standard\" />"), std::string::npos);
}

TEST_F(LegendInPwhost, WithoutItsLegendFileTheCommandStartsEmptyAndWritesNoFile) {
  std::filesystem::remove(folder.path("wq_legend.xml"));
  const HostRun r = run("gwx_legendmanager\ncancel\nwq_legendmanager\ndlg click IDOK\n0,0\n");
  EXPECT_EQ(r.status, 0) << r.transcript;
  EXPECT_TRUE(r.says("1 rows [editable]\n     #0 <neue Zeile>")) << r.transcript;
  EXPECT_FALSE(std::filesystem::exists(folder.path("wq_legend.xml")));
}

}  // namespace
