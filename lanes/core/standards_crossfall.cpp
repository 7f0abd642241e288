// Cross-fall section of the standards report: the pavement cross falls measured at the
// corridor stations against what the standard asks on arcs and straights.
#include <algorithm>
#include <cmath>

#include "common/core/station_text.h"
#include "lanes/core/standards_checks.h"

namespace lanes {

namespace {

constexpr double kOffsetTolerance = 1e-7;    // m: one pavement point
// In percent of cross fall, not as a share of the required value. A difference that reaches the
// tolerance is already a finding, on arcs and on straights.
constexpr double kArcCrossFallTolerance = 0.5;       // percent
constexpr double kStraightCrossFallTolerance = 0.1;  // percent

// The radii must ascend and q must have as many entries: the lookups use one index for both and do
// not check the lengths.
struct RadiusTable {
  std::vector<double> radius;
  std::vector<double> q;
};

// These stand before the tables that copy them, because constants of one source file are
// initialised in the order they are written.
const std::vector<double> kQ10 = {7, 6.5, 6, 5.5, 5, 4.5, 4, 3.5, 3, 2.5};
const std::vector<double> kQ9 = {8, 7, 6, 5, 4.5, 4, 3.5, 3, 2.5};

// Older German set, categories 0 to 4: the upper speed bound of each table.
const std::pair<double, RadiusTable> kGermanA[] = {
    {35, {{25, 27, 29, 32, 35, 39, 44, 50, 58, 71}, kQ10}},
    {45, {{45, 48, 52, 57, 63, 68, 77, 88, 105, 127}, kQ10}},
    {55, {{80, 90, 100, 110, 125, 150, 170, 190, 230, 320}, kQ10}},
    {65, {{110, 128, 155, 190, 225, 260, 320, 380, 480}, kQ9}},
    {75, {{155, 180, 220, 280, 320, 380, 450, 550, 700}, kQ9}},
    {85, {{220, 250, 315, 390, 450, 540, 640, 770, 960}, kQ9}},
    {95, {{280, 340, 420, 550, 640, 740, 880, 1200, 1350}, kQ9}},
    {105, {{380, 450, 550, 700, 820, 950, 1200, 1400, 1750}, kQ9}},
    {125, {{620, 730, 880, 1200, 1300, 1550, 1800, 2200, 2800}, kQ9}},
    {135, {{730, 870, 1050, 1300, 1550, 1800, 2150, 2600, 3200}, kQ9}},
};
const RadiusTable kGermanB = {{25, 27, 30, 33, 35, 40, 45, 50, 60, 70}, kQ10};
const RadiusTable kAustriaSlow = {{400, 500, 600, 700, 800, 900, 1000, 1200}, {7, 5.5, 5, 4.5, 4, 3.5, 3, 2.5}};
const RadiusTable kAustriaFast = {{800, 1000, 1200, 1400, 1600, 1800, 2000}, {6, 5, 4.5, 4, 3.5, 3, 2.5}};
const RadiusTable kSwissSeparated = {{900, 1100, 1300, 1500, 1750, 2000, 2250, 2600, 3000, 3500},
                                     {7, 6.5, 6, 5.5, 5, 4.5, 4, 3.5, 3, 3}};
const RadiusTable kSwissUrban = {{90, 100, 115, 130, 150, 180}, {5, 4.5, 4, 3.5, 3, 3}};
const RadiusTable kSwissRural = {{450, 525, 600, 700, 850, 1000, 1200, 1400, 1600, 1900},
                                 {7, 6.5, 6, 5.5, 5, 4.5, 4, 3.5, 3, 3}};

// Linear between two radii, with the end values kept outside the table. In kGermanB a radius of 42
// lies between 40 (4.5) and 45 (4), so the result is 4.5 - 0.5 * 2 / 5 = 4.3.
double interpolated(const RadiusTable& t, double r) {
  const size_t n = t.radius.size();
  if (r < t.radius[0]) return t.q[0];
  // Also makes sure that the search below stops at an entry which has a next one.
  if (r >= t.radius[n - 1]) return t.q[n - 1];
  size_t i = 0;
  while (i + 1 < n && t.radius[i + 1] <= r) ++i;
  return t.q[i] + (t.q[i + 1] - t.q[i]) * (r - t.radius[i]) / (t.radius[i + 1] - t.radius[i]);
}

// Takes the value of the largest radius not above r, without interpolation: 120 in kSwissUrban
// gives the 4 of radius 115. Below the first radius the first value applies.
double stepped(const RadiusTable& t, double r) {
  double q = t.q[0];
  for (size_t i = 0; i < t.radius.size(); ++i)
    if (t.radius[i] <= r) q = t.q[i];
  return q;
}

// Cross fall that drops with the logarithm of the radius, from 6 at the first radius of a pair to
// 2.5 at the second. For category 0 these are 900 and 2957. Categories 4 and 5 take the logarithm
// of the cross fall as well and choose their pair by design speed; the remaining categories keep
// 2.5.
double germanFormula(const ReportValues& v, double r) {
  double q = 2.5;
  const int c = v.roadCategory;
  if (c >= 0 && c <= 3) {
    constexpr double kR[4][2] = {{900, 2957}, {720, 2366}, {470, 1544}, {280, 920}};
    q = 6.0 - 3.5 * std::log10(r / kR[c][0]) / std::log10(kR[c][1] / kR[c][0]);
  } else if (c == 4 || c == 5) {
    const double r1 = v.designSpeed < 60 ? 77 : 182, r2 = v.designSpeed < 60 ? 161 : 377;
    q = std::pow(10.0, std::log10(6.0) + (std::log10(2.5) - std::log10(6.0)) * (std::log10(r) - std::log10(r1)) /
                                             (std::log10(r2) - std::log10(r1)));
  }
  // Radii outside the pair would lead beyond the range. A radius of 0 makes the logarithm minus
  // infinity and so ends at 7.
  return std::clamp(q, 2.5, 7.0);
}

CString fmt(const wchar_t* format, double v) {
  CString s;
  s.Format(format, v);
  return s;
}

}  // namespace

// Works on the size of the radius only; appendCrossFallSection derives the signs of the two sides
// from the radius itself. Country, standard version, category and speed choose the table or
// formula.
double requiredArcCrossFall(const ReportValues& v, double radius) {
  const double r = std::fabs(radius);
  if (v.country == Country::kGermany && v.stdVer == L"1") return germanFormula(v, r);
  if (v.country == Country::kGermany && v.stdVer == L"0") {
    if (v.roadCategory >= 0 && v.roadCategory <= 4) {
      // The bounds ascend and are exclusive, so the first one above the speed wins: 50 uses the
      // table of 55, and so does 45. From 135 on there is no table and no requirement.
      for (const auto& [bound, table] : kGermanA)
        if (v.designSpeed < bound) return interpolated(table, r);
      return 0.0;
    }
    if (v.roadCategory >= 5 && v.roadCategory <= 8 && v.designSpeed < 45) return interpolated(kGermanB, r);
    return 0.0;
  }
  if (v.country == Country::kAustria) {
    if (v.designSpeed < 95) return interpolated(kAustriaSlow, r);
    if (v.designSpeed < 135) return interpolated(kAustriaFast, r);
    return 0.0;
  }
  if (v.country == Country::kSwitzerland) {
    // Bit 2 is tested first and wins when both bits are set; with neither, the rural table
    // applies.
    if (v.roadType & 2) return stepped(kSwissSeparated, r);
    if (v.roadType & 1) return stepped(kSwissUrban, r);
    return stepped(kSwissRural, r);
  }
  return 0.0;
}

double minimumStraightCrossFall(const ReportValues& v) {
  if (v.country == Country::kGermany) return (v.stdVer != L"0" && v.roadCategory > 5) ? 0.0 : 2.5;
  if (v.country == Country::kAustria) return 2.5;
  if (v.country == Country::kSwitzerland) return 3.0;
  return 0.0;
}

// The new entry carries only its station; the cross falls stay 0 until measureCrossFalls fills
// them. Stations must be added through here, as the binary search relies on a sorted list.
void insertCorridorStation(std::vector<CorridorStation>& stations, double station) {
  auto at = std::lower_bound(stations.begin(), stations.end(), station,
                             [](const CorridorStation& e, double s) { return e.station < s; });
  CorridorStation entry;
  entry.station = station;
  stations.insert(at, entry);
}

// Points at one offset must not both stay, because measureCrossFalls divides by the distance
// between neighbouring points.
void insertPavementPoint(std::vector<PavementPoint>& points, const PavementPoint& point) {
  auto at = std::find_if(points.begin(), points.end(),
                         [&](const PavementPoint& p) { return p.offset > point.offset + 0.000001; });
  if (at != points.begin() && std::fabs((at - 1)->offset - point.offset) <= kOffsetTolerance) return;
  points.insert(at, point);
}

// Uses only the two outermost points of each side, counted outwards, so a pavement that falls
// towards its edge is negative on both sides. Points (-4, 9.9) and (0, 10) give a left value of
// 0.1 * 100 / -4 = -2.5.
bool measureCrossFalls(const std::vector<PavementPoint>& points, CorridorStation& entry) {
  entry.left = entry.right = 0.0;
  entry.measured = points.size() >= 2;
  if (!entry.measured) return false;
  const PavementPoint& p0 = points[0];
  const PavementPoint& p1 = points[1];
  const PavementPoint& pn = points[points.size() - 1];
  const PavementPoint& pm = points[points.size() - 2];
  // A side whose outermost point does not lie beyond the axis keeps the 0 set above.
  if (p0.offset < 0.0) entry.left = (p1.elevation - p0.elevation) * 100.0 / (p0.offset - p1.offset);
  if (pn.offset > 0.0) entry.right = (pn.elevation - pm.elevation) * 100.0 / (pn.offset - pm.offset);
  return true;
}

// First collects the baselines to be checked, so that the heading is written only when there is at
// least one. Then each station is matched with the alignment element it lies on, and its two sides
// are compared with the value for an arc or a straight.
void appendCrossFallSection(ReportText& r, const ReportValues& v, double startStation,
                            const std::vector<taxel>& elements, const std::vector<tcorridor>& corridors,
                            const CString& alignmentHandle) {
  if (!(v.flags & RF_CROSSFALL) || elements.empty()) return;
  // Only the baselines along the checked alignment, and only those with a stretch.
  std::vector<std::pair<const tcorridor*, const tbaseline*>> baselines;
  // The pointers refer to the caller's corridors, which stay unchanged during the call.
  for (const tcorridor& c : corridors)
    for (const tbaseline& b : c.baselines)
      if (b.alignmentHandle == alignmentHandle && b.stations.size() >= 2) baselines.push_back({&c, &b});
  if (baselines.empty()) return;

  r.newline();
  r.add(r.msg(17684) + L":");
  r.newline();
  r.newline();
  r.line(r.msg(17664) + L" " + r.msg(17691) + L"=" + r.msg(17692) + L":");

  const double f = minimumStraightCrossFall(v);
  for (const auto& [corridor, baseline] : baselines) {
    r.newline();
    r.line(r.msg(17695) + L": " + corridor->name + L", " + r.msg(17696) + L": " +
           formatStation(baseline->stations.front().station) + L" - " +
           formatStation(baseline->stations.back().station));
    std::vector<CString> findings;
    for (const CorridorStation& entry : baseline->stations) {
      // Elements are found by the distance from the start of the alignment, hence the subtraction.
      // A station that lies on no element is passed over.
      const int index = elementIndexAtDistance(elements, entry.station - startStation);
      if (index < 0) continue;
      const taxel& e = elements[index];
      // Shared by arcs and straights: the side chooses the message, and the radius comes as text
      // so that straights can show INF.
      const auto finding = [&](bool left, double measured, const CString& radius, const CString& expected) {
        findings.push_back(formatStation(entry.station) + L" " + r.msg(17670) + L"=" + radius + L" " +
                           r.msg(left ? 17693 : 17694) + L" : " + r.msg(17691) + L"=" +
                           fmt(L"%.3f%%, ", measured) + L"(" + r.msg(17692) + L"=" + expected + L")\n");
      };
      if (e.kind == kElementArc) {
        const double q = requiredArcCrossFall(v, e.radius);
        // Without a requirement the station is not checked at all.
        if (q <= 0.000001) continue;
        // The sides get opposite signs, since the pavement leans one way across its full width. A
        // radius of 300 with q = 5 expects -5 on the left and 5 on the right, so it leans to the
        // left; a negative radius turns this round.
        const double expectLeft = e.radius >= 0.0 ? -q : q;
        const double expectRight = -expectLeft;
        // An arc with a radius of 1 or less is reported on both sides, whatever was measured.
        const bool sharp = std::fabs(e.radius) > 1.0;
        const CString radius = fmt(L"%.1f", e.radius);
        if (!(sharp && std::fabs(entry.left - expectLeft) < kArcCrossFallTolerance))
          finding(true, entry.left, radius, fmt(L"%.3f%%", expectLeft));
        if (!(sharp && std::fabs(entry.right - expectRight) < kArcCrossFallTolerance))
          finding(false, entry.right, radius, fmt(L"%.3f%%", expectRight));
      } else if (e.kind == kElementLine) {
        // The straight leans like the nearest arc, the one before it first.
        double rn = 0.0;
        bool found = false;
        for (int k = index; k >= 0 && !found; --k)
          if (elements[k].kind == kElementArc) rn = elements[k].radius, found = true;
        // Runs only when no arc was found from here back to the start of the alignment.
        for (size_t k = index; k < elements.size() && !found; ++k)
          if (elements[k].kind == kElementArc) rn = elements[k].radius, found = true;
        // The same signs as on arcs. When no arc was found, rn is still 0 and the direction is
        // open; the other branch then compares sizes only, so with f = 2.5 both -2.5 and 2.5 pass.
        if (rn < -1.0 || rn > 1.0) {
          const double expectLeft = rn < -1.0 ? f : -f;
          const double expectRight = -expectLeft;
          if (std::fabs(entry.left - expectLeft) >= kStraightCrossFallTolerance)
            finding(true, entry.left, L"INF", fmt(L"%.3f%%", expectLeft));
          if (std::fabs(entry.right - expectRight) >= kStraightCrossFallTolerance)
            finding(false, entry.right, L"INF", fmt(L"%.3f%%", expectRight));
        } else {
          const CString expected = fmt(L"\u00b1%.3f%%", f);
          if (std::fabs(std::fabs(entry.left) - f) >= kStraightCrossFallTolerance)
            finding(true, entry.left, L"INF", expected);
          if (std::fabs(std::fabs(entry.right) - f) >= kStraightCrossFallTolerance)
            finding(false, entry.right, L"INF", expected);
        }
      }
    }
    // Called once for each baseline, also when its list of findings is empty.
    r.result(findings);
  }
}

}  // namespace lanes
