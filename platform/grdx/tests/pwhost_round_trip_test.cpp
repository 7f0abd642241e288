// The civil objects in the host program: a drawing opened, dumped, saved and opened
// again by pwhost keeps its alignment and profile, with the civil host loaded (live
// objects) and without it (kept unchanged as objects the host does not know).
#include <filesystem>

#include "grdx/tests/sample_drawing.h"

using namespace grdx;
using namespace grdx::testing;
namespace fs = std::filesystem;

// Adds nothing to its base and only gives the tests below a suite name of their own.
class CivilDrawingInHost : public CivilDrawingInFolder {};

// Saves the drawing once, then for each way of loading the host sends it through two saves there
// and compares what automation reads of the result.
TEST_F(CivilDrawingInHost, AlignmentWithItsProfileSurvivesSaveAsAndOpen) {
  if (!fs::exists(fs::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "pwhost is not built";
  buildSampleDrawing(sites());
  // The snapshot holds plain values and no references, so it stays usable when reopen replaces the
  // drawing.
  const Snapshot before = snapshot(m_database);
  ASSERT_EQ(m_drawing->saveAs((m_folder / "start.dxf").wstring().c_str()), Pwdb::eOk);

  for (const HostLoad& load : kHostLoads) {
    SCOPED_TRACE(load.name);
    const HostRun run = saveTwiceInHost(m_folder, load);
    ASSERT_EQ(run.status, 0) << run.transcript;
    EXPECT_NE(run.transcript.find("GRDX_ALIGNMENT"), std::string::npos) << "DUMP shows the civil objects";
    // A fatal failure inside reopen would end only reopen. This stops the test too, before a
    // drawing that did not open is read.
    ASSERT_NO_FATAL_FAILURE(reopen(m_folder / "again.dxf"));
    const Snapshot after = snapshot(m_database);
    EXPECT_EQ(after.alignment, before.alignment);
    EXPECT_EQ(after.profile, before.profile);
    EXPECT_EQ(after.entities, before.entities);
    EXPECT_EQ(after.pvis, before.pvis);
    // Compared without a tolerance: the numbers must come through the files precisely enough to
    // give the very same doubles.
    EXPECT_EQ(after.samples, before.samples);
    // Entries start switched off, so on must have come from the file.
    EXPECT_EQ(after.display, VARIANT_TRUE);
  }
}

TEST_F(CivilDrawingInHost, ADamagedAlignmentIsLeftOutOfThePlotAndRefusedBySampleLines) {
  if (!fs::exists(fs::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "pwhost is not built";
  buildSampleDrawing(sites());
  const fs::path start = m_folder / "start.dxf";
  ASSERT_EQ(m_drawing->saveAs(start.wstring().c_str()), Pwdb::eOk);
  std::string text = velm::testing::fileContents(start.string());
  // The first entity's id becomes 0: the chain would start at an entity that is not there.
  const size_t at = text.find(" 92\n1\n", text.find("\n100\nGrdxDbAlignment\n"));
  ASSERT_NE(at, std::string::npos);
  // Old and new text are both six characters long, so only the id changes and the rest of the file
  // keeps its place.
  text.replace(at, 6, " 92\n0\n");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the host opens it.
  std::ofstream(start, std::ios::trunc) << text;

  std::ofstream(m_folder / "s.scr") << "PLOT p.svg\nDUMP\nSAVEAS saved.dxf\nQUIT\n";
  const HostRun shown = runHost(m_folder, "--load grdxuiland start.dxf s.scr");
  // A damaged object does not make the run fail: it is reported, and the plot and the save still
  // happen.
  ASSERT_EQ(shown.status, 0) << shown.transcript;
  EXPECT_TRUE(shown.says("Not plotted, kept as found because their data is damaged: GRDX_ALIGNMENT ")) << shown.transcript;
  EXPECT_TRUE(shown.says(" GRDX_ALIGNMENT (damaged, kept as found) owner ")) << shown.transcript;
  EXPECT_TRUE(shown.says("GRDX_PROFILE_VIEW")) << "the rest is dumped";
  EXPECT_TRUE(fs::exists(m_folder / "p.svg"));
  const std::string saved = velm::testing::fileContents((m_folder / "saved.dxf").string());
  // The stretch from the class marker to the next group code 0, which starts the following object
  // in a DXF file. It is cut from the edited text, so the saved file must hold the id 0 as well.
  const size_t from = text.find("\n100\nGrdxDbAlignment\n"), to = text.find("\n  0\n", from);
  EXPECT_NE(saved.find(text.substr(from, to - from)), std::string::npos) << "saved back as it was found";

  // The lines after SAMPLELINES answer its prompts, beginning with the name of the damaged
  // alignment.
  std::ofstream(m_folder / "s.scr", std::ios::trunc) << "SAMPLELINES\nAchse 1\nQP\n0\n100\n20\n10\n10\nQUIT\n";
  const HostRun refused = runHost(m_folder, "--load grdxuiland start.dxf s.scr");
  // Unlike the run above, a command that needs the alignment fails, and the host ends with status
  // 1.
  EXPECT_EQ(refused.status, 1) << refused.transcript;
  EXPECT_TRUE(refused.says("the command SAMPLELINES failed: No sample lines were made: the alignment Achse 1 is "
                           "damaged: the drawing keeps it as found, and it cannot be used."))
      << refused.transcript;
}
