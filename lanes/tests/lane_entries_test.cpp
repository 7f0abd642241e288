/*
 * Runs lane strings through parseLaneEntries and checks the returned flag, the list left behind
 * and the start of the problem text, then parses one accepted string again to check the fields of
 * its entries.
 */
#include "lanes/core/lane_entries.h"

#include <gtest/gtest.h>

#include "mfc/cstring.h"

namespace lanes {
namespace {

TEST(LaneEntries, FourFieldsAnEntryOrNothingAtAll) {
  struct Case {
    const wchar_t* text;
    size_t lanes;          // read when well formed
    const wchar_t* wrong;  // the entry the problem names; null when well formed
  } cases[] = {
      {L"-1 L1 3.5 1;1 R1 3.5 1", 2, nullptr},
      {L" -2 L2 3,0 1 ; -1 L1 3.5 0 ;", 2, nullptr},  // decimal comma, blanks, a ";" at the end
      {L"", 0, nullptr},
      {L"-1 L1 3.5 1;1 R1 3.5", 0, L"lane 2 \"1 R1 3.5\""},
      {L"-1 L1 3.5 1 extra", 0, L"lane 1 \"-1 L1 3.5 1 extra\""},
      {L"x L1 3.5 1", 0, L"lane 1"},
      {L"-1.5 L1 3.5 1", 0, L"lane 1"},
      {L"-1 L1 0 1", 0, L"lane 1"},
      {L"-1 L1 -3 1", 0, L"lane 1"},
      {L"-1 L1 3.5m 1", 0, L"lane 1"},
      {L"-1 L1 3.5 yes", 0, L"lane 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CStringA(c.text).GetString());
    // The list starts with one entry, so a refused text, or an empty one, passes only when the
    // parser leaves the caller's list empty.
    std::vector<LaneEntry> lanes = {LaneEntry()};
    std::wstring problem;
    EXPECT_EQ(parseLaneEntries(c.text, lanes, problem), c.wrong == nullptr);
    EXPECT_EQ(lanes.size(), c.lanes);
    if (c.wrong) {
      // Position 0 means the problem must open with the entry, counted from 1; whatever follows is
      // not compared.
      EXPECT_EQ(problem.find(c.wrong), 0u) << CStringA(problem.c_str()).GetString();
    }
  }
  std::vector<LaneEntry> lanes;
  std::wstring problem;
  ASSERT_TRUE(parseLaneEntries(L" -2 L2 3,0 1 ; -1 L1 3.5 0 ;", lanes, problem));
  EXPECT_EQ(lanes[0].number, -2);
  EXPECT_EQ(lanes[0].label, L"L2");
  EXPECT_DOUBLE_EQ(lanes[0].width, 3.0);
  EXPECT_EQ(lanes[1].driving, 0);
}

}  // namespace
}  // namespace lanes
