#include "grdx/corridor/superelevation.h"

#include <cmath>

namespace grdx::corridor {

bool crossFallsAt(const std::vector<SuperelevationRow>& rows, double station, CrossFalls* falls) {
  if (rows.empty()) return false;
  if (station <= rows.front().station) {
    *falls = {rows.front().left, rows.front().right};
    return true;
  }
  for (std::size_t k = 1; k < rows.size(); ++k) {
    const SuperelevationRow& a = rows[k - 1];
    const SuperelevationRow& b = rows[k];
    if (station > b.station) continue;
    const double t = (station - a.station) / (b.station - a.station);
    *falls = {a.left + t * (b.left - a.left), a.right + t * (b.right - a.right)};
    return true;
  }
  *falls = {rows.back().left, rows.back().right};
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
