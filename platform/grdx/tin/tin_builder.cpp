#include "grdx/tin/tin_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grdx/tin/constrained_triangulation.h"
#include "grdx/tin/polygon_index.h"
#include "grdx/tin/tin_locator.h"
#include "grdx/tin/tin_mesh.h"

namespace grdx::tin {
namespace {

// Coordinates beyond this are no survey data and would overflow the duplicate grid.
constexpr double kMaxCoordinate = 1e10;  // m
// A boundary corner on the rim of the surface may lie this far outside it by rounding.
constexpr double kBoundaryTolerance = 1e-6;  // m

bool usableInPlan(const Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate &&
         std::fabs(p.y) <= kMaxCoordinate;
}
bool usable(const Point3& p) { return usableInPlan(p) && std::isfinite(p.z); }

// Sorts by a 64-bit number, 12 bits a pass (few enough buckets for the writes to stay
// in cache), keeping the order of equal numbers; passes over bits that no number has
// are left out.
template <class T, class NumberOf>
void radixSortStable(std::vector<T>& items, NumberOf numberOf) {
  constexpr int kBits = 12;
  constexpr std::uint64_t kMask = (1u << kBits) - 1;
  std::uint64_t all = 0;
  for (const T& t : items) all |= numberOf(t);
  std::vector<T> other(items.size());
  std::vector<std::size_t> count(kMask + 1);
  for (int shift = 0; shift < 64 && (all >> shift) != 0; shift += kBits) {
    std::fill(count.begin(), count.end(), 0);
    for (const T& t : items) ++count[(numberOf(t) >> shift) & kMask];
    std::size_t sum = 0;
    for (std::size_t& c : count) sum += std::exchange(c, sum);
    for (const T& t : items) other[count[(numberOf(t) >> shift) & kMask]++] = t;
    items.swap(other);
  }
}

// Merges points within kDuplicatePointTolerance of each other. Point i joins the
// earliest point before it that was not itself merged and lies within the tolerance,
// exactly as if the points were taken one by one. Returns the kept points; `keptIndex`
// gives for every input point the index of the kept point that stands for it.
std::vector<Point3> mergeDuplicates(const std::vector<Point3>& input, std::vector<std::int32_t>& keptIndex,
                                    std::size_t& merged) {
  // Candidate pairs come from neighbouring cells of a grid a little coarser than the
  // tolerance, found by sorting the points by cell: no hashing, and nearly always no
  // pair at all. A cell's number runs up its column, column by column; over an extent
  // too wide for 64-bit numbers the cells grow, which only adds candidates.
  const std::size_t n = input.size();
  Extent extent;
  for (const Point3& p : input) extent.add(p.x, p.y);
  double cellSize = 2.0 * kDuplicatePointTolerance;
  auto cellsAcross = [&](double from, double to) { return std::floor((to - from) / cellSize) + 1.0; };
  while (n > 0 && cellsAcross(extent.minX, extent.maxX) * cellsAcross(extent.minY, extent.maxY) > 0x1p62)
    cellSize *= 2.0;
  const auto rows = n > 0 ? static_cast<std::uint64_t>(cellsAcross(extent.minY, extent.maxY)) : 1;
  const double perCell = 1.0 / cellSize;
  struct Cell {
    std::uint64_t number;
    std::int32_t index;
    std::uint32_t row;
  };
  std::vector<Cell> cells(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto column = static_cast<std::uint64_t>((input[i].x - extent.minX) * perCell);
    const auto row = std::min(static_cast<std::uint64_t>((input[i].y - extent.minY) * perCell), rows - 1);
    cells[i] = {column * rows + row, static_cast<std::int32_t>(i), static_cast<std::uint32_t>(row)};
  }
  radixSortStable(cells, [](const Cell& c) { return c.number; });

  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;  // (later, earlier)
  auto check = [&](const Cell& a, const Cell& b) {
    const Point3& p = input[static_cast<std::size_t>(a.index)];
    const Point3& q = input[static_cast<std::size_t>(b.index)];
    if (std::hypot(p.x - q.x, p.y - q.y) <= kDuplicatePointTolerance)
      pairs.emplace_back(std::max(a.index, b.index), std::min(a.index, b.index));
  };
  std::size_t next = 0;  // first cell at or after the one beside and below in the next column
  for (std::size_t i = 0; i < n; ++i) {
    const Cell& c = cells[i];
    const bool top = c.row + 1 == rows;
    // The same cell and the one above it.
    const std::uint64_t above = top ? c.number : c.number + 1;
    for (std::size_t j = i + 1; j < n && cells[j].number <= above; ++j) check(c, cells[j]);
    // The three beside it in the next column.
    const std::uint64_t lowest = c.number + rows - (c.row > 0 ? 1 : 0);
    const std::uint64_t highest = c.number + rows + (top ? 0 : 1);
    while (next < n && cells[next].number < lowest) ++next;
    for (std::size_t j = next; j < n && cells[j].number <= highest; ++j) check(c, cells[j]);
  }
  std::sort(pairs.begin(), pairs.end());

  std::vector<std::int32_t> representative(n);
  for (std::size_t i = 0; i < n; ++i) representative[i] = static_cast<std::int32_t>(i);
  for (std::size_t k = 0; k < pairs.size();) {
    const std::int32_t later = pairs[k].first;
    std::int32_t best = later;
    for (; k < pairs.size() && pairs[k].first == later; ++k) {
      const std::int32_t earlier = pairs[k].second;
      if (representative[static_cast<std::size_t>(earlier)] == earlier) best = std::min(best, earlier);
    }
    representative[static_cast<std::size_t>(later)] = best;
  }

  std::vector<Point3> kept;
  std::size_t keptCount = 0;
  for (std::size_t i = 0; i < n; ++i) keptCount += representative[i] == static_cast<std::int32_t>(i) ? 1 : 0;
  kept.reserve(keptCount);
  keptIndex.assign(n, -1);
  merged = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto r = static_cast<std::size_t>(representative[i]);
    if (r == i) {
      keptIndex[i] = static_cast<std::int32_t>(kept.size());
      kept.push_back(input[i]);
    } else {
      keptIndex[i] = keptIndex[r];
      ++merged;
    }
  }
  return kept;
}

// A boundary as the build applies it.
struct AppliedBoundary {
  const TinBoundary* source;
  PolygonIndex polygon;
};

bool centroidInside(const AppliedBoundary& b, const Point3& c) {
  return b.polygon.locate(c.x, c.y, 0.0) == PolygonSide::Inside;
}

// Whether the boundary counts the triangle as lying inside it.
bool insideBoundary(const AppliedBoundary& b, const Point3 (&corner)[3], const Point3& centroid) {
  if (b.source->nonDestructive) return centroidInside(b, centroid);
  if (b.source->kind == TinBoundaryKind::Outer) {
    // Destructive outer: whole triangles only.
    if (!centroidInside(b, centroid)) return false;
    for (const Point3& p : corner)
      if (b.polygon.locate(p.x, p.y, kBoundaryTolerance) == PolygonSide::Outside) return false;
    return true;
  }
  // Destructive hide: any triangle that reaches inside.
  if (centroidInside(b, centroid)) return true;
  for (const Point3& p : corner)
    if (b.polygon.locate(p.x, p.y, kBoundaryTolerance) == PolygonSide::Inside) return true;
  return false;
}

// The definition's points as the triangulation takes them: breakline vertices first
// (where a breakline meets a loose point, its height wins), then the points and the
// point files' points; the breaklines as chains of input positions.
TinStatus collectInput(const TinDefinition& def, std::vector<Point3>& input,
                       std::vector<std::vector<std::int32_t>>& chains) {
  auto take = [&](const Point3& p) {
    if (!usable(p)) return false;
    input.push_back(p);
    return true;
  };
  std::size_t total = def.points.size();
  if (def.options.useBreaklines)
    for (const TinBreakline& b : def.breaklines)
      for (const std::vector<Point3>& line : b.polylines) total += line.size();
  if (def.options.usePointFiles)
    for (const TinPointFile& file : def.pointFiles) total += file.points.size();
  input.reserve(total);
  auto unusable = [](const char* what) {
    return TinStatus::failure(std::string("a ") + what +
                              " of the surface definition has a coordinate that is not a usable number");
  };
  if (def.options.useBreaklines)
    for (const TinBreakline& b : def.breaklines)
      for (const std::vector<Point3>& line : b.polylines) {
        std::vector<std::int32_t> chain;
        for (const Point3& p : line) {
          chain.push_back(static_cast<std::int32_t>(input.size()));
          if (!take(p)) return unusable("breakline vertex");
        }
        chains.push_back(std::move(chain));
      }
  for (const Point3& p : def.points)
    if (!take(p)) return unusable("point");
  if (def.options.usePointFiles)
    for (const TinPointFile& file : def.pointFiles)
      for (const Point3& p : file.points)
        if (!take(p)) return unusable("point-file point");
  return TinStatus::success();
}

// The constrained triangulation of the vertices with the breaklines as constraints;
// the points where breaklines cross join the vertices. False when the vertices are
// fewer than three not on one line.
bool triangulate(ConstrainedTriangulation& tin, const std::vector<std::vector<std::int32_t>>& chains,
                 TinBuildReport& rep) {
  const std::size_t before = tin.points().size();
  if (!tin.triangulate()) return false;
  for (const std::vector<std::int32_t>& chain : chains)
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
      if (chain[i] != chain[i + 1]) tin.insertConstraint(chain[i], chain[i + 1]);
  rep.crossingPoints = tin.points().size() - before;
  return true;
}

// The outer and hide boundaries the definition applies; a failure for a boundary with a
// vertex that is not a usable number.
TinStatus appliedBoundaries(const TinDefinition& def, std::vector<AppliedBoundary>& boundaries) {
  if (!def.options.useBoundaries) return TinStatus::success();
  for (const TinBoundary& b : def.boundaries) {
    if (b.kind != TinBoundaryKind::Outer && b.kind != TinBoundaryKind::Hide) continue;
    for (const Point3& p : b.vertices)
      if (!usableInPlan(p)) return TinStatus::failure("boundary \"" + b.name + "\" has a vertex that is not a usable number");
    AppliedBoundary applied{&b, PolygonIndex(b.vertices)};
    if (applied.polygon.valid()) boundaries.push_back(std::move(applied));
  }
  return TinStatus::success();
}

TinMesh meshOf(const ConstrainedTriangulation& tin) {
  TinMesh mesh;
  mesh.vertices = tin.points();
  mesh.triangles.reserve(tin.triangleCount());
  tin.forEachTriangle([&mesh](const TinTriangle& t) { mesh.triangles.push_back(t); });
  return mesh;
}

// Non-destructive boundaries cut the triangulation: the hull and their rings become
// constraints, and the corners they add take their heights from the surface before.
void cutAlongBoundaries(ConstrainedTriangulation& tin, const std::vector<AppliedBoundary>& boundaries,
                        const TinLocator& before, TinBuildReport& rep) {
  // The hull becomes a constraint too, so that no triangle straddles the rim of the
  // data where a boundary runs outside it.
  tin.constrainHull();
  const std::size_t first = tin.points().size();
  for (const AppliedBoundary& b : boundaries) {
    if (!b.source->nonDestructive) continue;
    std::vector<std::int32_t> ring;
    for (const Point3& p : b.source->vertices) {
      const std::int32_t v = tin.insert(Point3{p.x, p.y, 0.0});
      if (ring.empty() || ring.back() != v) ring.push_back(v);
    }
    while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    for (std::size_t i = 0; i < ring.size() && ring.size() >= 3; ++i)
      tin.insertConstraint(ring[i], ring[(i + 1) % ring.size()]);
  }
  std::vector<Point3>& vertices = tin.points();
  for (std::size_t i = first; i < vertices.size(); ++i)
    if (std::optional<double> z = before.elevationAt(vertices[i].x, vertices[i].y, kBoundaryTolerance))
      vertices[i].z = *z;
  rep.boundaryPoints = vertices.size() - first;
}

// The triangles the boundaries keep: inside the data when they cut, inside an outer
// boundary when there is one, and inside no hide boundary.
std::vector<TinTriangle> keptTriangles(const ConstrainedTriangulation& tin,
                                       const std::vector<AppliedBoundary>& boundaries, bool cutting,
                                       const TinLocator& before) {
  const std::vector<Point3>& vertices = tin.points();
  std::vector<TinTriangle> kept;
  kept.reserve(tin.triangleCount());
  bool anyOuter = false;
  for (const AppliedBoundary& b : boundaries) anyOuter = anyOuter || b.source->kind == TinBoundaryKind::Outer;
  tin.forEachTriangle([&](const TinTriangle& t) {
    const Point3 corner[3] = {vertices[static_cast<std::size_t>(t[0])], vertices[static_cast<std::size_t>(t[1])],
                              vertices[static_cast<std::size_t>(t[2])]};
    const Point3 centroid{(corner[0].x + corner[1].x + corner[2].x) / 3.0,
                          (corner[0].y + corner[1].y + corner[2].y) / 3.0, 0.0};
    bool keep = !cutting || before.findTriangle(centroid.x, centroid.y).has_value();
    if (keep && anyOuter) {
      keep = false;
      for (const AppliedBoundary& b : boundaries)
        if (b.source->kind == TinBoundaryKind::Outer && insideBoundary(b, corner, centroid)) {
          keep = true;
          break;
        }
    }
    if (keep)
      for (const AppliedBoundary& b : boundaries)
        if (b.source->kind == TinBoundaryKind::Hide && insideBoundary(b, corner, centroid)) {
          keep = false;
          break;
        }
    if (keep) kept.push_back(t);
  });
  return kept;
}

}  // namespace

TinStatus buildTinMesh(const TinDefinition& def, TinMesh& out, TinBuildReport* report) {
  TinBuildReport local;
  TinBuildReport& rep = report ? *report : local;
  rep = TinBuildReport{};

  if (!def.fixedTriangles.empty()) return meshFromTriangles(def.points, def.fixedTriangles, out);

  std::vector<Point3> input;
  std::vector<std::vector<std::int32_t>> chains;  // breakline vertices as input positions
  if (const TinStatus st = collectInput(def, input, chains); !st.ok) return st;
  rep.inputPoints = input.size();
  std::vector<std::int32_t> keptIndex;
  std::vector<Point3> vertices = mergeDuplicates(input, keptIndex, rep.mergedPoints);
  for (std::vector<std::int32_t>& chain : chains)
    for (std::int32_t& v : chain) v = keptIndex[static_cast<std::size_t>(v)];
  input.clear();
  input.shrink_to_fit();
  keptIndex = std::vector<std::int32_t>();

  ConstrainedTriangulation tin(std::move(vertices));
  if (!triangulate(tin, chains, rep)) {
    out.clear();
    return TinStatus::success();
  }

  std::vector<AppliedBoundary> boundaries;
  if (const TinStatus st = appliedBoundaries(def, boundaries); !st.ok) return st;
  if (boundaries.empty()) {
    out = tin.takeMesh();
    return TinStatus::success();
  }

  // The surface before the boundaries answers the heights of the corners they add
  // and tells which new triangles lie outside the data.
  const TinMesh before = meshOf(tin);
  const TinLocator beforeIndex(before);
  bool cutting = false;
  for (const AppliedBoundary& b : boundaries) cutting = cutting || b.source->nonDestructive;
  if (cutting) cutAlongBoundaries(tin, boundaries, beforeIndex, rep);

  const std::vector<TinTriangle> kept = keptTriangles(tin, boundaries, cutting, beforeIndex);
  rep.removedTriangles = tin.triangleCount() - kept.size();
  return meshFromTriangles(tin.points(), kept, out);
}

}  // namespace grdx::tin
