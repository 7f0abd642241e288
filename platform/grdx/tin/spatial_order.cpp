#include "grdx/tin/spatial_order.h"

#include <algorithm>
#include <array>

namespace grdx::tin {
namespace {

constexpr int kBits = 16;  // grid of 2^16 x 2^16 cells: far finer than any survey's spacing
constexpr std::uint32_t kSide = 1u << kBits;

std::uint32_t hilbertKey(std::uint32_t x, std::uint32_t y) {
  std::uint32_t d = 0;
  for (std::uint32_t s = kSide / 2; s > 0; s /= 2) {
    const std::uint32_t rx = (x & s) ? 1u : 0u;
    const std::uint32_t ry = (y & s) ? 1u : 0u;
    d += s * s * ((3u * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) {
        x = kSide - 1 - x;
        y = kSide - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return d;
}

}  // namespace

std::vector<std::int32_t> hilbertOrder(const std::vector<Point3>& points, std::size_t first) {
  const std::size_t n = points.size() > first ? points.size() - first : 0;
  Extent e;
  for (std::size_t i = first; i < points.size(); ++i) e.add(points[i].x, points[i].y);
  const double span = std::max(e.maxX - e.minX, e.maxY - e.minY);
  const double scale = span > 0.0 ? (kSide - 1) / span : 0.0;

  std::vector<std::uint32_t> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point3& p = points[first + i];
    keys[i] = hilbertKey(static_cast<std::uint32_t>((p.x - e.minX) * scale),
                         static_cast<std::uint32_t>((p.y - e.minY) * scale));
  }
  // Two stable counting passes of 16 bits each: no comparisons at all.
  std::vector<std::int32_t> order(n), other(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::int32_t>(first + i);
  std::vector<std::uint32_t> count(kSide);
  for (int shift = 0; shift < 32; shift += kBits) {
    std::fill(count.begin(), count.end(), 0u);
    for (std::int32_t i : order) ++count[(keys[static_cast<std::size_t>(i) - first] >> shift) & (kSide - 1)];
    std::uint32_t sum = 0;
    for (std::uint32_t& c : count) {
      const std::uint32_t here = c;
      c = sum;
      sum += here;
    }
    for (std::int32_t i : order) other[count[(keys[static_cast<std::size_t>(i) - first] >> shift) & (kSide - 1)]++] = i;
    order.swap(other);
  }
  return order;
}

}  // namespace grdx::tin
