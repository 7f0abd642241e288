#include "volume/core/section_polygons.h"

#include <cmath>
#include <limits>

namespace vol {

namespace {
constexpr double kEps = kSectionEpsilon;

SectionVector orZero(const std::optional<SectionVector>& v) { return v ? *v : SectionVector{}; }

void appendLine(SectionLine& to, const SectionLine& from) { to.insert(to.end(), from.begin(), from.end()); }

// Bounds handed to the lens builder are offsets written with six decimals.
double asBoundText(double offset) { return std::round(offset * 1e6) / 1e6; }

void appendVerticesBetween(const SectionLine& line, double lo, double hi, SectionLine& out) {
  for (const SectionPoint& p : line) {
    if (p.y > lo && p.y < hi) out.push_back(p);
  }
}
}  // namespace

bool combineBoundaryLines(int mode, const SectionLine& line1, const SectionLine& line2, double shift,
                          SectionLine& out) {
  out.clear();
  if (line1.empty() && line2.empty()) return false;
  if (line1.size() == 1 || line2.size() == 1) return false;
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
  const bool aFirst = line2.front().y > a.front().y;
  const SectionLine& l1 = aFirst ? a : line2;
  const SectionLine& l2 = aFirst ? line2 : a;
  SectionLine t;
  sweepIntersections(l1, l2, t);
  const bool joined = mode == 1 || (mode == 0 && shift == 0);
  const bool envelope = mode == 2 || (mode == 0 && shift != 0);
  auto steeperL1 = [&](const SectionPoint& c) {
    return isSteeper(orZero(departingDirection(l1, c)), orZero(departingDirection(l2, c)));
  };
  if (joined) {
    if (t.empty()) {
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
    appendVerticesBetween(l2, t.back().y, std::numeric_limits<double>::infinity(), out);
    return true;
  }
  if (envelope) {
    // Offsets within the tolerance count as the same.
    if (std::fabs(l1.front().y - l2.front().y) >= kEps || std::fabs(l1.back().y - l2.back().y) >= kEps) {
      return false;
    }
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
    if (lowerBound && c.y <= *lowerBound + kEps) continue;
    if (upperBound && next.y >= *upperBound - kEps) continue;
    // Without a vertex beyond the crossing a line keeps the direction it had before.
    if (auto d = departingDirection(upper, c)) du = *d;
    if (auto d = departingDirection(lower, c)) dl = *d;
    if (!isSteeper(du, dl)) continue;
    SectionLine polygon{c};
    appendBetweenByOffset(upper, c, next, polygon);
    polygon.push_back(next);
    appendBetweenByOffset(lower, next, c, polygon);
    out.push_back(std::move(polygon));
  }
}

bool processSectionPolygons(const tSectionBounds& b, SectionPolygons& out) {
  out.clear();
  SectionLine u, l;
  combineBoundaryLines(b.upperMode, b.upperLine1, b.upperLine2, b.upperShift, u);
  combineBoundaryLines(b.lowerMode, b.lowerLine1, b.lowerLine2, b.lowerShift, l);
  SectionLine lf = buildLimit(b.leftLine, b.leftValue);
  SectionLine rt = buildLimit(b.rightLine, b.rightValue);
  if (b.koel > 0) {
    extendLine(u, b.koel);
    extendLine(l, b.koel);
    extendLine(lf, b.koel);
    extendLine(rt, b.koel);
  }

  SectionLine found;
  crossIntersections(u, lf, found);
  const auto leftUpper = innermostIntersection(found, -1);
  crossIntersections(u, rt, found);
  const auto rightUpper = innermostIntersection(found, +1);
  crossIntersections(l, lf, found);
  const auto leftLower = innermostIntersection(found, -1);
  crossIntersections(l, rt, found);
  const auto rightLower = innermostIntersection(found, +1);
  SectionLine crossings;
  sweepIntersections(u, l, crossings);

  auto lines = [](const SectionLine& line) { return line.size() >= 2; };
  const bool hasU = lines(u), hasL = lines(l), hasLf = lines(lf), hasRt = lines(rt);
  const bool noLf = lf.empty(), noRt = rt.empty();

  // Closed region: upper corner, upper line to the crossing, lower line back to the
  // lower corner, the limit back up (and the mirror image on the right).
  auto leftPolygon = [&](const SectionPoint& c) {
    SectionLine p{*leftUpper};
    appendBetweenByOffset(u, *leftUpper, c, p);
    p.push_back(c);
    appendBetweenByOffset(l, c, *leftLower, p);
    p.push_back(*leftLower);
    appendBetweenByLength(lf, *leftLower, *leftUpper, p);
    out.push_back(std::move(p));
  };
  auto rightPolygon = [&](const SectionPoint& c) {
    SectionLine p{c};
    appendBetweenByOffset(u, c, *rightUpper, p);
    p.push_back(*rightUpper);
    appendBetweenByLength(rt, *rightUpper, *rightLower, p);
    p.push_back(*rightLower);
    appendBetweenByOffset(l, *rightLower, c, p);
    out.push_back(std::move(p));
  };
  auto boundText = [](const std::optional<SectionPoint>& corner) -> std::optional<double> {
    if (!corner) return std::nullopt;
    return asBoundText(corner->y);
  };

  if (hasLf && hasRt && hasU && hasL) {
    const double x = leftUpper ? leftUpper->y : -std::numeric_limits<double>::infinity();
    const double t = rightUpper ? rightUpper->y : std::numeric_limits<double>::infinity();
    const SectionPoint* c = nullptr;
    for (const SectionPoint& p : crossings) {
      if (p.y > x + kEps && p.y < t - kEps) {
        c = &p;
        break;
      }
    }
    if (c) {
      if (leftUpper && leftLower &&
          !isSteeper(orZero(arrivingDirection(u, *c)), orZero(arrivingDirection(l, *c)))) {
        leftPolygon(*c);
      }
      buildLensPolygons(crossings, u, l, boundText(leftUpper), boundText(rightUpper), out);
      if (rightUpper && rightLower) {
        const SectionPoint* last = nullptr;
        for (const SectionPoint& p : crossings) {
          if (p.y < t) last = &p;
        }
        if (last && isSteeper(orZero(arrivingDirection(u, *last)), orZero(arrivingDirection(l, *last)))) {
          rightPolygon(*last);
        }
      }
    } else if (leftUpper && rightUpper && leftLower && rightLower && leftUpper->z >= leftLower->z - kEps) {
      SectionLine p{*leftUpper};
      appendBetweenByOffset(u, *leftUpper, *rightUpper, p);
      p.push_back(*rightUpper);
      appendBetweenByLength(rt, *rightUpper, *rightLower, p);
      p.push_back(*rightLower);
      appendBetweenByOffset(l, *rightLower, *leftLower, p);
      p.push_back(*leftLower);
      appendBetweenByLength(lf, *leftLower, *leftUpper, p);
      out.push_back(std::move(p));
    }
  } else if (hasLf && hasU && hasL && noRt) {
    const double from = leftUpper ? leftUpper->y : 0.0;
    for (const SectionPoint& c : crossings) {
      if (c.y < from + kEps) continue;
      buildLensPolygons(crossings, u, l, asBoundText(c.y), std::nullopt, out);
      if (leftUpper && leftLower) leftPolygon(c);
      break;
    }
  } else if (hasRt && hasU && hasL && noLf) {
    if (rightUpper && rightLower) {
      const SectionPoint* c = nullptr;
      for (const SectionPoint& p : crossings) {
        if (p.y <= rightUpper->y - kEps) c = &p;
      }
      if (c) {
        buildLensPolygons(crossings, u, l, std::nullopt, asBoundText(c->y), out);
        rightPolygon(*c);
      }
    }
  } else if (hasU && hasL && noLf && noRt) {
    buildLensPolygons(crossings, u, l, std::nullopt, std::nullopt, out);
  } else if (hasLf && hasRt && u.empty() && l.empty()) {
    SectionLine limits;
    crossIntersectionsByElevation(lf, rt, limits);
    for (size_t k = 0; k + 1 < limits.size(); ++k) {
      const SectionPoint& c = limits[k];
      const SectionPoint& next = limits[k + 1];
      if (!isSteeper(orZero(departingDirection(lf, c)), orZero(departingDirection(rt, c)))) continue;
      const double lo = std::min(c.z, next.z), hi = std::max(c.z, next.z);
      SectionLine p{c};
      for (const SectionPoint& v : lf) {
        if (v.z >= lo + kEps && v.z <= hi - kEps) p.push_back(v);
      }
      p.push_back(next);
      for (size_t i = rt.size(); i > 0; --i) {
        if (rt[i - 1].z > lo && rt[i - 1].z < hi) p.push_back(rt[i - 1]);
      }
      out.push_back(std::move(p));
    }
  }
  return !out.empty();
}

}  // namespace vol
