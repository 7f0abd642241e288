// DA066 files of the cross-section exchange: reading into sections, writing sampled
// sections, and reading back what was written.
#include "reb66/core/da66_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "testing/scratch_folder.h"

using namespace reb66;

namespace {

// Checks reading DA66 text into a tda66set and writing a set back as text, using real files in a
// scratch folder. file() puts exact bytes on disk and hands back the path for ReadDa66File, while
// contents() returns the raw bytes after WriteDa66File, so column positions and line ends are
// compared too. The two directions use different members of tsurf: the writer takes the points
// from sampled, the reader fills offsets and elevations. The round trip test therefore compares
// one form with the other.
class Da66Files : public testing::Test {
 protected:
  CString file(const std::string& name, const std::string& content) const {
    m_folder.write(name, content);
    return path(name);
  }
  CString path(const std::string& name) const { return CString(m_folder.path(name).wstring().c_str()); }
  std::string contents(const std::string& name) const { return m_folder.contents(name); }

  velm::testing::ScratchFolder m_folder;
};

// The vector alternates offset and elevation, so {-12.345, 12.345, -10.0, 12.5} is two points. An
// empty vector is a surface line with nothing sampled.
std::unique_ptr<tsurf> sampled(int code, std::vector<double> pairs) {
  auto s = std::make_unique<tsurf>();
  s->code = code;
  s->sampled = std::move(pairs);
  return s;
}

}  // namespace

// A number without a point has three implied decimals, one with a point is taken as written. In
// 12345601 the last two digits are the record number 01 and the nine columns before them hold the
// station, 123456 thousandths, which is 123.456 m.
TEST_F(Da66Files, ReadsCodeStationAndPointsWithAndWithoutDecimalPoints) {
  const std::string a = "66     12   12345601  -12345  12345  -10000  12500\r\n";
  const std::string b = "66     12  123.45601 -12.345 12.345 -10.000 12.500\r\n";
  for (const std::string& line : {a, b}) {
    SCOPED_TRACE(line);
    tda66set set;
    EXPECT_EQ(ReadDa66File(file("a.066", line), set), 1);
    ASSERT_EQ(set.sections.size(), 1u);
    EXPECT_DOUBLE_EQ(set.sections[0]->station, 123.456);
    ASSERT_EQ(set.sections[0]->surfaces.size(), 1u);
    const tsurf& s = *set.sections[0]->surfaces[0];
    EXPECT_EQ(s.code, 12);
    ASSERT_EQ(s.pointCount(), 2);
    EXPECT_DOUBLE_EQ(s.offsets[0], -12.345);
    EXPECT_DOUBLE_EQ(s.elevations[0], 12.345);
    EXPECT_DOUBLE_EQ(s.offsets[1], -10.0);
    EXPECT_DOUBLE_EQ(s.elevations[1], 12.5);
    EXPECT_EQ(set.names, std::vector<CString>{L"12"});
  }
}

// Records with the same code and station continue one surface line: four points plus one give
// five. A new code starts another line in the same section, a new station another section. The
// blank line and the 99 line are not counted in the result, and code 1 enters names once although
// it returns at station 120.
TEST_F(Da66Files, GroupsRecordsIntoSurfaceLinesAndSections) {
  const std::string text =
      "66      1   10000001   -5000 100000   -2000 100100    1000 100200    3000 100300\r\n"
      "66      1   10000002    6000 100400\r\n"
      "66      2   10000003   -5000  99000    5000  99500\r\n"
      "\r\n"
      "99\r\n"
      "66      1   12000004   -4000 101000    4000 101500\r\n";
  tda66set set;
  EXPECT_EQ(ReadDa66File(file("g.066", text), set), 4);
  ASSERT_EQ(set.sections.size(), 2u);
  EXPECT_EQ(set.sections[0]->surfaces.size(), 2u);
  EXPECT_EQ(set.sections[0]->surfaces[0]->pointCount(), 5);
  EXPECT_EQ(set.sections[0]->surfaces[1]->code, 2);
  EXPECT_EQ(set.sections[1]->surfaces.size(), 1u);
  EXPECT_DOUBLE_EQ(set.sections[1]->station, 120.0);
  EXPECT_EQ(set.names, (std::vector<CString>{L"1", L"2"}));
}

TEST_F(Da66Files, ARecordAfterAnEndedLineIsDroppedAndReportedWithThePrecedingLine) {
  std::string text;
  for (int i = 0; i < 6; ++i) text += "\r\n";
  text += "66      7   20000001   -1000  50000    1000  50000\r\n";  // line 7
  text += "66      7   20000002    2000  50000    3000  50000\r\n";  // line 8
  text += "66      7   20000003    4000  50000\r\n";                 // still the same run
  std::vector<int> reported;
  tda66set set;
  EXPECT_EQ(ReadDa66File(file("e.066", text), set, {[&](int line) { reported.push_back(line); }}), 3);
  EXPECT_EQ(reported, std::vector<int>{7});
  ASSERT_EQ(set.sections.size(), 1u);
  EXPECT_EQ(set.sections[0]->surfaces[0]->pointCount(), 2);
}

TEST_F(Da66Files, OffsetsCloserThanAMillimetreArePulledApart) {
  const std::string text = "66      1   10000001   1.000 10.000  1.0005 10.000\r\n";
  tda66set set;
  ReadDa66File(file("n.066", text), set);
  const tsurf& s = *set.sections[0]->surfaces[0];
  EXPECT_DOUBLE_EQ(s.offsets[0], 1.0);
  EXPECT_NEAR(s.offsets[1], 1.0015, 1e-12);
}

TEST_F(Da66Files, ABadFieldNamesItsLineAndLeavesTheSetAlone) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"66      1   10000001   -1000  50000\r\n66      1   1000x002          \r\n", -2},  // station
      {"66      1   10000001   -1000  5a000\r\n", -1},                                    // elevation
      {"\r\n66      1   10000001   -1000\r\n", -2},                                        // elevation cut short
      {"66      1   10000001   -1000  50000\r\n\r\n66     1x   10000001   -1000  50000\r\n", -3},  // code
      {std::string("66      1   10000001   -1000  50000\r\n66      1   10000002   -2000  5") + '\0' + "000\r\n",
       -2},  // a NUL byte
  };
  for (const auto& [text, result] : cases) {
    SCOPED_TRACE(text);
    tda66set set;
    // A name put in beforehand shows that a failed read neither clears the set nor adds to it,
    // even when earlier lines were good.
    set.names.push_back(L"9");
    EXPECT_EQ(ReadDa66File(file("b.066", text), set), result);
    EXPECT_TRUE(set.sections.empty());
    EXPECT_EQ(set.names, std::vector<CString>{L"9"});
  }
}

// Zero covers both cases, so a caller cannot tell a missing file from one without 66 records.
// Lines of other kinds are passed over without an error.
TEST_F(Da66Files, AFileWithoutRecordsOrThatCannotBeOpenedGivesNothing) {
  tda66set set;
  EXPECT_EQ(ReadDa66File(file("x.066", "99\r\n  \r\n45 nothing here at all\r\n"), set), 0);
  EXPECT_EQ(ReadDa66File(path("missing.066"), set), 0);
  EXPECT_TRUE(set.sections.empty());
  EXPECT_TRUE(set.names.empty());
}

TEST_F(Da66Files, WritesTheRecordLayoutTheReaderExpects) {
  tda66set set;
  auto section = std::make_unique<tprof>();
  section->station = 123.456;
  section->surfaces.push_back(sampled(12, {-12.345, 12.345, -10.0, 12.5}));
  set.sections.push_back(std::move(section));
  const Da66WriteResult r = WriteDa66File(path("w.066"), &set);
  // On success the status is one more than the number of records, so one record gives 2.
  EXPECT_EQ(r.status, 2);
  // A blank follows each pair of offset and elevation, and the last record has no line end.
  EXPECT_EQ(contents("w.066"), "66     12   12345601  -12345  12345  -10000  12500 ");
  // Writing uses the set up: its sections are gone afterwards.
  EXPECT_TRUE(set.sections.empty());
}

TEST_F(Da66Files, RepeatedOffsetsAreLeftOutAndRecordsAreNumberedAcrossTheFile) {
  tda66set set;
  auto first = std::make_unique<tprof>();
  first->station = 0;
  // Nine points from offset -4 to 4 need three records of four, four and one.
  std::vector<double> nine;
  for (int i = 0; i < 9; ++i) nine.insert(nine.end(), {i - 4.0, 100.0 + i});
  first->surfaces.push_back(sampled(1, nine));
  // Both offsets round to 1000 mm, so only the first point, with elevation 5, is written.
  first->surfaces.push_back(sampled(2, {1.0001, 5, 1.0004, 6}));
  first->surfaces.push_back(sampled(3, {}));  // nothing sampled: no record
  set.sections.push_back(std::move(first));
  auto far = std::make_unique<tprof>();
  // This station fills all nine columns and the code all five, so code, station and record number
  // 05 run together without a blank.
  far->station = 123456.789;
  far->surfaces.push_back(sampled(99999, {0, 1}));
  set.sections.push_back(std::move(far));
  EXPECT_EQ(WriteDa66File(path("r.066"), &set).status, 6);
  const std::string text = contents("r.066");
  EXPECT_EQ(text,
            "66      1        001   -4000 100000   -3000 101000   -2000 102000   -1000 103000 \r\n"
            "66      1        002       0 104000    1000 105000    2000 106000    3000 107000 \r\n"
            "66      1        003    4000 108000 \r\n"
            "66      2        004    1000   5000 \r\n"
            "66  9999912345678905       0   1000 ");
}

TEST_F(Da66Files, TheHundredthRecordCarriesZeroZero) {
  tda66set set;
  auto section = std::make_unique<tprof>();
  // One point per code makes one record each, 101 in all.
  for (int code = 0; code < 101; ++code) section->surfaces.push_back(sampled(code, {0, 1}));
  set.sections.push_back(std::move(section));
  WriteDa66File(path("h.066"), &set);
  std::istringstream lines(contents("h.066"));
  std::vector<std::string> records;
  for (std::string line; std::getline(lines, line);) records.push_back(line);
  ASSERT_EQ(records.size(), 101u);
  // The record number stands in columns 18 and 19, counted from 0, and keeps only its last two
  // digits: record 100 at index 99 shows 00 and record 101 shows 01.
  EXPECT_EQ(records[98].substr(18, 2), "99");
  EXPECT_EQ(records[99].substr(18, 2), "00");
  EXPECT_EQ(records[100].substr(18, 2), "01");
}

// The written characters decide, and the sign is one of them: -1000.5 becomes -1000500, eight
// characters for seven columns. The value in the result is the number that did not fit, be it a
// length in metres or a code.
TEST_F(Da66Files, ValuesThatDoNotFitAreRefusedAndTheOldFileStays) {
  const struct {
    int code;
    double station, offset, elevation, bad;
  } cases[] = {
      {1, 10, 10000.0, 5, 10000.0},      // offset needs 8 columns
      {1, 10, 5, -1000.5, -1000.5},      // elevation needs 8 columns
      {1, 1000000.0, 5, 5, 1000000.0},   // station needs 10 columns
      {100000, 10, 5, 5, 100000},        // code needs 6 columns
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bad);
    file("v.066", "old");
    tda66set set;
    auto section = std::make_unique<tprof>();
    section->station = c.station;
    section->surfaces.push_back(sampled(c.code, {c.offset, c.elevation}));
    set.sections.push_back(std::move(section));
    const Da66WriteResult r = WriteDa66File(path("v.066"), &set);
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.failure, Da66WriteResult::Failure::DoesNotFit);
    EXPECT_DOUBLE_EQ(r.value, c.bad);
    EXPECT_EQ(contents("v.066"), "old");
  }
}

// The writer does not create missing folders. A null set is no failure but gives status 0.
TEST_F(Da66Files, AFileThatCannotBeCreatedIsSaidSo) {
  tda66set set;
  EXPECT_EQ(WriteDa66File(path("no/such/folder/x.066"), &set).failure, Da66WriteResult::Failure::CannotWrite);
  EXPECT_EQ(WriteDa66File(path("x.066"), nullptr).status, 0);
}

TEST_F(Da66Files, ASurfaceLineOfMoreThanFiveHundredPointsSurvivesTheRoundTrip) {
  tda66set set;
  auto section = std::make_unique<tprof>();
  section->station = 250;
  std::vector<double> pairs;
  // Offsets run from -60 to 60 m. Steps of 0.1 are not exact in binary, so the values read back
  // are compared to within half a millimetre.
  for (int i = 0; i < 1201; ++i) pairs.insert(pairs.end(), {-60.0 + i * 0.1, 100.0 + (i % 7) * 0.125});
  section->surfaces.push_back(sampled(4, pairs));
  set.sections.push_back(std::move(section));
  ASSERT_EQ(WriteDa66File(path("l.066"), &set).status, 1 + 301);
  tda66set back;
  // 1201 points make 300 full records and one with a single point. The two-digit record numbers
  // start over three times on the way, and the reader still joins everything into one surface
  // line.
  EXPECT_EQ(ReadDa66File(path("l.066"), back), 301);
  ASSERT_EQ(back.sections.size(), 1u);
  const tsurf& s = *back.sections[0]->surfaces[0];
  ASSERT_EQ(s.pointCount(), 1201);
  for (int i = 0; i < 1201; ++i) {
    EXPECT_NEAR(s.offsets[i], pairs[2 * i], 0.0005);
    EXPECT_NEAR(s.elevations[i], pairs[2 * i + 1], 0.0005);
  }
}

// The 7 is a minimum width: 12345.678 comes back with eight characters, so the caller has to
// compare the length with its field. A small negative value that rounds to zero loses its sign.
TEST(FormatImpliedDecimals, RoundsHalfAwayFromZeroAndDoesNotCut) {
  const std::pair<double, const wchar_t*> cases[] = {
      {1.0005, L"   1001"}, {-1.0005, L"  -1001"}, {1.0004, L"   1000"}, {-0.0004, L"      0"},
      {12345.678, L"12345678"}, {0, L"      0"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(FormatImpliedDecimals(value, 7), CString(text));
  }
}
