/*
 * Checks how one tagged value is read from the settings file and written back, comparing the whole
 * file byte for byte. The fixture's file() puts the starting text into a scratch folder and
 * returns the path that the read and write calls use, and contents() then shows what they left
 * there. The last test skips file() on purpose, so that its path names nothing.
 */
#include "lanes/core/settings_file.h"

#include <gtest/gtest.h>

#include "testing/scratch_folder.h"

namespace lanes {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  std::string file(const std::string& text) {
    m_folder.write("GWX_VELM_Einstellungen.xml", text);
    return m_folder.path("GWX_VELM_Einstellungen.xml").string();
  }
  std::string contents() const { return m_folder.contents("GWX_VELM_Einstellungen.xml"); }
  velm::testing::ScratchFolder m_folder;
};

TEST_F(SettingsFile, AnEmptyValueIsSkippedAndTheTagKeepsItsColumn) {
  const std::string path = file("<?xml version=\"1.0\"?>\n<VELM>\n\t<Standard></Standard>\n  <Standard>CH</Standard> old\n</VELM>\n");
  EXPECT_EQ(readSettingFile(path, L"Standard"), L"CH");
  // The result equals the number of lines in the written file, five here and four in the next
  // test, where one line is added.
  EXPECT_EQ(writeSettingFile(path, L"Standard", L"A"), 5);
  // Only the line with a value changes; the comment after it goes; LF becomes CR LF.
  EXPECT_EQ(contents(),
            "<?xml version=\"1.0\"?>\r\n<VELM>\r\n\t<Standard></Standard>\r\n  <Standard>A</Standard>\r\n</VELM>\r\n");
  // No file with the suffix .$$$ may be left beside the settings after a successful write.
  EXPECT_FALSE(std::filesystem::exists(path + ".$$$"));
}

TEST_F(SettingsFile, AMissingSettingIsAddedInsideTheEnclosingElement) {
  const std::string path = file("<VELM>\r\n  <RoadwayColor>9</RoadwayColor>\r\n</VELM>\r\n");
  EXPECT_EQ(readSettingFile(path, L"Standard"), L"");
  EXPECT_EQ(writeSettingFile(path, L"Standard", L"A"), 4);
  EXPECT_EQ(readSettingFile(path, L"Standard"), L"A");
  EXPECT_EQ(contents(), "<VELM>\r\n  <RoadwayColor>9</RoadwayColor>\r\n  <Standard>A</Standard>\r\n</VELM>\r\n");
}

TEST_F(SettingsFile, AMissingFileReadsEmptyAndIsNotCreated) {
  const std::string path = m_folder.path("none.xml").string();
  EXPECT_EQ(readSettingFile(path, L"Standard"), L"");
  // Zero means nothing was written, so callers can test for a result above zero.
  EXPECT_EQ(writeSettingFile(path, L"Standard", L"A"), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace lanes
