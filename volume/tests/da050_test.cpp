/*
 * Tests the DA050 alignment records in both directions: what CRebFile writes for a list of
 * elements, and how readDA050 rebuilds axes from records. The fixture collects the elements in
 * m_elements, while da050Line makes records by hand for input the writer would not produce. A
 * record describes only the start of its element, so the reader takes end points, end directions
 * and some spiral radii from the record that follows; many of the expectations rest on this.
 */
#include <cmath>
#include <numbers>

#include "test_support.h"
#include "volume/core/alignment_axis.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_readers.h"

using namespace vol;

namespace {
constexpr double kPi = std::numbers::pi;
// A direction written with seven decimals of a gon comes back within this, rad.
constexpr double kDirectionTolerance = 2e-9;

class Da050Test : public voltest::FileTest {
 protected:
  // The start point comes from the count before the element is added: the first lies at 1000,
  // 2000.125, the next at 1010, 1995.125. Distinct points let a mixed-up order show in the
  // comparison.
  void add(int kind, double radius, double radius2, double length, double dir) {
    auto e = new taxel;
    e->kind = kind;
    e->radius = radius;
    e->radius2 = radius2;
    e->length = length;
    e->dir1 = dir;
    e->x1 = 1000 + 10.0 * static_cast<double>(m_elements.GetSize());
    e->y1 = 2000.125 - 5.0 * static_cast<double>(m_elements.GetSize());
    m_elements.Add(e);
  }
  void TearDown() override {
    deleteRecords<taxel>(m_elements);
    FileTest::TearDown();
  }
  TaxelArray m_elements;
};

// A line record with its fields right-aligned in their columns.
std::string da050Line(const char* name, const char* start, const char* end, const char* radius, const char* a) {
  // The widths add up to the 80 columns of a record: 2 + 4 + 12 + 12 + 5 * 10. A longer argument
  // would push all later fields out of their columns. The fixed bearing 1000000000 is 100 gon with
  // seven implied decimals.
  char buf[128];
  std::snprintf(buf, sizeof buf, "50%-4s%12s%12s%10s%10s%10s%10s%10s\r\n", name, start, end, radius, a, "1000000",
                "2000000", "1000000000");
  return buf;
}
}  // namespace

// Lines, arcs, spirals from and to a straight and spirals between two radii, turning
// both ways, come back as they were written.
TEST_F(Da050Test, AnAlignmentReadsBackAsWritten) {
  // The directions are free values that do not follow from the geometry, so each must survive by
  // itself. Spirals between two curves carry the second radius in the third argument.
  add(kElementLine, 0, 0, 100, kPi / 2);
  add(kElementSpiralIn, 300, 0, 60, 0);
  add(kElementArc, 300, 0, 80, kPi);
  add(kElementSpiralOut, 300, 0, 60, 3 * kPi / 2);
  add(kElementLine, 0, 0, 50, 0.25);
  add(kElementArc, -800, 0, 40, 1.5);
  add(kElementSpiralIn, -400, -800, 30, 2.5);
  add(kElementArc, -400, 0, 20, 3.5);
  add(kElementSpiralOut, -400, -800, 30, 4.5);
  add(kElementArc, -800, 0, 40, 5.5);
  add(kElementLine, 0, 0, 10, 6.25);
  CRebFile file(path("x.050"));
  ASSERT_EQ(file.writeDA050(RebFileMode::Create, &m_elements, 1000.0), 11);

  AxisList axes, expected;
  EXPECT_EQ(readDA050(path("x.050"), axes), 11);
  // The expected axis comes straight from the elements without passing through a file, with the
  // same start station as the write.
  convertAlignmentElements(expected, m_elements, 1000.0);
  ASSERT_EQ(axes.size(), 1u);
  EXPECT_EQ(axes[0]->name, L"");
  EXPECT_EQ(axes[0]->startStation, 1000.0);
  const auto& got = axes[0]->elements;
  const auto& want = expected[0]->elements;
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "element " << i);
    EXPECT_EQ(got[i]->type, want[i]->type);
    EXPECT_EQ(got[i]->radius, want[i]->radius);
    EXPECT_EQ(got[i]->radius2, want[i]->radius2);
    EXPECT_DOUBLE_EQ(got[i]->length, want[i]->length);
    EXPECT_DOUBLE_EQ(got[i]->startStation, want[i]->startStation);
    EXPECT_DOUBLE_EQ(got[i]->endStation, want[i]->endStation);
    EXPECT_DOUBLE_EQ(got[i]->x1, want[i]->x1);
    EXPECT_DOUBLE_EQ(got[i]->y1, want[i]->y1);
    // The file holds a bearing within one full turn, hence the remainder. Rounding to seven
    // decimals costs at most 5e-8 gon, about 8e-10 rad, which is inside the tolerance.
    EXPECT_NEAR(got[i]->dir1, std::fmod(want[i]->dir1, 2 * kPi), kDirectionTolerance);
    // The reader fills an element's end from the start of the next one, so exact equality is right
    // here although the values went through rounding.
    if (i + 1 < got.size()) {
      EXPECT_EQ(got[i]->x2, got[i + 1]->x1);
      EXPECT_EQ(got[i]->dir2, got[i + 1]->dir1);
    }
  }
  EXPECT_EQ(got.back()->x2, 0.0) << "the last element is not completed";
}

TEST_F(Da050Test, WritesRadiusSpiralParameterAndBearingInTheirColumns) {
  add(kElementSpiralIn, -400, -800, 30, kPi);  // clothoid between two radii, right turn
  add(kElementSpiralIn, 300, 0, 60, 0);        // from a straight, left turn
  add(kElementArc, -500, 0, 10, kPi / 2 + 1e-12);
  CRebFile file(path("x.050"));
  ASSERT_EQ(file.writeDA050(RebFileMode::Create, &m_elements, 0), 3);
  const std::string text = read("x.050");
  // The radius is written with its sign reversed and, for a spiral in, is the one at its start:
  // -800 gives 800000, and 0 for the one from a straight. Directions count from the x axis,
  // bearings clockwise from north: gon = 100 - dir * 200 / pi, brought into 0 to 400. So pi gives
  // -100, hence 300 gon, and 0 gives 100 gon.
  const struct { size_t line; const char* radius; const char* a; const char* gon; } cases[] = {
      // A^2 = |R| L |R2| / (|R2| - |R|) = 400 * 30 * 800 / 400; positive for a right turn.
      {0, "    800000", "    154919", "3000000000"},
      {1, "         0", "   -134164", "1000000000"},
      // A bearing that rounds to 400 gon is north, 0.
      {2, "    500000", "         0", "         0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line);
    // A record takes 82 bytes with its line end. The offsets below count from 0, so 30, 40 and 70
    // are columns 31, 41 and 71.
    const std::string line = text.substr(c.line * 82, 80);
    EXPECT_EQ(line.substr(30, 10), c.radius);
    EXPECT_EQ(line.substr(40, 10), c.a);
    EXPECT_EQ(line.substr(70, 10), c.gon);
  }
}

TEST_F(Da050Test, EachWriteStartsItsFileAfreshUnlessItAppends) {
  add(kElementLine, 0, 0, 100, kPi / 2);
  CRebFile file(path("x.050"));
  AxisList axes;
  // The second run must leave one record, not two.
  for (int run = 0; run < 2; ++run) ASSERT_EQ(file.writeDA050(RebFileMode::Create, &m_elements, 0), 1);
  EXPECT_EQ(readDA050(path("x.050"), axes), 1);
  ASSERT_EQ(axes[0]->elements.size(), 1u);

  // Both records have a blank name and join one axis. The list still holds the axis of the
  // previous read; two elements instead of three show that the reader starts it anew.
  ASSERT_EQ(file.writeDA050(RebFileMode::Append, &m_elements, 100), 1);
  EXPECT_EQ(readDA050(path("x.050"), axes), 2);
  EXPECT_EQ(axes.size(), 1u);
  EXPECT_EQ(axes[0]->elements.size(), 2u);

  // No list and an empty list both return 0, which differs from the -1 of a refused write.
  EXPECT_EQ(file.writeDA050(RebFileMode::Create, nullptr, 0), 0);
  TaxelArray none;
  EXPECT_EQ(file.writeDA050(RebFileMode::Create, &none, 0), 0);
  EXPECT_EQ(readDA050(path("x.050"), axes), 2) << "an empty list touches no file";
}

TEST_F(Da050Test, RefusesACoordinateWiderThanItsColumns) {
  add(kElementLine, 0, 0, 100, 0);
  // Set after add, which assigns x1 itself. With three implied decimals the value has eleven
  // digits for ten columns.
  m_elements[0]->x1 = 12345678.5;
  write("x.050", "old\r\n");
  CRebFile file(path("x.050"));
  EXPECT_EQ(file.writeDA050(RebFileMode::Create, &m_elements, 0), -1);
  EXPECT_EQ(read("x.050"), "old\r\n");
  EXPECT_EQ(file.lastError(), path("x.050") + L": Der Wert 12345678.500 passt nicht in die Spalten 51-60 "
                                               L"(Element 1); die Datei wurde nicht geschrieben.");
}

TEST_F(Da050Test, ReaderRulesForRadiusSpiralMarkAndBadFields) {
  // The first row has three implied decimals, so "0050" is 0.05. The values of A with a point are
  // taken as written: 0.05 counts as no spiral and leaves an arc, 0.2 makes a spiral.
  const struct { const char* radius; const char* a; int type; double r; bool ok; } cases[] = {
      {"0050", "0", 0, 0.0, true},       // 0.05 m reads as straight
      {"-500000", "0", 1, 500.0, true},  // the file's sign is reversed
      {"300000", "0.05", 1, -300.0, true},
      {"300000", "0.2", 3, -300.0, true},  // a spiral, sharper than the straight after it
      {"", "0", 0, 0.0, false},            // a blank field fails and the element stays a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "radius [" << c.radius << "] A [" << c.a << "]");
    // The varied record is followed by a straight, which gives it an end, then by "99" and a
    // record that must not be read.
    write("x.050", da050Line("", "0", "100000", c.radius, c.a) + da050Line("", "100000", "200000", "0", "0") +
                       "99\r\n" + da050Line("", "200000", "300000", "0", "0"));
    AxisList axes;
    const int result = readDA050(path("x.050"), axes);
    // A bad field turns the result negative, yet both elements are kept.
    EXPECT_EQ(result, c.ok ? 2 : -3);
    ASSERT_EQ(axes.size(), 1u);
    ASSERT_EQ(axes[0]->elements.size(), 2u) << "a \"99\" line ends the data";
    EXPECT_EQ(axes[0]->elements[0]->type, c.type);
    EXPECT_EQ(axes[0]->elements[0]->radius, c.r);
  }
}

TEST_F(Da050Test, AxesByNameAndATrailingSpiralDropped) {
  // Records of axis "1" stand on both sides of one of axis "2" and are gathered by name. The blank
  // line does not end the data, unlike "99".
  write("x.050", da050Line("1", "0", "100000", "0", "0") + da050Line("2", "0", "50000", "0", "0") +
                     da050Line("1", "100000", "150000", "0", "90000") + "\r\n" +
                     da050Line("1", "150000", "200000", "-300000", "90000"));
  AxisList axes;
  // The count is of records read, so it includes the spiral that is dropped afterwards.
  EXPECT_EQ(readDA050(path("x.050"), axes), 4);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0]->name, L"1");
  EXPECT_EQ(axes[1]->name, L"2");
  ASSERT_EQ(axes[0]->elements.size(), 2u) << "the spiral at the end has no radius to run into";
  EXPECT_EQ(axes[0]->elements[1]->type, 2);
  EXPECT_EQ(axes[0]->elements[1]->radius, 300.0) << "the spiral before it runs into the dropped one's radius";
  // The length is the difference of the two station fields, 50000 - 0 with three implied decimals.
  EXPECT_EQ(axes[1]->elements[0]->length, 50.0);
  // A missing file also clears the axes left from the read before.
  EXPECT_EQ(readDA050(path("missing.050"), axes), 0);
  EXPECT_TRUE(axes.empty());
}
