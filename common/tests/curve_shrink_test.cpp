/*
 * Checks how refused curves are made smaller and asked for again, in plan and in profile, and
 * which position a style name is given. A Host stands for the CAD side: it counts the requests and
 * takes the one a test names. The tests then compare the request count, the step left behind and
 * the shrunk values with figures worked out by hand.
 */
#include "common/core/curve_shrink.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/core/style_choice.h"
#include "common/tests/profile_vertices.h"

using namespace velmlib;
using velm::testing::pvi;

namespace {

// A host that refuses until its n-th request (0: never takes a curve).
struct Host {
  int acceptAt = 0;
  int asked = 0;
  // The function keeps a pointer to this Host, which must outlive it. The count rises before the
  // comparison, so the first request is number 1 and an acceptAt of 0 never matches.
  std::function<bool(const tvert&)> answer() {
    return [this](const tvert&) { return ++asked == acceptAt; };
  }
};

tvert pi(double lin, double radius, double lout, double fracin = 0, double fracout = 0) {
  tvert v;
  v.lin = lin;
  v.radius = radius;
  v.lout = lout;
  v.fracin = fracin;
  v.fracout = fracout;
  return v;
}

}  // namespace

TEST(HorizontalCurveShrink, OverlapsShrinkTheValueNearestTheirTangentFirst) {
  // The host takes the second request: an overlapping value shrinks twice by 0.001 %.
  const double f = (1 - 1e-5) * (1 - 1e-5);
  // An overlap is judged from the shares on one tangent: 0.6 + 0.6 = 1.2 is more than the whole,
  // 0.4 + 0.5 = 0.9 is not. Each overlapping end shrinks its own spiral, or the radius where that
  // spiral is 0, which is why "both ends" changes the radius for the entry and lout for the exit.
  struct Case {
    const char* name;
    tvert before, at, after;
    int requests;
    double lin, radius, lout;
  } cases[] = {
      {"entry: spiral in first", pi(0, 0, 0, 0, 0.6), pi(100, 200, 100, 0.6, 0), pi(0, 0, 0), 2, 100 * f, 200, 100},
      {"exit: spiral out first", pi(0, 0, 0), pi(100, 200, 100, 0, 0.6), pi(0, 0, 0, 0.6, 0), 2, 100, 200, 100 * f},
      {"no spirals: the radius", pi(0, 0, 0, 0, 0.6), pi(0, 200, 0, 0.6, 0), pi(0, 0, 0), 2, 0, 200 * f, 0},
      {"both ends", pi(0, 0, 0, 0, 0.6), pi(0, 200, 50, 0.6, 0.6), pi(0, 0, 0, 0.6, 0), 2, 0, 200 * f, 50 * f},
      {"shares that leave part of the tangent: refused once", pi(0, 0, 0, 0, 0.4), pi(0, 200, 0, 0.5, 0), pi(0, 0, 0),
       1, 0, 200, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host host{2};
    // Set afresh for each case, since the call may leave a larger step behind.
    double step = kFirstHorizontalStep;
    const CurveRequests r = requestHorizontalCurve(c.before, c.at, c.after, &step, host.answer());
    EXPECT_EQ(r.requests, c.requests);
    EXPECT_EQ(r.created, c.requests == 2);
    EXPECT_NEAR(c.at.lin, c.lin, 1e-9);
    EXPECT_NEAR(c.at.radius, c.radius, 1e-9);
    EXPECT_NEAR(c.at.lout, c.lout, 1e-9);
  }
}

TEST(HorizontalCurveShrink, StepDoublesEvery256AttemptsAndOutlivesTheCurve) {
  tvert before = pi(0, 0, 0, 0, 0.6), after = pi(0, 0, 0), at = pi(0, 100, 0, 0.6, 0);
  double step = kFirstHorizontalStep;
  Host host{300};
  const CurveRequests r = requestHorizontalCurve(before, at, after, &step, host.answer());
  EXPECT_TRUE(r.created);
  EXPECT_EQ(r.requests, 300);
  EXPECT_EQ(step, 0.002) << "doubled once, at the 256th request; the next PI starts with it";
  // The step is a percentage, so 0.001 takes off 1e-5 of the value: 256 requests at that rate and
  // 44 at the doubled one make the 300.
  EXPECT_NEAR(at.radius, 100 * std::pow(1 - 1e-5, 256) * std::pow(1 - 2e-5, 44), 1e-9);
}

TEST(HorizontalCurveShrink, GivesUpWhenNothingShrinksAnyMore) {
  // Refused without overlap: one request.
  tvert plain = pi(0, 100, 0);
  double step = kFirstHorizontalStep;
  Host never;
  EXPECT_EQ(requestHorizontalCurve(pi(0, 0, 0), plain, pi(0, 0, 0), &step, never.answer()).requests, 1);
  // Refused while overlapping: once the step reaches 100 % no value exceeds its decrement.
  tvert at = pi(0, 100, 0, 0.7, 0);
  const CurveRequests r = requestHorizontalCurve(pi(0, 0, 0, 0, 0.7), at, pi(0, 0, 0), &step, never.answer());
  EXPECT_FALSE(r.created);
  // Sixteen doublings of 0.001 % give 65.536 %, the seventeenth 131.072 %. After those 17 blocks
  // of 256 requests nothing can shrink, and one last request ends the attempts. The count also
  // shows that the single request above left the step undoubled.
  EXPECT_EQ(r.requests, 17 * 256 + 1);
  EXPECT_GT(at.radius, 0.0);
}

TEST(VerticalCurveShrink, GradesTangentsAndSharesFollowFromStationsAndRadius) {
  // Grades follow the order of the list, not the sign of the station difference: from 200 down to
  // 100 a rise from 11 to 12 is +0.01. The tangent is 2000 * 0.03 / 2 = 30, which is 0.3 of the
  // 100 on either side.
  struct Case {
    const char* name;
    std::vector<tvert> list;
    double gradein, gradeout, tangent, fracin, fracout;
  } cases[] = {
      {"ascending stations", {pvi(0, 10), pvi(100, 12, 2000), pvi(200, 11)}, 0.02, -0.01, 30, 0.3, 0.3},
      {"descending stations", {pvi(200, 11), pvi(100, 12, 2000), pvi(0, 10)}, 0.01, -0.02, 30, 0.3, 0.3},
      {"no curve", {pvi(0, 10), pvi(100, 12, 0), pvi(200, 11)}, 0.02, -0.01, 0, 0, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<tvert*> records;
    for (tvert& v : c.list) records.push_back(&v);
    prepareVerticalCurves(records);
    const tvert& m = c.list[1];
    EXPECT_NEAR(m.gradein, c.gradein, 1e-12);
    EXPECT_NEAR(m.gradeout, c.gradeout, 1e-12);
    EXPECT_NEAR(m.tangent, c.tangent, 1e-9);
    EXPECT_NEAR(m.fracin, c.fracin, 1e-12);
    EXPECT_NEAR(m.fracout, c.fracout, 1e-12);
    EXPECT_EQ(c.list[0].fracout, 0.0) << "the ends keep what the caller gave";
  }
}

TEST(VerticalCurveShrink, TangentShrinksByHalfTheStepAndTheRadiusFollows) {
  std::vector<tvert> list = {pvi(0, 10), pvi(100, 12, 2000), pvi(200, 11)};
  // With the 0.3 of the curve itself the shares come to 1.1, so the two overlap.
  list[0].fracout = 0.8;  // a curve before reaches far into the first tangent
  std::vector<tvert*> records = {&list[0], &list[1], &list[2]};
  prepareVerticalCurves(records);
  double step = kFirstVerticalStep;
  Host host{300};
  std::vector<double> lengths;
  // answer() builds a new function on every request, but the count lives in host and carries on.
  const CurveRequests r = requestVerticalCurve(list[0], list[1], list[2], &step, [&](const tvert& v) {
    lengths.push_back(2 * v.tangent);
    return host.answer()(v);
  });
  EXPECT_TRUE(r.created);
  EXPECT_EQ(r.requests, 300);
  EXPECT_EQ(step, 2e-5);
  // The step is a length here, taken off the whole curve before the first request; each tangent
  // loses half of it.
  EXPECT_NEAR(lengths.front(), 60 - 1e-5, 1e-12);
  // 256 * 0.000005 + 44 * 0.00001 = 0.00172, which leaves a tangent of 29.99828.
  EXPECT_NEAR(list[1].tangent, 30 - 256 * 5e-6 - 44 * 1e-5, 1e-9);
  // 0.03 is the change of grade from 0.02 to -0.01, which stays fixed while the tangent shrinks.
  EXPECT_NEAR(list[1].vradius, 2 * list[1].tangent / 0.03, 1e-9);
}

TEST(VerticalCurveShrink, ACurveTakenAtTheLastAttemptCounts) {
  // A tangent so long that it never runs out before the attempts do.
  std::vector<tvert> list = {pvi(0, 0), pvi(1e13, 1e11, 1e14), pvi(2e13, 0)};
  list[0].fracout = 0.9;
  std::vector<tvert*> records = {&list[0], &list[1], &list[2]};
  prepareVerticalCurves(records);
  // Both runs make the same number of requests, so created alone tells a curve taken at the very
  // end from one never taken.
  for (const int acceptAt : {kMaxCurveAttempts + 1, 0}) {
    SCOPED_TRACE(acceptAt);
    // A copy, because the request shrinks the record and the second run must start from the same
    // tangent.
    tvert at = list[1];
    double step = kFirstVerticalStep;
    Host host{acceptAt};
    const CurveRequests r = requestVerticalCurve(list[0], at, list[2], &step, host.answer());
    EXPECT_EQ(r.requests, kMaxCurveAttempts + 1);
    EXPECT_EQ(r.created, acceptAt != 0);
  }
}

TEST(StyleChoice, WantedNameElseTheLastStandardElseTheFirst) {
  // A wanted name wins even when a "Standard" follows it. An empty list also gives 0, so the
  // position alone does not show that there is an element to use.
  struct Case {
    std::vector<std::wstring> names;
    const wchar_t* wanted;
    int position;
  } cases[] = {
      {{L"Basic", L"Standard", L"Design"}, L"Design", 2},
      {{L"Basic", L"Standard"}, L"Other", 1},
      {{L"Basic", L"Design"}, L"Other", 0},
      {{L"Basic", L"Standard"}, L"standard", 1},
      {{L"Standard", L"Basic", L"Standard"}, L"Other", 2},
      {{L"Design", L"Standard"}, L"Design", 0},
      {{}, L"Other", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.wanted)));
    EXPECT_EQ(chooseStylePosition(c.names, c.wanted), c.position);
  }
}
