// The DA011 triangle table: side lengths, 2D and 3D results, the growing columns and the
// ruled layout.
#include "reb/core/da011_table.h"

#include <gtest/gtest.h>

#include "reb/core/prism_quantities.h"
#include "common/tests/reb_test_files.h"

namespace {

using reb_test::ScratchFolder;

// Builds a right triangle with legs 3 and 4, so its plan area is 6 and its longest side 5. The
// value z3 lifts only the third corner, which makes the sides and the spatial area differ from the
// plan figure; scale multiplies lengths, so areas grow with its square. computePrisms runs last
// because it needs the points and the triangle in place.
void triangleData(tsurfacedata& data, double z3, double scale = 1) {
  const double corners[3][3] = {{0, 0, 0}, {3, 0, 0}, {0, 4, z3}};
  for (const auto& c : corners) {
    auto* p = new tpoint;
    p->Y = c[0] * scale;
    p->X = c[1] * scale;
    p->Z = c[2] * scale;
    data.points.Add(p);
  }
  auto* t = new ttriangle;
  t->point1 = 0;
  t->point2 = 1;
  t->point3 = 2;
  t->kz = L"0";
  data.triangles.Add(t);
  reb::computePrisms(data, L"0", 0.0);
}

TEST(Da11Rows, SidesAndResultsOfTheTriangle) {
  // With z3 = 4 the second side is sqrt(9 + 16 + 16) = 6.403 and the third sqrt(16 + 16) = 5.657.
  // The sides are spatial for both kinds; only the result changes, from 6.000 to 3 * 5.657 / 2 =
  // 8.485.
  const struct {
    double z3;
    const wchar_t* kind;
    const wchar_t* sides[3];
    const wchar_t* result;
  } cases[] = {
      {0, reb::kResult2d, {L"3.000", L"5.000", L"4.000"}, L"6.000"},
      {0, reb::kResult3d, {L"3.000", L"5.000", L"4.000"}, L"6.000"},
      {4, reb::kResult2d, {L"3.000", L"6.403", L"5.657"}, L"6.000"},
      {4, reb::kResult3d, {L"3.000", L"6.403", L"5.657"}, L"8.485"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    tsurfacedata data;
    triangleData(data, c.z3);
    const reb::Da11Table table = reb::buildDa11Rows(data, c.kind);
    ASSERT_EQ(table.rows.size(), 2u);
    const reb::texportDA11& row = table.rows[1];
    EXPECT_EQ(row[4], c.sides[0]);
    EXPECT_EQ(row[5], c.sides[1]);
    EXPECT_EQ(row[6], c.sides[2]);
    EXPECT_EQ(row[10], c.result);
    EXPECT_EQ(row[11], L"1");
  }
}

class Da11File : public ScratchFolder {};

TEST_F(Da11File, RuledTableWithTheSumUnderTheResultColumn) {
  tsurfacedata data;
  triangleData(data, 0);
  ASSERT_TRUE(reb::writeDa11Table(reb::buildDa11Rows(data, reb::kResult2d), path("t.txt")));
  // The twelve columns are 86 characters wide together, and thirteen bars enclose them.
  const std::string rule(86 + 13, '-');
  EXPECT_EQ(contents("t.txt"),
            rule + "\r\n" +
                "| Ordn.-zahl| KZ| Faktor| FN| 1.Wert| 2.Wert| 3.Wert| 4.Wert| 5.Wert| Hilfswert| Ergebnis| Adresse|\r\n" +
                rule + "\r\n" +
                "    01010001       1.000  03   3.000   5.000   4.000                                6.000        1 \r\n" +
                std::string(76, ' ') + "Summe : 6.000");
  // Sides of 3000 m widen three columns by 2, an area of 6000000 m2 the result by 3.
  tsurfacedata big;
  triangleData(big, 0, 1000);
  ASSERT_TRUE(reb::writeDa11Table(reb::buildDa11Rows(big, reb::kResult2d), path("b.txt")));
  // The first CR stands right after the first rule, so its position is the line width: 99 + 3 * 2
  // + 3 = 108.
  EXPECT_EQ(contents("b.txt").find('\r'), 99u + 9u);
  EXPECT_FALSE(reb::writeDa11Table(reb::buildDa11Rows(data, reb::kResult2d), path("missing/t.txt")));
}

}  // namespace
