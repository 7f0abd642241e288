/*
 * Checks that surfaces and volume surfaces come back equal after being packed into a flat
 * TinRecord of ints, reals and texts, and that a damaged record is turned down. One test packs,
 * unpacks and compares whole objects. The other takes a good record, spoils one thing in each
 * copy, and expects unpackSurface to fail with its message while the target keeps its name.
 */
#include "grdx/tin/tin_record.h"

#include <gtest/gtest.h>

#include "tin_test_support.h"

namespace grdx::tin {
namespace {

TinSurface fullSurface() {
  TinSurface s;
  s.name = "Gelände Süd";
  s.description = "aus REB";
  TinDefinition& d = s.definition;
  d.points = test::scatteredPoints(40, 0, 0, 50, 50, 4, [](double x, double y) { return x * 0.1 + y * 0.2; });
  d.pointFiles.push_back({"/tmp/a.txt", "PENZ (space delimited)", {{1, 2, 3}, {4, 5, 6}}});
  TinBreakline b;
  b.description = "1";
  b.midOrdinate = 0.1;
  b.sourceIds = {0x2A, 0x2B};
  // The polylines have two and three vertices, so a reader that mixes up the nested counts can't
  // produce an equal surface.
  b.polylines = {{{5, 5, 10}, {20, 25, 12}}, {{30, 5, 9}, {45, 40, 8}, {10, 45, 7}}};
  d.breaklines.push_back(b);
  d.boundaries.push_back({"Rand", TinBoundaryKind::Outer, true, 1.0, 0x77, {{1, 1, 0}, {49, 1, 0}, {25, 49, 0}}});
  d.boundaries.push_back({"Loch", TinBoundaryKind::Hide, false, 0.5, 0, {{20, 20, 0}, {22, 20, 0}, {21, 22, 0}}});
  d.options = {true, false, true};
  // EXPECT rather than ASSERT, because an ASSERT returns without a value and this function returns
  // a surface.
  EXPECT_TRUE(s.rebuild().ok);
  return s;
}

TEST(TinRecord, SurfaceAndVolumeSurfaceSurviveARoundTrip) {
  const TinSurface s = fullSurface();
  ASSERT_FALSE(s.mesh.empty());
  TinSurface back;
  ASSERT_TRUE(unpackSurface(packSurface(s), back).ok);
  EXPECT_EQ(back, s);

  TinSurface imported;
  imported.definition.points = {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}};
  imported.definition.fixedTriangles = {{0, 1, 2}};
  ASSERT_TRUE(imported.rebuild().ok);
  // `back` still holds the full surface here, so equality also shows that unpacking replaces old
  // content instead of adding to it.
  ASSERT_TRUE(unpackSurface(packSurface(imported), back).ok);
  EXPECT_EQ(back, imported);

  TinVolumeSurface v{"AA_BB", "Volumen", 0x10, 0x11, s.mesh};
  TinVolumeSurface vBack;
  ASSERT_TRUE(unpackVolumeSurface(packVolumeSurface(v), vBack).ok);
  EXPECT_EQ(vBack, v);
}

TEST(TinRecord, DamagedRecordsAreRefusedAndLeaveTheSurfaceAlone) {
  const TinRecord good = packSurface(fullSurface());
  std::vector<std::pair<std::string, TinRecord>> damaged;
  for (std::size_t n = 0; n < good.ints.size(); n += 3) {
    TinRecord r = good;
    r.ints.resize(n);
    damaged.push_back({"ints cut to " + std::to_string(n), r});
  }
  for (std::size_t n : {std::size_t{0}, good.reals.size() / 2, good.reals.size() - 1}) {
    TinRecord r = good;
    r.reals.resize(n);
    damaged.push_back({"reals cut to " + std::to_string(n), r});
  }
  {
    TinRecord r = good;
    r.texts.pop_back();
    damaged.push_back({"a text missing", r});
  }
  {
    TinRecord r = good;
    r.ints.back() = 1 << 30;  // a triangle corner far beyond the vertices
    damaged.push_back({"triangle index out of range", r});
  }
  {
    TinRecord r = good;
    r.ints[0] = 99;
    damaged.push_back({"unknown version", r});
  }
  {
    TinRecord r = good;
    // Sizing a vector of points by 2^60 would throw, so the count has to be refused before it is
    // used for that.
    r.ints[2] = std::int64_t{1} << 60;  // point count
    damaged.push_back({"huge count", r});
  }
  {
    TinRecord r = good;
    r.reals.push_back(1.0);
    damaged.push_back({"trailing value", r});
  }
  for (const auto& [name, record] : damaged) {
    SCOPED_TRACE(name);
    TinSurface untouched;
    untouched.name = "keep";
    const TinStatus st = unpackSurface(record, untouched);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message, "the surface record is damaged");
    EXPECT_EQ(untouched.name, "keep");
  }
  TinVolumeSurface v;
  TinRecord r = packVolumeSurface({"v", "", 1, 2, {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}}});
  // The three vertices have indices 0 to 2, so 3 is the first corner index out of range.
  r.ints.back() = 3;
  EXPECT_FALSE(unpackVolumeSurface(r, v).ok);
}

}  // namespace
}  // namespace grdx::tin
