#include "hatchpoly/core/hatch_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hatchpoly/core/edge_polyline.h"

namespace hatchpoly {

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
        double st = std::fabs((pairs[i + 1].second - v) / n);
        // A zero step would never reach the end of the interval.
        if (st <= 0.0) {
          for (int k = 0; k < n; ++k) o.push_back(pointAtDistance(second, v));
        } else {
          while (v < pairs[i + 1].second - 1e-6) {
            o.push_back(pointAtDistance(second, v));
            v += st;
          }
        }
        carry2 = v - pairs[i + 1].second;
      }
    }
  } else {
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

std::vector<HatchLine> perpendicularLines(const Polyline& first, const Polyline& second,
                                          const LineSettings& s, MatchedRange& range) {
  std::vector<HatchLine> lines;
  const double e = s.spacing;
  double step = e, w = -1.0;
  double lastStation = -1.0, prevD2 = -1.0, curD2 = -1.0;
  bool isLong = true;
  std::vector<Pt> h;
  for (double d = range.a; d <= range.b; d += step, isLong = !isLong) {
    Pt p = pointAtDistance(first, d);
    Pt n = perp2(tangentAtDistance(first, d));
    intersectSegmentPolyline(p + n * kProbe, p - n * kProbe, second, h, true, 1e-6);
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
    Pt c = (dm > -1e-6 && (dp <= -1e-6 || dm <= dp)) ? xm : xp;
    curD2 = closestDistance(second, c);
    if (curD2 <= prevD2 - 1e-6) continue;
    Pt s0 = s.cut ? c : p;
    Pt e0 = s.cut ? p : c;
    if (!lines.empty()) {
      if (crosses(lines.back(), p, c) || crosses(lines.front(), p, c) ||
          (lines.size() >= 2 && crosses(lines[lines.size() - 2], p, c)))
        continue;
    }
    lines.push_back({s0, shortened(s0, e0, isLong ? s.longScale : s.shortScale), isLong});
    lastStation = d;
    prevD2 = curD2;
    if (s.variableDensity) {
      double width = dist2(p, c);
      if (w < 0.0) {
        w = std::max(e, width);
      } else {
        double ratio = width / w;
        step = ratio < 0.01 ? 0.01 * e : ratio * e;
      }
    }
  }
  range.b = lastStation;
  if (prevD2 >= 0.0) range.p2 = pointAtDistance(second, prevD2);
  return lines;
}

}  // namespace

std::vector<HatchLine> createLines(const Polyline& first, const Polyline& second,
                                   const LineSettings& s, MatchedRange& range) {
  if (!(s.spacing > 0.0)) return {};
  return s.perpendicular ? perpendicularLines(first, second, s, range)
                         : proportional(first, second, s, range);
}

std::vector<HatchLine> createFourPointLines(const Pt corners[4], const LineSettings& s) {
  std::vector<HatchLine> lines;
  const double e = s.spacing;
  if (!(e > 0.0)) return lines;
  Polyline holder;
  holder.closed = true;
  for (int k = 0; k < 4; ++k) holder.vertices.push_back({corners[k].x, corners[k].y, 0.0});
  holder.bulges.assign(4, 0.0);
  Pt bs = s.cut ? corners[3] : corners[0];
  Pt be = s.cut ? corners[2] : corners[1];
  Pt dir = unit2(be - bs);
  if (length2(dir) == 0.0) return lines;
  auto foot = [&](const Pt& q) { return bs + dir * dot2(q - bs, dir); };
  Pt f1 = s.cut ? foot(corners[0]) : foot(corners[3]);
  Pt f2 = s.cut ? foot(corners[1]) : foot(corners[2]);
  std::vector<Pt> four{bs, be, f1, f2};
  std::sort(four.begin(), four.end(),
            [](const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  Pt b0{four.front().x, four.front().y, 0.0}, b1{four.back().x, four.back().y, 0.0};
  Pt n = perp2(dir);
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
    bool firstStarts = s.cut ? d1 < d0 : d0 < d1;
    const Pt& start = firstStarts ? hits[0] : hits[1];
    const Pt& other = firstStarts ? hits[1] : hits[0];
    lines.push_back({start, shortened(start, other, isLong ? s.longScale : s.shortScale), isLong});
  }
  return lines;
}

}  // namespace hatchpoly
