/*
 * Checks the message catalogues from single lines up to whole files: parsing, escapes, loading,
 * reports of a missing file and the filling of places. The file tests write catalogues into a
 * scratch folder. The fixture points the global file lookup there and collects the reports, so no
 * host is needed.
 */
#include "common/core/cxmsg.h"
#include "testing/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class CxMsgFileTest : public testing::Test {
 protected:
  void SetUp() override {
    setCxMsgReporter([this](const CString& text) { m_reported.push_back(text); });
    setCxMsgFileLookup([this](const CString& name, CString& full) {
      const auto p = m_dir / WideToUtf8(name.str());
      if (!std::filesystem::exists(p)) return false;
      full = CString(Utf8ToWide(p.string()));
      return true;
    });
  }
  void TearDown() override {
    // Both functions hold the fixture's this pointer and are global, so they must be gone before
    // the fixture is destroyed.
    setCxMsgReporter(nullptr);
    setCxMsgFileLookup(nullptr);
  }
  // Binary mode keeps the line ends as given, and the temporary stream closes at the end of the
  // statement, so the file is complete before a catalogue reads it.
  void write(const char* name, const std::string& bytes) {
    std::ofstream(m_dir / name, std::ios::binary) << bytes;
  }
  velm::testing::ScratchFolder m_scratch;
  // Must stay below m_scratch: members are initialised in the order of declaration, and this one
  // refers into it.
  const std::filesystem::path& m_dir = m_scratch.path();
  std::vector<CString> m_reported;
};

}  // namespace

TEST(CxMsgLine, NumberThenTextWithBlanksOrWithout) {
  // Line ends are stripped down to the last carriage return, but blanks before them belong to the
  // text. Number 0 makes no entry, nor does a number too large for an int. The single byte F6
  // becomes U+00F6, so the text is not read as UTF-8.
  const struct { const char* line; bool entry; int number; const wchar_t* text; } cases[] = {
      {"  5\tText\r\n", true, 5, L"Text"},
      {"5Text\n", true, 5, L"Text"},
      {"05 five", true, 5, L"five"},
      {"12 trailing blanks stay  \r\r\n", true, 12, L"trailing blanks stay  "},
      {"0 zero", false, 0, L""},
      {"000 zeros", false, 0, L""},
      {"# comment", false, 0, L""},
      {"Text 5", false, 0, L""},
      {"\xEF\xBB\xBF" "1 after a byte-order mark", false, 0, L""},
      {"", false, 0, L""},
      {"99999999999 too big", false, 0, L""},
      {"3 H\xF6he", true, 3, L"H\u00f6he"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "line [" << c.line << "]");
    CxMsg::msgstr e;
    ASSERT_EQ(CxMsg::parseLine(c.line, e), c.entry);
    if (c.entry) {
      EXPECT_EQ(e.number, c.number);
      EXPECT_EQ(e.text, c.text);
    }
  }
}

TEST(CxMsgLine, EscapesDecodeLeftmostOfTheFirstKindFirst) {
  // Each kind of sequence is replaced over the whole text before the next kind. In the first case
  // the second backslash therefore pairs with the n; a single pass from the left would have paired
  // the two backslashes.
  const struct { const wchar_t* in; const wchar_t* out; } cases[] = {
      {L"a\\\\nb", L"a\\\nb"},  // the line-feed kind comes before the doubled backslash
      {L"a\\tb\\n", L"a\tb\n"},
      {L"\\\"q\\\" \\'s\\' \\?", L"\"q\" 's' ?"},
      {L"\\a\\b\\f\\r\\v", L"\a\b\f\r\v"},
      {L"c:\\x", L"c:\\x"},  // not a sequence: stays
      {L"end\\", L"end\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "text [" << WideToUtf8(c.in) << "]");
    EXPECT_EQ(CxMsg::decodeEscapes(c.in), c.out);
  }
}

TEST_F(CxMsgFileTest, FirstOfTwoEntriesWinsAndMissingNumbersShowStars) {
  write("cat.txt", "# heading\r\n7 first\r\n\r\n7 second\r\n 8\tzweite Zeile\\n\r\n");
  CxMsg msg(L"cat.txt");
  ASSERT_TRUE(msg.isLoaded());
  EXPECT_EQ(msg.fileName(), L"cat.txt");
  // Both entries numbered 7 are kept in the list, and get() returns the earlier one.
  EXPECT_EQ(msg.entries().size(), 3u);
  EXPECT_EQ(msg.get(7), L"first");
  EXPECT_EQ(msg.get(8), L"zweite Zeile\n");
  EXPECT_EQ(msg.get(26), L"*26*");
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(CxMsgFileTest, OverlongLineIsReadInChunks) {
  // "1 " and 2043 letters make 2045 characters, which fill one chunk exactly. The next chunk
  // starts at the 7 and is parsed as a line of its own.
  write("long.txt", "1 " + std::string(2043, 'a') + "7 tail\n");
  CxMsg msg(L"long.txt");
  EXPECT_EQ(msg.get(1), CString(L'a', 2043));
  EXPECT_EQ(msg.get(7), L"tail");
}

TEST_F(CxMsgFileTest, MissingFileIsReportedOnceAndEveryTextIsItsNumber) {
  CxMsgCatalogue catalogue(L"NOTHERE.txt");
  EXPECT_EQ(catalogue.get(12), L"*12*");
  EXPECT_EQ(catalogue.get(13), L"*13*");
  // Two texts were asked for, but the failed load is not tried or reported again.
  ASSERT_EQ(m_reported.size(), 1u);
  EXPECT_EQ(m_reported[0], L"Error opening text file: NOTHERE.txt\n");
}

TEST_F(CxMsgFileTest, TheMessageBoxOptionReportsAMissingFileInTheBoxAlone) {
  std::vector<CString> boxed;
  setCxMsgBoxReporter([&](const CString& text) { boxed.push_back(text); });
  CxMsgCatalogue catalogue(L"NOTHERE.txt", CxMsgFailureReport::messageBox);
  EXPECT_EQ(catalogue.get(5), L"*5*");
  // Reset before the ASSERT, which can leave the test early while the reporter still refers to the
  // local vector.
  setCxMsgBoxReporter(nullptr);
  ASSERT_EQ(boxed.size(), 1u);
  EXPECT_EQ(boxed[0], L"Error opening text file: NOTHERE.txt");
  EXPECT_TRUE(m_reported.empty());
}

TEST_F(CxMsgFileTest, CatalogueLoadsOnFirstUseAndKeepsItsTexts) {
  write("GWX_TEST.txt", "1 eins\n");
  CxMsgCatalogue catalogue(L"GWX_TEST.txt");
  EXPECT_EQ(catalogue.get(1), L"eins");
  write("GWX_TEST.txt", "1 changed\n");
  EXPECT_EQ(catalogue.get(1), L"eins") << "never reloaded while the plug-in is loaded";
  // Drops the loaded texts, so the next get() reads the file again.
  catalogue.release();
  EXPECT_EQ(catalogue.get(1), L"changed");
}

TEST_F(CxMsgFileTest, SupportFilesAreFoundOnTheSearchPath) {
  write("Plotwyn Gradewell Extension.chm", "x");
  EXPECT_EQ(findHelpFile(), CString(Utf8ToWide((m_dir / "Plotwyn Gradewell Extension.chm").string())));
  // A file that is not found gives back the bare name.
  EXPECT_EQ(findSupportFile(L"absent.txt"), L"absent.txt");
}

TEST(FillMessage, PlacesTakeTheArgumentsInOrder) {
  // Arguments are texts for %d as well as %s. Surplus ones are dropped, a place without one
  // becomes empty, and an unknown sequence stays.
  EXPECT_EQ(fillMessage(L"Datei %s, Zeile %d: 100%%", {L"a.054", L"7"}), L"Datei a.054, Zeile 7: 100%");
  EXPECT_EQ(fillMessage(L"nur %s", {L"eins", L"zwei"}), L"nur eins");
  EXPECT_EQ(fillMessage(L"%s und %s", {L"eins"}), L"eins und ");
  EXPECT_EQ(fillMessage(L"%x bleibt", {}), L"%x bleibt");
}
