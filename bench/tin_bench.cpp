// Terrain core timings: triangulating a million points with breaklines (against CGAL's
// constrained triangulation of the same points and segments, made in one bulk call that
// sorts the points and inserts each segment by its two vertices, as the surface build
// does; and against its bare insertion of the points), with what the triangulation costs
// in memory per point; and the volume
// surface between two surfaces of half a million triangles. LandXML import has its own
// benchmark (landxml_bench.cpp).
// Each step runs in its own child process so that its peak memory (VmHWM) is its own.
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench_util.h"
#include "grdx/tin/tin_builder.h"
#include "grdx/tin/tin_mesh.h"
#include "grdx/tin/volume_surface.h"

namespace {

using namespace grdx::tin;

constexpr std::size_t kPoints = 1000000;
constexpr int kBreaklines = 100;
constexpr int kSegmentsPerBreakline = 100;  // 10,000 segments in all
constexpr double kSide = 1000.0;            // m

double terrain(double x, double y) { return 200.0 + 8.0 * std::sin(x / 70.0) * std::cos(y / 55.0) + 0.01 * x; }

std::vector<Point3> benchPoints() {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> u(0.0, kSide);
  std::vector<Point3> pts(kPoints);
  for (Point3& p : pts) {
    p.x = 3445000.0 + u(rng);
    p.y = 5539000.0 + u(rng);
    p.z = terrain(p.x - 3445000.0, p.y - 5539000.0);
  }
  return pts;
}

std::vector<TinBreakline> benchBreaklines() {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> start(50.0, kSide - 50.0), turn(-0.6, 0.6), dir(0.0, 6.283);
  std::vector<TinBreakline> out;
  for (int b = 0; b < kBreaklines; ++b) {
    TinBreakline line;
    std::vector<Point3> pts;
    double x = start(rng), y = start(rng), a = dir(rng);
    for (int s = 0; s <= kSegmentsPerBreakline; ++s) {
      pts.push_back({3445000.0 + x, 5539000.0 + y, terrain(x, y) + 0.5});
      a += turn(rng);
      x = std::clamp(x + 4.0 * std::cos(a), 1.0, kSide - 1.0);
      y = std::clamp(y + 4.0 * std::sin(a), 1.0, kSide - 1.0);
    }
    line.polylines.push_back(std::move(pts));
    line.sourceIds.push_back(b + 1);
    out.push_back(std::move(line));
  }
  return out;
}

TinMesh gridMesh(int columns, int rows, double x0, double y0, double spacing, double angle, double lift) {
  TinMesh m;
  const double c = std::cos(angle), s = std::sin(angle);
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) {
      const double u = i * spacing, v = j * spacing;
      const double x = x0 + c * u - s * v, y = y0 + s * u + c * v;
      m.vertices.push_back({x, y, terrain(x, y) + lift * std::sin(x / 31.0)});
    }
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i + 1 < columns; ++i) {
      const std::int32_t a = j * columns + i, b = a + 1, d = a + columns, e = d + 1;
      m.triangles.push_back({a, b, e});
      m.triangles.push_back({a, e, d});
    }
  return m;
}

struct Result {
  double seconds = -1.0;
  long peakKb = -1;
  long stepKb = -1;  // the step's own peak above what the process held before it
  char note[200] = {};
};

long stepPeakKb = -1;

// Times a step and records its own peak memory in stepPeakKb.
template <class F>
double timedStep(F&& f) {
  const long before = bench::resetPeak() ? bench::peakKilobytes() : -1;
  const double s = bench::timed(std::forward<F>(f));
  stepPeakKb = before >= 0 ? bench::peakKilobytes() - before : -1;
  return s;
}

// Runs `work` in a child; `work` returns the timed seconds and fills the note.
Result isolated(const std::function<double(char*, std::size_t)>& work) {
  return bench::fromChild<Result>(
      [&] {
        Result mine;
        mine.seconds = work(mine.note, sizeof mine.note);
        mine.peakKb = bench::peakKilobytes();
        mine.stepKb = stepPeakKb;
        return mine;
      },
      Result{});
}

void report(const char* what, const Result& r) {
  std::printf("%-40s %8.3f s  peak %7.1f MB  %s\n", what, r.seconds, r.peakKb / 1024.0, r.note);
}

// The least time of several isolated runs: on a shared machine the least is the step's own.
Result least(int runs, const std::function<double(char*, std::size_t)>& work) {
  Result best;
  for (int i = 0; i < runs; ++i) {
    const Result r = isolated(work);
    if (r.seconds >= 0 && (best.seconds < 0 || r.seconds < best.seconds)) best = r;
  }
  return best;
}

// The benchmark's points and breakline vertices in one list, and the breaklines'
// segments as pairs of positions in it: what CGAL's bulk constrained insertion takes.
template <class Point>
void benchPointsAndSegments(std::vector<Point>& points, std::vector<std::pair<std::size_t, std::size_t>>& segments) {
  for (const Point3& p : benchPoints()) points.emplace_back(p.x, p.y);
  for (const TinBreakline& b : benchBreaklines())
    for (const std::vector<Point3>& line : b.polylines)
      for (std::size_t i = 0; i < line.size(); ++i) {
        points.emplace_back(line[i].x, line[i].y);
        if (i > 0) segments.emplace_back(points.size() - 2, points.size() - 1);
      }
}

}  // namespace

int main() {
  constexpr int kRuns = 3;
  const Result tin = least(kRuns, [](char* note, std::size_t size) {
    TinDefinition def;
    def.points = benchPoints();
    def.breaklines = benchBreaklines();
    TinMesh mesh;
    TinBuildReport rep;
    const double s = timedStep([&] { buildTinMesh(def, mesh, &rep); });
    std::snprintf(note, size, "%zu triangles, %zu crossing vertices", mesh.triangles.size(), rep.crossingPoints);
    return s;
  });
  using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
  const Result cdt = least(kRuns, [](char* note, std::size_t size) {
    using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, CGAL::Default, CGAL::Exact_predicates_tag>;
    std::vector<Kernel::Point_2> pts;
    std::vector<std::pair<std::size_t, std::size_t>> segments;
    benchPointsAndSegments(pts, segments);
    Cdt dt;
    const double s =
        timedStep([&] { dt.insert_constraints(pts.begin(), pts.end(), segments.begin(), segments.end()); });
    std::snprintf(note, size, "%zu triangles", dt.number_of_faces());
    return s;
  });
  const Result bare = least(kRuns, [](char* note, std::size_t size) {
    std::vector<Kernel::Point_2> pts;
    for (const Point3& p : benchPoints()) pts.emplace_back(p.x, p.y);
    CGAL::Delaunay_triangulation_2<Kernel> dt;
    const double s = timedStep([&] { dt.insert(pts.begin(), pts.end()); });
    std::snprintf(note, size, "%zu triangles", dt.number_of_faces());
    return s;
  });
  std::printf("Triangulation of %zu points with %d breakline segments (least of %d runs):\n", kPoints,
              kBreaklines * kSegmentsPerBreakline, kRuns);
  report("  surface build (points + breaklines)", tin);
  report("  CGAL constrained triangulation, bulk", cdt);
  report("  CGAL bare Delaunay insertion", bare);
  if (cdt.seconds > 0)
    std::printf("  ratio to CGAL's bulk constrained triangulation: %.2f (goal 1.1)\n", tin.seconds / cdt.seconds);
  if (bare.seconds > 0) std::printf("  ratio to bare insertion: %.2f\n", tin.seconds / bare.seconds);
  // What a point costs: the step's own peak (the finished mesh included) over the points.
  auto perPoint = [](const Result& r) { return r.stepKb >= 0 ? r.stepKb * 1024.0 / kPoints : -1.0; };
  std::printf("  memory per point: surface build %.0f bytes, CGAL constrained %.0f bytes\n", perPoint(tin),
              perPoint(cdt));

  const Result volume = isolated([](char* note, std::size_t size) {
    const TinMesh base = gridMesh(501, 500, 0.0, 0.0, 2.0, 0.0, 0.0);               // 499,000 triangles
    const TinMesh comparison = gridMesh(501, 500, 40.0, -60.0, 2.0, 0.12, 3.0);   // rotated, shifted
    TinMesh overlay;
    VolumeStatistics v;
    const double s = bench::timed([&] {
      overlay = overlaySurfaces(base, comparison);
      v = volumeStatistics(overlay);
    });
    std::snprintf(note, size, "%zu + %zu -> %zu triangles, cut %.1f m3, fill %.1f m3", base.triangles.size(),
                  comparison.triangles.size(), overlay.triangles.size(), v.cut, v.fill);
    return s;
  });
  std::printf("Volume surface:\n");
  report("  overlay and cut/fill", volume);
  return 0;
}
