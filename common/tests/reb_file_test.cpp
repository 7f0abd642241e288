/*
 * Tests the line layer under the record readers. Bytes from a file or from memory are cut into
 * lines, decoded as UTF-8 or ISO 8859-1 and counted with numbers that go on past 2^31. In the
 * other direction a writer takes lines and changes its target only on commit. The file tests share
 * a scratch folder, m_dir, and look at the bytes on disk to see what a commit did. Failures come
 * back as message text or as the negated number of the bad line.
 */
#include "common/core/reb_file.h"
#include "common/core/reb_fields.h"
#include "common/core/civil_records.h"
#include "common/core/da045.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/scratch_folder_test.h"

namespace {

using velm::testing::fileContents;
using RebFileTest = velm::testing::ScratchFolderTest;

}  // namespace

TEST_F(RebFileTest, ReadsCrLfAndLfOnlyLinesAlikeInLatin1) {
  {
    std::ofstream out((m_dir / "a.reb").string(), std::ios::binary);
    // The bytes hold CR LF, an empty line, a bare LF and a last line without any line end, which
    // still counts as a line. Binary mode keeps the stream from translating the line ends on
    // platforms that do so.
    out << "45 H\xf6he\r\n\r\n58 x\n99";
  }
  reb::RebLineReader r(path("a.reb"));
  ASSERT_TRUE(r.isOpen());
  CString line;
  std::vector<CString> lines;
  while (r.next(line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], L"45 Höhe");
  EXPECT_EQ(lines[1], L"");
  EXPECT_EQ(lines[2], L"58 x");
  EXPECT_EQ(lines[3], L"99");
  // The call to next that found no more lines did not move the number on.
  EXPECT_EQ(r.lineNumber(), 4);
  EXPECT_FALSE(reb::RebLineReader(path("missing.reb")).isOpen());
}

TEST_F(RebFileTest, OverlongLinesComeInPieces) {
  // Ten bytes over the limit make two pieces, one of kMaxLineBytes and one of 10. Each piece
  // counts as a line of its own, so "end" is number 3 although it is the second line of the text.
  std::string content(reb::kMaxLineBytes + 10, 'x');
  content += "\nend\n";
  reb::RebLineReader r(content, L"mem");
  CString line;
  ASSERT_TRUE(r.next(line));
  EXPECT_EQ(line.GetLength(), reb::kMaxLineBytes);
  ASSERT_TRUE(r.next(line));
  EXPECT_EQ(line.GetLength(), 10);
  ASSERT_TRUE(r.next(line));
  EXPECT_EQ(line, L"end");
  EXPECT_EQ(r.lineNumber(), 3);
}

TEST_F(RebFileTest, WriterReplacesOrAppendsOnlyOnCommit) {
  {
    // The second argument chooses the mode: false replaces the file, true appends to what is
    // there.
    reb::RebFileWriter w(path("b.reb"), false);
    ASSERT_TRUE(w.isOpen());
    w.writeLine(L"45 Maß");
    EXPECT_TRUE(w.commit());
  }
  // The sharp s, U+00DF, goes out as the single ISO 8859-1 byte DF, and writeLine adds the CR LF.
  EXPECT_EQ(fileContents(m_dir / "b.reb"), "45 Ma\xdf\r\n");
  {
    reb::RebFileWriter w(path("b.reb"), true);
    w.writeLine(L"99");
    EXPECT_TRUE(w.commit());
  }
  EXPECT_EQ(fileContents(m_dir / "b.reb"), "45 Ma\xdf\r\n" "99\r\n");
  {
    // A replacing writer that is destroyed without commit must leave the earlier content whole, so
    // the old bytes may not be cut off when it opens.
    reb::RebFileWriter w(path("b.reb"), false);
    w.writeLine(L"half");
    // no commit: as if a value was refused midway
  }
  EXPECT_EQ(fileContents(m_dir / "b.reb"), "45 Ma\xdf\r\n" "99\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1) << "no temporary file left";
  EXPECT_FALSE(reb::RebFileWriter(path("no/such/dir/c.reb"), false).isOpen());
}

TEST_F(RebFileTest, AppendingThroughALinkKeepsTheLinkAndAReadOnlyFileIsRefused) {
  std::ofstream(m_dir / "real.reb", std::ios::binary) << "45 a\r\n";
  // The link target is relative, so it is resolved from the folder the link stands in.
  std::filesystem::create_symlink("real.reb", m_dir / "link.reb");
  {
    reb::RebFileWriter w(path("link.reb"), true);
    w.writeLine(L"99");
    ASSERT_TRUE(w.commit()) << WideToUtf8(w.error());
  }
  // Putting a new file in the place of the link would turn it into a regular file and leave
  // real.reb without the appended line.
  EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "link.reb"));
  EXPECT_EQ(fileContents(m_dir / "real.reb"), "45 a\r\n99\r\n");

  std::filesystem::permissions(m_dir / "real.reb", std::filesystem::perms::owner_read);
  reb::RebFileWriter refused(path("real.reb"), false);
  // The refusal comes at construction, before any line is written, and reason() gives only the
  // clause that cannotWrite puts behind the path.
  EXPECT_FALSE(refused.isOpen());
  EXPECT_EQ(refused.reason(), L"the file is read-only");
  CString message;
  reb::cannotWrite(path("real.reb"), &message, refused.reason());
  EXPECT_EQ(message, L"Cannot write file " + path("real.reb") + L": the file is read-only");
  // Write permission is given back because some platforms refuse to delete a read-only file.
  std::filesystem::permissions(m_dir / "real.reb", std::filesystem::perms::owner_all);
}

TEST_F(RebFileTest, WritesPastTheWriterStayInOrder) {
  reb::RebFileWriter w(path("d.txt"), false);
  w.writeLine(L"first");
  // Text put straight into the stream must land between the two written lines, so writeLine may
  // not hold back "first" in a buffer of its own. The text brings its own CR LF, and "fourth"
  // below ends without one because commit adds nothing.
  std::fputs("second\r\n", w.file());
  w.writeLine(L"third");
  std::fputs("fourth", w.file());
  ASSERT_TRUE(w.commit());
  EXPECT_EQ(fileContents(m_dir / "d.txt"), "first\r\nsecond\r\nthird\r\nfourth");
}

TEST_F(RebFileTest, FileReadsInBlocksGiveTheSameLinesAsMemory) {
  // Lines of every length around the piece size, well past one read-ahead block.
  std::string content;
  // Lengths run from 0 to at most kMaxLineBytes + 39, so some lines fit in one piece and others
  // are split. The first one, with i = 0, is empty.
  for (int i = 0; content.size() < 3u * 1024 * 1024; ++i) {
    content += std::string(static_cast<size_t>(i * 977) % (reb::kMaxLineBytes + 40), 'a' + i % 26);
    // CR LF, LF and CR alone, so that line ends fall across the read-ahead blocks.
    content += i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r\n" : "\r";
  }
  content += "last";
  {
    std::ofstream out((m_dir / "big.reb").string(), std::ios::binary);
    out << content;
  }
  reb::RebLineReader file(path("big.reb"));
  // The reader over memory is the reference: it gets the same bytes without going through a file.
  reb::RebLineReader memory(content, L"mem");
  // The readers size their record lists by the bytes they will read.
  EXPECT_EQ(file.byteSize(), content.size());
  EXPECT_EQ(memory.byteSize(), content.size());
  EXPECT_EQ(reb::RebLineReader(path("missing.reb")).byteSize(), 0u);
  CString a, b;
  int lines = 0;
  // When next returns false, b keeps the text of the last line, which the check after the loop
  // relies on.
  while (memory.next(b)) {
    ASSERT_TRUE(file.next(a)) << "line " << memory.lineNumber();
    ASSERT_EQ(a, b) << "line " << memory.lineNumber();
    ++lines;
  }
  EXPECT_FALSE(file.next(a));
  // Split lines count once per piece in both readers, so the number equals the count of successful
  // calls and not of line ends.
  EXPECT_EQ(file.lineNumber(), lines);
  EXPECT_EQ(b, L"last");
}

TEST_F(RebFileTest, LinesAreToldPlainAsciiByTheirOwnBytesOnly) {
  // A byte above ASCII just behind a line end, or far into a long line, belongs to the
  // line it stands in.
  const std::string longLine = std::string(37, 'a') + "\xe9" + std::string(5, 'b');
  const std::string earlyHigh = "\xc3\xa9" + std::string(50, 'e');
  // "ab" is followed at once by a line starting with E9. An ASCII check that looked past the line
  // end would wrongly report "ab" as not plain.
  const std::string content = "ab\r\n\xe9z\n" + std::string(40, 'c') + "\r" + longLine + "\n" + earlyHigh + "\n" +
                              std::string(33, 'd');
  const struct { size_t size; bool ascii; } want[] = {
      {2, true}, {2, false}, {40, true}, {longLine.size(), false}, {earlyHigh.size(), false}, {33, true}};
  reb::RebLineReader r(content, L"mem");
  std::string_view bytes;
  for (const auto& w : want) {
    SCOPED_TRACE(testing::Message() << "line " << r.lineNumber() + 1);
    ASSERT_TRUE(r.nextBytes(bytes));
    EXPECT_EQ(bytes.size(), w.size);
    // The answer belongs to the line fetched last, so it is asked for after each nextBytes call.
    EXPECT_EQ(r.lastLineIsAscii(), w.ascii);
  }
  EXPECT_FALSE(r.nextBytes(bytes));
}

// The choice is made for the line as a whole: in "\xc3\xb6 \xc3" the first two bytes are valid
// UTF-8, but the lone lead byte at the end makes them come out as two characters instead of one.
TEST(RebLineDecoding, ALineIsUtf8OnlyWhenAllOfItIsWellFormed) {
  // Anything the one UTF-8 rule refuses leaves the whole line byte for byte ISO 8859-1.
  const struct {
    const char* bytes;
    const wchar_t* text;
  } cases[] = {
      {"45 H\xc3\xb6he", L"45 H\u00f6he"},                     // UTF-8
      {"45 H\xf6he", L"45 H\u00f6he"},                         // ISO 8859-1
      {"a\xc0\x80z", L"a\u00c0\u0080z"},                       // overlong NUL
      {"a\xe0\x80\xafz", L"a\u00e0\u0080\u00afz"},             // overlong '/'
      {"a\xed\xa0\x80z", L"a\u00ed\u00a0\u0080z"},             // a surrogate
      {"\xc3\xb6 \xc3", L"\u00c3\u00b6 \u00c3"},               // cut short at the end
      {"\xf4\x90\x80\x80", L"\u00f4\u0090\u0080\u0080"},       // beyond U+10FFFF
      {"\xe2\x82\xac 5", L"\u20ac 5"},                         // three bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes [" << c.bytes << "]");
    CString line;
    reb::decodeLine(c.bytes, line);
    EXPECT_EQ(line, CString(c.text));
  }
}

// Files past 2^31 lines: the number of a line goes on counting and a bad line's result
// stays negative. The readers start from a number near the limit instead of reading
// 2^31 lines.
TEST(RebLineNumbers, CountOnPastTwoToThe31) {
  constexpr reb::LineNumber kBefore = (reb::LineNumber{1} << 31) - 2;  // 2147483646
  // The length is given because the text contains a NUL, which would otherwise end the string at
  // "d".
  reb::RebLineReader r(std::string("a\nb\nc\nd\0e\n", 11), L"big.reb", kBefore);
  CString line;
  for (reb::LineNumber want : {2147483647LL, 2147483648LL, 2147483649LL}) {
    ASSERT_TRUE(r.next(line));
    EXPECT_EQ(r.lineNumber(), want);
  }
  EXPECT_FALSE(r.next(line));
  // The refused line is counted too: 2147483646 + 4 = 2147483650.
  EXPECT_EQ(r.failedLine(), 2147483650LL);
  EXPECT_EQ(r.error(), L"NUL byte in line 2147483650 of big.reb");
}

TEST(RebLineNumbers, ReadersGiveMinusABadLinePastTwoToThe31) {
  // The start lies between 2^31 and 2^32. Cut to 32 bits, the result -3221225475 would become
  // 1073741821, a positive number that no longer looks like a failure.
  constexpr reb::LineNumber kBefore = reb::LineNumber{3} << 30;  // 3221225472
  const std::string good = "45      1    1000000   2000000    300000\n";
  {
    // The third line lacks its last coordinate, so the bad line is 3221225472 + 3.
    reb::RebLineReader in(good + good + "45      2    1000000   2000000\n", L"big.reb", kBefore);
    TpointArray points;
    EXPECT_EQ(readReb045(in, points), -3221225475LL);
    deleteRecords<tpoint>(points);
  }
  // A block of a combined file keeps the numbers its lines had there.
  reb::BlockLineSource block(L"big.reb", {{L"45 a", kBefore + 7}, {L"45 b", kBefore + 9}});
  // The result is built from the number stored with "45 b", kBefore + 9 = 3221225481. Counting on
  // from the first line of the block would give kBefore + 8.
  EXPECT_EQ(reb::scanRecords(block, 2, 2,
                             [](int, std::wstring_view line, reb::LineNumber) {
                               return line == L"45 b" ? reb::RecordResult::kBad : reb::RecordResult::kRead;
                             }),
            -3221225481LL);
}

// The line number is 2^32 + 5, so a format that still read 32 bits would show 5. The width in %12d
// must survive, giving two blanks before the ten digits, and %% must not be taken for a
// conversion.
TEST(RebLineNumbers, MessageFormatsTakeALineNumberAndShowTheSameText) {
  const struct {
    const wchar_t* format;
    const wchar_t* want;
  } cases[] = {
      {L"Syntax error in line %d (file %s).", L"Syntax error in line 4294967301 (file x.reb)."},
      {L"Bruchkante (Zeile %d) hat eine unbekannte Punktreferenz %s",
       L"Bruchkante (Zeile 4294967301) hat eine unbekannte Punktreferenz x.reb"},
      {L"100%% in line %12d: %s", L"100% in line   4294967301: x.reb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.format));
    CString text;
    text.Format(reb::lineNumberFormat(c.format).GetString(), 4294967301LL, L"x.reb");
    EXPECT_EQ(text, c.want);
  }
}

TEST_F(RebFileTest, AFileThatGivesNoLinesSaysWhy) {
  std::filesystem::create_directory(m_dir / "folder.reb");
  put("empty.reb", "");
  // The explicit length of 13 keeps the NUL and the bytes after it in the file.
  put("nul.reb", std::string("45 a\r\n45 \0b\r\n", 13));
  put("blank.reb", "\r\n");
  const struct {
    const char* name;
    std::wstring want;
  } cases[] = {
      {"folder.reb", L"The file " + std::wstring(path("folder.reb").GetString()) + L" cannot be read: it is a folder."},
      {"missing.reb",
       L"The file " + std::wstring(path("missing.reb").GetString()) + L" cannot be read: it does not exist."},
      {"empty.reb", L"The file " + std::wstring(path("empty.reb").GetString()) + L" is empty."},
      {"nul.reb", L"NUL byte in line 2 of " + std::wstring(path("nul.reb").GetString())},
      {"blank.reb", L""},  // one empty line is a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty result means that the file gives at least one line.
    EXPECT_EQ(reb::rebFileProblem(path(c.name)), CString(c.want.c_str()));
  }
  // On some platforms a folder can be opened like a file for reading, so a successful open alone
  // would not prove that there is something to read.
  EXPECT_FALSE(reb::RebLineReader(path("folder.reb")).isOpen());
}
