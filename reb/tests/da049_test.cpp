/*
 * Breaklines are lists of point indices in memory and lists of point names in a file, and the
 * tests follow them through that change in both directions. The writer splits a long breakline
 * over numbered lines, and the reader joins lines again by those numbers. Points must be in the
 * surface before the reading, since names are looked up there; breaklines already present are
 * replaced. The reader returns a count of 49 lines, not of breaklines, or the negated number of a
 * bad line.
 */
#include "reb/core/da049.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/tests/reb_test_files.h"
#include "common/tests/surface_records.h"

using reb_test::addBreakline;
using reb_test::crlf;
using reb_test::memory;

namespace {

// The points share one place because breakline records refer to them by name only.
void addPoints(tsurfacedata& data, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* name : names) reb_test::addPoint(data, name, 0, 0, 0);
}

// Copies the indices into a vector so that a whole breakline can be compared at once.
std::vector<UINT> verticesOf(const tbreakline& b) { return {b.vertices.begin(), b.vertices.end()}; }

class Da049 : public reb_test::ScratchFolder {
 protected:
  tsurfacedata m_data;
};

}  // namespace

TEST_F(Da049, LongBreaklineContinuesOnNumberedLines) {
  addPoints(m_data, {L"100", L"101", L"102", L"103", L"104", L"105", L"106", L"107", L"108"});
  addBreakline(m_data, L"0", {0, 1, 2, 3, 4, 5, 6, 7, 8});
  addBreakline(m_data, L"ABC", {8, 7});
  // A line holds seven vertices, so nine of them need two lines and the second breakline a third.
  // Columns 10-12 carry the line number, which starts at 1 again for the next breakline.
  ASSERT_EQ(writeReb049(path("b.reb"), m_data, 0), 3);
  EXPECT_EQ(contents("b.reb"),
            crlf({"49  1R  0  1     100       101       102       103       104       105       106",
                  "49  1R  0  2     107       108", "49  1RABC  1     108       107"}));
  // Reading into the surface that was just written shows that old breaklines are replaced: there
  // are two afterwards, not four. The points stay and resolve the names.
  ASSERT_EQ(readReb049(path("b.reb"), m_data, 0), 3);
  ASSERT_EQ(m_data.breaklines.GetSize(), 2) << "the second breakline starts at its line number 1";
  EXPECT_EQ(m_data.breaklines[0]->code, L"0");
  EXPECT_EQ(verticesOf(*m_data.breaklines[0]), (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The writer accepts three characters in columns 7-9, so a code of three can be written but does
  // not come back whole.
  EXPECT_EQ(m_data.breaklines[1]->code, L"AB") << "a code keeps its first two characters";
  EXPECT_EQ(verticesOf(*m_data.breaklines[1]), (std::vector<UINT>{8, 7}));
}

TEST(Da049Reader, WhereABreaklineBegins) {
  tsurfacedata data;
  // The first and the last point share the name 1, so a lookup has two candidates, index 0 and
  // index 4.
  addPoints(data, {L"1", L"2", L"3", L"4", L"1"});
  // The expected lists are point indices, so the name 3 appears as 2. A breakline left with one
  // vertex is not stored, though its line counts. A field of two words takes out only that vertex:
  // the names 1, "2  3" and 4 give indices 0 and 3.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::vector<UINT>> breaklines;
  } cases[] = {
      {"line number 1 begins one", crlf({"49  1R  0  1       1         2", "49  1R  0  1       3         4"}),
       {{0, 1}, {2, 3}}},
      {"line number 2 continues", crlf({"49  1R  0  1       1         2", "49  1R  0  2       3         4"}),
       {{0, 1, 2, 3}}},
      {"a greater number in columns 3-5 begins one",
       crlf({"49  1R  0  1       1         2", "49  2R  0  2       3         4"}), {{0, 1}, {2, 3}}},
      {"a line number that is not one word begins one",
       crlf({"49  1R  0  1       1         2", "49  1R  0          3         4"}), {{0, 1}, {2, 3}}},
      {"a continuation with nothing before it begins one", crlf({"49   R  0  2       1         2"}), {{0, 1}}},
      {"one vertex is no breakline", crlf({"49  1R  0  1       1", "49  1R  0  1       3         4"}), {{2, 3}}},
      {"a shared name is the first point of that name", crlf({"49  1R  0  1       4         1"}), {{3, 0}}},
      {"fields of two words are passed over", crlf({"49  1R  0  1       1      2  3         4"}), {{0, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One surface serves the whole table because a reading starts with an empty set of breaklines.
    auto in = memory(c.text);
    ASSERT_GT(readReb049(in, data, 0), 0);
    ASSERT_EQ(static_cast<size_t>(data.breaklines.GetSize()), c.breaklines.size());
    for (size_t k = 0; k < c.breaklines.size(); ++k) {
      EXPECT_EQ(verticesOf(*data.breaklines[static_cast<INT_PTR>(k)]), c.breaklines[k]);
    }
  }
}

TEST(Da049Reader, UnknownPointsAreDroppedWithAMessage) {
  tsurfacedata data;
  addPoints(data, {L"1", L"2"});
  const std::string text = crlf({"49  1R  0  1       X         Y", "49  1R  0  1       1         Z         2"});
  std::vector<reb::ReaderMessage> seen;
  auto in = memory(text);
  // Both lines count, although the first yields no breakline. The unknown Z costs the second one a
  // single vertex, and its neighbours are joined directly.
  EXPECT_EQ(readReb049(in, data, 0, [&](const reb::ReaderMessage& m) { seen.push_back(m); }), 2);
  ASSERT_EQ(data.breaklines.GetSize(), 1) << "the breakline of unknown points is dropped";
  EXPECT_EQ(verticesOf(*data.breaklines[0]), (std::vector<UINT>{0, 1}));
  ASSERT_EQ(seen.size(), 3u);
  // Each unknown name has a message of its own, and its value is the number of the line in the
  // file.
  const struct { int line; const wchar_t* id; } want[] = {{1, L"X"}, {1, L"Y"}, {2, L"Z"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[i].number, reb::kMsgUnknownBreaklinePoint);
    EXPECT_EQ(seen[i].value, want[i].line);
    EXPECT_EQ(seen[i].identifier, want[i].id);
  }
  EXPECT_EQ(reb::formatReaderMessage(seen[2]), L"Bruchkante (Zeile 2) hat eine unbekannte Punktreferenz Z");
  seen.clear();
  auto quiet = memory(text);
  // The third argument set to 1 silences the messages about the same unknown points.
  readReb049(quiet, data, 1, [&](const reb::ReaderMessage& m) { seen.push_back(m); });
  EXPECT_TRUE(seen.empty());
}

TEST(Da049Reader, LineWithoutCodeIsBadAndEndsTheBreaklineBuiltSoFar) {
  tsurfacedata data;
  addPoints(data, {L"1", L"2", L"3"});
  // The empty line is passed over but counted, so the bad line is number 3. Its columns 7-9 are
  // blank. The breakline from the first line was still open to continuation at that moment and is
  // stored nevertheless.
  auto in = memory(crlf({"49  1R  0  1       1         2", "", "49  1R     2       3"}));
  EXPECT_EQ(readReb049(in, data, 0), -3);
  ASSERT_EQ(data.breaklines.GetSize(), 1);
  EXPECT_EQ(verticesOf(*data.breaklines[0]), (std::vector<UINT>{0, 1}));
}

TEST_F(Da049, RefusesWhatDoesNotFitAndLeavesTheFileAsItWas) {
  put("k.reb", "45 kept\r\n");
  addPoints(m_data, {L"1", L"2", L"3"});
  tbreakline* b = addBreakline(m_data, L"0", {0, 1, 2});
  // Messages count breaklines and their lines from 1, but the point index is printed as stored,
  // from 0.
  const struct { const char* name; std::function<void()> spoil; const wchar_t* error; } cases[] = {
      {"code of four characters", [&] { b->code = L"ABCD"; },
       L"49 breakline 1, line 1: breakline code \"ABCD\" does not fit columns 7-9"},
      {"empty code", [&] { b->code = L""; },
       L"49 breakline 1, line 1: breakline code \"\" is not one word without blanks for columns 7-9"},
      {"point index outside the points", [&] { b->vertices[2] = 7; },
       L"49 breakline 1, line 1: point index 7 is not a point of the surface"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The spoiled values stay in the shared breakline after a case, so they are put right before
    // the next one; otherwise an earlier fault would be reported again.
    b->code = L"0";
    b->vertices[2] = 2;
    m_data.points[0]->name = L"1";
    c.spoil();
    // The refusal must come before the file is touched, in replacing as in appending.
    for (int append : {0, 1}) {
      CString error;
      EXPECT_EQ(writeReb049(path("k.reb"), m_data, append, &error), -1);
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(contents("k.reb"), "45 kept\r\n");
    }
  }
  b->vertices.RemoveAll();
  // With nothing to write, even the replacing mode leaves the old content in place.
  EXPECT_EQ(writeReb049(path("k.reb"), m_data, 0), 0) << "breaklines without vertices write nothing";
  EXPECT_EQ(contents("k.reb"), "45 kept\r\n");
  EXPECT_EQ(fileCount(), 1u);
}
