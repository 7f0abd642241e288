// Small REB files as other programs write them (common/tests/data/reb_cases), each run
// through every reader of its records: the data exchange's and the volume plug-in's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/da045.h"
#include "common/core/da050.h"
#include "test_support.h"
#include "volume/core/volume_readers.h"

namespace {

CString caseFile(const char* name) { return CString(Utf8ToWide(std::string(VELM_REB_CASES) + "/" + name)); }

// What a reader made of a file, in one comparable form.
struct Reading {
  int result = 0;
  std::vector<std::wstring> names;  // axes, points or positions in order
  std::vector<double> values;       // their numbers in order
};

Reading exchange050(const CString& file) {
  ThalignArray axes;
  Reading r;
  r.result = readReb050(file, axes);
  for (INT_PTR a = 0; a < axes.GetSize(); ++a) {
    r.names.push_back(axes[a]->name.str());
    for (INT_PTR i = 0; i < axes[a]->elements.GetSize(); ++i) {
      const taxel& e = *axes[a]->elements[i];
      r.values.insert(r.values.end(), {static_cast<double>(e.kind), e.radius, e.length, e.x1, e.y1});
    }
  }
  deleteAxes(axes);
  return r;
}

Reading volume050(const CString& file) {
  vol::AxisList axes;
  Reading r;
  r.result = vol::readDA050(file, axes);
  for (const auto& a : axes) {
    r.names.push_back(a->name.str());
    for (const auto& e : a->elements) {
      r.values.insert(r.values.end(), {static_cast<double>(e->type), e->radius, e->length, e->x1, e->y1});
    }
  }
  return r;
}

Reading exchange045(const CString& file) {
  TpointArray points;
  Reading r;
  r.result = readReb045(file, points);
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    r.names.push_back(points[i]->name.str());
    r.values.insert(r.values.end(), {points[i]->Y, points[i]->X, points[i]->Z});
  }
  deleteRecords<tpoint>(points);
  return r;
}

Reading volume054(const CString& file) {
  vol::tVolumeData data;
  Reading r;
  r.result = vol::readDA054(file, data);
  for (const auto& p : data.positions) {
    r.names.push_back(p->name.str());
    for (const auto& s : p->sections) r.values.insert(r.values.end(), s->values.begin(), s->values.end());
  }
  return r;
}

const std::vector<double> kAxis = {
    // kind, radius, length, x, y of each element: line, arc to the left, line
    0, 0, 100, 1000, 2000, 1, 500, 50, 1100, 2000, 0, 0, 50, 1149, 2009,
};
const std::vector<double> kPoints = {1000, 2000, 100.5, 1001, 2001, 101.5, 1002, 2002, 102.5};
constexpr double kNone = vol::kNoValue;

}  // namespace

TEST(RebCases, FilesOfOtherProgramsReadAlikeInEveryReader) {
  using ReaderFn = std::function<Reading(const CString&)>;
  const struct {
    const char* file;
    const char* reader;
    ReaderFn read;
    Reading want;
  } cases[] = {
      // A byte-order mark before the first record.
      {"bom.050", "readReb050", exchange050, {3, {L"1"}, kAxis}},
      {"bom.050", "vol::readDA050", volume050, {3, {L"1"}, kAxis}},
      // Lines ended by CR alone: every record is read, not only the first.
      {"cr_only.050", "readReb050", exchange050, {3, {L"1"}, kAxis}},
      {"cr_only.050", "vol::readDA050", volume050, {3, {L"1"}, kAxis}},
      // UTF-8 identifiers: the second point of a line stays at column 41.
      {"utf8.045", "readReb045", exchange045, {2, {L"M\u00fchle", L"Stra\u00dfe", L"\u00d6d"}, kPoints}},
      {"latin1.045", "readReb045", exchange045, {2, {L"M\u00fchle", L"Stra\u00dfe", L"\u00d6d"}, kPoints}},
      // Trailing blanks trimmed: the missing slots read as no-value pairs.
      {"trimmed.054", "vol::readDA054", volume054,
       {2, {L"Kies"}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, kNone, kNone, kNone, kNone, kNone, kNone}}},
      // Axes by Kennzahl; a spiral that ends an axis has no radius to run into.
      {"axes.050", "readReb050", exchange050,
       {4, {L"1", L"2"}, {0, 0, 100, 1000, 2000, 2, 300, 50, 1000, 2000, 0, 0, 50, 1000, 2000}}},
      {"axes.050", "vol::readDA050", volume050,
       {4, {L"1", L"2"}, {0, 0, 100, 1000, 2000, 2, 300, 50, 1000, 2000, 0, 0, 50, 1000, 2000}}},
      // A blank radius: the data exchange stops at the line, the volume procedures read
      // on to the "99" and give minus the lines read.
      {"bad_field.050", "readReb050", exchange050, {-2, {L""}, {0, 0, 100, 1000, 2000, 0, 0, 100, 0, 0}}},
      {"bad_field.050", "vol::readDA050", volume050,
       {-4, {L""}, {0, 0, 100, 1000, 2000, 0, 0, 100, 1000, 2000, 0, 0, 100, 1000, 2000}}},
      // A NUL byte: the reading ends with minus its line, what came before stays.
      {"nul.reb", "readReb045", exchange045, {-2, {L"A1"}, {1000, 2000, 100}}},
      {"nul.reb", "vol::readDA054", volume054, {-2, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " by " << c.reader);
    const Reading got = c.read(caseFile(c.file));
    EXPECT_EQ(got.result, c.want.result);
    EXPECT_EQ(got.names, c.want.names);
    ASSERT_EQ(got.values.size(), c.want.values.size());
    for (size_t i = 0; i < got.values.size(); ++i) EXPECT_NEAR(got.values[i], c.want.values[i], 1e-9) << "value " << i;
  }
}

TEST(RebCases, ANulByteIsReportedWithItsLine) {
  reb::RebLineReader in(caseFile("nul.reb"));
  CString line;
  ASSERT_TRUE(in.next(line));
  EXPECT_FALSE(in.next(line));
  EXPECT_EQ(in.failedLine(), 2);
  EXPECT_EQ(in.error(), L"NUL byte in line 2 of " + caseFile("nul.reb"));
  EXPECT_FALSE(in.next(line)) << "nothing after the refused line";
}
