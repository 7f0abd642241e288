// GWX_VOLUMES1 between two surfaces of 500,000 triangles each, beside the civil host's
// own volume surface of the same two (TINVOLUME). The surfaces cover the same square,
// triangulated differently (one grid point less a side, the cells cut along the other
// diagonal), so that their triangles cross as surveyed ones do: the overlay has real
// work. Each runs in pwhost after the same
// two LandXML imports; a run with the imports alone is subtracted from both. The three
// runs take turns, five times, and each counts with the least of its times: on a busy machine that
// is the run's own.
//
//   prism_volume_bench [--bin DIR] [triangles per surface] [folder]
//
// --bin runs the pwhost and plug-ins of another build (its bin folder), to compare builds.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_util.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 5;

// The build whose pwhost and plug-ins run.
std::string binDir = VELM_BIN_DIR;

// A grid of n points a side over the square of side 2 (m - 1) m for the first grid's m,
// two triangles a cell, cut along one diagonal or, flipped, the other.
void writeSurface(const fs::path& file, const char* name, long long n, double spacing, bool flipped,
                  double (*height)(double, double)) {
  std::ofstream out(file);
  out << "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
      << "<Surfaces><Surface name=\"" << name << "\"><Definition surfType=\"TIN\"><Pnts>\n";
  char line[128];
  for (long long i = 0; i < n * n; ++i) {
    const double y = (i % n) * spacing, x = (i / n) * spacing;
    std::snprintf(line, sizeof line, "<P id=\"%lld\">%.3f %.3f %.3f</P>\n", i + 1, x, y, height(x, y));
    out << line;
  }
  out << "</Pnts><Faces>\n";
  for (long long r = 0; r + 1 < n; ++r)
    for (long long c = 0; c + 1 < n; ++c) {
      const long long a = r * n + c + 1, b = a + 1, d = a + n, e = d + 1;
      if (flipped)
        out << "<F>" << a << ' ' << b << ' ' << d << "</F>\n<F>" << b << ' ' << e << ' ' << d << "</F>\n";
      else
        out << "<F>" << a << ' ' << b << ' ' << e << "</F>\n<F>" << a << ' ' << e << ' ' << d << "</F>\n";
    }
  out << "</Faces></Definition></Surface></Surfaces></LandXML>\n";
}

bench::ProcessRun run(const fs::path& folder, const std::string& name, const std::string& commands) {
  std::ofstream(folder / (name + ".scr")) << "APPLOAD grdxuiland\nAPPLOAD GWX_REB\nIMPORTLANDXML\nupper.xml\n"
                                             "IMPORTLANDXML\nlower.xml\n"
                                          << commands << "QUIT\n";
  const bench::ProcessRun r = bench::runProcess(
      {binDir + "/pwhost", "--search-path", "english", name + ".scr"}, folder.string(), name + ".log",
      3600.0);
  if (!r.ok) std::fprintf(stderr, "pwhost failed, see %s.log\n", name.c_str());
  return r;
}

// The least time and the least peak memory of the turns.
void keepLeast(bench::ProcessRun& least, const bench::ProcessRun& r, bool first) {
  if (first || r.seconds < least.seconds) least.seconds = r.seconds;
  if (first || r.peakKb < least.peakKb) least.peakKb = r.peakKb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--bin") {
    binDir = argv[2];
    argc -= 2;
    argv += 2;
  }
  const long long triangles = argc > 1 ? std::atoll(argv[1]) : 500000;
  const fs::path folder =
      argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / ("velm_prism_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder / "english");
  struct Cleanup {
    fs::path folder;
    ~Cleanup() {
      if (!folder.empty()) fs::remove_all(folder);
    }
  } cleanup{argc > 2 ? fs::path() : folder};
  fs::remove(folder / "english" / "GWX_REBRes.so");  // a folder given again
  fs::create_symlink(fs::path(binDir) / ".." / "support" / "GWX_REBRes.so", folder / "english" / "GWX_REBRes.so");
  const long long n = static_cast<long long>(std::ceil(std::sqrt(triangles / 2.0))) + 1;
  writeSurface(folder / "upper.xml", "Gelaende", n, 2.0, false,
               [](double x, double y) { return 100 + 3 * std::sin(x / 40) + y / 200; });
  writeSurface(folder / "lower.xml", "Planum", n - 1, 2.0 * static_cast<double>(n - 1) / static_cast<double>(n - 2), true,
               [](double x, double) { return 101 + x / 500; });
  std::printf("two surfaces over one square, of %lld and %lld triangles, that cross\n", 2 * (n - 1) * (n - 1),
              2 * (n - 2) * (n - 2));

  bench::ProcessRun imports, host, prism;
  for (int i = 0; i < kRuns; ++i) {
    keepLeast(imports, run(folder, "imports", ""), i == 0);
    keepLeast(host, run(folder, "tinvolume", "TINVOLUME\nErdbau\nGelaende\nPlanum\n"), i == 0);
    // A report that is there already would be asked about.
    fs::remove(folder / "r.txt");
    keepLeast(prism, run(folder, "prism",
                         "GWX_VOLUMES1\ndlg set IDC_REPORT r.txt\ndlg check IDC_LOWER_IS_SURFACE 1\n"
                         "dlg select IDC_UPPER_SURFACE Gelaende\ndlg select IDC_LOWER_SURFACE Planum\n"
                         "dlg click IDOK\n"),
              i == 0);
  }
  const double hostOnly = host.seconds - imports.seconds, prismOnly = prism.seconds - imports.seconds;
  // Memory beyond the two imported surfaces, per triangle of the upper surface.
  const double perTriangle = 1024.0 / static_cast<double>(2 * (n - 1) * (n - 1));
  const double hostBytes = (host.peakKb - imports.peakKb) * perTriangle;
  const double prismBytes = (prism.peakKb - imports.peakKb) * perTriangle;
  std::printf("                                  time      peak memory   beyond the imports\n");
  std::printf("imports alone                 %8.3f s  %8.1f MB\n", imports.seconds, imports.peakKb / 1024.0);
  std::printf("TINVOLUME                     %8.3f s  %8.1f MB  %6.0f bytes a triangle\n", hostOnly,
              host.peakKb / 1024.0, hostBytes);
  std::printf("GWX_VOLUMES1 with its report  %8.3f s  %8.1f MB  %6.0f bytes a triangle\n", prismOnly,
              prism.peakKb / 1024.0, prismBytes);
  std::printf("ratio GWX_VOLUMES1 / TINVOLUME: time %.2f (goal 1.5), memory beyond the imports %.2f (goal 2)\n",
              prismOnly / hostOnly, prismBytes / hostBytes);
  return 0;
}
