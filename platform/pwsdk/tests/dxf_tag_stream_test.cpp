// The groups of a drawing file read piece by piece: whatever the pieces, the same groups
// with the same lines, and the same fault where a line is no group.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "pwsdk/dxf/dxf_text.h"
#include "testing/scratch_folder.h"

namespace {

// Compared whole through the defaulted ==. After a fault the groups read before it are still here;
// a file that would not open leaves the list empty and lastLine at 0.
struct Groups {
  std::vector<std::tuple<int, std::string, int>> groups;  // code, value, line
  std::wstring fault;
  int lastLine = 0;
  friend bool operator==(const Groups&, const Groups&) = default;
};

Groups readAll(const std::string& file, size_t pieceBytes) {
  PwDbDxfTagStream stream(pieceBytes);
  std::wstring reason;
  Groups read;
  if (!stream.open(file, reason)) {
    read.fault = reason;
    return read;
  }
  // has(i) turns false at the end of the file and at a fault alike, so the fault is asked for
  // after the loop. The value goes into a string of its own before release lets earlier groups go.
  for (size_t i = 0; stream.has(i); ++i) {
    read.groups.emplace_back(stream[i].code, std::string(stream[i].value), stream[i].line);
    // Looking two back and one ahead is what the reader does at most.
    if (i >= 2) stream.release(i - 1);
  }
  read.fault = stream.fault();
  read.lastLine = stream.lastLine();
  return read;
}

TEST(DxfTagStream, AnyPieceSizeGivesTheSameGroupsLinesAndFault) {
  velm::testing::ScratchFolder scratch;
  const std::string file = (scratch.path() / "groups.dxf").string();
  const std::string longText(300, 'x');
  const struct {
    const char* name;
    std::string text;
    Groups expected;
  } cases[] = {
      {"line ends of both kinds, an empty last line",
       "  0\r\nSECTION\r\n  2\nHEADER\n\n",
       {{{0, "SECTION", 1}, {2, "HEADER", 3}}, L"", 3}},
      {"no line end at the end", "  0\nEOF", {{{0, "EOF", 1}}, L"", 1}},
      {"an empty value, a value longer than any piece",
       "  1\n\n  1\n" + longText + "\n999\nlast\n",
       {{{1, "", 1}, {1, longText, 3}, {999, "last", 5}}, L"", 5}},
      {"a code that is no number", "  0\nA\nxx\nB\n", {{{0, "A", 1}}, L"line 3: a group code was expected.", 1}},
      {"a code out of range", "  0\nA\n40000\nB\n", {{{0, "A", 1}}, L"line 3: the group code 40000 is out of range.", 1}},
      {"a value missing", "  0\nA\n  1", {{{0, "A", 1}}, L"line 3: the value of group 1 is missing.", 1}},
      {"a NUL in a value", std::string("  0\nA\n  1\na\0b\n", 14), {{{0, "A", 1}}, L"line 4: the value holds a NUL character.", 1}},
      {"nothing at all", "", {{}, L"", 1}},
  };
  for (const auto& c : cases) {
    // Pieces of one byte part every CR from its LF and every code from its value; the 300
    // characters of the long value span several pieces of 64.
    for (size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{64}, PwDbDxfTagStream::kPieceBytes}) {
      SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << piece);
      // The unnamed stream closes at the end of this statement, so the text is on disk before it
      // is read. Binary mode keeps the line ends as given.
      std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
      EXPECT_EQ(readAll(file, piece), c.expected);
    }
  }
}

TEST(DxfTagStream, AFolderOrNothingIsNoFileToRead) {
  velm::testing::ScratchFolder scratch;
  EXPECT_EQ(readAll(scratch.path().string(), 64).fault, L"it is a folder");
  EXPECT_EQ(readAll((scratch.path() / "none.dxf").string(), 64).fault, L"it does not exist");
}

}  // namespace
