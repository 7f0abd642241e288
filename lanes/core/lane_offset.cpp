/*
 * Computes how far the outer edge of a lane lies from the alignment at a station, adding up base
 * widths and widenings from the alignment outward. For each lane, wideningAt finds the nearest
 * points with a value on both sides of the station and interpolate joins them by the curve of the
 * national standard. Only the German curve looks at the alignment's elements, to fit its roundings
 * to spirals. LaneOffsets prepares widths, element starts and the order of the points once, so
 * that many stations can be asked cheaply.
 */
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "lanes/core/widening.h"

namespace lanes {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kStationEqual = 1e-9;     // m
constexpr double kElementEndTolerance = 1e-6;  // m, at the alignment's start and end
constexpr double kNearElementEnd = 0.001;  // m

bool isSpiral(const taxel& e) { return e.kind == kElementSpiralIn || e.kind == kElementSpiralOut; }

// A straight ramp from 0 to `delta` over X with parabolic roundings r0 at its start
// and r1 at its end, at distance s from its start.
double roundedRamp(double s, double X, double r0, double r1, double delta) {
  // Roundings that would overlap are replaced by a third of the ramp each: X = 20 with 15 and 15
  // becomes 6.67 and 6.67.
  if (r0 + r1 >= X) r0 = r1 = X / 3;
  // The middle part rises by delta / Y, which makes the three pieces meet. With X = 60, both
  // roundings 15 and delta 0.9, Y is 45; the height is 0.15 at s = 15 and 0.45 at s = 30.
  double Y = X - r0 / 2 - r1 / 2;
  // A ramp without length jumps to delta before anything is divided by Y.
  if (Y <= 0) return delta;
  if (s < r0) return delta * s * s / (2 * Y * r0);
  if (s < X - r1) return (s - r0 / 2) * delta / Y;
  return delta - delta * (X - s) * (X - s) / (2 * Y * r1);
}

double germanShape(double x, double sm, double Wm, double sl, double Wl, double startStation, double direction,
                   const std::vector<taxel>& elements, const ElementDistances& distances) {
  const double D = Wl - Wm;
  if (D == 0) return Wm;
  // Turns a station into a distance from the alignment's start for either direction: start 500,
  // direction -1 and station 480 give 20.
  auto distance = [&](double s) { return (s - startStation) * direction; };
  auto starts = [&](int i) { return distances.start(i); };
  int em = distances.indexAt(distance(sm));
  int el = distances.indexAt(distance(sl));
  // A point within 1 mm of an element's end is counted to the next element, and one just past an
  // element's start to the previous one. Otherwise a tiny overlap would choose the wrong
  // roundings. em < el keeps the two from crossing.
  if (em >= 0 && el >= 0 && em < el &&
      std::fabs(starts(em) + elements[em].length - distance(sm)) < kNearElementEnd)
    ++em;
  if (em >= 0 && el >= 0 && em < el && std::fabs(distance(sl) - starts(el)) < kNearElementEnd) --el;

  const double X = std::fabs(sl - sm);
  if (em >= 0 && em == el && isSpiral(elements[em]) && elements[em].length / std::fabs(D) >= 20)
    return Wm + D * (x - sm) / (sl - sm);

  // These defaults also hold when a point lies outside the alignment or the elements form none of
  // the patterns below.
  double r0 = 15, r1 = 15;
  if (em >= 0 && el >= 0) {
    const taxel& a = elements[em];
    const taxel& b = elements[el];
    if (em == el) {
      r0 = r1 = isSpiral(a) ? 0 : 15;
    } else if (el == em + 1 && isSpiral(a)) {
      // The rounding at the boundary is centred on it, hence twice the distance to it. With a 30 m
      // spiral and the next point 5 m beyond its end, r0 is 7.5 and r1 is 10, reaching 5 m to each
      // side of the boundary.
      r0 = std::min(a.length / 2, 7.5);
      r1 = std::min(2 * (distance(sl) - starts(el)), a.length);
    } else if (el == em + 1 && isSpiral(b)) {
      r0 = std::min(2 * (starts(em) + a.length - distance(sm)), b.length);
      r1 = std::min(b.length / 2, 7.5);
    } else if (el == em + 2 && isSpiral(elements[em + 1])) {
      r0 = std::min(2 * (starts(em) + a.length - distance(sm)), a.length);
      r1 = std::min(2 * (distance(sl) - starts(el)), b.length);
    }
  }
  if (D >= 0) return Wm + roundedRamp(std::fabs(x - sm), X, r0, r1, D);
  // Falling: mirrored, measured from the next point.
  return Wl + roundedRamp(std::fabs(sl - x), X, r1, r0, -D);
}

double interpolate(double x, double sm, double Wm, double sl, double Wl, Country standard,
                   double startStation, double direction, const std::vector<taxel>& elements,
                   const ElementDistances& distances) {
  const double D = Wl - Wm;
  switch (standard) {
    case Country::kSlovenia:
    case Country::kEngland:
    case Country::kSerbiaMontenegro: {
      // Flat at both ends but not symmetric: f(0.5) is 0.3125. Falling widenings are therefore
      // measured from the far point, so that they mirror rising ones.
      auto f = [](double t) { return 4 * t * t * t - 3 * t * t * t * t; };
      if (D >= 0) return Wm + f((x - sm) / (sl - sm)) * D;
      return Wl + f((sl - x) / (sl - sm)) * (Wm - Wl);
    }
    case Country::kCroatia:
    case Country::kSwitzerland: {
      if (D == 0) return Wm;
      double U = std::fabs(sl - sm);
      // Measured from the end with the smaller value, so one formula serves rising and falling.
      double s = D > 0 ? std::fabs(x - sm) : std::fabs(sl - x);
      double smaller = std::min(Wm, Wl), delta = std::fabs(D);
      if (standard == Country::kSwitzerland) return smaller + (1 - std::cos(kPi * s / U)) * delta / 2;
      // V is the rounding at each end. With U = 50 it is 12.5, and at s = 12.5 both the parabola
      // and the straight part give a sixth of delta.
      double V = U < 25 ? U / 3 : 12.5;
      if (s < V) return smaller + delta * s * s / (2 * (U - V) * V);
      if (s < U - V) return smaller + (s - V / 2) * delta / (U - V);
      return smaller + delta - delta * (U - s) * (U - s) / (2 * (U - V) * V);
    }
    case Country::kHungary:
    case Country::kRussia:
    case Country::kAustria:
    case Country::kPoland:
    case Country::kCzechRepublic:
      return Wm + D * (x - sm) / (sl - sm);
    case Country::kGermany:
      return germanShape(x, sm, Wm, sl, Wl, startStation, direction, elements, distances);
    case Country::kOther:
      break;
  }
  return 0.0;
}

// A point whose list is too short for the lane counts as unset there, like one marked so.
double valueOf(const twidening& p, bool leftSide, size_t lane) {
  const std::vector<double>& v = leftSide ? p.left : p.right;
  return lane < v.size() ? v[lane] : kUnsetWidening;
}

// Whether point p lies beyond station x in the alignment's direction.
bool beyond(const twidening& p, double x, double direction) { return direction > 0 ? p.station > x : p.station < x; }

double wideningAt(double x, bool leftSide, size_t lane, const std::vector<twidening>& points, double startStation,
                  double direction, const std::vector<taxel>& elements, Country standard,
                  const ElementDistances& distances, bool pointsInOrder) {
  const size_t count = points.size();
  if (count == 0) return 0.0;
  auto isSet = [&](size_t i) { return !isUnsetWidening(valueOf(points[i], leftSide, lane)); };
  auto value = [&](size_t i) { return valueOf(points[i], leftSide, lane); };
  // The first point beyond x: by bisection where the points run in order.
  size_t j = 0;
  // Bisection needs ordered points; the scan finds the first point beyond x in any order. A point
  // exactly at x is not beyond it.
  if (pointsInOrder) {
    j = size_t(std::partition_point(points.begin(), points.end(),
                                    [&](const twidening& p) { return !beyond(p, x, direction); }) -
               points.begin());
  } else {
    while (j < count && !beyond(points[j], x, direction)) ++j;
  }
  // Before the first point or from the last one on, the nearest set value holds unchanged.
  if (j == 0 || j == count) {
    if (j == 0) {
      for (size_t i = 0; i < count; ++i)
        if (isSet(i)) return value(i);
    } else {
      for (size_t i = count; i-- > 0;)
        if (isSet(i)) return value(i);
    }
    return 0.0;
  }
  // m and l are the nearest points with a value for this lane; unset points between them are
  // skipped.
  std::optional<size_t> m, l;
  for (size_t i = j; i-- > 0;)
    if (isSet(i)) {
      m = i;
      break;
    }
  for (size_t i = j; i < count; ++i)
    if (isSet(i)) {
      l = i;
      break;
    }
  if (!m && !l) return 0.0;
  if (!m) return value(*l);
  if (!l) return value(*m);
  const double sm = points[*m].station;
  // Points sharing a station describe a jump. With 0 and then 0.5 at station 100, station 100
  // itself gives 0, while stations just after it start from 0.5.
  if (std::fabs(x - sm) < kStationEqual) {
    size_t first = *m;
    while (first > 0 && std::fabs(points[first - 1].station - sm) < kStationEqual) --first;
    for (size_t i = first; i <= *m; ++i)
      if (isSet(i)) return value(i);
  }
  return interpolate(x, sm, value(*m), points[*l].station, value(*l), standard, startStation, direction, elements,
                     distances);
}

}  // namespace

// Text without a leading number gives 0, and anything after the number is ignored.
double parseDecimal(const std::wstring& text) {
  std::wstring t = text;
  std::replace(t.begin(), t.end(), L',', L'.');
  return std::wcstod(t.c_str(), nullptr);
}

double LaneList::width(size_t i) const { return i < widths.size() ? parseDecimal(widths[i]) : 0.0; }

bool LaneList::isDriving(size_t i) const {
  return i < driving.size() && std::wcstol(driving[i].c_str(), nullptr, 10) != 0;
}

// Prepares everything anew on each call; for many stations, keep one LaneOffsets.
std::optional<double> laneOffsetAtStation(double x, int laneNumber, const LaneList& sideLanes,
                                          const std::vector<twidening>& points, double startStation,
                                          double direction, const std::vector<taxel>& elements,
                                          Country standard) {
  if (laneNumber == 0) return 0.0;
  return LaneOffsets(sideLanes, points, startStation, direction, elements, standard).at(x, laneNumber);
}

// m_distances refers to `elements` instead of copying it, so the caller must keep that vector
// alive and unchanged while this object is used.
LaneOffsets::LaneOffsets(const LaneList& sideLanes, const std::vector<twidening>& points, double startStation,
                         double direction, const std::vector<taxel>& elements, Country standard)
    : m_points(points),
      m_startStation(startStation),
      m_direction(direction),
      m_elements(elements),
      m_distances(elements),
      m_standard(standard) {
  m_widths.reserve(sideLanes.count());
  for (size_t k = 0; k < sideLanes.count(); ++k) m_widths.push_back(sideLanes.width(k));
  // In order when no point lies beyond the next one for any station: never higher
  // (lower against the direction) than the next, and a number.
  for (size_t i = 0; i + 1 < points.size() && m_pointsInOrder; ++i) {
    // A station that is not a number fails the comparison and forces the plain scan.
    const double a = points[i].station, b = points[i + 1].station;
    m_pointsInOrder = direction > 0 ? a <= b : a >= b;
  }
}

std::optional<double> LaneOffsets::at(double x, int laneNumber) const {
  if (laneNumber == 0) return 0.0;
  const bool leftSide = laneNumber < 0;
  const size_t n = size_t(std::abs(laneNumber));
  if (n > m_widths.size()) return std::nullopt;
  double sum = 0;
  for (size_t k = 0; k < n; ++k)
    sum += m_widths[k] + wideningAt(x, leftSide, k, m_points, m_startStation, m_direction, m_elements, m_standard,
                                    m_distances, m_pointsInOrder);
  // Rounds to whole millimetres: 3.4567 becomes 3.457.
  return std::trunc((sum + 0.0005) * 1000) / 1000;
}

}  // namespace lanes
