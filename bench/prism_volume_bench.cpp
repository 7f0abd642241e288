// GWX_VOLUMES1 between two surfaces of 500,000 triangles each, beside the civil host's
// own volume surface of the same two (TINVOLUME). Each runs in pwhost after the same
// two LandXML imports; a run with the imports alone is subtracted from both. The three
// runs take turns, five times, and each counts with the least of its times: on a busy machine that
// is the run's own.
//
//   prism_volume_bench [triangles per surface] [folder]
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

void writeSurface(const fs::path& file, const char* name, long long n, double (*height)(double, double)) {
  std::ofstream out(file);
  out << "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
      << "<Surfaces><Surface name=\"" << name << "\"><Definition surfType=\"TIN\"><Pnts>\n";
  char line[128];
  for (long long i = 0; i < n * n; ++i) {
    const double y = (i % n) * 2.0, x = (i / n) * 2.0;
    std::snprintf(line, sizeof line, "<P id=\"%lld\">%.3f %.3f %.3f</P>\n", i + 1, x, y, height(x, y));
    out << line;
  }
  out << "</Pnts><Faces>\n";
  for (long long r = 0; r + 1 < n; ++r)
    for (long long c = 0; c + 1 < n; ++c) {
      const long long a = r * n + c + 1, b = a + 1, d = a + n, e = d + 1;
      out << "<F>" << a << ' ' << b << ' ' << e << "</F>\n<F>" << a << ' ' << e << ' ' << d << "</F>\n";
    }
  out << "</Faces></Definition></Surface></Surfaces></LandXML>\n";
}

double run(const fs::path& folder, const std::string& name, const std::string& commands) {
  std::ofstream(folder / (name + ".scr")) << "APPLOAD grdxuiland\nAPPLOAD GWX_REB\nIMPORTLANDXML\nupper.xml\n"
                                             "IMPORTLANDXML\nlower.xml\n"
                                          << commands << "QUIT\n";
  const std::string command = "cd '" + folder.string() + "' && '" + std::string(VELM_BIN_DIR) +
                              "/pwhost' --search-path english " + name + ".scr > " + name + ".log 2>&1";
  return bench::timed([&] {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "pwhost failed, see %s.log\n", name.c_str());
  });
}

}  // namespace

int main(int argc, char** argv) {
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
  fs::create_symlink(fs::path(VELM_BIN_DIR) / ".." / "support" / "GWX_REBRes.so", folder / "english" / "GWX_REBRes.so");
  const long long n = static_cast<long long>(std::ceil(std::sqrt(triangles / 2.0))) + 1;
  writeSurface(folder / "upper.xml", "Gelaende", n, [](double x, double y) { return 100 + 3 * std::sin(x / 40) + y / 200; });
  writeSurface(folder / "lower.xml", "Planum", n, [](double x, double) { return 101 + x / 500; });
  std::printf("two surfaces of %lld triangles each\n", 2 * (n - 1) * (n - 1));

  double imports = __builtin_inf(), host = __builtin_inf(), prism = __builtin_inf();
  for (int i = 0; i < kRuns; ++i) {
    imports = std::min(imports, run(folder, "imports", ""));
    host = std::min(host, run(folder, "tinvolume", "TINVOLUME\nErdbau\nGelaende\nPlanum\n"));
    // A report that is there already would be asked about.
    fs::remove(folder / "r.txt");
    prism = std::min(prism, run(folder, "prism",
                                "GWX_VOLUMES1\ndlg set IDC_REPORT r.txt\ndlg check IDC_LOWER_IS_SURFACE 1\n"
                                "dlg select IDC_UPPER_SURFACE Gelaende\ndlg select IDC_LOWER_SURFACE Planum\n"
                                "dlg click IDOK\n"));
  }
  const double hostOnly = host - imports, prismOnly = prism - imports;
  std::printf("imports alone                 %8.3f s\n", imports);
  std::printf("TINVOLUME                     %8.3f s\n", hostOnly);
  std::printf("GWX_VOLUMES1 with its report  %8.3f s\n", prismOnly);
  std::printf("ratio GWX_VOLUMES1 / TINVOLUME %7.2f (goal 1.5)\n", prismOnly / hostOnly);
  return 0;
}
