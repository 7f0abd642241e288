/*
 * Builds the triangle table in memory, then prints it. Building fills the cells in record order,
 * adds up the areas and widens the growing columns; writing lays the cells out in output order.
 * Widths are indexed by output column and cells by record position, so kOutputCell has to stand
 * between them wherever both are used. The sum adds unrounded areas and may differ in the last
 * decimal from the sum of the printed ones.
 */
#include "reb/core/da011_table.h"

#include <cmath>
#include <numeric>

#include "common/core/reb_fields.h"
#include "common/core/reb_file.h"
#include "reb/core/prism_quantities.h"
#include "win/paths.h"

namespace reb {
namespace {

// Record cell of each output column.
constexpr int kOutputCell[12] = {0, 1, 3, 2, 4, 5, 6, 7, 8, 9, 10, 11};
// Output columns whose width grows: 1.Wert, 2.Wert, 3.Wert, Ergebnis.
constexpr int kGrowingColumns[] = {4, 5, 6, 10};

CString fixed3(double value) {
  CString text;
  text.Format(L"%.3f", value);
  return text;
}

}  // namespace

Da11Table buildDa11Rows(const tsurfacedata& data, const CString& resultKind) {
  Da11Table table;
  table.rows.push_back({L"Ordn.-zahl", L"KZ", L"FN", L"Faktor", L"1.Wert", L"2.Wert", L"3.Wert", L"4.Wert", L"5.Wert",
                        L"Hilfswert", L"Ergebnis", L"Adresse"});
  const bool plan = resultKind == kResult2d;
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    const ttriangle& t = *data.triangles[i];
    texportDA11 row;
    row[0] = L"01010001";
    row[2] = L"03";
    row[3] = L"1.000";
    row[11].Format(L"%d", static_cast<int>(i + 1));
    // The first corner is repeated at the end so that k + 1 also closes the third side.
    const tpoint* corners[4] = {data.points[t.point1], data.points[t.point2], data.points[t.point3],
                                data.points[t.point1]};
    for (int k = 0; k < 3; ++k)
      row[4 + k] = fixed3(sideLength(*corners[k], *corners[k + 1]));
    const double area = plan ? t.baseArea : t.topArea;
    row[10] = fixed3(area);
    table.sum += area;
    for (int column : kGrowingColumns) {
      const int length = row[kOutputCell[column]].GetLength();
      // Leaves at least one blank before the value: 1234.567 has 8 characters, so a width of 7
      // becomes 9.
      if (length >= table.widths[column]) table.widths[column] = length + 1;
    }
    table.rows.push_back(row);
  }
  return table;
}

bool writeDa11Table(const Da11Table& table, const CString& file) {
  RebFileWriter out(CString(pwin::nativePath(file.GetString()).c_str()), false);
  if (!out.isOpen()) return false;
  // Twelve columns stand between 13 separators; the starting widths add up to 86, which gives a
  // rule of 99.
  const int total = std::accumulate(table.widths.begin(), table.widths.end(), 0) + 13;
  const CString rule(L'-', total);
  out.writeLine(rule.view());
  for (size_t r = 0; r < table.rows.size(); ++r) {
    const wchar_t separator = r == 0 ? L'|' : L' ';
    CString line(separator, 1);
    for (int c = 0; c < 12; ++c) {
      const CString& cell = table.rows[r][kOutputCell[c]];
      // A cell wider than its column is not cut; it pushes the rest of its line to the right.
      if (table.widths[c] > cell.GetLength()) line += CString(L' ', table.widths[c] - cell.GetLength());
      line += cell;
      line += separator;
    }
    out.writeLine(line.view());
    if (r == 0) out.writeLine(rule.view());
  }
  CString sum;
  sum.Format(L"Summe : %.3f", table.sum);
  // Eleven widths and the eleven separators before and between them end at the right edge of
  // Ergebnis, so the total lines up under the areas.
  const int upToResult = std::accumulate(table.widths.begin(), table.widths.begin() + 11, 0) + 11;
  const CString last = (upToResult > sum.GetLength() ? CString(L' ', upToResult - sum.GetLength()) : CString()) + sum;
  // The sum line has no line end.
  ::writeTextLine(out.file(), last);
  return out.commit();
}

}  // namespace reb
