#include "grdx/tin/spatial_order.h"

#include <algorithm>
#include <bit>

namespace grdx::tin {
namespace {

constexpr int kMaxBits = 16;  // at most a grid of 2^16 x 2^16 cells

// Position along the curve of cell (x, y) of a grid of 2^bits x 2^bits, two bits a
// level from the top. The curve's turns are kept as a state (axes swapped, directions
// reversed) instead of turning the remaining bits, so there is no branch to mispredict.
std::uint32_t hilbertKey(std::uint32_t x, std::uint32_t y, int bits) {
  std::uint32_t d = 0, swapped = 0, reversed = 0;
  for (int level = bits - 1; level >= 0; --level) {
    const std::uint32_t bx = (x >> level) & 1u, by = (y >> level) & 1u;
    const std::uint32_t exchange = (bx ^ by) & swapped;
    const std::uint32_t rx = bx ^ exchange ^ reversed, ry = by ^ exchange ^ reversed;
    d = (d << 2) | ((3u * rx) ^ ry);
    const std::uint32_t turn = ry ^ 1u;
    reversed ^= rx & turn;
    swapped ^= turn;
  }
  return d;
}

}  // namespace

PagedVector<std::int32_t> hilbertOrder(const std::vector<Point3>& points, std::size_t first) {
  const std::size_t n = points.size() > first ? points.size() - first : 0;
  Extent e;
  for (std::size_t i = first; i < points.size(); ++i) e.add(points[i].x, points[i].y);
  // About four cells a point: finer adds work and no nearness.
  const int bits = std::clamp(static_cast<int>(std::bit_width(n)) / 2 + 2, 1, kMaxBits);
  const std::uint32_t side = 1u << bits;
  const double span = std::max(e.maxX - e.minX, e.maxY - e.minY);
  const double scale = span > 0.0 ? (side - 1) / span : 0.0;

  // Key and index in one word: the counting passes below then read and write in
  // sequence, and no comparison is made at all.
  PagedVector<std::uint64_t> items(n), other(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point3& p = points[first + i];
    const std::uint64_t key = hilbertKey(static_cast<std::uint32_t>((p.x - e.minX) * scale),
                                         static_cast<std::uint32_t>((p.y - e.minY) * scale), bits);
    items[i] = key << 32 | (first + i);
  }
  // 12 bits a pass: few enough buckets for the scattered writes to stay in cache.
  constexpr int kRadixBits = 12;
  constexpr std::uint64_t kMask = (1u << kRadixBits) - 1;
  std::vector<std::uint32_t> count(kMask + 1);
  for (int shift = 32; shift < 32 + 2 * bits; shift += kRadixBits) {
    std::fill(count.begin(), count.end(), 0u);
    for (std::uint64_t item : items) ++count[(item >> shift) & kMask];
    std::uint32_t sum = 0;
    for (std::uint32_t& c : count) {
      const std::uint32_t here = c;
      c = sum;
      sum += here;
    }
    for (std::uint64_t item : items) other[count[(item >> shift) & kMask]++] = item;
    items.swap(other);
  }
  other = PagedVector<std::uint64_t>();
  PagedVector<std::int32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::int32_t>(items[i] & 0xffffffffu);
  return order;
}

}  // namespace grdx::tin
