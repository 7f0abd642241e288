// The slope hatch's geometry between two long edges of n vertices each, at n, 2n, 4n
// and 8n: pairing, guide lines (perpendicular placement), hatch lines and the solid's
// outline, as GWX_HATCHPOLY makes them before it draws. The edges zigzag a little, one
// vertex a metre, and the hatch is spaced 2 m, so the lines grow with n too. Each size
// runs three times in child processes (the least counts); every time is printed with
// its ratio to the one before: a step that grows with its edges doubles, one that walks
// an edge for every line quadruples.
//
//   hatch_bench [vertices]
#include <cstdio>
#include <cstdlib>

#include "bench_util.h"
#include "hatchpoly/core/angle_bisectors.h"
#include "hatchpoly/core/edge_pairing.h"
#include "hatchpoly/core/edge_polyline.h"
#include "hatchpoly/core/hatch_lines.h"

using namespace hatchpoly;

namespace {

constexpr int kRuns = 3;

// n vertices one metre apart along x, zigzagging 0.3 m about y.
Polyline zigzag(long n, double y, long phase) {
  Polyline p;
  for (long k = 0; k < n; ++k) p.append({static_cast<double>(k), y + 0.3 * ((k + phase) % 2), 0.0});
  return p;
}

double hatchOnce(long n, bool perpendicular) {
  Polyline upper = zigzag(n, 0.0, 0);
  Polyline lower = zigzag(n, -6.0, 1);
  LineSettings s;
  s.perpendicular = perpendicular;
  size_t made = 0;
  const double seconds = bench::timed([&] {
    MatchedRange range;
    if (!matchEdgePair(perpendicular, upper, lower, range)) return;
    std::vector<AngleBisector> bisectors;
    if (perpendicular) bisectors = createAngleBisectors(upper, lower, range.a, range.b);
    made = createLines(upper, lower, s, range, perpendicular ? &bisectors : nullptr).size();
    const Polyline band =
        buildBandLoop(upper, parameterAtDistance(upper, range.a), parameterAtDistance(upper, range.b), lower,
                      parameterAtDistance(lower, closestDistance(lower, range.p1)),
                      parameterAtDistance(lower, closestDistance(lower, range.p2)));
    made += band.vertices().size() > 0 ? 0 : 1;
  });
  // Fewer lines than a quarter of the stations means the geometry went wrong.
  if (made < static_cast<size_t>(n / 8)) std::fprintf(stderr, "only %zu lines at n=%ld\n", made, n);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const long base = argc > 1 ? std::atol(argv[1]) : 2000;
  for (bool perpendicular : {false, true}) {
    const char* name = perpendicular ? "perpendicular lines with guide lines" : "proportional lines";
    double before = 0.0;
    for (long n = base; n <= 8 * base; n *= 2) {
      const double s = bench::leastFromChildren(kRuns, [&] { return hatchOnce(n, perpendicular); });
      if (before > 0.0)
        std::printf("%-40s n=%-7ld %9.4f s   time x%.2f for n x2\n", name, n, s, s / before);
      else
        std::printf("%-40s n=%-7ld %9.4f s\n", name, n, s);
      std::fflush(stdout);
      before = s;
    }
  }
  return 0;
}
