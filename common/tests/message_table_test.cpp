// The REB message table: built-in texts, string tables of a module, message files.
#include "common/plugin/message_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/tests/test_strings.h"
#include "testing/scratch_folder.h"
#include "win/module.h"
#include "win/resources.h"

namespace fs = std::filesystem;
using reb::RebMessageTable;

namespace {

class MessageFile : public testing::Test {
 protected:
  CString write(const std::string& bytes) const {
    const fs::path path = folder / "GWX_REB_OKSTRA_MSG.txt";
    std::ofstream(path, std::ios::binary) << bytes;
    return CString(path.wstring());
  }

  velm::testing::ScratchFolder m_scratch;
  const fs::path& folder = m_scratch.path();
};

}  // namespace

TEST(RebMessageTableDefaults, WithoutALibraryTheBuiltInTextsAreUsedAndTheRestIsEmpty) {
  RebMessageTable table;
  EXPECT_FALSE(table.fillFromModule(nullptr));
  EXPECT_EQ(table.text(6), L"Syntax error in line %d (file %s).");
  EXPECT_EQ(table.text(9), L"*None*");
  EXPECT_EQ(table.text(273), L"Circular Arc");
  EXPECT_EQ(table.text(107), L"Error creating vertex %d.\n");
  for (int n : {0, 11, 19, 99, 300, 350, 1023}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(table.text(n).IsEmpty());
  }
  // Outside the table: empty, never a crash.
  EXPECT_TRUE(table.text(-1).IsEmpty());
  EXPECT_TRUE(table.text(1024).IsEmpty());
}

TEST(RebMessageTableDefaults, EveryBuiltInTextFitsItsRowAndLiesBelowRow300) {
  for (const reb::MessageText& m : reb::defaultMessageTexts()) {
    SCOPED_TRACE(m.number);
    EXPECT_GE(m.number, 1);
    EXPECT_LT(m.number, reb::kDefaultMessageRows);
    EXPECT_LE(std::wstring(m.text).size(), static_cast<size_t>(reb::kMessageRowChars));
    EXPECT_FALSE(std::wstring(m.text).empty());
  }
}

TEST(RebMessageTableModule, TextsComeFromTheStringTableAndMissingOnesKeepTheirDefault) {
  // This program's string table has blocks 1 to 4 only (numbers 0 to 63).
  RebMessageTable table;
  ASSERT_TRUE(table.fillFromModule(pwin::thisModule()));
  EXPECT_EQ(table.text(1), L"Host nicht gefunden");
  EXPECT_EQ(table.text(6), L"Zeile %d in %s");
  // A string of 255 characters is kept whole, a longer one is cut to the row.
  EXPECT_EQ(table.text(reb::testing::kString255), CString(std::wstring(255, L'x')));
  EXPECT_EQ(table.text(reb::testing::kString300), CString(std::wstring(255, L'y')));
  // Absent or empty strings: the built-in text where there is one, else empty.
  EXPECT_EQ(table.text(2), L"Unable to find Gradewell!");
  EXPECT_EQ(table.text(9), L"*None*");
  EXPECT_TRUE(table.text(11).IsEmpty());
  // Blocks the library does not have: built-in texts 100 to 273, nothing elsewhere.
  EXPECT_EQ(table.text(135), L"File %s already exists and will be overwritten!");
  for (int n : {64, 99, 274, 300, 1023}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(table.text(n).IsEmpty());
  }
}

TEST(RebMessageTableModule, AModuleWithoutStringsGivesTheDefaults) {
  RebMessageTable table;
  table.set(5, L"left over");
  HMODULE plain = LoadLibrary(L"pwcom");  // a library without resources
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(table.fillFromModule(plain));
  FreeLibrary(plain);
  EXPECT_EQ(table.text(5), L"Error opening file %s or no data in the file.");
}

TEST_F(MessageFile, EachLineFillsTheRowOfItsNumber) {
  struct Case {
    const char* line;
    std::wstring text;
  } cases[] = {
      {"\"Hello\"\r\n", L"Hello"},
      {"\"Hello\r\n", L"Hello\r\n"},
      {"\"Help\" and more\r\n", L"Help"},
      {"no quote at all\n", L"o quote at all\n"},
      {"\"\"\r\n", L""},
      {"\r\n", L""},
      {"\"Gr\xfc\xdf\x65\"\r\n", L"Grüße"},  // the default code page
  };
  std::string bytes;
  for (const Case& c : cases) bytes += c.line;
  RebMessageTable table;
  table.fillDefaults();
  ASSERT_EQ(table.fillFromFile(write(bytes)), static_cast<int>(std::size(cases)));
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(table.text(static_cast<int>(k)).str(), cases[k].text);
  }
  // Rows after the last line keep what they held.
  EXPECT_EQ(table.text(9), L"*None*");
}

TEST_F(MessageFile, LongTextsAreCutAndLinesBeyondTheLimitAreIgnored) {
  std::string bytes = "\"" + std::string(300, 'z') + "\"\n";
  for (int i = 1; i < 300; ++i) bytes += "\"line " + std::to_string(i) + "\"\n";
  RebMessageTable table;
  table.set(256, L"kept");
  ASSERT_EQ(table.fillFromFile(write(bytes)), reb::kMessageFileLines);
  EXPECT_EQ(table.text(0), CString(std::wstring(254, L'z')));
  EXPECT_EQ(table.text(255), L"line 255");
  EXPECT_EQ(table.text(256), L"kept");
  // A reader that serves 1024 rows reads on.
  ASSERT_EQ(table.fillFromFile(write(bytes), reb::kMessageRows), 300);
  EXPECT_EQ(table.text(299), L"line 299");
}

TEST_F(MessageFile, AFileThatCannotBeOpenedGivesTheDefaults) {
  RebMessageTable table;
  table.set(6, L"replaced");
  table.set(400, L"replaced");
  EXPECT_EQ(table.fillFromFile(CString((folder / "missing.txt").wstring())), -1);
  EXPECT_EQ(table.text(6), L"Syntax error in line %d (file %s).");
  EXPECT_TRUE(table.text(400).IsEmpty());
}
