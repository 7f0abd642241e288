// Names or numbers as point identifiers of the DA045 and DA058 exports.
#include "common/core/point_identifiers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An empty name stands for an unnamed point, and the cases use -1 for a point without a number.
struct Point {
  const wchar_t* name;
  int number;
};

void fill(TpointArray& points, std::initializer_list<Point> list) {
  for (const Point& p : list) {
    auto* t = new tpoint;
    t->name = p.name;
    t->number = p.number;
    points.Add(t);
  }
}

std::vector<CString> names(const TpointArray& points) {
  std::vector<CString> out;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) out.push_back(points[i]->name);
  return out;
}

// Leading blanks and a sign are accepted and reading stops at the first other character. Text that
// does not begin with a number gives 0.
TEST(PointIdentifiers, LeadingIntegerReadsLikeTheFileReaders) {
  const std::pair<const wchar_t*, int> cases[] = {{L"12", 12}, {L"12abc", 12}, {L"  -7x", -7}, {L"A1", 0}, {L"", 0}};
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(CString(text).GetString());
    EXPECT_EQ(reb::leadingInteger(text), value);
  }
}

// An unnamed point is identified by its number, so 12 would collide with the name "12", and with
// "12abc", which also reads as 12. The number -1 cannot clash, even with the name "-1".
TEST(PointIdentifiers, ClashOnlyWhenAnUnnamedNumberEqualsANamesInteger) {
  const struct {
    std::initializer_list<Point> points;
    bool clash;
  } cases[] = {
      {{{L"A1", 1}, {L"A2", 2}, {L"", 7}}, false},
      {{{L"", 12}, {L"12", 3}}, true},
      {{{L"", 12}, {L"12abc", 3}}, true},
      {{{L"", -1}, {L"-1", 3}}, false},
  };
  for (const auto& c : cases) {
    tsurfacedata data;
    fill(data.points, c.points);
    EXPECT_EQ(reb::namesClashWithNumbers(data.points), c.clash);
  }
}

TEST(PointIdentifiers, NamesKeepNamesNumbersReplaceThemAndCornersCountOnFromTheNextFree) {
  tsurfacedata data;
  fill(data.points, {{L"A1", 5}, {L"", 7}, {L"", -1}, {L"", 120}, {L"", -1}});
  tsurfacedata copy;
  fill(copy.points, {{L"A1", 5}, {L"", 7}, {L"", -1}, {L"", 120}, {L"", -1}});
  int next = reb::nextFreePointNumber(data.points);
  // The highest number in use is 120, so counting goes on at 121.
  EXPECT_EQ(next, 121);
  reb::setPointIdentifiers(data.points, false, &next);
  // The two points with neither name nor number take 121 and 122 in list order.
  EXPECT_EQ(names(data.points), (std::vector<CString>{L"A1", L"7", L"121", L"120", L"122"}));
  reb::setPointIdentifiers(copy.points, true, nullptr);
  // Numbers replace even the name "A1", and without a counter -1 is written as it stands.
  EXPECT_EQ(names(copy.points), (std::vector<CString>{L"5", L"7", L"-1", L"120", L"-1"}));
}

}  // namespace
