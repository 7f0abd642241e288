/*
 * Turns plain numbers into annotation, with no call to the host. Stored settings are decoded by
 * position and encoded in the same order, so the two functions must change together. The settings
 * then decide which labels a flat list of triangle corners yields: corner labels first, triangle
 * numbers after them. The number grid is separate: one function gives its nodes and another the
 * text of a node's value. Elevation colours serve both.
 */
#include "tintools/core/annotation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace tintools {

// The tolerance holds for each axis on its own and includes its limit, so this is a box test and
// not a distance.
bool samePoint(const Point3& a, const Point3& b) {
  return std::fabs(a.x - b.x) <= kPointTolerance && std::fabs(a.y - b.y) <= kPointTolerance &&
         std::fabs(a.z - b.z) <= kPointTolerance;
}

int readDtmToolsValues(DtmToolsSettings& s, const std::vector<StoredValue>& values) {
  if (values.empty()) {
    s.valuesRead = -1;
    return -1;
  }
  if (values[0].groupCode != 70) {
    s.valuesRead = 0;
    return 0;
  }
  // Positions 3 to 7 of the record, in the order dtmToolsValues writes them; reading stops at 8
  // values so the index stays inside this array.
  int* flags[] = {&s.showCornerNumbers, &s.showCornerHeights, &s.showTriangleNumbers, &s.useRebNumbering,
                  &s.colouredDepthNumbers};
  const int n = int(std::min<size_t>(values.size(), 8));
  // A record of four values sets the version, both heights and the first flag, and leaves the
  // other flags as the caller had them. The range test comes before the cast because converting a
  // double that does not fit an int is undefined; it also turns NaN into 0.
  for (int i = 0; i < n; ++i) {
    double v = values[size_t(i)].value;
    // A stored number outside the range of its field (or no number) reads as 0.
    const auto whole = [v](double low, double high) { return v >= low && v <= high ? int(v) : 0; };
    if (i == 0)
      s.version = whole(INT_MIN, INT_MAX);
    else if (i == 1)
      s.cornerTextHeight = v;
    else if (i == 2)
      s.numberTextHeight = v;
    else
      *flags[i - 3] = whole(SHRT_MIN, SHRT_MAX);
  }
  s.valuesRead = n;
  return n;
}

std::vector<StoredValue> dtmToolsValues(const DtmToolsSettings& s) {
  return {{70, 2},
          {40, s.cornerTextHeight},
          {40, s.numberTextHeight},
          {70, double(s.showCornerNumbers)},
          {70, double(s.showCornerHeights)},
          {70, double(s.showTriangleNumbers)},
          {70, double(s.useRebNumbering)},
          {70, double(s.colouredDepthNumbers)}};
}

// With ranges 0 to 10 and 10 to 20, z = 10 takes the first colour and z = 0 takes none, because a
// lower bound is exclusive.
int colorForElevation(double z, const std::vector<ElevationRange>& ranges) {
  for (const ElevationRange& r : ranges)
    if (r.minimum < z && z <= r.maximum) return r.colour;
  return kColourByLayer;
}

int compareXY(const Point3& a, const Point3& b) {
  if (a.x != b.x) return a.x < b.x ? -1 : 1;
  if (a.y != b.y) return a.y < b.y ? -1 : 1;
  return 0;
}

namespace {

// The last argument says which values the format consumes: 1 for n, 2 for d and z, otherwise n, d
// and z. It must agree with the format string, as snprintf cannot check it. For n = 3, d = 2, z =
// 101.256 the three-value form gives 3\P101.26.
std::wstring format(const char* fmt, long n, int d, double z, int args) {
  char buf[128];
  if (args == 1)
    std::snprintf(buf, sizeof buf, fmt, n);
  else if (args == 2)
    std::snprintf(buf, sizeof buf, fmt, d, z);
  else
    std::snprintf(buf, sizeof buf, fmt, n, d, z);
  return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

}  // namespace

std::vector<AnnotationText> triangleAnnotation(const std::vector<Point3>& P, const DtmToolsSettings& settings,
                                               int d, double s, const std::vector<ElevationRange>* ranges,
                                               double (*placingElevation)(double, const void*),
                                               const void* context) {
  std::vector<AnnotationText> out;
  if (s <= 0) s = 1;
  auto placing = [&](double z) { return placingElevation ? placingElevation(z, context) : z; };
  const bool reb = settings.useRebNumbering != 0;

  if (settings.showCornerNumbers || settings.showCornerHeights) {
    std::vector<Point3> C;
    // Triangles A B C and B D C give A, B, C, D as 1 to 4 here. The other branch numbers by x and
    // then y, where the stable sort keeps corners of equal x and y in input order.
    if (reb) {
      // First appearance: each point against the corners kept so far.
      for (const Point3& p : P)
        if (std::none_of(C.begin(), C.end(), [&](const Point3& c) { return samePoint(c, p); })) C.push_back(p);
    } else {
      C = P;
      std::stable_sort(C.begin(), C.end(), [](const Point3& a, const Point3& b) { return compareXY(a, b) < 0; });
    }
    long n = 0;
    for (size_t i = 0; i < C.size(); ++i) {
      const Point3& c = C[i];
      // A repeated corner is skipped before the counter moves, so the numbers stay consecutive.
      if (!reb && i > 0 && samePoint(c, C[i - 1])) continue;
      ++n;
      AnnotationText t;
      if (settings.showCornerNumbers && settings.showCornerHeights)
        t.text = format("%ld\\P%.*f", n, d, c.z, 3);
      else if (settings.showCornerNumbers)
        t.text = format("%ld", n, d, c.z, 1);
      else
        t.text = format("%.*f", n, d, c.z, 2);
      // Only the placing uses the mapped elevation; the text and the colour keep the true one. A
      // height of 2.5 at scale 0.5 becomes 5 drawing units.
      t.position = {c.x, c.y, placing(c.z)};
      t.width = t.height = settings.cornerTextHeight / s;
      t.attachment = 7;
      t.colour = ranges ? colorForElevation(c.z, *ranges) : kColourByLayer;
      out.push_back(std::move(t));
    }
  }
  if (settings.showTriangleNumbers) {
    // One or two points left over at the end make no triangle and are ignored.
    for (size_t k = 0; k + 2 < P.size(); k += 3) {
      AnnotationText t;
      const Point3 &a = P[k], &b = P[k + 1], &c = P[k + 2];
      t.position = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, placing((a.z + b.z + c.z) / 3)};
      t.text = format("%ld", long(k / 3 + 1), d, 0, 1);
      t.width = t.height = settings.numberTextHeight / s;
      t.attachment = 5;
      out.push_back(std::move(t));
    }
  }
  return out;
}

std::optional<std::vector<GridNode>> gridNodes(double xmin, double ymin, double xmax, double ymax, double gx,
                                               double gy) {
  // Written as a negated comparison so that a NaN spacing is refused too.
  if (!(gx > 0) || !(gy > 0)) return std::nullopt;
  std::vector<GridNode> nodes;
  // For limits 0 to 10 and spacing 3 the count is 3, giving 0, 3 and 6. Reversed limits give a
  // count of zero or less, hence an empty list and not nullopt.
  const long nx = long(std::trunc((xmax - xmin) / gx)), ny = long(std::trunc((ymax - ymin) / gy));
  for (long i = 0; i < nx; ++i)
    for (long j = 0; j < ny; ++j) nodes.push_back({xmin + double(i) * gx, ymin + double(j) * gy});
  return nodes;
}

std::wstring gridNumberText(double z, bool depthMode, int decimals) {
  // The sign comes from this prefix alone, since the number is printed as its absolute value: -1.2
  // reads 1.20 as a depth and -1.20 as a height.
  const char* prefix = (depthMode && z > 0) ? "+" : (!depthMode && z < 0) ? "-" : "";
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s%.*f", prefix, decimals, std::fabs(z));
  return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

}  // namespace tintools
