/*
 * Draws the pictures of the info dialogs at run time by hatching small sample slopes with the
 * program's own hatch functions. addInfoPictures sets up edges and line settings, slope matches
 * the edges and creates the lines, and Canvas turns them into pixels. A change in the hatch
 * functions therefore shows up in the pictures too.
 */
#include "hatchpoly/ui/info_pictures.h"

#include <cmath>
#include <cstdint>

#include "hatchpoly/core/angle_bisectors.h"
#include "hatchpoly/core/edge_pairing.h"
#include "hatchpoly/core/edge_polyline.h"
#include "hatchpoly/core/hatch_lines.h"

namespace hatchpoly {

namespace {

// Sample coordinates are pixels, so x should stay within 0 to 359 and y within 0 to 232; line()
// drops whatever lies outside.
constexpr int kWidth = 360;
constexpr int kHeight = 233;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xE02020;

// Pixels are stored row by row and start at 0, which is black. The point (30, 50) is at index 50 *
// 360 + 30 = 18030.
struct Canvas {
  pwin::BitmapResource bitmap;
  explicit Canvas(const wchar_t* name) {
    bitmap.name = name;
    bitmap.width = kWidth;
    bitmap.height = kHeight;
    bitmap.pixels.assign(kWidth * kHeight, 0);
  }
  void line(const Pt& a, const Pt& b, std::uint32_t colour) {
    // One step more than the longer extent keeps steps below a pixel, so the line has no gaps.
    // From x 30 to 330 that makes 301 steps; a line of zero length still gets one, which avoids
    // dividing by zero.
    const int steps = static_cast<int>(std::ceil(std::fmax(std::fabs(b.x - a.x), std::fabs(b.y - a.y)))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * i / steps));
      const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * i / steps));
      if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) bitmap.pixels[y * kWidth + x] = colour;
    }
  }
  void edge(const Polyline& pl) {
    for (int k = 0; k + 1 < static_cast<int>(pl.vertices().size()); ++k) line(pl.vertices()[k], pl.vertices()[k + 1], kWhite);
  }
};

Polyline poly(std::initializer_list<Pt> pts) { return Polyline(pts, std::vector<double>(pts.size(), 0.0)); }

// The slope between two edges as the engine hatches it, in picture coordinates.
pwin::BitmapResource slope(const wchar_t* name, Polyline upper, Polyline lower, LineSettings s, bool bisectors,
                           int onlyLine = -1) {
  // The edges are the function's own copies and are drawn before matching, so they appear as given
  // and the caller can reuse its polylines.
  Canvas c(name);
  c.edge(upper);
  c.edge(lower);
  MatchedRange range;
  // If the edges cannot be matched, the picture shows just the two edges.
  if (matchEdgePair(s.perpendicular, upper, lower, range)) {
    std::vector<AngleBisector> guides;
    if (bisectors) guides = createAngleBisectors(upper, lower, range.a, range.b);
    const auto lines = createLines(upper, lower, s, range, bisectors ? &guides : nullptr);
    // A negative onlyLine draws all lines, otherwise only the line with that index; guide lines
    // are white like the edges.
    for (int k = 0; k < static_cast<int>(lines.size()); ++k)
      if (onlyLine < 0 || k == onlyLine) c.line(lines[k].start, lines[k].end, lines[k].guide ? kWhite : kRed);
  }
  return c.bitmap;
}

}  // namespace

void addInfoPictures(pwin::ResourceDirectory& d) {
  const Polyline top = poly({{30, 50}, {330, 50}});
  const Polyline foot = poly({{30, 190}, {330, 190}});
  LineSettings s;
  s.spacing = 24;
  d.bitmaps.push_back(slope(L"IDB_ZRK_HATCHDENSITY", top, foot, s, false));
  d.bitmaps.push_back(slope(L"IDB_ZRK_LONGLINELENGTH", top, foot, s, false, 6));
  d.bitmaps.push_back(slope(L"IDB_ZRK_SHORTLINELENGTH", top, foot, s, false, 7));

  const Polyline bentTop = poly({{20, 40}, {180, 40}, {340, 200}});
  const Polyline bentFoot = poly({{20, 150}, {150, 150}, {220, 220}});
  LineSettings p = s;
  p.perpendicular = true;
  d.bitmaps.push_back(slope(L"IDB_ZRK_ANGLEBISECTORSYES", bentTop, bentFoot, p, true));
  d.bitmaps.push_back(slope(L"IDB_ZRK_ANGLEBISECTORSNO", bentTop, bentFoot, p, false));

  const Polyline skewTop = poly({{30, 40}, {330, 70}});
  const Polyline skewFoot = poly({{10, 190}, {300, 170}});
  d.bitmaps.push_back(slope(L"IDB_ZRK_PERPENDICULARLINESYES", skewTop, skewFoot, p, false));
  d.bitmaps.push_back(slope(L"IDB_ZRK_PERPENDICULARLINESNO", skewTop, skewFoot, s, false));

  // The distance between the edges grows from 40 at the left to 165 at the right. Both pictures
  // use the same edges and spacing, and only variableDensity changes; the name ending in NO
  // belongs to variable density.
  const Polyline wideFoot = poly({{30, 90}, {330, 215}});
  LineSettings v = s;
  v.spacing = 14;
  v.variableDensity = true;
  d.bitmaps.push_back(slope(L"IDB_ZRK_FIXEDHATCHDENSITYNO", top, wideFoot, v, false));
  v.variableDensity = false;
  d.bitmaps.push_back(slope(L"IDB_ZRK_FIXEDHATCHDENSITYYES", top, wideFoot, v, false));
}

}  // namespace hatchpoly
