/*
 * Checks the volume computation against values worked out by hand. The first tests call single
 * functions: the radius of the axes at a station, the curvature factor, and the area and centroid
 * of a section. The later ones build positions with records in station order, run computeVolumes
 * or computeVolumes033 over them and read the results from the same records. In the coordinate
 * lists a pair N, N ends one part of a section.
 */
#include <cmath>

#include "test_support.h"
#include "volume/core/volume_computation.h"

using namespace vol;
using voltest::record;

namespace {
constexpr double N = kNoValue;
constexpr double kTol = 1e-9;  // m, m2, m3

// The types as the cases use them: 0 is a line, 1 an arc, 2 a spiral into a curve, 3 a spiral out
// of one and -1 a discarded element. The length always follows from the two stations.
void addElement(thalignREB& axis, int type, double start, double end, double radius, double radius2 = 0) {
  auto e = std::make_unique<taxelREB>();
  e->type = type;
  e->startStation = start;
  e->endStation = end;
  e->length = end - start;
  e->radius = radius;
  e->radius2 = radius2;
  axis.elements.push_back(std::move(e));
}

// One axis with a single arc, long enough by default that the stations 0 and 10 used below both
// lie on it.
AxisList oneArc(double radius, double from = 0, double to = 1000) {
  AxisList axes;
  axes.push_back(std::make_unique<thalignREB>());
  addElement(*axes[0], 1, from, to, radius);
  return axes;
}
}  // namespace

TEST(RadiusAtStation, FollowsLinesArcsAndSpirals) {
  AxisList axes;
  axes.push_back(std::make_unique<thalignREB>());
  thalignREB& a = *axes[0];
  addElement(a, 0, 0, 100, 0);
  addElement(a, 2, 100, 200, 400);  // from the straight into radius 400
  addElement(a, 1, 200, 300, 400);
  addElement(a, 3, 300, 400, -400);  // out of radius -400 to the straight
  addElement(a, 2, 400, 450, 300, 600);
  addElement(a, -1, 450, 460, 0);
  addElement(a, 1, 455, 600, -9999);
  addElement(a, 1, 600, 700, 10000);
  // On a spiral the radius is the end radius times the length over the distance from the straight
  // end. Station 120 gives 400 * 100 / 20 = 2000, station 105 gives 8000, and station 380, 20 m
  // before the straight, gives -2000. A radius of 10000 m, as at 650, already counts as straight,
  // and so does station 800, which no element reaches.
  const struct { double station; double radius; } cases[] = {
      {50, 0},      {100, 0},       // where two elements touch, the first applies
      {120, 2000},  {105, 8000},    {102, 0},  // 20000 m is above the largest radius
      {250, 400},   {380, -2000},   {400, -0.0},
      {420, 300},   // between two radii: the sharp one
      {458, -9999}, // a discarded element gives way; 9999 m still counts
      {650, 0},     {800, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "station " << c.station);
    EXPECT_NEAR(radiusAtStation(axes, c.station), c.radius, kTol);
  }

  // The second axis covers 50 to 150 only, so station 75 lies on both axes and station 250 on the
  // first alone.
  axes.push_back(std::make_unique<thalignREB>());
  addElement(*axes[1], 1, 50, 150, 600);
  EXPECT_EQ(radiusAtStation(axes, 75), 600) << "a later axis overrides";
  EXPECT_EQ(radiusAtStation(axes, 250), 400) << "an axis that does not reach leaves the radius";
}

// The path of the centroid over the path of the axis, on whichever side the section lies.
TEST(CurvatureFactor, IsBelowOneInsideTheCurveAndAboveOutside) {
  // The factor is 1 + ys / radius, so -5 / 500 gives 0.99 and -5 / -500 gives 1.01. Radius 0
  // stands for a straight axis and gives exactly 1.
  const struct { double radius, ys, k; } cases[] = {
      {500, -5, 0.99}, {-500, -5, 1.01}, {500, 5, 1.01}, {-500, 5, 0.99}, {0, 5, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " ys " << c.ys);
    EXPECT_NEAR(curvatureFactor(c.radius, c.ys), c.k, kTol);
  }
}

TEST(SectionArea, AddsPartsWhateverTheirSenseAndWeighsTheirCentroids) {
  // The rectangle is 10 wide and 5 high, with its middle at (-4 + 6) / 2 = 1. The two parts have 2
  // m2 each, centred at 1 and 5, which gives 4 m2 at 3; adding signed areas would cancel them to
  // 0.
  const struct { const char* what; SectionValues values; double area, ys; } cases[] = {
      {"rectangle", {-4, 0, 6, 0, 6, 5, -4, 5, -4, 0, N, N}, 50, 1},
      {"rectangle the other way", {-4, 0, -4, 5, 6, 5, 6, 0, -4, 0, N, N}, 50, 1},
      {"two parts in opposite senses", {0, 0, 2, 0, 2, 1, 0, 1, 0, 0, N, N, 4, 0, 4, 1, 6, 1, 6, 0, 4, 0, N, N}, 4, 3},
      {"last part without its end pair", {-4, 0, 6, 0, 6, 5, -4, 5, -4, 0}, 50, 1},
      {"one point", {1, 2}, 0, 0},
      {"two points", {1, 2, 3, 4, N, N}, 0, 0},
      {"never filled", {}, 0, 0},
      {"freshly created", {0}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from -1 proves that the sections without an area really get zeros written.
    double area = -1, ys = -1;
    sectionAreaAndCentroid(c.values, area, ys);
    EXPECT_NEAR(area, c.area, kTol);
    EXPECT_NEAR(ys, c.ys, kTol);
  }
}

TEST(FrustumVolumes, PrismoidBetweenStationsAndRunningTotal) {
  tVolumeData d;
  const SectionValues square{-1, 0, 1, 0, 1, 2, -1, 2, -1, 0, N, N};  // 4 m2 about the axis
  tPosition& equal = voltest::addPosition(d, L"equal");
  equal.presetQuantity = 100;
  equal.sections.push_back(record(0, square));
  equal.sections.push_back(record(10, square));
  tPosition& pyramid = voltest::addPosition(d, L"pyramid");
  pyramid.sections.push_back(record(0, square));
  pyramid.sections.push_back(record(10, {}));
  tPosition& single = voltest::addPosition(d, L"single");
  single.presetQuantity = -7;
  single.sections.push_back(record(5, square));
  voltest::addPosition(d, L"empty");
  computeVolumes(d, AxisList{});

  // The volume is length / 3 * (A1 + A2 + root of A1 * A2). Two sections of 4 m2 give 10 / 3 * 12
  // = 40, and 4 m2 running out to nothing gives 13.33, where the plain mean would give 20. The
  // total starts from the preset 100.
  EXPECT_NEAR(equal.sections[1]->quantity, 40, kTol);
  EXPECT_NEAR(equal.sections[1]->total, 140, kTol);
  EXPECT_NEAR(pyramid.sections[1]->quantity, 40.0 / 3, kTol);
  EXPECT_EQ(single.sections[0]->quantity, 0);
  EXPECT_EQ(single.sections[0]->total, -7) << "one record: the preset quantity";
  EXPECT_EQ(equal.sections[0]->kFactor, 1) << "no axis: straight";

  // On an arc the mean curvature factor of the two stations corrects the volume.
  tVolumeData curved;
  tPosition& p = voltest::addPosition(curved, L"left");
  p.sections.push_back(record(0, {-6, 0, -4, 0, -4, 2, -6, 2, -6, 0, N, N}));  // centroid at -5 m
  p.sections.push_back(record(10, {-6, 0, -4, 0, -4, 2, -6, 2, -6, 0, N, N}));
  // Both stations have the factor 1 - 5 / 500 = 0.99, so the 40 m3 become 39.6.
  computeVolumes(curved, oneArc(500));
  EXPECT_NEAR(p.sections[1]->kFactor, 0.99, kTol);
  EXPECT_NEAR(p.sections[1]->kQuantity, 39.6, kTol);
}

TEST(LayerAreas, LinesGiveLengthsAndAreasBetweenStations) {
  tVolumeData d;
  tPosition& p = voltest::addPosition(d, L"layer");
  p.presetQuantity = 1;
  p.sections.push_back(record(0, {0, 0, 3, 4}));
  // Two separate lines of 5 m and 2 m make 7 m. The lone 0 after the last end pair must not count
  // as a point.
  p.sections.push_back(record(10, {0, 0, 3, 4, N, N, 10, 0, 12, 0, N, N, 0}));
  p.sections.push_back(record(30, {}));
  p.sections.push_back(record(40, {7, 8}));
  computeVolumes033(d, AxisList{});
  const tProf& a = *p.sections[0];
  const tProf& b = *p.sections[1];
  EXPECT_NEAR(a.area, 5, kTol);
  EXPECT_NEAR(a.ys, 1.5, kTol) << "the middle of the line";
  EXPECT_EQ(a.total, 1);
  EXPECT_NEAR(b.area, 7, kTol);
  // The middles 1.5 and 11 are weighted by the lengths 5 and 2, which gives 29.5 / 7.
  EXPECT_NEAR(b.ys, (1.5 * 5 + 11 * 2) / 7, kTol);
  // Layers use the plain mean of the two lengths: 6 m over 10 m gives 60, and with the preset 1
  // the total is 61.
  EXPECT_NEAR(b.quantity, (5 + 7) / 2.0 * 10, kTol);
  EXPECT_NEAR(b.total, 61, kTol);
  const tProf& empty = *p.sections[2];
  EXPECT_NEAR(empty.quantity, 70, kTol);
  EXPECT_NEAR(empty.ys, b.ys, kTol) << "an empty record shows its neighbour's centroid";
  const tProf& point = *p.sections[3];
  EXPECT_EQ(point.area, 0) << "a single point is no line";
  EXPECT_EQ(point.ys, 0);
  EXPECT_EQ(point.quantity, 0);
}

// A single point adds nothing on a curve either: neither its elevation nor the
// no-value mark may stand in for a centroid.
TEST(LayerAreas, SinglePointsDoNotDisturbTheCurvatureFactor) {
  // The same single point without an end pair, with one, and with a stray value behind it.
  const SectionValues points[] = {{2, 7}, {2, 7, N, N}, {2, 7, N, N, 0}};
  for (const auto& values : points) {
    SCOPED_TRACE(testing::Message() << "values " << values.size());
    tVolumeData d;
    tPosition& p = voltest::addPosition(d, L"layer");
    p.sections.push_back(record(0, {-10, 0, -8, 0}));
    p.sections.push_back(record(10, values));
    computeVolumes033(d, oneArc(500));
    EXPECT_NEAR(p.sections[1]->kFactor, 1, kTol);
    EXPECT_NEAR(p.sections[1]->quantity, 10, kTol);
    // The first line is 2 m long with its middle at -9, so its factor is 1 - 9 / 500 = 0.982. The
    // point counts as 1, the mean is 0.991 and the 10 m2 become 9.91. Taking the elevation 7 as a
    // centroid would give 1.014 instead of 1.
    EXPECT_NEAR(p.sections[1]->kQuantity, 10 * (0.982 + 1) / 2, kTol);
  }
}
