// pwhost runs a script that edits a list's cells in place and uses its context menu,
// in a dialog of a module it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/scratch_folder.h"

namespace fs = std::filesystem;

// Writes a dialog script into a scratch folder, has the host program run it there with a table
// module loaded, and looks for expected lines in the transcript that comes back. The script edits
// one cell and keeps the change, edits another and abandons it, then copies a row through the
// context menu.
TEST(DlgHost, AScriptEditsTableCellsAndCopiesRowsFromTheContextMenu) {
  const velm::testing::ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  // The stream is a temporary that is destroyed at the end of this statement, so the script is
  // flushed and closed before the host runs.
  std::ofstream(folder / "t.scr") << "TABLEDEMO\n"
                                     "dlg click 700 #1 1\n"
                                     "dlg click 700 #1 1\n"
                                     "dlg type 500 4.25\n"
                                     "dlg key 500 Return\n"
                                     "dlg click 700 #2 2\n"
                                     "dlg click 700 #2 2\n"
                                     "dlg set focus 3.000\n"
                                     "dlg key focus Escape\n"
                                     "dlg rclick 700 #1\n"
                                     "menu Copy\n"
                                     "clipboard\n"
                                     "dlg click IDOK\n";
  velm::testing::HostRunOptions how;
  how.separateErrors = true;
  const velm::testing::HostRun run = velm::testing::runPwhostIn(folder, "--load mfc_table_module t.scr", how);
  const std::string& transcript = run.transcript;
  EXPECT_EQ(run.status, 0) << transcript << run.errors;
  // Row 1 shows 4.25 because Return kept the typed value; row 2 still ends in NULL because Escape
  // dropped the 3.000.
  for (const char* line : {"    500 edit \"3.750\"",
                           "Menu: 32801 \"Select all\" | 32802 \"Copy\" | - | 32803 \"Deselect all\"",
                           "Clipboard: \"0+100.000 4.25 3.250\\n\"", "Dialog \"Widening table\" closed: OK",
                           "row 1: 0+100.000 | 4.25 | 3.250", "row 2: 0+200.000 | 4.000 | NULL"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(transcript.find(line), std::string::npos) << transcript;
  }
}
