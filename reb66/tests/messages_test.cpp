// GWX_REB66's message table filled from its message file of quoted lines.
#include "reb66/plugin/messages.h"

#include <gtest/gtest.h>

#include "common/plugin/message_table.h"
#include "testing/scratch_folder.h"

using namespace reb66;

namespace {

// The message table is shared by the whole process. It is cleared before and after each test so
// that no rows pass from one test to the next, or to other fixtures.
class Reb66Messages : public testing::Test {
 protected:
  void SetUp() override { reb::messageTable().clear(); }
  void TearDown() override { reb::messageTable().clear(); }
  // Gives back the loader's own result: the number of rows filled, or -1 if the file cannot be
  // opened.
  int load(const std::string& text) {
    folder.write("messages.txt", text);
    return loadReb66MessageFile(CString(folder.path("messages.txt").wstring().c_str()));
  }
  velm::testing::ScratchFolder folder;
};

}  // namespace

TEST_F(Reb66Messages, TheCatalogueHoldsEveryNumberThePlugInShows) {
  // Rows count from 0, so the number of rows must be greater than the highest message number in
  // use.
  ASSERT_GT(loadReb66MessageFile(CString(VELM_SUPPORT "/GWX_REB_OKSTRA_MSG.txt")), kMsgNoSampleLines);
  for (int n : {1, 2, 3, 4, 5, 6, 7, 9, 109, 110, 111, 130}) EXPECT_FALSE(msg(n).IsEmpty()) << n;
  for (int n = kMsgExportCaption; n <= kMsgNoSampleLines; ++n) EXPECT_FALSE(msg(n).IsEmpty()) << n;
  EXPECT_EQ(msg(kMsgNoSite)[0], L'*');
  EXPECT_EQ(msg(kMsgFirstCode), CString(L"1"));
}

// Row 1 ends at its closing quote. Row 2 has no quotes: its first character is dropped all the
// same and the line end stays. Row 3 is cut from 300 to 254 characters. The file has 1100 lines,
// of which 1024 are taken, so 1023 is the last row.
TEST_F(Reb66Messages, LinesFillRowsByNumberUpToTheWholeTable) {
  std::string text = "\"\"\r\n\"Help\" and more\r\nno quote\r\n\"" + std::string(300, 'x') + "\"\r\n";
  for (int i = 4; i < 1100; ++i) text += "\"m" + std::to_string(i) + "\"\r\n";
  EXPECT_EQ(load(text), 1024);
  EXPECT_EQ(msg(1), CString(L"Help"));
  EXPECT_EQ(msg(2), CString(L"o quote\r\n"));
  EXPECT_EQ(msg(3).GetLength(), 254);
  EXPECT_EQ(msg(1023), CString(L"m1023"));
}

// Rows 0 and 1 come from the file. A catalogue message beyond them stays empty, while the report
// on a written file still has its text and can be formatted.
TEST_F(Reb66Messages, AShortFileLeavesTheRestEmptyButKeepsTheReports) {
  EXPECT_EQ(load("\"\"\r\n\"Eins\"\r\n"), 2);
  EXPECT_EQ(msg(1), CString(L"Eins"));
  EXPECT_TRUE(msg(kMsgCodeInUse).IsEmpty());
  EXPECT_FALSE(msg(kMsgWritten).IsEmpty());
  EXPECT_EQ(msgf(kMsgWritten, {L"a.066", L"3"}), CString(L"DA066 file a.066 written: 3 records."));
}

TEST_F(Reb66Messages, AMissingFileGivesTheBuiltInTexts) {
  EXPECT_EQ(loadReb66MessageFile(L"/no/such/GWX_REB_OKSTRA_MSG.txt"), -1);
  EXPECT_EQ(msg(kMsgNoHost), CString(L"Unable to find Plotwyn!"));
  EXPECT_EQ(msg(kMsgNoAlignment), CString(L"Alignment was not specified!"));
}

// One value for four places: the first %s becomes "x", the other three become nothing, and the
// three blanks between them remain.
TEST_F(Reb66Messages, AFileTextWithMorePlacesThanGivenCannotBreakAMessage) {
  load("\"\"\r\n\"%s %s %d %s\"\r\n");
  EXPECT_EQ(msgf(1, {L"x"}), CString(L"x   "));
}
