/*
 * Writes a working set as one control file, reads it back and compares it with the original and
 * with the same data sent through single DA files. The fixture supplies the alignment elements,
 * fill supplies the control values, positions and section lines, and describe turns a result into
 * text so that one comparison covers a whole set. Two further tests work on the block structure: a
 * "00" head line starts a file, "99" closes a block, and a block without its end line adds
 * nothing.
 */
#include <numbers>
#include <sstream>

#include "test_support.h"
#include "volume/core/creb_file.h"
#include "volume/core/material_areas.h"
#include "volume/core/volume_readers.h"

using namespace vol;
using voltest::record;

namespace {
constexpr double N = kNoValue;

class ControlFileTest : public voltest::FileTest {
 protected:
  // Builds a line, an arc and a line of 40 m each, their start points 40 m apart in x. The
  // geometry need not join up, since the tests compare only what is stored in the records.
  void SetUp() override {
    FileTest::SetUp();
    for (int i = 0; i < 3; ++i) {
      auto e = new taxel;
      e->kind = i == 1 ? kElementArc : kElementLine;
      e->radius = i == 1 ? -450 : 0;
      e->length = 40;
      e->x1 = 4500000 + 40.0 * i;
      e->y1 = 5600000;
      e->dir1 = std::numbers::pi / 3;
      m_elements.Add(e);
    }
  }
  // The array holds plain pointers made with new in SetUp, so the records are deleted here before
  // the base fixture cleans up.
  void TearDown() override {
    deleteRecords<taxel>(m_elements);
    FileTest::TearDown();
  }
  TaxelArray m_elements;
};

// The values as a reader gives them back: without the filler of an odd list and
// without the no-value pairs that pad the last line.
SectionValues normalized(SectionValues v) {
  // The odd filler must go first, otherwise the pairs are read one place off. {-9, 2, 9, 2, N, N,
  // 0} loses the 0, then the pair N, N, and leaves {-9, 2, 9, 2}.
  if (v.size() % 2 == 1 && v.back() == 0) v.pop_back();
  while (v.size() >= 2 && v[v.size() - 1] == N && v[v.size() - 2] == N) v.resize(v.size() - 2);
  return v;
}

// Positions, lines and elements are printed in stored order, so a different order counts as a
// difference. The stream keeps its default six significant digits: an x of 4500040 prints as
// 4.50004e+06, and smaller deviations do not show. Element directions and end points are not
// printed at all. With normalize set, only the section values of positions are trimmed, not those
// of the lines.
std::string describe(const tVolumeData& d, const AxisList& axes, bool normalize) {
  std::ostringstream s;
  s << "kw " << d.kwx << ' ' << d.kwy << ' ' << d.kwz << ' ' << d.kwf << ' ' << d.koay << ' ' << d.koaz << ' '
    << d.koel << ' ' << d.layerThickness << ' ' << d.kwrw << '\n';
  for (const auto& p : d.positions) {
    s << "position " << WideToUtf8(p->name.str()) << " [" << WideToUtf8(p->text.str()) << "] "
      << p->presetQuantity << '\n';
    for (const auto& r : p->sections) {
      s << "  at " << r->station << " modes " << r->boundMode[0] << r->boundMode[1];
      for (const tBound& b : r->bounds) {
        s << " (" << WideToUtf8(b.line1.str()) << ',' << WideToUtf8(b.line2.str()) << ',' << b.value << ')';
      }
      for (double v : normalize ? normalized(r->values) : r->values) s << ' ' << v;
      s << '\n';
    }
  }
  for (const auto& l : d.lines) {
    s << "line " << WideToUtf8(l->number.str()) << '\n';
    for (const auto& sec : l->sections) {
      s << "  at " << sec->station;
      for (double v : sec->values) s << ' ' << v;
      s << '\n';
    }
  }
  for (const auto& a : axes) {
    s << "axis [" << WideToUtf8(a->name.str()) << "] " << a->startStation << '\n';
    for (const auto& e : a->elements) {
      s << "  " << e->type << ' ' << e->radius << ' ' << e->length << ' ' << e->x1 << ' ' << e->y1 << '\n';
    }
  }
  return s.str();
}

// Sets only values that the given procedure is expected to bring back, because the round trip is
// compared with this original. A value that the procedure's records do not carry would make that
// comparison fail, which is why koaz and koel are set for 21.013 alone.
void fill(tVolumeData& d, int procedure) {
  d.kwx = 1.25;
  d.kwy = 2;
  d.kwz = 0.5;
  d.kwf = 3;
  d.koay = 0.75;
  d.kwrw = 2;
  if (procedure == kReb21013) {
    d.koaz = 1.5;
    d.koel = 0.5;
    d.kwrw = 0;
    for (const wchar_t* id : {L"01", L"02"}) {
      d.lines.push_back(std::make_unique<tKZ>());
      d.lines.back()->number = id;
      for (double s : {100.0, 120.0, 140.0}) {
        auto sec = std::make_unique<tProfKZ>();
        sec->station = s;
        // The second character of the number picks the shape: "01" gets three points peaking at
        // 4.5, "02" a flat line at height 1 from -15 to 15.
        sec->values = id[1] == L'1' ? SectionValues{-12, 4, 0, 4.5, 12, 4} : SectionValues{-15, 1, 15, 1};
        d.lines.back()->sections.push_back(std::move(sec));
        addStation(d, s);
      }
    }
    tPosition& p = voltest::addPosition(d, L"Damm");
    p.presetQuantity = 10;
    // Bounds 0 and 1 name the two lines, bounds 2 and 3 are the fixed values -10 and 10. Both
    // lines reach beyond these, "01" to 12 and "02" to 15 on either side.
    for (double s : {100.0, 120.0, 140.0}) {
      auto r = record(s);
      r->bounds[0].line1 = L"01";
      r->bounds[1].line1 = L"02";
      r->bounds[2].value = -10;
      r->bounds[3].value = 10;
      p.sections.push_back(std::move(r));
    }
    // Runs last, since it derives the section values from the bounds and lines entered above. More
    // than eight numbers means more than four pairs, so an empty or cut-off result is noticed.
    buildMaterialAreas(p, d);
    EXPECT_GT(p.sections[0]->values.size(), 8u) << "the position has its polygon";
    return;
  }
  // Left at its default for 21.003, whose record has no field for it.
  if (procedure == kReb21033) d.layerThickness = 0.3;
  tPosition& a = voltest::addPosition(d, L"Kies");
  a.text = L"Frostschutz ";
  a.presetQuantity = 125.5;
  a.sections.push_back(record(100, {-5, 1, 5, 1, 5, 0, -5, 0, -5, 1, N, N}));
  // Two outlines in one section: each repeats its first point to close, and a no-value pair ends
  // it.
  a.sections.push_back(record(120, {-5, 1, 5, 1.25, 5, 0, -5, 0, -5, 1, N, N, 7, 1, 8, 1, 8, 0, 7, 1, N, N}));
  tPosition& b = voltest::addPosition(d, L"Boden");
  // Seven numbers, so the list has the odd filler that normalized strips. The section at 120 has
  // no values at all and must still come back as a section.
  b.sections.push_back(record(100, {-9, 2, 9, 2, N, N, 0}));
  b.sections.push_back(record(120, {}));
}
}  // namespace

// Written as one control file and read back, the working set is the one that was
// written, and the same as reading the single files of the procedure.
TEST_F(ControlFileTest, EachProcedureReadsBackTheWorkingSetItWrote) {
  const struct { int procedure; int code; const char* head; } cases[] = {
      {kReb21003, kControl21003, "00       21.003\r\n"},
      {kReb21013, kControl21013, "00       21.013\r\n"},
      {kReb21033, kControl21033, "00       21.033\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "procedure " << c.procedure);
    tVolumeData original;
    AxisList originalAxes;
    fill(original, c.procedure);
    CRebFile control(path("x.ctl"));
    ASSERT_TRUE(control.writeControlFile(c.procedure, original, &m_elements, 100.0))
        << WideToUtf8(control.lastError().str());
    const std::string text = read("x.ctl");
    // The head line is 17 bytes: two for "00", seven blanks, six for the procedure number and two
    // for the line end.
    EXPECT_EQ(text.substr(0, 17), c.head);
    EXPECT_EQ(text.substr(text.size() - 4), "99\r\n");

    tVolumeData fromControl;
    AxisList controlAxes;
    EXPECT_EQ(control.readControlFile(fromControl, controlAxes, c.code), 1);

    // The same data as single files, read in the command's order.
    tVolumeData fromFiles;
    AxisList fileAxes;
    CRebFile f50(path("x.050")), fa(path("x.a")), fb(path("x.b")), fc(path("x.c"));
    // The elements go to their own file with the same start station, 100, as in the control file;
    // otherwise the axes would differ.
    ASSERT_EQ(f50.writeDA050(RebFileMode::Create, &m_elements, 100.0), 3);
    if (c.procedure == kReb21013) {
      ASSERT_TRUE(fa.writeDA066(RebFileMode::Create, &original));
      ASSERT_TRUE(fb.writeDA067(RebFileMode::Create, &original));
      ASSERT_TRUE(fc.writeDA068(RebFileMode::Create, &original));
      readDA066(path("x.a"), fromFiles);
      readDA050(path("x.050"), fileAxes);
      readDA067(path("x.b"), fromFiles);
      readDA068(path("x.c"), fromFiles);
    } else {
      ASSERT_TRUE(fa.writeDA051(RebFileMode::Create, &original, c.procedure));
      ASSERT_TRUE(fb.writeDA053(RebFileMode::Create, &original));
      ASSERT_TRUE(fc.writeDA054(RebFileMode::Create, &original));
      readDA051(path("x.a"), fromFiles, c.code);
      readDA054(path("x.c"), fromFiles);
      readDA050(path("x.050"), fileAxes);
      readDA053(path("x.b"), fromFiles);
    }
    // Both sides come from readers, so they are compared untrimmed: filler and padding must agree
    // too.
    EXPECT_EQ(describe(fromControl, controlAxes, false), describe(fromFiles, fileAxes, false));

    // The original set has no axis list of its own, so the one read from the DA050 file stands in
    // for it. Here the values are trimmed, because the padding a reader returns need not be in the
    // original.
    AxisList written;
    readDA050(path("x.050"), written);
    EXPECT_EQ(describe(fromControl, controlAxes, true), describe(original, written, true));
  }
}

TEST_F(ControlFileTest, HeadLineCreatesTheFileAndOtherLinesAppend) {
  CRebFile file(path("x.13D"));
  write("x.13D", "an older file\r\n");
  // The "00" line replaces the older content although no mode is passed, while the "99" line below
  // is added at the end. The head line therefore has to be written first.
  ASSERT_TRUE(file.writeControlLine(L"00       21.003"));
  ASSERT_EQ(file.writeDA050(RebFileMode::Append, &m_elements, 0), 3);
  ASSERT_TRUE(file.writeControlLine(L"99"));
  const std::string text = read("x.13D");
  EXPECT_EQ(text.substr(0, 17), "00       21.003\r\n");
  // 17 bytes of head line, three DA050 records of 80 columns plus line end, and 4 bytes for "99"
  // with its line end: 267 in all.
  EXPECT_EQ(text.size(), 17u + 3 * 82 + 4);
  tVolumeData d;
  AxisList axes;
  EXPECT_EQ(file.readControlFile(d, axes, kControl21003), 1);
  ASSERT_EQ(axes.size(), 1u);
  EXPECT_EQ(axes[0]->elements.size(), 3u);
}

TEST_F(ControlFileTest, BlocksEndAtTheirEndLines) {
  // Two closed blocks and an open tail. Blank lines between and inside the blocks are passed over,
  // position A occurs in both blocks, and C stands after the last "99".
  write("x.13D",
        "00       21.003\r\n"
        "50       100000      150000         0         0   1000000   2000000         0\r\n"
        "51          1000\r\n"
        "54      A    10000 1    1000   2000\r\n"
        "99\r\n"
        "\r\n"
        "50       100000      150000         0         0   1000000   2000000         0\r\n"
        "50       150000      160000         0         0   1000000   2000000         0\r\n"
        "51          2000                                      7\r\n"
        "\r\n"
        "54      A    20000 1    3000   4000\r\n"
        "54      B    20000 1    5000   6000\r\n"
        "53      A     1000  Sand\r\n"
        "99\r\n"
        "54      C    20000 1    5000   6000\r\n");
  tVolumeData d;
  AxisList axes;
  CRebFile file(path("x.13D"));
  // The result counts closed blocks. A collects one section from each of them, and the thickness
  // field 7 has three implied decimals, giving 0.007.
  EXPECT_EQ(file.readControlFile(d, axes, kControl21033), 2);
  ASSERT_EQ(axes.size(), 1u);
  EXPECT_EQ(axes[0]->elements.size(), 1u) << "DA050 comes from the first block only";
  EXPECT_DOUBLE_EQ(d.kwx, 2) << "the second block's control values overwrite the first's";
  EXPECT_DOUBLE_EQ(d.layerThickness, 0.007);
  ASSERT_EQ(d.positions.size(), 2u) << "a block without its end line is not read";
  EXPECT_EQ(d.positions[0]->sections.size(), 2u);
  EXPECT_EQ(d.positions[0]->text, L"Sand ");
  EXPECT_EQ(d.positions[1]->name, L"B");

  tVolumeData d0;
  EXPECT_EQ(file.readControlFile(d0, axes, kControl21003), 2);
  EXPECT_DOUBLE_EQ(d0.layerThickness, 0) << "21.003 reads no layer thickness";

  // The same kind of block without "99": the count is 0 and the position already seen in the text
  // does not reach the data. A missing file gives the same result.
  write("x.13D", "00       21.003\r\n54      A    10000 1    1000   2000\r\n");
  tVolumeData none;
  EXPECT_EQ(file.readControlFile(none, axes, kControl21003), 0);
  EXPECT_TRUE(none.positions.empty());
  EXPECT_EQ(CRebFile(path("missing.13D")).readControlFile(none, axes, kControl21003), 0);
}
