/*
 * Keeps a station-ordered list of PVIs and answers elevation and grade from it. Grades and curve
 * limits are not stored: geometryOf derives them from a PVI and its two neighbours, so changing
 * one PVI also moves the curves beside it. For that reason add, assign, remove and replace let a
 * change stand only after fits or fitsBetween accepts it. evaluate depends on this, because it
 * searches just the few PVIs around the station, which is enough only while the list is ordered
 * and its curves do not overlap.
 */
#include "grdx/geom/vertical_profile.h"

#include <algorithm>
#include <cmath>

namespace grdx::geom {
namespace {

// Needs two different stations, which a list that fits guarantees. From (100, 10) to (200, 12) the
// grade is 0.02.
double gradeBetween(const Pvi& a, const Pvi& b) { return (b.elevation - a.elevation) / (b.station - a.station); }

}  // namespace

PviGeometry VerticalProfile::geometryOf(const std::vector<Pvi>& pvis, size_t i) {
  PviGeometry g;
  const Pvi& p = pvis[i];
  if (i > 0) g.gradeIn = gradeBetween(pvis[i - 1], p);
  if (i + 1 < pvis.size()) g.gradeOut = gradeBetween(p, pvis[i + 1]);
  // Without a curve both ends stay at the PVI, so the overlap test in fitsBetween sees a curve of
  // no length.
  g.curveStart = g.curveEnd = p.station;
  const bool inner = i > 0 && i + 1 < pvis.size();
  if (!inner || p.curve == VerticalCurve::None) return g;
  if (p.curve == VerticalCurve::Parabolic) {
    g.curveStart = p.station - p.parameter / 2.0;
    g.curveEnd = p.station + p.parameter / 2.0;
    const double change = std::fabs(g.gradeOut - g.gradeIn);
    // Grades +0.02 and -0.03 over a length of 100 give 100 / 0.05 = 2000.
    g.radius = change > 0.0 ? p.parameter / change : 0.0;
  } else {
    const double a1 = std::atan(g.gradeIn), a2 = std::atan(g.gradeOut);
    // The tangent is measured along the sloping lines, so the cosines below turn it into station.
    // R 1000 between grades 0 and 0.02 gives about 10 m.
    const double tangent = p.parameter * std::tan(std::fabs(a2 - a1) / 2.0);
    g.curveStart = p.station - tangent * std::cos(a1);
    g.curveEnd = p.station + tangent * std::cos(a2);
    g.radius = p.parameter;
  }
  return g;
}

PviGeometry VerticalProfile::geometry(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_pvis.size()) return {};
  return geometryOf(m_pvis, static_cast<size_t>(index));
}

bool VerticalProfile::fits(const std::vector<Pvi>& pvis) { return fitsBetween(pvis, 0, pvis.size()); }

bool VerticalProfile::fitsBetween(const std::vector<Pvi>& pvis, size_t from, size_t to) {
  // The second test matters near the last PVI, where insert passes an end beyond the list.
  for (size_t i = from; i < to && i < pvis.size(); ++i) {
    const Pvi& p = pvis[i];
    if (p.curve != VerticalCurve::None) {
      if (i == 0 || i + 1 == pvis.size()) return false;
      // The negated comparison refuses NaN as well as zero and negative values.
      if (!(p.parameter > 0.0) || !std::isfinite(p.parameter)) return false;
    }
    if (i + 1 < pvis.size()) {
      // Out-of-order stations fail here too, since their difference is negative.
      if (pvis[i + 1].station - p.station < kStationTolerance) return false;
      if (geometryOf(pvis, i).curveEnd > geometryOf(pvis, i + 1).curveStart + kStationTolerance) return false;
    }
  }
  return true;
}

int VerticalProfile::add(const Pvi& pvi) { return insert(pvi, false); }

int VerticalProfile::insert(const Pvi& pvi, bool checkAll) {
  // A NaN station would break the ordering that lower_bound relies on.
  if (!std::isfinite(pvi.station) || !std::isfinite(pvi.elevation)) return -1;
  const auto at = std::lower_bound(m_pvis.begin(), m_pvis.end(), pvi.station,
                                   [](const Pvi& p, double s) { return p.station < s; });
  // Kept as a number because the insertion invalidates the iterator.
  const auto index = static_cast<size_t>(at - m_pvis.begin());
  m_pvis.insert(at, pvi);
  // The PVIs kept fit: only the new one, the two on each side (whose curves now meet other
  // grades) and the pairs they make can fail.
  const bool fit = checkAll ? fits(m_pvis) : fitsBetween(m_pvis, index < 2 ? 0 : index - 2, index + 3);
  if (!fit) {
    m_pvis.erase(m_pvis.begin() + static_cast<std::ptrdiff_t>(index));
    return -1;
  }
  return static_cast<int>(index);
}

bool VerticalProfile::assign(std::vector<Pvi> pvis) {
  for (const Pvi& p : pvis)
    if (!std::isfinite(p.station) || !std::isfinite(p.elevation)) return false;
  if (!fits(pvis)) return false;
  m_pvis = std::move(pvis);
  return true;
}

bool VerticalProfile::remove(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_pvis.size()) return false;
  std::vector<Pvi> next = m_pvis;
  next.erase(next.begin() + index);
  // Removal can fail: a curved neighbour may become an end PVI, or the new grade may lengthen a
  // circular curve until it overlaps the next.
  if (!fits(next)) return false;
  m_pvis = std::move(next);
  return true;
}

bool VerticalProfile::replace(int index, const Pvi& pvi) {
  if (index < 0 || static_cast<size_t>(index) >= m_pvis.size()) return false;
  std::vector<Pvi> next = m_pvis;
  next.erase(next.begin() + index);
  // insert works on m_pvis itself, so this copy is what undoes a refusal. With a new station the
  // PVI may land at another index.
  const std::vector<Pvi> kept = m_pvis;
  m_pvis = std::move(next);
  // What is left after the removal need not fit on its own: the whole is checked.
  if (insert(pvi, true) >= 0) return true;
  m_pvis = kept;
  return false;
}

bool VerticalProfile::evaluate(double station, double* elevation, double* grade) const {
  if (m_pvis.size() < 2) return false;
  if (station < startStation() - kStationTolerance || station > endStation() + kStationTolerance) return false;
  station = std::clamp(station, startStation(), endStation());
  // The curve that covers the station, if any, the first in station order. A curve lies
  // between its PVI's neighbours (within the tolerance, as fits keeps them), so only the
  // PVIs from the one before the first at the station to the first beyond it can hold it.
  const size_t n = m_pvis.size();
  const size_t near = static_cast<size_t>(
      std::lower_bound(m_pvis.begin(), m_pvis.end(), station - 2.0 * kStationTolerance,
                       [](const Pvi& p, double s) { return p.station < s; }) -
      m_pvis.begin());
  const size_t beyond = static_cast<size_t>(
      std::upper_bound(m_pvis.begin(), m_pvis.end(), station + 2.0 * kStationTolerance,
                       [](double s, const Pvi& p) { return s < p.station; }) -
      m_pvis.begin());
  for (size_t i = std::max<size_t>(1, near > 0 ? near - 1 : 0); i + 1 < n && i <= beyond; ++i) {
    const Pvi& p = m_pvis[i];
    if (p.curve == VerticalCurve::None) continue;
    const PviGeometry g = geometryOf(m_pvis, i);
    if (station < g.curveStart || station > g.curveEnd) continue;
    if (p.curve == VerticalCurve::Parabolic) {
      const double x = station - g.curveStart;
      // Elevation of the incoming line at the curve start. For a PVI at (200, 10), grades +0.02
      // and -0.03 and length 100, the curve starts at 150 with z0 = 9 and k = -0.0005; at 200 the
      // elevation is 9 + 1 - 0.625 = 9.375.
      const double z0 = p.elevation - g.gradeIn * (p.station - g.curveStart);
      const double k = (g.gradeOut - g.gradeIn) / (g.curveEnd - g.curveStart);
      *elevation = z0 + g.gradeIn * x + k * x * x / 2.0;
      *grade = g.gradeIn + k * x;
    } else {
      // Circle tangent to the incoming line at its start, centre on the inner side.
      const double a1 = std::atan(g.gradeIn);
      const double r = p.parameter;
      const double sag = g.gradeOut > g.gradeIn ? 1.0 : -1.0;
      const double zs = p.elevation - g.gradeIn * (p.station - g.curveStart);
      const double xc = g.curveStart - sag * r * std::sin(a1);
      const double zc = zs + sag * r * std::cos(a1);
      const double dx = station - xc;
      // Rounding could push the difference just below zero, so it is held at 0.
      const double root = std::sqrt(std::max(0.0, r * r - dx * dx));
      *elevation = zc - sag * root;
      *grade = root > 0.0 ? sag * dx / root : 0.0;
    }
    return true;
  }
  // On a grade line: the first whose end is not before the station, else the last.
  const size_t ends = static_cast<size_t>(
      std::lower_bound(m_pvis.begin() + 1, m_pvis.end(), station,
                       [](const Pvi& p, double s) { return p.station < s; }) -
      m_pvis.begin());
  // At a PVI without a curve this picks the line that ends there, so the grade is the incoming
  // one.
  const size_t i = std::min(ends - 1, n - 2);
  const double g = gradeBetween(m_pvis[i], m_pvis[i + 1]);
  *elevation = m_pvis[i].elevation + g * (station - m_pvis[i].station);
  *grade = g;
  return true;
}

bool VerticalProfile::elevationAt(double station, double* elevation) const {
  // evaluate writes through both pointers unchecked, so locals receive the values and the caller
  // may pass null.
  double z = 0.0, g = 0.0;
  if (!evaluate(station, &z, &g)) return false;
  if (elevation) *elevation = z;
  return true;
}

bool VerticalProfile::gradeAt(double station, double* grade) const {
  double z = 0.0, g = 0.0;
  if (!evaluate(station, &z, &g)) return false;
  if (grade) *grade = g;
  return true;
}

}  // namespace grdx::geom
