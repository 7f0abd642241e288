/*
 * Reads point lines from memory and from disk. A good text adds its points to the caller's vector
 * without their first field; a bad one is reported with file name and line. The last test goes
 * through TinSurface::addPointFile, which checks the format name, reads the file and rebuilds the
 * mesh.
 */
#include "grdx/tin/point_file_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "grdx/tin/tin_surface.h"
#include "testing/scratch_folder.h"

namespace grdx::tin {
namespace {

TEST(PointFileReader, ReadsNumberEastingNorthingElevationPerLine) {
  // Lines as the system writes them: CR LF, and in one writer a blank before the end.
  const std::string text =
      "1 3445419.12200000 5539731.29000000 126.22000000\r\n"
      "\r\n"
      "0 4450000.500000000000 5530000.250000000000 99.125 \r\n"
      "\tA7\t+10 -20.5 1e2";
  // One point is there beforehand, so the size of 4 below shows that reading appends.
  std::vector<Point3> points = {{9, 9, 9}};
  const TinStatus st = readPenzPoints(text, "p.txt", points);
  ASSERT_TRUE(st.ok) << st.message;
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[1], (Point3{3445419.122, 5539731.29, 126.22}));
  EXPECT_EQ(points[2], (Point3{4450000.5, 5530000.25, 99.125}));
  // The first field need not be a number, as A7 shows, and the last line needs no line end.
  EXPECT_EQ(points[3], (Point3{10, -20.5, 100}));
}

TEST(PointFileReader, BadLinesNameFileAndLineAndAddNothing) {
  struct Case {
    const char* text;
    int line;
  };
  // Blank lines are skipped but counted: in the second case the bad line is number 3.
  const Case cases[] = {
      {"1 2 3 4\n1 2 3\n", 2},
      {"1 2 3 4\n\n1 2 3 4 5\n", 3},
      {"1 2,5 3 4\n", 1},
      {"1 2 3 nan\n", 1},
      {"1 2 inf 4\n", 1},
      {"1 2 3 4x\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Point3> points;
    const TinStatus st = readPenzPoints(c.text, "p.txt", points);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.line, c.line);
    // rfind from position 0 finds the text only at the very start of the message.
    EXPECT_EQ(st.message.rfind("p.txt, line " + std::to_string(c.line) + ": ", 0), 0u) << st.message;
    EXPECT_TRUE(points.empty());
  }
}

TEST(PointFileReader, FormatNamesAndFilesOnDisk) {
  EXPECT_TRUE(isPenzSpaceDelimited("PENZ (space delimited)"));
  EXPECT_TRUE(isPenzSpaceDelimited("PRHZ (Leerzeichentrennung)"));
  EXPECT_FALSE(isPenzSpaceDelimited("PENZ (comma delimited)"));

  const velm::testing::ScratchFolder scratch;
  const std::filesystem::path path = scratch.path("points.txt");
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(path) << "1 0 0 10\n2 10 0 11\n3 0 10 12\n";
  TinSurface surface;
  ASSERT_TRUE(surface.addPointFile(path.string(), kPenzSpaceDelimited).ok);
  ASSERT_EQ(surface.definition.pointFiles.size(), 1u);
  EXPECT_EQ(surface.definition.pointFiles[0].points.size(), 3u);
  EXPECT_EQ(surface.mesh.triangles.size(), 1u);

  // The file still exists here, so the refusal comes from the format name.
  TinStatus st = surface.addPointFile(path.string(), "PENZ (comma delimited)");
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("not known"), std::string::npos);
  std::filesystem::remove(path);
  st = surface.addPointFile(path.string(), kPenzSpaceDelimited);
  EXPECT_FALSE(st.ok);
  EXPECT_NE(st.message.find("cannot be opened"), std::string::npos);
  EXPECT_EQ(surface.definition.pointFiles.size(), 1u);
}

}  // namespace
}  // namespace grdx::tin
