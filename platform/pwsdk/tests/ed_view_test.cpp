// The current view, the display coordinate system and the view variables.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "pwsdk/editor.h"

namespace {

class View : public ::testing::Test {
 protected:
  void SetUp() override { pwhost::resetSystemVariables(); }
  void TearDown() override { pwhost::resetSystemVariables(); }
};

resbuf shortItem(int v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  return rb;
}

TEST_F(View, SettingAViewFillsTheViewVariables) {
  PwDbViewTableRecord view;
  view.setCenterPoint(PwGePoint2d(50, 25));
  view.setHeight(40);
  view.setWidth(80);
  view.setTarget(PwGePoint3d(1, 2, 0));
  view.setLensLength(35);
  view.setFrontClipEnabled(true);
  view.setFrontClipAtEye(false);
  view.setFrontClipDistance(3);
  ASSERT_EQ(pwedSetCurrentView(&view, nullptr), Pwdb::eOk);
  resbuf rb{};
  ASSERT_EQ(pwedGetVar(L"TARGET", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rpoint[1], 2.0);
  ASSERT_EQ(pwedGetVar(L"lenslength", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rreal, 35.0);
  ASSERT_EQ(pwedGetVar(L"VIEWMODE", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 2 | 16);
  ASSERT_EQ(pwedGetVar(L"FRONTZ", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rreal, 3.0);
  EXPECT_EQ(pwedGetCurrentView().height(), 40.0);

  // Extensions read the view variables but cannot set them; TILEMODE and CVPORT they can.
  EXPECT_EQ(pwedSetVar(L"VIEWTWIST", &rb), RTERROR);
  resbuf zero = shortItem(0), one = shortItem(1), two = shortItem(2);
  EXPECT_EQ(pwedSetVar(L"TILEMODE", &zero), RTNORM);
  EXPECT_EQ(pwedSetVar(L"TILEMODE", &two), RTERROR);
  EXPECT_EQ(pwedSetVar(L"CVPORT", &one), RTNORM);

  view.setHeight(0);
  EXPECT_EQ(pwedSetCurrentView(&view, nullptr), Pwdb::eInvalidInput);
}

TEST_F(View, DisplayCoordinatesStartAtTheTargetAndTurnWithTheTwist) {
  PwDbViewTableRecord view;
  view.setTarget(PwGePoint3d(10, 0, 0));
  view.setViewTwist(std::numbers::pi / 2);
  ASSERT_EQ(pwedSetCurrentView(&view, nullptr), Pwdb::eOk);
  const resbuf world = shortItem(0), user = shortItem(1), display = shortItem(2), bad = shortItem(5);
  const double p[3] = {10, 5, 0};
  double d[3] = {0, 0, 0};
  ASSERT_EQ(pwedTrans(p, &user, &display, 0, d), RTNORM);
  // Five units up in the drawing; the twisted view shows them along its x axis.
  EXPECT_NEAR(std::hypot(d[0], d[1]), 5.0, 1e-12);
  EXPECT_NEAR(d[1], 0.0, 1e-12);
  double back[3] = {0, 0, 0};
  ASSERT_EQ(pwedTrans(d, &display, &world, 0, back), RTNORM);
  EXPECT_NEAR(back[0], 10, 1e-12);
  EXPECT_NEAR(back[1], 5, 1e-12);
  // A displacement does not move with the target; user and world coincide.
  double v[3] = {0, 0, 0};
  ASSERT_EQ(pwedTrans(p, &world, &user, 1, v), RTNORM);
  EXPECT_EQ(v[0], 10.0);
  EXPECT_EQ(pwedTrans(p, &world, &bad, 0, v), RTERROR);
}

}  // namespace
