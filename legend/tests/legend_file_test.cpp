/*
 * Checks the legend's XML form and its way through a file and back. Some tests compare the written
 * text exactly, others write, look at the raw bytes and read again, and others feed the reader
 * foreign or damaged input. Files are written in a scratch folder of the test's own, so the tests
 * share no state.
 */
#include "legend/core/legend_file.h"
#include "testing/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace legend {
namespace {

// The rows mix the hard cases: a character within one byte (U+00FC), one beyond it (U+20AC),
// backslashes, a '>' and empty fields.
LegendDefinition sampleLegend() {
  LegendDefinition d;
  d.textStyle = L"Standard";
  d.appendRow(L"RE85 Baum", L"Gr\u00fcn", L"Laubbaum|> 10 m", L"2.5");
  d.appendRow(L"RE85 Schacht", L"Kanal", L"C:\\Pl\u00e4ne\\DN 1000 \u20ac", L"");
  d.appendRow(L"", L"0", L"", L"1");
  return d;
}

// Compares column by column, so a failure names the column. The snap corner is left out, as the
// written XML does not carry it.
void expectSameRows(const LegendDefinition& a, const LegendDefinition& b) {
  EXPECT_EQ(a.blockNames, b.blockNames);
  EXPECT_EQ(a.layerNames, b.layerNames);
  EXPECT_EQ(a.descriptions, b.descriptions);
  EXPECT_EQ(a.spacings, b.spacings);
  EXPECT_EQ(a.textStyle, b.textStyle);
}

TEST(LegendFile, WrittenLayoutLineByLine) {
  LegendDefinition d;
  d.textStyle = L"Norm";
  d.appendRow(L"RE85 A", L"L1", L"a & b", L"2");
  // The comparison is exact, down to the leading line end, the tabs and the blank before '>'.
  EXPECT_EQ(legendToXml(d),
            L"\r\n<Legend>"
            L"\r\n\t<Table textstyle=\"Norm\" >"
            L"\r\n\t\t<Block layer=\"L1\" desc=\"a &amp; b\" spacing=\"2\" >RE85 A</Block>"
            L"\r\n\t</Table>"
            L"\r\n</Legend>");
  // Clearing the rows keeps the text style, and a table without rows becomes a self-closing
  // element.
  d.clearRows();
  EXPECT_EQ(legendToXml(d), L"\r\n<Legend>\r\n\t<Table textstyle=\"Norm\" />\r\n</Legend>");
}

TEST(LegendFile, BackslashesAndCharactersBeyondOneByteSurviveTheFile) {
  const velm::testing::ScratchFolder scratch;
  std::wstring path = scratch.path("legend.xml").wstring();
  LegendDefinition written = sampleLegend();
  ASSERT_TRUE(writeLegendFile(path, written));

  const std::string bytes = scratch.contents("legend.xml");
  EXPECT_EQ(bytes.substr(0, 10), "\r\n<Legend>");
  EXPECT_NE(bytes.find("Gr\xFCn"), std::string::npos) << "one byte per character up to 255";
  EXPECT_NE(bytes.find("&#8364;"), std::string::npos);
  // A doubled carriage return would show that the file was written in text mode, which on Windows
  // expands the line feed of each "\r\n" again.
  EXPECT_EQ(bytes.find("\r\r"), std::string::npos);

  LegendDefinition read;
  ASSERT_TRUE(readLegendFile(path, read));
  expectSameRows(read, written);

  LegendDefinition empty;
  ASSERT_TRUE(writeLegendFile(path, empty));
  // The target still holds three rows from the reading before, so a count of 0 shows that reading
  // replaces rows and does not append.
  ASSERT_TRUE(readLegendFile(path, read));
  EXPECT_EQ(read.rowCount(), 0u);
}

TEST(LegendFile, ReadsDefaultsOtherRootsAndKeepsRowsBeforeAFault) {
  LegendDefinition d;
  d.textStyle = L"kept";
  // Neither the root's name nor the number of tables matters: rows of both tables are gathered, a
  // missing layer becomes "0" and a missing description stays empty. The unclosed Broken element
  // is the fault, and the three rows before it remain.
  legendFromXml(L"<Other><Table><Block>B1</Block><Block layer=\"X\">B2</Block></Table>"
                L"<Table textstyle=\"T\"><Block desc=\"d\">B3</Block><Broken></Table>",
                d);
  EXPECT_EQ(d.blockNames, (std::vector<std::wstring>{L"B1", L"B2", L"B3"}));
  EXPECT_EQ(d.layerNames, (std::vector<std::wstring>{L"0", L"X", L"0"}));
  EXPECT_EQ(d.descriptions, (std::vector<std::wstring>{L"", L"", L"d"}));
  EXPECT_EQ(d.textStyle, L"T");
}

TEST(LegendFile, MissingFileEmptiesTheRows) {
  LegendDefinition d = sampleLegend();
  // The legend starts with three rows, so the failed read must clear them itself.
  EXPECT_FALSE(readLegendFile(L"/nonexistent/velm/legend.xml", d));
  EXPECT_EQ(d.rowCount(), 0u);
}

// Files written by an independent XML writer: one in UTF-8 with its declaration, one
// in ASCII with numeric references.
TEST(LegendFile, ReadsFilesOfAnIndependentWriter) {
  // Both encodings must give the same values, so one set of expectations serves the two files.
  for (const char* name : {"independent_utf8.xml", "independent_ascii.xml"}) {
    SCOPED_TRACE(name);
    std::filesystem::path path = std::filesystem::path(VELM_SOURCE_ROOT) / "legend/tests/data" / name;
    LegendDefinition d;
    ASSERT_TRUE(readLegendFile(path.wstring(), d));
    EXPECT_EQ(d.textStyle, L"Norm \u00e4");
    EXPECT_EQ(d.blockNames, (std::vector<std::wstring>{L"RE85 Baum", L"RE85 Schacht", L"RE85 Mast"}));
    EXPECT_EQ(d.layerNames, (std::vector<std::wstring>{L"Gr\u00fcn", L"Kanal", L"0"}));
    EXPECT_EQ(d.descriptions, (std::vector<std::wstring>{L"Laubbaum|> 10 m & \"alt\"", L"Schacht DN 1000 \u20ac",
                                                         L"Mast 'Licht' <LED>"}));
    EXPECT_EQ(d.spacings, (std::vector<std::wstring>{L"2.5", L"1", L""}));
  }
}

// C0 80 is an overlong NUL, no UTF-8: it must neither read as a NUL nor reach the file as
// one, where it would end the text and drop the rows behind it.
TEST(LegendFile, AnOverlongNulInAUtf8FileLosesNoRow) {
  const velm::testing::ScratchFolder scratch;
  // EF BB BF is the UTF-8 byte order mark and C3 BC a valid two-byte character, so the file is
  // plainly UTF-8 apart from the two bad bytes.
  scratch.write("legend.xml",
                "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Legend><Table textstyle=\"Standard\">"
                "<Block layer=\"Gr\xC3\xBCn\" desc=\"Wiese \xC0\x80 Rand\" spacing=\"1.5\">BAUM</Block>"
                "<Block layer=\"0\" desc=\"Weg\" spacing=\"2\">WEG</Block></Table></Legend>");
  const std::wstring path = scratch.path("legend.xml").wstring();
  LegendDefinition read;
  ASSERT_TRUE(readLegendFile(path, read));
  EXPECT_EQ(read.blockNames, (std::vector<std::wstring>{L"BAUM", L"WEG"}));
  // Each byte that starts no character reads as the replacement character.
  EXPECT_EQ(read.descriptions, (std::vector<std::wstring>{L"Wiese \uFFFD\uFFFD Rand", L"Weg"}));
  EXPECT_EQ(read.layerNames, (std::vector<std::wstring>{L"Gr\u00fcn", L"0"}));

  ASSERT_TRUE(writeLegendFile(path, read));
  EXPECT_EQ(scratch.contents("legend.xml").find('\0'), std::string::npos);
  LegendDefinition again;
  ASSERT_TRUE(readLegendFile(path, again));
  // The replacement characters must also survive being written and read once more.
  expectSameRows(again, read);
}

// Characters XML cannot hold (a NUL or another control character typed into a
// description) are written as '?', so the file stays whole.
TEST(LegendFile, ControlCharactersReachTheFileAsQuestionMarks) {
  const velm::testing::ScratchFolder scratch;
  const std::wstring path = scratch.path("legend.xml").wstring();
  LegendDefinition written;
  written.textStyle = L"Standard";
  // The length is given because the constructor would otherwise stop at the NUL. The literal is
  // split so that the 'c' is not taken as a further hex digit of \x01.
  written.appendRow(L"B1", L"0", std::wstring(L"a\0b\x01" L"c", 5), L"1");
  written.appendRow(L"B2", L"0", L"zwei", L"2");
  ASSERT_TRUE(writeLegendFile(path, written));
  const std::string bytes = scratch.contents("legend.xml");
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  EXPECT_EQ(bytes.find('\x01'), std::string::npos);
  LegendDefinition read;
  ASSERT_TRUE(readLegendFile(path, read));
  EXPECT_EQ(read.blockNames, (std::vector<std::wstring>{L"B1", L"B2"}));
  // Each control character becomes one '?', so the length of the text stays 5.
  EXPECT_EQ(read.descriptions, (std::vector<std::wstring>{L"a?b?c", L"zwei"}));
}

// The five characters XML names are written by their names, tab and line ends as they
// stand: readers of the file that know no numeric reference read them all back.
TEST(LegendFile, SpecialCharactersAreWrittenByTheirNames) {
  LegendDefinition d;
  d.textStyle = L"N";
  // The empty spacing is there too: it is written as an empty attribute, not left out.
  d.appendRow(L"B", L"0", L"'a' & \"b\" <c>\td", L"");
  EXPECT_EQ(legendToXml(d),
            L"\r\n<Legend>"
            L"\r\n\t<Table textstyle=\"N\" >"
            L"\r\n\t\t<Block layer=\"0\" desc=\"&apos;a&apos; &amp; &quot;b&quot; &lt;c&gt;\td\" spacing=\"\" >B</Block>"
            L"\r\n\t</Table>"
            L"\r\n</Legend>");
}

}  // namespace
}  // namespace legend
