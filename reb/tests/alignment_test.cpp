/*
 * Checks that the writers and readers of the 040 and 50 axis formats agree with each other and
 * with the fixed columns of the files. Most tests build axes from hand-made elements, write them
 * to a scratch folder and then compare either the text or the elements read back; the reader tests
 * start from lines held in memory. A table of the two formats lets one test body run for both. The
 * axes are raw pointers in arrays, so the fixture or the test itself has to delete them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "reb/core/da040.h"
#include "common/core/da050.h"
#include "common/tests/reb_test_files.h"

using reb_test::crlf;
using reb_test::memory;

namespace {

constexpr double kPi = std::numbers::pi;
// The files hold whole millimetres, so test coordinates must be whole millimetres as well:
// 1005.125 comes back unchanged, while 1005.1255 would return half a millimetre off and fail.
constexpr double kCoordinateTolerance = 1e-6;  // m
// The direction fields count in 1e-7 gon, about 1.6e-9 rad, so rounding to the field stays well
// inside this tolerance.
constexpr double kAngleTolerance = 1e-8;       // rad

// The end point is left to the caller, and the end direction is set equal to the start, which is
// right for a line only. A radius of 0 means straight. The new element belongs to the axis it is
// added to.
taxel* element(int kind, double x1, double y1, double dir1, double length, double radius = 0, double radius2 = 0) {
  auto* e = new taxel;
  e->kind = kind;
  e->x1 = x1;
  e->y1 = y1;
  e->dir1 = dir1;
  e->dir2 = dir1;
  e->length = length;
  e->radius = radius;
  e->radius2 = radius2;
  return e;
}

// Appends an element that starts where the last one ended; its own end is given.
void chain(thalign& axis, int kind, double length, double radius, double radius2, double x2, double y2, double dir2) {
  const INT_PTR n = axis.elements.GetSize();
  // The first element of an axis starts here, heading north: directions are in radians,
  // counter-clockwise from east.
  double x1 = 1000, y1 = 2000, dir1 = kPi / 2;
  if (n > 0) {
    const taxel& last = *axis.elements[n - 1];
    x1 = last.x2;
    y1 = last.y2;
    dir1 = last.dir2;
  }
  taxel* e = element(kind, x1, y1, dir1, length, radius, radius2);
  e->x2 = x2;
  e->y2 = y2;
  e->dir2 = dir2;
  axis.elements.Add(e);
}

// An axis with every kind of element, both turning senses and spirals between two
// radii, with the curvature running on from element to element (the readers rely on
// it); it ends on a line heading east, so that a 50 file closes it exactly.
thalign* fullAxis(const wchar_t* name) {
  // The caller owns the axis. The end points are plain numbers and need not be exact geometry,
  // because both files store the start of each element and the next line gives the end of the one
  // before.
  auto* axis = new thalign;
  axis->name = name;
  axis->station = 1234.5;
  chain(*axis, kElementLine, 100, 0, 0, 1000, 2100, kPi / 2);
  // A negative radius turns clockwise, so the direction falls, here by 60 / (2 * 300) = 0.1. For
  // both spiral kinds radius is the sharper end and radius2 the flatter one, with 0 for a
  // straight.
  chain(*axis, kElementSpiralIn, 60, -300, 0, 1005.125, 2159.5, kPi / 2 - 0.1);
  chain(*axis, kElementArc, 80.25, -300, 0, 1020.5, 2235.75, kPi / 2 - 0.3675);
  // Runs from radius 300 to 600, which the next arc takes up. Changing one radius means changing
  // its neighbours too, or the curvature no longer runs on.
  chain(*axis, kElementSpiralOut, 40, -300, -600, 1035, 2270, kPi / 2 - 0.42);
  chain(*axis, kElementArc, 50, -600, 0, 1060, 2310, kPi / 2 - 0.5);
  chain(*axis, kElementSpiralOut, 30, -600, 0, 1075, 2335, kPi / 2 - 0.52);
  chain(*axis, kElementLine, 20, 0, 0, 1085, 2352, kPi / 2 - 0.52);
  chain(*axis, kElementSpiralIn, 35, 400, 0, 1100, 2380, kPi / 2 - 0.48);
  chain(*axis, kElementArc, 25, 400, 0, 1110, 2400, kPi / 2 - 0.4);
  chain(*axis, kElementSpiralIn, 45, 200, 400, 1120, 2440, kPi / 2 - 0.3);
  chain(*axis, kElementArc, 30, 200, 0, 1125, 2470, kPi / 2 - 0.1);
  chain(*axis, kElementSpiralOut, 20, 200, 0, 1130, 2490, 0.0);
  // The one end that must be exact, 1130 + 150 = 1280, as a 50 file has no line after it to state
  // the end.
  chain(*axis, kElementLine, 150, 0, 0, 1280, 2490, 0.0);
  return axis;
}

// One signature for both formats, so a test can loop over them. The error pointer may be null.
struct Format {
  const char* name;
  std::function<int(const CString&, const ThalignArray&, int, CString*)> write;
  std::function<int(const CString&, ThalignArray&)> read;
};

// The lambdas pick the overload that takes a path, as the readers also accept an open stream.
// Several tests tell the formats apart by the first character of the name, '0' or '5', so a
// renamed or added entry affects their expected counts.
const Format kFormats[] = {
    {"040", [](auto& f, auto& a, int ap, CString* e) { return writeReb040(f, a, ap, e); },
     [](auto& f, auto& a) { return readReb040(f, a); }},
    {"50", [](auto& f, auto& a, int ap, CString* e) { return writeReb050(f, a, ap, e); },
     [](auto& f, auto& a) { return readReb050(f, a); }},
};

class Alignment : public reb_test::ScratchFolder {
 protected:
  // Runs even when an ASSERT leaves a test early, so the axes are freed on that way out too.
  ~Alignment() override {
    deleteAxes(m_axes);
    deleteAxes(m_back);
  }
  ThalignArray m_axes;
  ThalignArray m_back;
};

// Directions are compared as plain numbers, so a reader that returned a full circle instead of 0
// would fail here.
void expectSameElement(const taxel& got, const taxel& want) {
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.spiraldef, 0);
  EXPECT_NEAR(got.x1, want.x1, kCoordinateTolerance);
  EXPECT_NEAR(got.y1, want.y1, kCoordinateTolerance);
  EXPECT_NEAR(got.x2, want.x2, kCoordinateTolerance);
  EXPECT_NEAR(got.y2, want.y2, kCoordinateTolerance);
  EXPECT_NEAR(got.dir1, want.dir1, kAngleTolerance);
  EXPECT_NEAR(got.dir2, want.dir2, kAngleTolerance);
  EXPECT_NEAR(got.radius, want.radius, kCoordinateTolerance);
  EXPECT_NEAR(got.radius2, want.radius2, kCoordinateTolerance);
  EXPECT_NEAR(got.length, want.length, kCoordinateTolerance);
}

}  // namespace

TEST_F(Alignment, AxesSurviveRoundTripInBothFormats) {
  m_axes.Add(fullAxis(L"1"));
  m_axes.Add(fullAxis(L"A2"));
  // The second axis starts at 0, so the two stations differ and a mix-up between the axes would
  // show.
  m_axes[1]->station = 0;
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    const int lines = f.write(path("axis.reb"), m_axes, 0, nullptr);
    // An axis of 13 elements gives 14 lines in 040 and 13 in 50, hence 28 and 26 for two.
    EXPECT_EQ(lines, f.name[0] == '0' ? 28 : 26) << "040 adds an end line per axis";
    // In the second pass m_back still holds the axes of the first, and the file is written over
    // the old one. A size of 2 afterwards shows that reading replaces the contents of the array
    // instead of adding to them.
    ASSERT_EQ(f.read(path("axis.reb"), m_back), lines);
    ASSERT_EQ(m_back.GetSize(), 2);
    for (int a = 0; a < 2; ++a) {
      const thalign& got = *m_back[a];
      const thalign& want = *m_axes[a];
      EXPECT_EQ(got.name, want.name);
      EXPECT_DOUBLE_EQ(got.station, want.station);
      ASSERT_EQ(got.elements.GetSize(), want.elements.GetSize());
      for (INT_PTR i = 0; i < want.elements.GetSize(); ++i) {
        SCOPED_TRACE(testing::Message() << "axis " << a << " element " << i);
        expectSameElement(*got.elements[i], *want.elements[i]);
      }
    }
  }
}

TEST_F(Alignment, StraightAxisIsWrittenAsOneLineAndAnEndLine) {
  auto* axis = new thalign;
  axis->name = L"1";
  taxel* line = element(kElementLine, 1000, 2000, kPi / 2, 100);
  line->x2 = 1000;
  line->y2 = 2100;
  axis->elements.Add(line);
  m_axes.Add(axis);
  ASSERT_EQ(writeReb040(path("a.reb"), m_axes, 0), 2);
  // A 040 line carries the length of the element that ends at it, so the first line has length 0
  // and the second has 100000, which is 100 m in millimetres.
  EXPECT_EQ(contents("a.reb"),
            crlf({"0401          0       0           0        0           0     1000000     2000000",
                  "0401     100000  100000           0        0           0     1000000     2100000"}));
  ASSERT_EQ(writeReb050(path("b.reb"), m_axes, 0), 1);
  // In a 50 file the length stands in the line where the element starts, so one line is enough and
  // its end has to be computed.
  EXPECT_EQ(contents("b.reb"),
            crlf({"501              0      100000         0         0   1000000   2000000         0"}));
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    ASSERT_EQ(f.read(path(f.name[0] == '0' ? "a.reb" : "b.reb"), m_back), f.name[0] == '0' ? 2 : 1);
    ASSERT_EQ(m_back.GetSize(), 1);
    EXPECT_EQ(m_back[0]->name, L"1") << "the Kennzahl without its padding";
    ASSERT_EQ(m_back[0]->elements.GetSize(), 1);
    expectSameElement(*m_back[0]->elements[0], *line);
  }
}

// A bearing that rounds to 400 gon is written as north, 0, in both formats.
TEST_F(Alignment, DirectionsAHairEitherSideOfNorthAreWrittenAsNorth) {
  // The file bearing runs clockwise from north. The first direction gives a bearing a hair below
  // 400 gon, which rounds up to 400; the second gives one just above 0.
  for (const double dir : {kPi / 2 + 1e-12, kPi / 2 - 1e-12}) {
    SCOPED_TRACE(testing::Message() << "direction " << dir);
    // Each pass starts from an empty array, so the files hold one axis and the column positions
    // below stay valid.
    deleteAxes(m_axes);
    auto* axis = new thalign;
    axis->name = L"1";
    taxel* line = element(kElementLine, 1000, 2000, dir, 100);
    line->x2 = 1000;
    line->y2 = 2100;
    axis->elements.Add(line);
    m_axes.Add(axis);
    ASSERT_EQ(writeReb040(path("a.reb"), m_axes, 0), 2);
    ASSERT_EQ(writeReb050(path("b.reb"), m_axes, 0), 1);
    // Columns 45-56, the direction field of the first line.
    EXPECT_EQ(contents("a.reb").substr(44, 12), "           0");
    EXPECT_EQ(contents("b.reb").substr(70, 10), "         0");
  }
}

TEST_F(Alignment, RadiusAndSpiralParameterFields) {
  // Both files turn the sign of the radius round: 500, counter-clockwise, becomes -5000000 in 040,
  // in tenths of a millimetre, and -500000 in 50, in millimetres. The radius field holds the
  // radius at the start of the element, so the entry spiral from 400 to 200 shows 400. The spiral
  // parameter is in millimetres: the root of 300 * 100 is 173.205, written as 173205.
  const struct {
    const char* name;
    int kind;
    double radius, radius2;
    const char* radius040;  // columns 24-35
    const char* spiral040;  // columns 36-44
    const char* radius50;   // columns 31-40
  } cases[] = {
      {"counter-clockwise arc", kElementArc, 500, 0, "    -5000000", "        0", "   -500000"},
      {"clockwise arc", kElementArc, -500, 0, "     5000000", "        0", "    500000"},
      // From a straight into a clockwise arc: the start radius is the straight's.
      {"entry spiral from a straight", kElementSpiralIn, -300, 0, "           0", "   173205", "         0"},
      // A^2 = |R| L |R2| / (|R2| - |R|) = 300 * 100 * 600 / 300.
      {"exit spiral between two radii", kElementSpiralOut, -300, -600, "     3000000", "   244949", "    300000"},
      {"counter-clockwise spiral", kElementSpiralIn, 200, 400, "    -4000000", "  -200000", "   -400000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deleteAxes(m_axes);
    auto* axis = new thalign;
    axis->name = L"K";
    // Only the first line is examined, so the end of the element does not matter and stays unset.
    axis->elements.Add(element(c.kind, 0, 0, 0, 100, c.radius, c.radius2));
    m_axes.Add(axis);
    ASSERT_EQ(writeReb040(path("a.reb"), m_axes, 0), 2);
    const std::string line040 = contents("a.reb").substr(0, 80);
    EXPECT_EQ(line040.substr(23, 12), c.radius040);
    EXPECT_EQ(line040.substr(35, 9), c.spiral040);
    ASSERT_EQ(writeReb050(path("b.reb"), m_axes, 0), 1);
    const std::string line50 = contents("b.reb").substr(0, 80);
    EXPECT_EQ(line50.substr(30, 10), c.radius50);
    // The parameter field of 50 is ten columns wide against nine in 040, so the same number has
    // one more blank before it.
    EXPECT_EQ(line50.substr(40, 10), std::string(" ") + c.spiral040);
  }
}

// The spiral's line shows radius 0, its start on the straight, so -300 has to come from the arc's
// line. The exact comparison matters: from the rounded parameter 122.474 the radius would be
// 122.474 * 122.474 / 50 = 299.998.
TEST_F(Alignment, EntrySpiralFromAStraightIsRebuiltFromTheNextRadius) {
  auto* axis = new thalign;
  axis->name = L"1";
  axis->elements.Add(element(kElementSpiralIn, 0, 0, 0, 50, -300, 0));
  axis->elements.Add(element(kElementArc, 50, 1, 6.1, 40, -300, 0));
  axis->elements[0]->x2 = 50;
  axis->elements[0]->y2 = 1;
  m_axes.Add(axis);
  ASSERT_EQ(writeReb040(path("s.reb"), m_axes, 0), 3);
  ASSERT_EQ(readReb040(path("s.reb"), m_back), 3);
  const taxel& spiral = *m_back[0]->elements[0];
  EXPECT_EQ(spiral.kind, kElementSpiralIn);
  EXPECT_DOUBLE_EQ(spiral.radius, -300);
  EXPECT_DOUBLE_EQ(spiral.radius2, 0);
  EXPECT_EQ(m_back[0]->elements[1]->kind, kElementArc);
}

// The lines of two axes alternate. The reader has to find the axis by its Kennzahl and join each
// line to the previous one of the same axis, not to the previous one in the file.
TEST(AlignmentReader, InterleavedAxesKeepTheirOwnLinesInFileOrder) {
  auto in = memory(crlf({
      "0401          0       0           0        0           0     1000000     2000000",
      "0402     500000       0           0        0  1000000000     5000000     6000000",
      "0401     100000  100000           0        0           0     1000000     2100000",
      "0402     550000   50000           0        0  1000000000     5050000     6000000",
      "0401     150000   50000           0        0           0     1000000     2150000",
  }));
  ThalignArray axes;
  // The result counts the lines of both axes together, not the elements, of which there are three.
  ASSERT_EQ(readReb040(in, axes), 5);
  ASSERT_EQ(axes.GetSize(), 2);
  EXPECT_EQ(axes[0]->name, L"1");
  EXPECT_EQ(axes[0]->elements.GetSize(), 2);
  EXPECT_DOUBLE_EQ(axes[0]->elements[1]->y2, 2150);
  EXPECT_EQ(axes[1]->name, L"2");
  EXPECT_DOUBLE_EQ(axes[1]->station, 500);
  ASSERT_EQ(axes[1]->elements.GetSize(), 1);
  EXPECT_DOUBLE_EQ(axes[1]->elements[0]->length, 50);
  EXPECT_NEAR(axes[1]->elements[0]->dir1, 0.0, kAngleTolerance) << "100 gon is east";
  deleteAxes(axes);
}

// In both 50 cases the first element survives, because the second line gives its end. The second
// has none: a spiral's end is not computed, and a length of 0 leaves nothing to keep. In 040 an
// element needs two lines.
TEST(AlignmentReader, LastElementsThatCannotBeClosedAreDropped) {
  const struct { const char* name; std::string text; size_t elements; } cases[] = {
      {"50: a final spiral has no end",
       crlf({"501              0      100000         0         0   1000000   2000000         0",
             "501         100000      150000         0     50000   1000000   2100000         0"}),
       1},
      {"50: a final element shorter than 1 mm",
       crlf({"501              0      100000         0         0   1000000   2000000         0",
             "501         100000      100000         0         0   1000000   2100000         0"}),
       1},
      {"040: a single line starts no element",
       crlf({"0401          0       0           0        0           0     1000000     2000000"}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = memory(c.text);
    ThalignArray axes;
    // The first character of the case name picks the reader, so a new case must begin with 50 or
    // 040.
    if (c.name[0] == '5') {
      readReb050(in, axes);
    } else {
      readReb040(in, axes);
    }
    ASSERT_EQ(axes.GetSize(), 1);
    EXPECT_EQ(static_cast<size_t>(axes[0]->elements.GetSize()), c.elements);
    deleteAxes(axes);
  }
}

TEST(AlignmentReader, FinalArcOf50IsClosedFromItsOwnGeometry) {
  // A counter-clockwise quarter circle of radius 100 heading east from the origin.
  auto in = memory(crlf({"5012             0      157080   -100000         0         0         01000000000"}));
  ThalignArray axes;
  ASSERT_EQ(readReb050(in, axes), 1);
  ASSERT_EQ(axes[0]->name, L"12");
  const taxel& arc = *axes[0]->elements[0];
  EXPECT_EQ(arc.kind, kElementArc);
  EXPECT_DOUBLE_EQ(arc.radius, 100);
  // The length is rounded to 157.080 m where the exact quarter is 157.0796, so the end is off by
  // about 0.0004 m and the direction by 4e-6; the tolerances leave room for that.
  EXPECT_NEAR(arc.x2, 100, 1e-3);
  EXPECT_NEAR(arc.y2, 100, 1e-3);
  EXPECT_NEAR(arc.dir2, kPi / 2, 1e-5);
  deleteAxes(axes);
}

TEST_F(Alignment, AxisWithoutElementsWritesNothing) {
  auto* empty = new thalign;
  empty->name = L"E";
  m_axes.Add(empty);
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    // An empty axis is not an error: the result is 0 lines, not -1.
    EXPECT_EQ(f.write(path("e.reb"), m_axes, 0, nullptr), 0);
    EXPECT_EQ(fileCount(), 0u) << "nothing to write touches no file";
  }
  // With a full axis beside it the empty one leaves no trace: 14 lines are written, and a single
  // axis comes back.
  m_axes.Add(fullAxis(L"1"));
  EXPECT_EQ(writeReb040(path("e.reb"), m_axes, 0), 14);
  ASSERT_EQ(readReb040(path("e.reb"), m_back), 14);
  ASSERT_EQ(m_back.GetSize(), 1);
  EXPECT_EQ(m_back[0]->name, L"1");
}

TEST_F(Alignment, RefusesWhatDoesNotFitAndLeavesTheFileAsItWas) {
  put("k.reb", "99\r\n");
  // Looks the element up at each call, since every case deletes the axes and builds new ones; a
  // reference taken once would point to freed memory. The third element is the arc of radius -300.
  const auto third = [this]() -> taxel& { return *m_axes[0]->elements[2]; };
  const struct {
    const char* name;
    std::function<void()> spoil;
    const wchar_t* error040;  // null: the value fits this format
    const wchar_t* error50;
  } cases[] = {
      {"Kennzahl of three characters", [&] { m_axes[0]->name = L"ABC"; },
       L"040 axis \"ABC\", element 1: Kennzahl \"ABC\" does not fit columns 4-5",
       L"50 axis \"ABC\", element 1: Kennzahl \"ABC\" does not fit columns 3-4"},
      {"coordinate of 10 000 km", [&] { third().x1 = 10000000; }, nullptr,
       L"50 axis \"1\", element 3: x \"10000000.000\" does not fit columns 51-60"},
      {"spiral whose radii make no clothoid",
       [&] {
         third().kind = kElementSpiralOut;
         // An exit spiral has to become flatter, but 200 is sharper than 300. The divisor |R2| -
         // |R| is then -100, so the square of the parameter would be negative.
         third().radius2 = -200;
       },
       L"040 axis \"1\", element 3: spiral radii -300 and -200 make no clothoid",
       L"50 axis \"1\", element 3: spiral radii -300 and -200 make no clothoid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    deleteAxes(m_axes);
    m_axes.Add(fullAxis(L"1"));
    c.spoil();
    for (const Format& f : kFormats) {
      SCOPED_TRACE(f.name);
      // A coordinate of 10000000 m takes 11 digits in millimetres: too many for the ten columns of
      // 50, but not for the twelve of 040, whose expected error is therefore null.
      const wchar_t* want = f.name[0] == '0' ? c.error040 : c.error50;
      CString error;
      const int result = f.write(path("k.reb"), m_axes, 1, &error);
      if (!want) {
        EXPECT_GT(result, 0);
        // The successful write has changed the file, so its old contents are put back before the
        // next format is tried.
        put("k.reb", "99\r\n");
        continue;
      }
      EXPECT_EQ(result, -1);
      EXPECT_EQ(error, want);
      // Elements 1 and 2 are valid, so a writer that sent lines out as it went would have changed
      // the file before it met the third.
      EXPECT_EQ(contents("k.reb"), "99\r\n");
    }
  }
  // Only k.reb may remain; a refused write must not leave a second file in the folder.
  EXPECT_EQ(fileCount(), 1u);
}
