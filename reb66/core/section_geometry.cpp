/*
 * Works out the plan geometry around sections: usable stations, the ends of surface lines, the
 * closed boundary through them, the shape of sample lines, signed offsets, and the names and lines
 * of point files. fillLineEnds must run before boundaryPoints, which relies on leftEnd and
 * rightEnd. Directions from the host are turned into plane angles as pi/2 minus the direction.
 */
#include "reb66/core/section_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace reb66 {

bool stationOnAlignment(double station, double endStation, double& used) {
  // Tested first, so that a station a rounding error beyond the end becomes the end itself instead
  // of being refused below.
  if (std::fabs(station - endStation) < kEndStationTolerance) {
    used = endStation;
    return true;
  }
  if (station > endStation) return false;
  used = station;
  return true;
}

namespace {
double roundMillimetre(double value) { return std::round(value * 1000.0) / 1000.0; }
}  // namespace

void fillLineEnds(tsurf& line) {
  // Only points that have a plan position count; without any, both ends stay as they were.
  const int n = std::min({line.pointCount(), static_cast<int>(line.x.size()), static_cast<int>(line.y.size())});
  if (n == 0) return;
  int left = 0, right = 0;
  for (int i = 1; i < n; ++i) {
    // The strict comparisons let the first of several equal offsets win.
    if (line.offsets[i] < line.offsets[left]) left = i;
    if (line.offsets[i] > line.offsets[right]) right = i;
  }
  line.leftEnd = {line.x[left], line.y[left], roundMillimetre(line.elevations[left])};
  line.rightEnd = {line.x[right], line.y[right], roundMillimetre(line.elevations[right])};
}

namespace {

// The points of a line strictly between its two ends, by offset (ascending or not).
std::vector<tpoint3> innerPoints(const tsurf& line, bool ascending) {
  std::vector<int> order;
  for (int i = 0; i < line.pointCount() && i < static_cast<int>(line.x.size()); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ascending ? line.offsets[a] < line.offsets[b] : line.offsets[a] > line.offsets[b];
  });
  std::vector<tpoint3> points;
  for (int i : order) {
    const tpoint3 p{line.x[i], line.y[i], roundMillimetre(line.elevations[i])};
    // The ends were copied from these coordinates, so exact equality finds them. Another point
    // straight above or below an end is dropped too.
    const bool isEnd = (p.x == line.leftEnd.x && p.y == line.leftEnd.y) || (p.x == line.rightEnd.x && p.y == line.rightEnd.y);
    if (!isEnd) points.push_back(p);
  }
  return points;
}

}  // namespace

std::vector<tpoint3> boundaryPoints(const std::vector<const tsurf*>& lines) {
  std::vector<const tsurf*> used;
  for (const tsurf* line : lines)
    if (line->leftEnd.x != line->rightEnd.x || line->leftEnd.y != line->rightEnd.y) used.push_back(line);
  std::vector<tpoint3> points;
  if (used.empty()) return points;
  // Across the first and the last section the boundary runs through their points, so
  // that none of them lies a rounding error outside it.
  const bool throughEnds = used.size() > 1;
  // Goes up the left ends, across the last section, back down the right ends and across the first
  // section. Two lines with one inner point each give L1, L2, M2, R2, R1, M1, L1, so the lines
  // must come in their order along the alignment.
  for (const tsurf* line : used) points.push_back(line->leftEnd);
  if (throughEnds)
    for (const tpoint3& p : innerPoints(*used.back(), true)) points.push_back(p);
  for (auto it = used.rbegin(); it != used.rend(); ++it) points.push_back((*it)->rightEnd);
  if (throughEnds)
    for (const tpoint3& p : innerPoints(*used.front(), false)) points.push_back(p);
  points.push_back(points.front());
  return points;
}

double planeAngle(double hostDirection) {
  double a = std::numbers::pi / 2 - hostDirection;
  // A direction of pi gives -pi/2 and becomes 3 pi/2; one turn is enough for directions from 0 to
  // 2 pi.
  if (a < 0) a += 2 * std::numbers::pi;
  return a;
}

bool isSkewedSampleLine(const std::vector<PlanPoint>& vertices, PlanPoint alignmentPoint, double hostDirection) {
  if (vertices.empty()) return true;
  double path = 0;
  for (size_t i = 1; i < vertices.size(); ++i)
    path += std::hypot(vertices[i].x - vertices[i - 1].x, vertices[i].y - vertices[i - 1].y);
  const double chord = std::hypot(vertices.back().x - vertices.front().x, vertices.back().y - vertices.front().y);
  // Path and chord are equal only for a straight line; any bend makes the path longer.
  if (std::fabs(path - chord) > kStraightnessTolerance) return true;
  const double a = planeAngle(hostDirection);
  // The first vertex's distance from the alignment point, measured along the alignment. It is 0
  // for a line that crosses at a right angle there.
  const double along =
      std::cos(a) * (vertices.front().x - alignmentPoint.x) + std::sin(a) * (vertices.front().y - alignmentPoint.y);
  return std::fabs(along) > kPerpendicularTolerance;
}

bool bendsAt(PlanPoint p, PlanPoint a, PlanPoint b) {
  const double ux = a.x - p.x, uy = a.y - p.y, vx = b.x - p.x, vy = b.y - p.y;
  // The angle at p between the directions to a and b, from 0 to pi: a straight passage gives pi, a
  // right-angled bend pi/2 to either side.
  const double angle = std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
  return angle < kStraightAngleLow || angle > kStraightAngleHigh;
}

double signedOffset(PlanPoint alignmentPoint, double hostDirection, double x, double y) {
  const double a = std::numbers::pi / 2 - hostDirection;
  const double distance = std::hypot(x - alignmentPoint.x, y - alignmentPoint.y);
  const bool left = (y - alignmentPoint.y) * std::cos(a) - (x - alignmentPoint.x) * std::sin(a) > 0;
  // The size is the direct distance to the alignment point; only the sign depends on the
  // direction. With direction 0 at (0, 0), the point (-3, 0) gives -3 and (3, 4) gives 5.
  return left ? -distance : distance;
}

CString pointFileName(const CString& da66File, const CString& code) {
  int slash = -1;
  for (int i = 0; i < da66File.GetLength(); ++i)
    if (da66File[i] == L'/' || da66File[i] == L'\\') slash = i;
  const CString folder = da66File.Left(slash + 1);
  CString base = da66File.Mid(slash + 1);
  const int dot = base.ReverseFind(L'.');
  // Only the last extension goes, and a leading dot is kept: "p/a.b.d66" with code 1 gives
  // "p/DA66a.bSURF1.TXT".
  if (dot > 0) base = base.Left(dot);
  return folder + L"DA66" + base + L"SURF" + code + L".TXT";
}

CString pointFileLine(int number, double x, double y, double z) {
  CString line;
  line.Format(L"%d %.12f %.12f %.3f \r\n", number, x, y, z);
  return line;
}

}  // namespace reb66
