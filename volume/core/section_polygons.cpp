/*
 * Builds the regions between an upper and a lower boundary, cut off by a left and a right limit,
 * for one station. frameOf combines, extends and intersects the lines, and processSectionPolygons
 * then picks one builder by which lines exist. Which boundary lies on top is judged in several
 * places from the slopes at a crossing, so the builders depend on lines running left to right. A
 * polygon does not repeat its first point at the end; the caller closes it.
 */
#include "volume/core/section_polygons.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace vol {

namespace {
constexpr double kEps = kSectionEpsilon;

// isSteeper takes a zero vector as vertical without rise: as first argument it is never steeper,
// and as second it is less steep than any direction that is not vertical.
SectionVector orZero(const std::optional<SectionVector>& v) { return v ? *v : SectionVector{}; }

void appendLine(SectionLine& to, const SectionLine& from) { to.insert(to.end(), from.begin(), from.end()); }

// Bounds handed to the lens builder are offsets written with six decimals.
double asBoundText(double offset) { return std::round(offset * 1e6) / 1e6; }

// Both ends are strict and without tolerance; an infinite one leaves that side open.
void appendVerticesBetween(const SectionLine& line, double lo, double hi, SectionLine& out) {
  for (const SectionPoint& p : line) {
    if (p.y > lo && p.y < hi) out.push_back(p);
  }
}
}  // namespace

// Whenever this returns false, out is empty. frameOf ignores the result and relies on that.
bool combineBoundaryLines(int mode, const SectionLine& line1, const SectionLine& line2, double shift,
                          SectionLine& out) {
  out.clear();
  if (line1.empty() && line2.empty()) return false;
  if (line1.size() == 1 || line2.size() == 1) return false;
  // A boundary with one line takes it as it stands; the shift applies only when both lines are
  // present.
  if (line2.empty()) {
    out = line1;
    return true;
  }
  if (line1.empty()) {
    out = line2;
    return true;
  }
  SectionLine a = line1;
  if (shift != 0) {
    for (SectionPoint& p : a) p.z += shift;
  }
  // l1 becomes the line that starts further left, and line2 on a tie.
  const bool aFirst = line2.front().y > a.front().y;
  const SectionLine& l1 = aFirst ? a : line2;
  const SectionLine& l2 = aFirst ? line2 : a;
  SectionLine t;
  sweepIntersections(l1, l2, t);
  // Mode 0 decides by the shift: zero joins the lines, any other value takes their envelope. A
  // mode other than 0, 1 or 2 ends in false.
  const bool joined = mode == 1 || (mode == 0 && shift == 0);
  const bool envelope = mode == 2 || (mode == 0 && shift != 0);
  // Just right of a crossing the steeper line lies above, so following it keeps to the upper line
  // until the next crossing.
  auto steeperL1 = [&](const SectionPoint& c) {
    return isSteeper(orZero(departingDirection(l1, c)), orZero(departingDirection(l2, c)));
  };
  if (joined) {
    if (t.empty()) {
      // Lines that overlap in offset without crossing cannot be joined: with l1 ending at 10, l2
      // may start at 10 or 12 but not at 8.
      if (l1.back().y > l2.front().y) return false;
      out = l1;
      appendLine(out, l2);
      return true;
    }
    appendVerticesBetween(l1, -std::numeric_limits<double>::infinity(), t.front().y, out);
    for (size_t k = 0; k + 1 < t.size(); ++k) {
      out.push_back(t[k]);
      appendVerticesBetween(steeperL1(t[k]) ? l1 : l2, t[k].y, t[k + 1].y, out);
    }
    out.push_back(t.back());
    // Beyond the last crossing the joined line follows l2 whatever the slopes. With l1 from 0 to
    // 10, l2 from 5 to 20 and one crossing at 7, vertices come from l1 before 7 and from l2 after
    // it.
    appendVerticesBetween(l2, t.back().y, std::numeric_limits<double>::infinity(), out);
    return true;
  }
  if (envelope) {
    // Offsets within the tolerance count as the same.
    if (std::fabs(l1.front().y - l2.front().y) >= kEps || std::fabs(l1.back().y - l2.back().y) >= kEps) {
      return false;
    }
    // Both lines start at the same offset here, so their first elevations tell which one is on top
    // up to the first crossing.
    const SectionLine& higher = l1.front().z > l2.front().z ? l1 : l2;
    if (t.empty()) {
      out = higher;
      return true;
    }
    appendVerticesBetween(higher, -std::numeric_limits<double>::infinity(), t.front().y, out);
    for (size_t k = 0; k + 1 < t.size(); ++k) {
      out.push_back(t[k]);
      appendVerticesBetween(steeperL1(t[k]) ? l1 : l2, t[k].y, t[k + 1].y, out);
    }
    out.push_back(t.back());
    appendVerticesBetween(steeperL1(t.back()) ? l1 : l2, t.back().y, std::numeric_limits<double>::infinity(),
                          out);
    return true;
  }
  return false;
}

// The value has two meanings: with a line it lifts the elevations, without one it is the offset of
// a vertical limit. A value of 0 without a line therefore means no limit, not a limit on the axis.
SectionLine buildLimit(const SectionLine& line, double value) {
  if (!line.empty()) {
    SectionLine limit = line;
    for (SectionPoint& p : limit) p.z += value;
    return limit;
  }
  if (value == 0) return {};
  return {SectionPoint{0, value, kVerticalLimitLow}, SectionPoint{0, value, kVerticalLimitHigh}};
}

void buildLensPolygons(const SectionLine& crossings, const SectionLine& upper, const SectionLine& lower,
                       std::optional<double> lowerBound, std::optional<double> upperBound,
                       SectionPolygons& out) {
  SectionVector du{}, dl{};
  for (size_t i = 0; i + 1 < crossings.size(); ++i) {
    const SectionPoint& c = crossings[i];
    const SectionPoint& next = crossings[i + 1];
    // A crossing within the tolerance of a bound counts as lying on it, so no lens starts at the
    // lower bound or ends at the upper one.
    if (lowerBound && c.y <= *lowerBound + kEps) continue;
    if (upperBound && next.y >= *upperBound - kEps) continue;
    // Without a vertex beyond the crossing a line keeps the direction it had before.
    if (auto d = departingDirection(upper, c)) du = *d;
    if (auto d = departingDirection(lower, c)) dl = *d;
    // Where the upper line does not rise above the lower one, the gap up to the next crossing is
    // no region.
    if (!isSteeper(du, dl)) continue;
    // With crossings (0,2) and (10,2), an upper vertex (5,3) and a lower vertex (5,1), the
    // directions are (5,1) and (5,-1), and the polygon becomes (0,2), (5,3), (10,2), (5,1).
    SectionLine polygon{c};
    appendBetweenByOffset(upper, c, next, polygon);
    polygon.push_back(next);
    appendBetweenByOffset(lower, next, c, polygon);
    out.push_back(std::move(polygon));
  }
}

namespace {

// The lines of one section, ready for the polygons: the combined upper and lower
// boundaries, the left and right limits, the corners where the boundaries meet the
// limits and the crossings of the boundaries.
struct SectionFrame {
  SectionLine u, l, lf, rt;
  // A corner stays empty when its boundary does not meet the limit, so each use must test it
  // first.
  std::optional<SectionPoint> leftUpper, rightUpper, leftLower, rightLower;
  SectionLine crossings;
};

SectionFrame frameOf(const tSectionBounds& b) {
  SectionFrame f;
  combineBoundaryLines(b.upperMode, b.upperLine1, b.upperLine2, b.upperShift, f.u);
  combineBoundaryLines(b.lowerMode, b.lowerLine1, b.lowerLine2, b.lowerShift, f.l);
  f.lf = buildLimit(b.leftLine, b.leftValue);
  f.rt = buildLimit(b.rightLine, b.rightValue);
  // Extending comes before any intersection, so that a boundary ending short of a limit can still
  // reach it. Lines of fewer than two points stay as they are.
  if (b.koel > 0) {
    for (SectionLine* line : {&f.u, &f.l, &f.lf, &f.rt}) extendLine(*line, b.koel);
  }
  SectionLine found;
  // The boundary goes first because a crossing takes its station from the first line, and a
  // vertical limit from buildLimit carries station 0.
  crossIntersections(f.u, f.lf, found);
  f.leftUpper = innermostIntersection(found, -1);
  crossIntersections(f.u, f.rt, found);
  f.rightUpper = innermostIntersection(found, +1);
  crossIntersections(f.l, f.lf, found);
  f.leftLower = innermostIntersection(found, -1);
  crossIntersections(f.l, f.rt, found);
  f.rightLower = innermostIntersection(found, +1);
  sweepIntersections(f.u, f.l, f.crossings);
  return f;
}

// Closed region: upper corner, upper line to the crossing, lower line back to the lower
// corner, the limit back up (and the mirror image on the right).
void leftPolygon(const SectionFrame& f, const SectionPoint& c, SectionPolygons& out) {
  // Both left corners are dereferenced here, so callers must have checked them.
  SectionLine p{*f.leftUpper};
  appendBetweenByOffset(f.u, *f.leftUpper, c, p);
  p.push_back(c);
  appendBetweenByOffset(f.l, c, *f.leftLower, p);
  p.push_back(*f.leftLower);
  appendBetweenByLength(f.lf, *f.leftLower, *f.leftUpper, p);
  out.push_back(std::move(p));
}

// Runs from the crossing out along the upper line, down the limit and back along the lower line.
// Both right corners must be set.
void rightPolygon(const SectionFrame& f, const SectionPoint& c, SectionPolygons& out) {
  SectionLine p{c};
  appendBetweenByOffset(f.u, c, *f.rightUpper, p);
  p.push_back(*f.rightUpper);
  appendBetweenByLength(f.rt, *f.rightUpper, *f.rightLower, p);
  p.push_back(*f.rightLower);
  appendBetweenByOffset(f.l, *f.rightLower, c, p);
  out.push_back(std::move(p));
}

std::optional<double> boundText(const std::optional<SectionPoint>& corner) {
  if (!corner) return std::nullopt;
  return asBoundText(corner->y);
}

// Both boundaries between both limits: the regions at the limits, the lenses between,
// or one region from limit to limit where the boundaries do not cross.
void betweenBothLimits(const SectionFrame& f, SectionPolygons& out) {
  // A missing upper corner leaves its side open for the search.
  const double x = f.leftUpper ? f.leftUpper->y : -std::numeric_limits<double>::infinity();
  const double t = f.rightUpper ? f.rightUpper->y : std::numeric_limits<double>::infinity();
  const SectionPoint* c = nullptr;
  for (const SectionPoint& p : f.crossings) {
    if (p.y > x + kEps && p.y < t - kEps) {
      c = &p;
      break;
    }
  }
  if (c) {
    // Left of a crossing the less steep line is on top: an upper line arriving with slope -1 and a
    // lower one with slope 1 enclose a region there, while the reverse has none.
    if (f.leftUpper && f.leftLower &&
        !isSteeper(orZero(arrivingDirection(f.u, *c)), orZero(arrivingDirection(f.l, *c)))) {
      leftPolygon(f, *c, out);
    }
    buildLensPolygons(f.crossings, f.u, f.l, boundText(f.leftUpper), boundText(f.rightUpper), out);
    if (f.rightUpper && f.rightLower) {
      const SectionPoint* last = nullptr;
      for (const SectionPoint& p : f.crossings) {
        // The crossings come in sweep order, so the last one that passes is the nearest to the
        // right limit.
        if (p.y < t) last = &p;
      }
      // Here the test is the other way round: an upper line arriving more steeply comes from below
      // and lies on top to the right of the crossing.
      if (last && isSteeper(orZero(arrivingDirection(f.u, *last)), orZero(arrivingDirection(f.l, *last)))) {
        rightPolygon(f, *last, out);
      }
    }
  } else if (f.leftUpper && f.rightUpper && f.leftLower && f.rightLower &&
             f.leftUpper->z >= f.leftLower->z - kEps) {
    // Without a crossing between the limits the boundaries keep their order, so comparing the left
    // corners is enough. The outline runs along the upper line, down the right limit, back along
    // the lower line and up the left limit.
    SectionLine p{*f.leftUpper};
    appendBetweenByOffset(f.u, *f.leftUpper, *f.rightUpper, p);
    p.push_back(*f.rightUpper);
    appendBetweenByLength(f.rt, *f.rightUpper, *f.rightLower, p);
    p.push_back(*f.rightLower);
    appendBetweenByOffset(f.l, *f.rightLower, *f.leftLower, p);
    p.push_back(*f.leftLower);
    appendBetweenByLength(f.lf, *f.leftLower, *f.leftUpper, p);
    out.push_back(std::move(p));
  }
}

void leftLimitOnly(const SectionFrame& f, SectionPolygons& out) {
  // Without an upper corner the search for the first crossing starts at offset 0.
  const double from = f.leftUpper ? f.leftUpper->y : 0.0;
  for (const SectionPoint& c : f.crossings) {
    if (c.y < from + kEps) continue;
    // Taking c as the lower bound leaves out the lens that would start at c itself; later ones can
    // still follow. They are added before the region at the limit.
    buildLensPolygons(f.crossings, f.u, f.l, asBoundText(c.y), std::nullopt, out);
    if (f.leftUpper && f.leftLower) leftPolygon(f, c, out);
    break;
  }
}

void rightLimitOnly(const SectionFrame& f, SectionPolygons& out) {
  // Unlike the left case, a missing corner ends the work before any lens is built.
  if (!f.rightUpper || !f.rightLower) return;
  const SectionPoint* c = nullptr;
  for (const SectionPoint& p : f.crossings) {
    if (p.y <= f.rightUpper->y - kEps) c = &p;
  }
  if (c) {
    // The chosen crossing is the last one left of the limit. As upper bound it leaves out the lens
    // ending there, and the region at the limit starts from it.
    buildLensPolygons(f.crossings, f.u, f.l, std::nullopt, asBoundText(c->y), out);
    rightPolygon(f, *c, out);
  }
}

// No boundaries: the regions between the two limits where they cross by elevation.
void limitsOnly(const SectionFrame& f, SectionPolygons& out) {
  SectionLine limits;
  crossIntersectionsByElevation(f.lf, f.rt, limits);
  for (size_t k = 0; k + 1 < limits.size(); ++k) {
    const SectionPoint& c = limits[k];
    const SectionPoint& next = limits[k + 1];
    // A region needs the left limit to leave the crossing more steeply than the right one. Fewer
    // than two crossings give none, as with two parallel vertical limits.
    if (!isSteeper(orZero(departingDirection(f.lf, c)), orZero(departingDirection(f.rt, c)))) continue;
    const double lo = std::min(c.z, next.z), hi = std::max(c.z, next.z);
    SectionLine p{c};
    // Vertices are chosen by elevation, since limits may be vertical and share one offset. The
    // left limit is walked in its stored order and the right one backwards, which closes the ring.
    for (const SectionPoint& v : f.lf) {
      if (v.z >= lo + kEps && v.z <= hi - kEps) p.push_back(v);
    }
    p.push_back(next);
    for (size_t i = f.rt.size(); i > 0; --i) {
      if (f.rt[i - 1].z > lo && f.rt[i - 1].z < hi) p.push_back(f.rt[i - 1]);
    }
    out.push_back(std::move(p));
  }
}

}  // namespace

bool processSectionPolygons(const tSectionBounds& b, SectionPolygons& out) {
  out.clear();
  const SectionFrame f = frameOf(b);
  const auto lines = [](const SectionLine& line) { return line.size() >= 2; };
  const bool hasU = lines(f.u), hasL = lines(f.l), hasLf = lines(f.lf), hasRt = lines(f.rt);
  // Empty is not the opposite of having two points: a limit of a single point is neither, so no
  // branch applies and the result stays empty.
  const bool noLf = f.lf.empty(), noRt = f.rt.empty();
  if (hasLf && hasRt && hasU && hasL) {
    betweenBothLimits(f, out);
  } else if (hasLf && hasU && hasL && noRt) {
    leftLimitOnly(f, out);
  } else if (hasRt && hasU && hasL && noLf) {
    rightLimitOnly(f, out);
  } else if (hasU && hasL && noLf && noRt) {
    buildLensPolygons(f.crossings, f.u, f.l, std::nullopt, std::nullopt, out);
  } else if (hasLf && hasRt && f.u.empty() && f.l.empty()) {
    limitsOnly(f, out);
  }
  return !out.empty();
}

}  // namespace vol
