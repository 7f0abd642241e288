/*
 * Interpolates both sides' cross falls between superelevation rows and checks that rows can serve
 * for it. crossFallsAt searches by bisection and therefore needs the ascending order that
 * checkSuperelevation demands.
 */
#include "grdx/corridor/superelevation.h"

#include <algorithm>
#include <cmath>

namespace grdx::corridor {

bool crossFallsAt(const std::vector<SuperelevationRow>& rows, double station, CrossFalls* falls) {
  if (rows.empty()) return false;
  if (station <= rows.front().station) {
    *falls = {rows.front().left, rows.front().right};
    return true;
  }
  // The first row that the station does not lie beyond (rows are in ascending order).
  const auto b = std::lower_bound(rows.begin() + 1, rows.end(), station,
                                  [](const SuperelevationRow& r, double s) { return r.station < s; });
  if (b == rows.end()) {
    *falls = {rows.back().left, rows.back().right};
    return true;
  }
  // The search began at the second row, so a row before b exists. It lies before the station and b
  // does not, which keeps the divisor below above zero.
  const SuperelevationRow& a = *(b - 1);
  // Between rows at 100 and 150, station 125 gives t = 0.5.
  const double t = (station - a.station) / (b->station - a.station);
  *falls = {a.left + t * (b->left - a.left), a.right + t * (b->right - a.right)};
  return true;
}

std::wstring checkSuperelevation(const std::vector<SuperelevationRow>& rows) {
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const SuperelevationRow& r = rows[k];
    if (!std::isfinite(r.station) || !std::isfinite(r.left) || !std::isfinite(r.right))
      return L"row " + std::to_wstring(k + 1) + L" holds a value that is no number";
    if (k > 0 && r.station <= rows[k - 1].station)
      return L"row " + std::to_wstring(k + 1) + L" does not lie beyond the row before it";
  }
  return {};
}

}  // namespace grdx::corridor
