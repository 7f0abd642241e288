#include "grdx/tin/tin_builder.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_face_base_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/spatial_sort.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grdx/tin/paged_vector.h"
#include "grdx/tin/polygon_index.h"
#include "grdx/tin/tin_locator.h"
#include "grdx/tin/tin_mesh.h"

namespace grdx::tin {
namespace {

// The triangulation works in plan; every vertex carries its index in the build's
// vertex list, which holds the heights. Exact predicates keep breaklines from crossing.
struct VertexTag {
  std::int32_t index = -1;  // -1: made by the triangulation where constraints cross
};
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexTag, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using PlanPoint = Kernel::Point_2;
using VertexHandle = Cdt::Vertex_handle;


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
// gives for every input point the index of the kept point that stands for it. The kept
// points have `room` to spare for the vertices the triangulation adds.
std::vector<Point3> mergeDuplicates(const std::vector<Point3>& input, std::size_t room,
                                    std::vector<std::int32_t>& keptIndex, std::size_t& merged) {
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
  kept.reserve(keptCount + room);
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


// A point as the insertion order sorts it: its plan position and its index.
struct SortedPoint {
  double x, y;
  std::int32_t index;
};

// What the spatial sort needs to order SortedPoints in place.
struct SortTraits {
  using Point_2 = SortedPoint;
  struct Less_x_2 {
    bool operator()(const SortedPoint& a, const SortedPoint& b) const { return a.x < b.x; }
  };
  struct Less_y_2 {
    bool operator()(const SortedPoint& a, const SortedPoint& b) const { return a.y < b.y; }
  };
  Less_x_2 less_x_2_object() const { return {}; }
  Less_y_2 less_y_2_object() const { return {}; }
};

// Edges that turn less than this (cosine of the angle) continue a line through a
// vertex made where constraints cross; its position is rounded, the line stays straight.
constexpr double kStraight = 0.999;

// Calls f with the far end of every constrained edge at v.
template <class F>
void forEachConstrainedNeighbour(const Cdt& cdt, VertexHandle v, F f) {
  Cdt::Edge_circulator e = cdt.incident_edges(v), done = e;
  if (e == Cdt::Edge_circulator()) return;
  do {
    if (!cdt.is_infinite(*e) && cdt.is_constrained(*e)) {
      const VertexHandle a = e->first->vertex(Cdt::cw(e->second));
      f(a == v ? e->first->vertex(Cdt::ccw(e->second)) : a);
    }
  } while (++e != done);
}

// The height at v, a vertex the triangulation made, of the constraints crossing there:
// each is followed both ways to vertices below `made` and interpolated between them in
// plan; the mean over the constraints. Nothing when no constraint runs straight through v.
std::optional<double> crossingHeight(const Cdt& cdt, const std::vector<Point3>& vertices, std::size_t made,
                                     VertexHandle v) {
  // The height where the line from `from` through `to` first meets a vertex below
  // `made`, and the plan distance to it.
  auto follow = [&](VertexHandle from, VertexHandle to) -> std::optional<std::pair<double, double>> {
    double length = 0.0;
    for (std::size_t steps = 0; steps < vertices.size(); ++steps) {
      const PlanPoint& a = from->point();
      const PlanPoint& b = to->point();
      const double dx = b.x() - a.x(), dy = b.y() - a.y(), l = std::hypot(dx, dy);
      length += l;
      const auto index = static_cast<std::size_t>(to->info().index);
      if (index < made) return std::pair{vertices[index].z, length};
      VertexHandle next;
      double straightest = kStraight;
      forEachConstrainedNeighbour(cdt, to, [&](VertexHandle n) {
        if (n == from) return;
        const double ex = n->point().x() - b.x(), ey = n->point().y() - b.y();
        const double c = (dx * ex + dy * ey) / (l * std::hypot(ex, ey));
        if (c > straightest) {
          straightest = c;
          next = n;
        }
      });
      if (next == VertexHandle()) return std::nullopt;
      from = to;
      to = next;
    }
    return std::nullopt;
  };

  struct Arm {
    VertexHandle to;
    double ux, uy;
    bool used = false;
  };
  std::vector<Arm> arms;
  forEachConstrainedNeighbour(cdt, v, [&](VertexHandle n) {
    const double dx = n->point().x() - v->point().x(), dy = n->point().y() - v->point().y();
    const double l = std::hypot(dx, dy);
    arms.push_back({n, dx / l, dy / l});
  });
  double sum = 0.0;
  int lines = 0;
  for (Arm& arm : arms) {
    if (arm.used) continue;
    Arm* opposite = nullptr;
    double most = -kStraight;
    for (Arm& other : arms)
      if (!other.used && &other != &arm && arm.ux * other.ux + arm.uy * other.uy < most) {
        most = arm.ux * other.ux + arm.uy * other.uy;
        opposite = &other;
      }
    if (!opposite) continue;
    arm.used = opposite->used = true;
    const auto one = follow(v, arm.to), two = follow(v, opposite->to);
    if (!one || !two) continue;
    const double span = one->second + two->second;
    sum += span > 0.0 ? one->first + (two->first - one->first) * one->second / span : one->first;
    ++lines;
  }
  if (lines == 0) return std::nullopt;
  return sum / lines;
}

// Gives every vertex the triangulation made an index in `vertices` and a height: what
// `surface` answers there, else that of the constraints crossing there, else zero.
// Returns how many it found.
template <class SurfaceFn>
std::size_t indexNewVertices(Cdt& cdt, std::vector<Point3>& vertices, SurfaceFn surface) {
  const std::size_t made = vertices.size();
  std::vector<VertexHandle> found;
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
    if (v->info().index >= 0) continue;
    v->info().index = static_cast<std::int32_t>(vertices.size());
    vertices.push_back({v->point().x(), v->point().y(), 0.0});
    found.push_back(v);
  }
  for (VertexHandle v : found) {
    Point3& q = vertices[static_cast<std::size_t>(v->info().index)];
    if (std::optional<double> z = surface(q.x, q.y))
      q.z = *z;
    else if (std::optional<double> crossing = crossingHeight(cdt, vertices, made, v))
      q.z = *crossing;
  }
  return found.size();
}

TinTriangle triangleOf(Cdt::Face_handle f) {
  return {f->vertex(0)->info().index, f->vertex(1)->info().index, f->vertex(2)->info().index};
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

// The constrained Delaunay triangulation of the vertices with the breaklines as
// constraints; the points where breaklines cross join the vertices.
std::unique_ptr<Cdt> triangulate(std::vector<Point3>& vertices, const std::vector<std::vector<std::int32_t>>& chains,
                                 TinBuildReport& rep) {
  auto cdt = std::make_unique<Cdt>();
  // Breakline vertices come first, so handles are kept for the few in front only.
  std::size_t chained = 0;
  for (const std::vector<std::int32_t>& chain : chains)
    for (std::int32_t v : chain) chained = std::max(chained, static_cast<std::size_t>(v) + 1);
  std::vector<VertexHandle> handles(chained);
  {
    // Inserted in spatial order, each next to the one before.
    PagedVector<SortedPoint> order(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
      order[i] = {vertices[i].x, vertices[i].y, static_cast<std::int32_t>(i)};
    CGAL::spatial_sort(order.begin(), order.end(), SortTraits());
    Cdt::Face_handle hint;
    for (const SortedPoint& p : order) {
      const VertexHandle v = cdt->insert(PlanPoint(p.x, p.y), hint);
      v->info().index = p.index;
      hint = v->face();
      if (static_cast<std::size_t>(p.index) < chained) handles[static_cast<std::size_t>(p.index)] = v;
    }
  }
  if (cdt->dimension() < 2) return cdt;
  const std::size_t before = cdt->number_of_vertices();
  for (const std::vector<std::int32_t>& chain : chains)
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
      if (chain[i] != chain[i + 1])
        cdt->insert_constraint(handles[static_cast<std::size_t>(chain[i])],
                               handles[static_cast<std::size_t>(chain[i + 1])]);
  if (cdt->number_of_vertices() > before)
    rep.crossingPoints = indexNewVertices(*cdt, vertices, [](double, double) { return std::optional<double>(); });
  return cdt;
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

std::vector<TinTriangle> trianglesOf(const Cdt& cdt) {
  std::vector<TinTriangle> triangles;
  triangles.reserve(cdt.number_of_faces());
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) triangles.push_back(triangleOf(f));
  return triangles;
}

// Non-destructive boundaries cut the triangulation: the hull and their rings become
// constraints, and the corners they add take their heights from the surface before.
void cutAlongBoundaries(Cdt& cdt, std::vector<Point3>& vertices, const std::vector<AppliedBoundary>& boundaries,
                        const TinLocator& before, TinBuildReport& rep) {
  // The hull becomes a constraint too, so that no triangle straddles the rim of the
  // data where a boundary runs outside it.
  std::vector<std::pair<VertexHandle, VertexHandle>> hull;
  auto f = cdt.incident_faces(cdt.infinite_vertex()), done = f;
  do {
    const int i = f->index(cdt.infinite_vertex());
    hull.emplace_back(f->vertex(Cdt::cw(i)), f->vertex(Cdt::ccw(i)));
  } while (++f != done);
  for (auto& [a, b] : hull) cdt.insert_constraint(a, b);
  for (const AppliedBoundary& b : boundaries) {
    if (!b.source->nonDestructive) continue;
    std::vector<VertexHandle> ring;
    for (const Point3& p : b.source->vertices) {
      // The search starts beside the vertex before: the walk from anywhere else crosses
      // a long, thin surface once per vertex.
      const VertexHandle v =
          ring.empty() ? cdt.insert(PlanPoint(p.x, p.y)) : cdt.insert(PlanPoint(p.x, p.y), ring.back()->face());
      if (ring.empty() || ring.back() != v) ring.push_back(v);
    }
    while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    for (std::size_t i = 0; i < ring.size() && ring.size() >= 3; ++i)
      cdt.insert_constraint(ring[i], ring[(i + 1) % ring.size()]);
  }
  rep.boundaryPoints = indexNewVertices(cdt, vertices, [&](double x, double y) {
    return before.elevationAt(x, y, kBoundaryTolerance);
  });
}

// The triangles the boundaries keep: inside the data when they cut, inside an outer
// boundary when there is one, and inside no hide boundary.
std::vector<TinTriangle> keptTriangles(const Cdt& cdt, const std::vector<Point3>& vertices,
                                       const std::vector<AppliedBoundary>& boundaries, bool cutting,
                                       const TinLocator& before) {
  std::vector<TinTriangle> kept;
  kept.reserve(cdt.number_of_faces());
  bool anyOuter = false;
  for (const AppliedBoundary& b : boundaries) anyOuter = anyOuter || b.source->kind == TinBoundaryKind::Outer;
  for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
    const TinTriangle t = triangleOf(f);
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
  }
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
  // Breaklines seldom cross more often than they have segments.
  std::size_t segments = 0;
  for (const std::vector<std::int32_t>& chain : chains) segments += chain.empty() ? 0 : chain.size() - 1;
  std::vector<std::int32_t> keptIndex;
  std::vector<Point3> vertices = mergeDuplicates(input, segments, keptIndex, rep.mergedPoints);
  for (std::vector<std::int32_t>& chain : chains)
    for (std::int32_t& v : chain) v = keptIndex[static_cast<std::size_t>(v)];
  input = std::vector<Point3>();
  keptIndex = std::vector<std::int32_t>();

  std::unique_ptr<Cdt> cdt = triangulate(vertices, chains, rep);
  if (cdt->dimension() < 2) {
    out.clear();
    return TinStatus::success();
  }

  std::vector<AppliedBoundary> boundaries;
  if (const TinStatus st = appliedBoundaries(def, boundaries); !st.ok) return st;
  if (boundaries.empty()) {
    // Faces come out counter-clockwise and every vertex is used: the mesh as it stands.
    out.triangles = trianglesOf(*cdt);
    cdt.reset();
    out.vertices = std::move(vertices);
    return TinStatus::success();
  }

  // The surface before the boundaries answers the heights of the corners they add
  // and tells which new triangles lie outside the data.
  TinMesh before;
  before.triangles = trianglesOf(*cdt);
  before.vertices = vertices;
  const TinLocator beforeIndex(before);
  bool cutting = false;
  for (const AppliedBoundary& b : boundaries) cutting = cutting || b.source->nonDestructive;
  if (cutting) cutAlongBoundaries(*cdt, vertices, boundaries, beforeIndex, rep);

  const std::vector<TinTriangle> kept = keptTriangles(*cdt, vertices, boundaries, cutting, beforeIndex);
  rep.removedTriangles = cdt->number_of_faces() - kept.size();
  cdt.reset();
  return meshFromTriangles(vertices, kept, out);
}

}  // namespace grdx::tin
