// An independent check of the whole chain (REB files -> computation -> VOL list)
// against earthworks whose volume is known in closed form: a prism on a straight
// (area times length), a tapering embankment of similar sections (the frustum of a
// pyramid), and the same prism swept along an arc, whose volume Pappus' centroid
// rule gives as area times the path of the centroid.
#include <cmath>
#include <numbers>
#include <sstream>

#include "test_support.h"
#include "volume/core/creb_file.h"
#include "volume/core/section_polygons.h"
#include "volume/core/volume_computation.h"
#include "volume/core/volume_list.h"
#include "volume/core/volume_readers.h"

using namespace vol;

namespace {
constexpr double N = kNoValue;
constexpr double kLength = 200;   // m of axis
constexpr double kStep = 20;      // m between sections
constexpr double kListTol = 0.0015;  // m3: the list shows three decimals

class SyntheticEarthworkTest : public voltest::FileTest {
 protected:
  void TearDown() override {
    deleteRecords<taxel>(m_axis);
    FileTest::TearDown();
  }
  // One element over the whole length: a line, or an arc of the signed radius.
  void axis(double radius) {
    auto e = new taxel;
    e->kind = radius == 0 ? kElementLine : kElementArc;
    e->radius = radius;
    e->length = kLength;
    e->x1 = 4500000;
    e->y1 = 5600000;
    m_axis.Add(e);
  }
  TaxelArray m_axis;
};

// Embankment on level ground at 100 m: crown 10 m x scale, height 2 m x scale,
// slopes 1:1.5, centred at the offset c. Area 26 m2 x scale^2, centroid at c.
std::vector<std::pair<double, double>> embankment(double c, double scale) {
  const double crown = 5 * scale, foot = crown + 3 * scale;
  return {{c - foot, 100}, {c + foot, 100}, {c + crown, 100 + 2 * scale}, {c - crown, 100 + 2 * scale}};
}

SectionValues closed(const std::vector<std::pair<double, double>>& points) {
  SectionValues v;
  for (const auto& [y, z] : points) v.insert(v.end(), {y, z});
  v.insert(v.end(), {points.front().first, points.front().second, N, N});
  return v;
}

// The running total in the last row of the list's first position.
double lastTotal(const std::string& list) {
  std::istringstream in(list);
  std::string line, last;
  while (std::getline(in, line)) {
    if (line.rfind("POSITION", 0) != 0 && line.find("VORGABE") == std::string::npos &&
        line.find("DICKE") == std::string::npos && line.size() > 100) {
      last = line;
    }
  }
  return std::stod(last.substr(last.find_last_of(' ') + 1));
}

double layerMass(const std::string& list) {
  const size_t at = list.rfind("MASSE =");
  return std::stod(list.substr(at + 7));
}

// Pappus: the area times the length of the path of its centroid, which turns about
// the curve's centre at the offset -R.
double pappus(double area, double radius, double centroid) {
  if (radius == 0) return area * kLength;
  const double angle = kLength / std::fabs(radius);
  return area * angle * std::fabs(centroid + radius);
}
}  // namespace

TEST_F(SyntheticEarthworkTest, Reb21003PrismOnAStraightAndOnArcs) {
  const struct { double radius, centre; } cases[] = {
      {0, 0}, {0, -20},
      {500, -20}, {500, 20},    // turning left: inside, outside
      {-500, 20}, {-500, -20},  // turning right: the mirror images
      {-250, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " centre " << c.centre);
    deleteRecords<taxel>(m_axis);
    axis(c.radius);
    tVolumeData source;
    tPosition& p = voltest::addPosition(source, L"Damm");
    for (double s = 0; s <= kLength; s += kStep) p.sections.push_back(voltest::record(s, closed(embankment(c.centre, 1))));
    ASSERT_EQ(CRebFile(path("e.050")).writeDA050(RebFileMode::Create, &m_axis, 0), 1);
    ASSERT_TRUE(CRebFile(path("e.054")).writeDA054(RebFileMode::Create, &source));
    ASSERT_TRUE(CRebFile(path("e.051")).writeDA051(RebFileMode::Create, &source, kReb21003));

    tVolumeData d;
    AxisList axes;
    readDA054(path("e.054"), d);
    readDA050(path("e.050"), axes);
    readDA051(path("e.051"), d, kControl21003);
    computeVolumes(d, axes);
    ASSERT_EQ(writeVolumeList(path("e.VOL"), &d, kReb21003), 1);
    EXPECT_NEAR(lastTotal(read("e.VOL")), pappus(26, c.radius, c.centre), kListTol);
  }
}

TEST_F(SyntheticEarthworkTest, Reb21003TaperingEmbankmentIsAFrustum) {
  axis(0);
  tVolumeData source;
  tPosition& p = voltest::addPosition(source, L"Keil");
  // Similar sections whose size grows linearly from 1 to 3 times the base shape.
  for (double s = 0; s <= kLength; s += 50) {
    p.sections.push_back(voltest::record(s, closed(embankment(0, 1 + 2 * s / kLength))));
  }
  ASSERT_TRUE(CRebFile(path("k.054")).writeDA054(RebFileMode::Create, &source));
  ASSERT_EQ(CRebFile(path("k.050")).writeDA050(RebFileMode::Create, &m_axis, 0), 1);
  tVolumeData d;
  AxisList axes;
  readDA054(path("k.054"), d);
  readDA050(path("k.050"), axes);
  computeVolumes(d, axes);
  ASSERT_EQ(writeVolumeList(path("k.VOL"), &d, kReb21003), 1);
  const double a0 = 26, a1 = 26 * 9;
  EXPECT_NEAR(lastTotal(read("k.VOL")), kLength / 3 * (a0 + a1 + std::sqrt(a0 * a1)), kListTol);
}

// 21.013 cuts the same embankment out of a design line and the ground line.
TEST_F(SyntheticEarthworkTest, Reb21013EmbankmentBetweenDesignAndGroundOnAnArc) {
  const double radius = -400, c = 12;
  axis(radius);
  tVolumeData source;
  source.koel = 0.5;
  for (const wchar_t* id : {L"01", L"02"}) {
    source.lines.push_back(std::make_unique<tKZ>());
    source.lines.back()->number = id;
  }
  for (double s = 0; s <= kLength; s += kStep) {
    auto design = std::make_unique<tProfKZ>();
    design->station = s;
    design->values = {c - 9.5, 99, c - 5, 102, c + 5, 102, c + 9.5, 99};  // runs on below the ground
    source.lines[0]->sections.push_back(std::move(design));
    auto ground = std::make_unique<tProfKZ>();
    ground->station = s;
    ground->values = {c - 30, 100, c + 30, 100};
    source.lines[1]->sections.push_back(std::move(ground));
  }
  tPosition& p = voltest::addPosition(source, L"Damm");
  for (double s : {0.0, kLength}) {
    auto r = voltest::record(s);
    r->bounds[0].line1 = L"01";
    r->bounds[1].line1 = L"02";
    p.sections.push_back(std::move(r));
  }
  ASSERT_TRUE(CRebFile(path("e.066")).writeDA066(RebFileMode::Create, &source));
  ASSERT_TRUE(CRebFile(path("e.067")).writeDA067(RebFileMode::Create, &source));
  ASSERT_TRUE(CRebFile(path("e.068")).writeDA068(RebFileMode::Create, &source));
  ASSERT_EQ(CRebFile(path("e.050")).writeDA050(RebFileMode::Create, &m_axis, 0), 1);

  tVolumeData d;
  AxisList axes;
  readDA066(path("e.066"), d);
  readDA050(path("e.050"), axes);
  readDA067(path("e.067"), d);
  readDA068(path("e.068"), d);
  ASSERT_EQ(d.positions.size(), 1u);
  EXPECT_EQ(d.positions[0]->sections.size(), 11u) << "a record at every station of the section lines";
  computeVolumes(d, axes);
  ASSERT_EQ(writeVolumeList(path("e.VOL"), &d, kReb21013), 1);
  EXPECT_NEAR(lastTotal(read("e.VOL")), pappus(26, radius, c), kListTol);
}

// 21.033: a layer line swept along the arc gives the area of a surface of revolution.
TEST_F(SyntheticEarthworkTest, Reb21033LayerOnAnArc) {
  const double radius = 300, c = -8, thickness = 0.3;
  axis(radius);
  tVolumeData source;
  source.layerThickness = thickness;
  tPosition& p = voltest::addPosition(source, L"FSS");
  for (double s = 0; s <= kLength; s += kStep) {
    p.sections.push_back(voltest::record(s, {c - 10, 99.5, c, 99.5, c + 10, 99.5, N, N, 0}));
  }
  ASSERT_TRUE(CRebFile(path("l.051")).writeDA051(RebFileMode::Create, &source, kReb21033));
  ASSERT_TRUE(CRebFile(path("l.054")).writeDA054(RebFileMode::Create, &source));
  ASSERT_EQ(CRebFile(path("l.050")).writeDA050(RebFileMode::Create, &m_axis, 0), 1);
  tVolumeData d;
  AxisList axes;
  readDA051(path("l.051"), d, kControl21033);
  readDA054(path("l.054"), d);
  readDA050(path("l.050"), axes);
  computeVolumes033(d, axes);
  ASSERT_EQ(writeVolumeList(path("l.VOL"), &d, kReb21033), 1);
  EXPECT_NEAR(lastTotal(read("l.VOL")), pappus(20, radius, c), kListTol);
  EXPECT_NEAR(layerMass(read("l.VOL")), thickness * pappus(20, radius, c), kListTol);
}

// The cut-out area equals the integral of how far the upper line runs above the lower
// one between the limits, for lines that cross each other several times.
TEST(SyntheticSections, PolygonAreaIsTheIntegralOfTheHeightDifference) {
  auto at = [](const SectionLine& line, double y) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      if (line[i].y <= y && y <= line[i + 1].y) {
        return line[i].z + (line[i + 1].z - line[i].z) * (y - line[i].y) / (line[i + 1].y - line[i].y);
      }
    }
    return 0.0;
  };
  auto make = [](std::initializer_list<std::pair<double, double>> pts) {
    SectionLine l;
    for (const auto& [y, z] : pts) l.push_back(SectionPoint{0, y, z});
    return l;
  };
  const SectionLine design = make({{-20, 100}, {-8, 102}, {8, 102}, {20, 100}});
  const SectionLine ground = make({{-20, 100.5}, {0, 99.8}, {20, 100.1}});
  const SectionLine zigzag = make({{-20, 101}, {-12, 103}, {-6, 100}, {-1, 102.5}, {4, 101}, {11, 103.5}, {20, 100.5}});
  const struct { const char* what; SectionLine upper, lower; double left, right; } cases[] = {
      {"design over ground", design, ground, -15, 15},
      {"design over a zigzag ground", design, zigzag, -15, 15},
      {"zigzag over the design", zigzag, design, -17, 13},
      {"limits outside every crossing", design, zigzag, -19.5, 19.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tSectionBounds b;
    b.upperLine1 = c.upper;
    b.lowerLine1 = c.lower;
    b.leftValue = c.left;
    b.rightValue = c.right;
    SectionPolygons polygons;
    processSectionPolygons(b, polygons);
    double area = 0;
    for (const auto& poly : polygons) {
      SectionValues v;
      for (const auto& q : poly) v.insert(v.end(), {q.y, q.z});
      v.insert(v.end(), {poly.front().y, poly.front().z, N, N});
      double a = 0, ys = 0;
      sectionAreaAndCentroid(v, a, ys);
      area += a;
    }
    const int n = 200000;
    double integral = 0;
    for (int i = 0; i < n; ++i) {
      const double y = c.left + (c.right - c.left) * (i + 0.5) / n;
      integral += std::max(at(c.upper, y) - at(c.lower, y), 0.0) * (c.right - c.left) / n;
    }
    EXPECT_NEAR(area, integral, 1e-6);
  }
}
