/*
 * Turns the value lists of the station records into areas or line lengths, corrects the quantities
 * between neighbouring stations for the curvature of the axis, and sums them per position. Results
 * are written back into the records, and later steps read them there: the frustum pass needs the
 * area and factor left by the curvature pass. The line-based variant does its work in one loop,
 * where a record fills the quantities of its successor. Records are taken in list order, starting
 * from the position's preset quantity.
 */
#include "volume/core/volume_computation.h"

#include <cmath>

namespace vol {

namespace {
bool isSeparator(double y, double z) { return y == kNoValue && z == kNoValue; }

size_t ordinaryValues(const SectionValues& values) {
  size_t n = 0;
  for (double v : values) {
    if (!isReservedValue(v)) ++n;
  }
  return n;
}

double spiralRadius(double a2, double distance, double radius) {
  if (distance == 0) return 0;
  // With length 100 and radius -200, a2 is 20000; 50 m from the straight end this gives -400, and
  // at 100 m the full -200.
  return std::copysign(a2 / distance, radius);
}
}  // namespace

double radiusAtStation(const AxisList& axes, double x) {
  double r = 0;
  for (const auto& axis : axes) {
    for (const auto& e : axis->elements) {
      if (!(e->startStation <= x && x <= e->endStation)) continue;
      // Such an element sets the radius but does not end the search, so a later match in the same
      // axis replaces it.
      if (e->radius2 != 0) {
        r = e->radius;
        continue;
      }
      bool stop = true;
      const double a2 = e->length * std::fabs(e->radius);
      switch (e->type) {
        case 0: r = 0; break;
        case 1: r = e->radius; break;
        case 2: r = spiralRadius(a2, x - e->startStation, e->radius); break;
        case 3: r = spiralRadius(a2, e->endStation - x, e->radius); break;
        default:
          r = 0;
          stop = false;
          break;
      }
      // Leaves this axis only: a later axis that also covers the station overwrites r.
      if (stop) break;
    }
  }
  return std::fabs(r) > kLargestRadius ? 0.0 : r;
}

double curvatureFactor(double radius, double ys) { return radius == 0 ? 1.0 : (radius + ys) / radius; }

void sectionAreaAndCentroid(const SectionValues& v, double& area, double& ys) {
  area = 0;
  ys = 0;
  const size_t ordinary = ordinaryValues(v);
  if (ordinary == 0 || ordinary == 2 || ordinary == 4) return;
  const size_t n = v.size();
  double total = 0, moment = 0, s = 0, m = 0;
  // Each part's moment takes the sign of its own area, so parts running in opposite
  // senses add up like their absolute areas do.
  auto endPart = [&] {
    total += std::fabs(s);
    moment += s < 0 ? -m : m;
    s = 0;
    m = 0;
  };
  for (size_t i = 0; i + 2 < n; i += 2) {
    const double y1 = v[i], z1 = v[i + 1];
    if (isSeparator(y1, z1)) {
      endPart();
      continue;
    }
    if (i + 3 >= n) break;
    const double y2 = v[i + 2], z2 = v[i + 3];
    if (isSeparator(y2, z2)) continue;
    // No closing edge is added, so a part has to repeat its first point. A 2 by 2 square from
    // offset 0 to 2 gives |s| = 8 and |m| = 24, hence area 4 and centroid 24 / 24 = 1.
    s += (y1 + y2) * (z1 - z2);
    m += (y1 * y1 + y1 * y2 + y2 * y2) * (z1 - z2);
  }
  // The loop stops before the last pair, so the last part is closed here.
  endPart();
  area = total / 2;
  ys = area != 0 ? moment / (6 * area) : 0;
}

bool lineLengthAndCentroid(const SectionValues& v, double& length, double& centroid) {
  length = 0;
  centroid = 0;
  const size_t ordinary = ordinaryValues(v);
  if (ordinary == 0) return false;
  // A single point is no line: it adds no length and has no centroid of its own.
  if (ordinary == 2) return true;
  const size_t n = v.size();
  double m = 0;
  // Writing i + 3 < n keeps a list shorter than four values from wrapping the unsigned count.
  for (size_t i = 0; i + 3 < n; i += 2) {
    const double y1 = v[i], z1 = v[i + 1];
    if (isSeparator(y1, z1)) continue;
    const double y2 = v[i + 2], z2 = v[i + 3];
    if (isSeparator(y2, z2)) continue;
    const double s = std::hypot(y2 - y1, z2 - z1);
    length += s;
    m += (y1 + y2) * s;
  }
  centroid = length != 0 ? m / (2 * length) : 0;
  return true;
}

void computeCurvatureFactors(tVolumeData& data, const AxisList& axes) {
  for (auto& p : data.positions) {
    for (auto& r : p->sections) {
      r->radius = radiusAtStation(axes, r->station);
      sectionAreaAndCentroid(r->values, r->area, r->ys);
      r->kFactor = curvatureFactor(r->radius, r->ys);
    }
  }
}

void computeFrustumVolumes(tVolumeData& data) {
  for (auto& p : data.positions) {
    auto& records = p->sections;
    for (size_t i = 0; i < records.size(); ++i) {
      tProf& r = *records[i];
      if (i == 0) {
        r.quantity = 0;
        r.kQuantity = 0;
        r.total = p->presetQuantity;
        continue;
      }
      const tProf& prev = *records[i - 1];
      const double a0 = prev.area, a1 = r.area;
      // Areas 4 and 9 at 3 m distance give (2 + 13 / 3) * 3 = 19.
      r.quantity = (std::sqrt(a0 * a1) / 3 + (a0 / 3 + a1 / 3)) * std::fabs(prev.station - r.station);
      r.kQuantity = (r.kFactor + prev.kFactor) / 2 * r.quantity;
      r.total = prev.total + r.kQuantity;
    }
  }
}

void computeVolumes(tVolumeData& data, const AxisList& axes) {
  computeCurvatureFactors(data, axes);
  computeFrustumVolumes(data);
}

void computeVolumes033(tVolumeData& data, const AxisList& axes) {
  for (auto& p : data.positions) {
    auto& records = p->sections;
    double running = p->presetQuantity;
    for (size_t i = 0; i < records.size(); ++i) {
      tProf& q = *records[i];
      if (i == 0) {
        // Later records get these three from the pass before; the first has no predecessor.
        q.quantity = 0;
        q.kQuantity = 0;
        q.total = running;
      }
      double length = 0, centroid = 0;
      if (lineLengthAndCentroid(q.values, length, centroid)) {
        q.ys = centroid;
      } else {
        // No line here: the record shows the centroid of its neighbour.
        q.ys = i > 0 ? records[i - 1]->ys : 0.0;
      }
      q.area = std::fabs(length);
      q.radius = radiusAtStation(axes, q.station);
      // Uses centroid, not ys: without a line it is 0 and the factor becomes 1, whatever
      // neighbour's offset is shown.
      const double e = curvatureFactor(q.radius, centroid);
      q.kFactor = e;
      if (i + 1 < records.size()) {
        tProf& n = *records[i + 1];
        double lengthN = 0, centroidN = 0;
        lineLengthAndCentroid(n.values, lengthN, centroidN);
        const double h = curvatureFactor(radiusAtStation(axes, n.station), centroidN);
        n.quantity = (std::fabs(lengthN) + length) / 2 * std::fabs(n.station - q.station);
        n.kQuantity = (h + e) / 2 * n.quantity;
        running += n.kQuantity;
        n.total = running;
      }
    }
  }
}

}  // namespace vol
