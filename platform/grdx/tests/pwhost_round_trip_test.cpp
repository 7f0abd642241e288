// The civil objects in the host program: a drawing opened, dumped, saved and opened
// again by pwhost keeps its alignment and profile, with the civil host loaded (live
// objects) and without it (kept unchanged as objects the host does not know).
#include <filesystem>

#include "grdx/tests/sample_drawing.h"

using namespace grdx;
using namespace grdx::testing;
namespace fs = std::filesystem;

class CivilDrawingInHost : public CivilDrawingInFolder {};

TEST_F(CivilDrawingInHost, AlignmentWithItsProfileSurvivesSaveAsAndOpen) {
  if (!fs::exists(fs::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "pwhost is not built";
  buildSampleDrawing(sites());
  const Snapshot before = snapshot(m_database);
  ASSERT_EQ(m_drawing->saveAs((m_folder / "start.dxf").wstring().c_str()), Pwdb::eOk);

  for (const HostLoad& load : kHostLoads) {
    SCOPED_TRACE(load.name);
    const HostRun run = saveTwiceInHost(m_folder, load);
    ASSERT_EQ(run.status, 0) << run.transcript;
    EXPECT_NE(run.transcript.find("GRDX_ALIGNMENT"), std::string::npos) << "DUMP shows the civil objects";
    ASSERT_NO_FATAL_FAILURE(reopen(m_folder / "again.dxf"));
    const Snapshot after = snapshot(m_database);
    EXPECT_EQ(after.alignment, before.alignment);
    EXPECT_EQ(after.profile, before.profile);
    EXPECT_EQ(after.entities, before.entities);
    EXPECT_EQ(after.pvis, before.pvis);
    EXPECT_EQ(after.samples, before.samples);
    EXPECT_EQ(after.display, VARIANT_TRUE);
  }
}
