/*
 * Draws hatch lines between two edges in one of two ways, or across a patch with four corners.
 * createLines picks the way: proportional pairs stations on both edges interval by interval, while
 * perpendicularLines goes square to the first edge from station to station and takes what it
 * meets. The latter marks guide lines it reaches in the caller's list and hands bends to
 * createFanLines. Both update range to the stretch they covered.
 */
#include "hatchpoly/core/hatch_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hatchpoly/core/edge_polyline.h"
#include "hatchpoly/core/fan_lines.h"

namespace hatchpoly {

// Text that starts with no number gives 0, and anything after the number is ignored: "12mm" gives
// 12.
double parseNumber(const char* text) { return text ? std::strtod(text, nullptr) : 0.0; }

namespace {

constexpr double kProbe = 100000.0;

Pt shortened(const Pt& start, const Pt& other, double f) {
  Pt e = start + (other - start) * f;
  return {e.x, e.y, 0.0};
}

std::vector<HatchLine> proportional(const Polyline& first, const Polyline& second,
                                    const LineSettings& s, MatchedRange& range) {
  std::vector<HatchLine> lines;
  const double e = s.spacing;
  double b = range.b;
  std::vector<StationPair> pairs = sampleStationPairs(first, second, range.a, b);
  std::vector<Pt> r, o;
  double u = range.a, step = e;
  if (!s.variableDensity) {
    double carry = 0.0, carry2 = 0.0;
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
      u = pairs[i].first + carry;
      int n = 0;
      while (u < pairs[i + 1].first) {
        r.push_back(pointAtDistance(first, u));
        ++n;
        u += e;
      }
      carry = u - pairs[i + 1].first;
      if (n > 0) {
        double v = pairs[i].second + carry2;
        // The n stations on the first edge get n points on the second. Pairs (0, 0) and (10, 5) at
        // spacing 4 give stations 0, 4 and 8, with 2 carried over, and points 0, 1.667 and 3.333.
        double st = std::fabs((pairs[i + 1].second - v) / n);
        // A zero step would never reach the end of the interval.
        if (st <= 0.0) {
          for (int k = 0; k < n; ++k) o.push_back(pointAtDistance(second, v));
        } else {
          // The margin stops a sum rounded to just short of the end from adding one point too
          // many, which would leave r and o unequal and give no lines.
          while (v < pairs[i + 1].second - 1e-6) {
            o.push_back(pointAtDistance(second, v));
            v += st;
          }
        }
        carry2 = v - pairs[i + 1].second;
      }
    }
  } else {
    // A width of w gets the spacing e. With w = 10 and e = 2, a width of 5 steps by 1 and one of
    // 0.05 by 0.02, the floor that keeps u moving.
    double w = std::max(e, dist2(pointAtDistance(first, range.a), range.p1));
    double carry = 0.0;
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
      double v = pairs[i].second;
      double u0 = pairs[i].first + carry;
      u = u0;
      while (u < pairs[i + 1].first) {
        Pt p = pointAtDistance(first, u);
        r.push_back(p);
        if (std::fabs(u - u0) > 1e-6) {
          // k counts the steps left in the interval from the last station, so v takes an even
          // share of the rest: 10 left at step 3 gives k = 3 and a quarter.
          double k = std::floor((pairs[i + 1].first - (u - step)) / step);
          v += (pairs[i + 1].second - v) / (k + 1);
        }
        Pt q = pointAtDistance(second, v);
        o.push_back(q);
        double ratio = dist2(p, q) / w;
        step = ratio < 0.01 ? 0.01 * e : ratio * e;
        u += step;
      }
      carry = u - pairs[i + 1].first;
    }
  }
  if (pairs.size() >= 2) range.b = u - step;
  if (!o.empty()) {
    range.p1 = o.front();
    range.p2 = o.back();
  }
  if (r.size() != o.size() || r.empty()) return lines;
  bool isLong = true;
  for (size_t k = 0; k < r.size(); ++k) {
    const Pt& start = s.cut ? o[k] : r[k];
    const Pt& other = s.cut ? r[k] : o[k];
    lines.push_back({start, shortened(start, other, isLong ? s.longScale : s.shortScale), isLong});
    isLong = !isLong;
  }
  return lines;
}

bool crosses(const HatchLine& l, const Pt& a, const Pt& b) {
  Pt x;
  return intersectSegments(a, b, l.start, l.end, x, 1e-6) == 1;
}

bool onSegment(const Pt& p, const Pt& a, const Pt& b, double tol) {
  const Pt d = b - a;
  const double l2 = dot2(d, d);
  if (l2 <= 0.0) return dist2(p, a) <= tol;
  const double t = std::clamp(dot2(p - a, d) / l2, 0.0, 1.0);
  return dist2(p, a + d * t) <= tol;
}

std::vector<HatchLine> perpendicularLines(const Polyline& first, const Polyline& second,
                                          const LineSettings& s, MatchedRange& range,
                                          std::vector<AngleBisector>* bisectorList) {
  std::vector<HatchLine> lines;
  std::vector<AngleBisector> none;
  std::vector<AngleBisector>& bis = bisectorList ? *bisectorList : none;
  const size_t count = bis.size();
  const double e = s.spacing;
  double step = e, w = -1.0;
  double lastStation = -1.0, prevD2 = -1.0, curD2 = -1.0;
  bool isLong = true;
  size_t j = 0;
  std::vector<Pt> h, onSecond;
  // A continue below still runs the loop's step, so a station without a line uses up its turn as
  // long or short.
  for (double d = range.a; d <= range.b; d += step, isLong = !isLong) {
    Pt p = pointAtDistance(first, d);
    Pt n = perp2(tangentAtDistance(first, d));
    const Pt qp = p + n * kProbe, qm = p - n * kProbe;
    h.clear();
    while (j < count && d > bis[j].distance) ++j;
    // A guide line through the station itself would give a line of no length.
    auto addBisector = [&](const AngleBisector& b) {
      Pt x;
      if (intersectSegments(qp, qm, b.start, b.end, x, 1e-6) == 1 && dist2(x, p) >= 0.001)
        addUniquePoint(x, h, 1e-6);
      if (b.hasContinuation && intersectSegments(qp, qm, b.contStart, b.contEnd, x, 1e-6) == 1 &&
          dist2(x, p) >= 0.001)
        addUniquePoint(x, h, 1e-6);
    };
    if (j < count) addBisector(bis[j]);
    if (j > 0) addBisector(bis[j - 1]);
    // The second edge's hits stay a list of their own: a hit where a guide line ends on
    // the edge must not be lost as a repeat of the guide line's point.
    intersectSegmentPolyline(qp, qm, second, onSecond, true, 1e-6);
    for (const Pt& x : onSecond) h.push_back(x);
    Pt xp, xm;
    double dp, dm;
    nearestPointInDirection(p, h, n, xp, dp);
    nearestPointInDirection(p, h, n * -1.0, xm, dm);
    auto crossesFirstAgain = [&](const Pt& x) {
      std::vector<Pt> back;
      intersectSegmentPolyline(p, x, first, back, true, 1e-6);
      return back.size() != 1;
    };
    if (dp > -1e-6 && crossesFirstAgain(xp)) dp = -1.0;
    if (dm > -1e-6 && crossesFirstAgain(xm)) dm = -1.0;
    if (dp <= -1e-6 && dm <= -1e-6) continue;
    // The nearer side wins, and a tie goes to the minus side. A distance of -1 marks a side whose
    // hit was rejected.
    const bool minus = dm > -1e-6 && (dp <= -1e-6 || dm <= dp);
    const Pt c = minus ? xm : xp;
    const int side = minus ? 1 : -1;
    Pt e2;
    double de2;
    if (!nearestPointInDirection(p, onSecond, c - p, e2, de2)) continue;
    AngleBisector* stop = nullptr;
    // Within 0.001 the line got to the second edge itself; otherwise a guide line came first, and
    // curD2 keeps its last value.
    if (dist2(c, e2) < 0.001) {
      curD2 = closestDistance(second, e2);
    } else if (j > 0 && onSegment(c, bis[j - 1].start, bis[j - 1].end, 1e-6)) {
      stop = &bis[j - 1];
    } else if (j < count && onSegment(c, bis[j].start, bis[j].end, 1e-6)) {
      stop = &bis[j];
    }
    if (stop) stop->hit = true;
    // Drops a line that goes back along the second edge, such as a hit at 5 after one at 7.
    if (curD2 <= prevD2 - 1e-6) continue;
    const Pt s0 = s.cut ? c : p;
    const Pt e0 = s.cut ? p : c;
    Pt end = s0 + (e0 - s0) * (isLong ? s.longScale : s.shortScale);
    if (!isLong && stop) {
      const Pt b0 = s.cut ? stop->end : stop->start;
      const Pt b1 = s.cut ? stop->start : stop->end;
      // A short line stopped by a guide line ends level with the point at shortScale on that guide
      // line. With s0 at (0, 0), e0 at (0, 4) and bq at (3, 3), t is 12 / 16 and the end is (0,
      // 3).
      const Pt bq = b0 + (b1 - b0) * s.shortScale;
      const Pt dir = e0 - s0;
      const double l2 = dot2(dir, dir);
      const double t = l2 > 0.0 ? dot2(bq - s0, dir) / l2 : -1.0;
      if (t >= 0.0 && t <= 1.0) end = s0 + dir * t;
      else if (!s.cut) end = e0;
      else continue;
    }
    if (!lines.empty()) {
      // The full reach from p to c is tested, not the shortened line. The first line matters when
      // a closed edge comes round to its start.
      if (crosses(lines.back(), p, c) || crosses(lines.front(), p, c) ||
          (lines.size() >= 2 && crosses(lines[lines.size() - 2], p, c)))
        continue;
    }
    lines.push_back({s0, {end.x, end.y, 0.0}, isLong});
    lastStation = d;
    prevD2 = curD2;
    if (s.variableDensity) {
      double width = dist2(p, c);
      if (w < 0.0) {
        // The first line drawn sets the reference width; holding it at e or more keeps a narrow
        // start from making later steps huge.
        w = std::max(e, width);
      } else {
        double ratio = width / w;
        step = ratio < 0.01 ? 0.01 * e : ratio * e;
      }
    }
    // The next station would pass the bend, so the fan goes in now; the loop then carries on from
    // d + step.
    if (j < count && d + step > bis[j].distance) {
      FanInput fan{d, step, s.longScale, s.shortScale, side, s.cut};
      createFanLines(first, second, fan, isLong, bis[j], lines);
    }
  }
  range.b = lastStation;
  if (prevD2 >= 0.0) range.p2 = pointAtDistance(second, prevD2);
  std::vector<HatchLine> out;
  for (const AngleBisector& b : bis)
    if (b.hit) out.push_back({b.start, b.end, true, true});
  out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

}  // namespace

std::vector<HatchLine> createLines(const Polyline& first, const Polyline& second,
                                   const LineSettings& s, MatchedRange& range,
                                   std::vector<AngleBisector>* bisectors) {
  // Put this way round, the test turns away a NaN spacing too; a spacing of 0 would keep the
  // station loops from ending.
  if (!(s.spacing > 0.0)) return {};
  std::vector<HatchLine> lines = s.perpendicular ? perpendicularLines(first, second, s, range, bisectors)
                                                 : proportional(first, second, s, range);
  if (bisectors)
    for (const AngleBisector& b : *bisectors)
      if (b.hasContinuation) lines.push_back({b.contStart, b.contEnd, true, true});
  return lines;
}

std::vector<HatchLine> createFourPointLines(const Pt corners[4], const LineSettings& s) {
  std::vector<HatchLine> lines;
  const double e = s.spacing;
  if (!(e > 0.0)) return lines;
  Polyline holder;
  holder.setClosed(true);
  for (int k = 0; k < 4; ++k) holder.append({corners[k].x, corners[k].y, 0.0});
  Pt bs = s.cut ? corners[3] : corners[0];
  Pt be = s.cut ? corners[2] : corners[1];
  Pt dir = unit2(be - bs);
  if (length2(dir) == 0.0) return lines;
  auto foot = [&](const Pt& q) { return bs + dir * dot2(q - bs, dir); };
  Pt f1 = s.cut ? foot(corners[0]) : foot(corners[3]);
  Pt f2 = s.cut ? foot(corners[1]) : foot(corners[2]);
  // The base's ends and the feet of the other two corners lie on one line, so the outermost two
  // after sorting span the whole patch, even where it leans out past the base.
  std::vector<Pt> four{bs, be, f1, f2};
  std::sort(four.begin(), four.end(),
            [](const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Pt b0{four.front().x, four.front().y, 0.0}, b1{four.back().x, four.back().y, 0.0};
  Pt n = perp2(dir);
  // The small reduction keeps a line off the far end: a base of 10 at spacing 2.5 gets lines at
  // 2.5, 5 and 7.5, and none at 10.
  double len = dist2(b0, b1) - 1e-6;
  Pt bdir = unit2(b1 - b0);
  auto distToBase = [&](const Pt& q) {
    double t = std::clamp(dot2(q - b0, bdir), 0.0, dist2(b0, b1));
    return dist2(q, b0 + bdir * t);
  };
  bool isLong = false;
  std::vector<Pt> hits;
  for (int i = 1; i * e <= len; ++i, isLong = !isLong) {
    Pt p = b0 + bdir * (i * e);
    intersectSegmentPolyline(p + n * 1e9, p - n * 1e9, holder, hits, true, 1e-6);
    if (hits.size() < 2) continue;
    double d0 = distToBase(hits[0]), d1 = distToBase(hits[1]);
    // Cut lines start at the hit farther from the base, the others at the nearer one.
    bool firstStarts = s.cut ? d1 < d0 : d0 < d1;
    const Pt& start = firstStarts ? hits[0] : hits[1];
    const Pt& other = firstStarts ? hits[1] : hits[0];
    lines.push_back({start, shortened(start, other, isLong ? s.longScale : s.shortScale), isLong});
  }
  return lines;
}

}  // namespace hatchpoly
