// A terrain of a million triangles from REB files into a TIN surface of the civil
// model, the way GWX_REB045IMPORT makes it: the 45 and 58 files are read, the triangles
// of one horizon gathered and written to the LandXML interchange file, and the civil
// model imports it. Beside it the time of reading the same files alone, and the ratio
// of the two.
//
//   tin_creation_bench [triangles] [folder]
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench_util.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/land_module.h"
#include "pwsdk/database.h"
#include "common/core/da045.h"
#include "reb/core/da058.h"
#include "reb/core/tin_interchange.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/tin_creation.h"
#include "reb/plugin/tin_surfaces.h"

namespace {

bool readFiles(const CString& points, const CString& triangles, tsurfacedata& data) {
  return readReb045(points, data) > 0 && readReb058(triangles, data, 1) > 0;
}

// The whole step at one size; returns the seconds of reading the surface back from the
// drawing, or a negative number when a step failed.
double measure(long long wanted, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const CString points(Utf8ToWide((folder / "gel.d45").string()));
  const CString triangles(Utf8ToWide((folder / "gel.d58").string()));

  // A grid of n x n points, two triangles a cell.
  const long long n = static_cast<long long>(std::ceil(std::sqrt(wanted / 2.0))) + 1;
  {
    tsurfacedata data;
    for (long long i = 0; i < n * n; ++i) {
      auto* p = new tpoint;
      p->name.Format(L"%lld", i + 1);
      p->Y = 3445000.0 + (i % n) * 1.5;
      p->X = 5539000.0 + (i / n) * 1.25;
      p->Z = std::round((120.0 + 5.0 * std::sin((i % n) * 0.01) * std::cos((i / n) * 0.013)) * 1000.0) / 1000.0;
      data.points.Add(p);
    }
    for (long long r = 0; r + 1 < n; ++r)
      for (long long c = 0; c + 1 < n; ++c) {
        const int a = static_cast<int>(r * n + c), b = a + 1, d = static_cast<int>(a + n), e = d + 1;
        for (const auto& [p1, p2, p3] : {std::tuple{a, b, e}, std::tuple{a, e, d}}) {
          auto* t = new ttriangle;
          t->kz = L"01";
          t->point1 = p1;
          t->point2 = p2;
          t->point3 = p3;
          data.triangles.Add(t);
        }
      }
    if (writeReb045(points, data, 0) < 0 || writeReb058(triangles, data, 0) < 0) {
      std::fprintf(stderr, "the REB files could not be written in %s\n", folder.string().c_str());
      return -1;
    }
    std::printf("%lld points, %lld triangles\n", static_cast<long long>(data.points.GetSize()),
                static_cast<long long>(data.triangles.GetSize()));
  }

  // The host: a drawing, the civil model, the plug-in's connection.
  auto drawing = std::make_unique<PwDbDatabase>();
  pwdbHostApplicationServices()->setWorkingDatabase(drawing.get());
  grdx::registerHostApplication();
  if (!grdx::loadLandModule() && !grdx::landModuleLoaded()) return std::fprintf(stderr, "no civil model\n"), -1;
  reb::loadMessageTable(nullptr);
  if (!reb::connectLandApplication()) return std::fprintf(stderr, "no land connection\n"), -1;

  tsurfacedata alone;
  const double readSeconds = bench::timed([&] { readFiles(points, triangles, alone); });
  int made = 0;
  const double importSeconds = bench::timed([&] {
    tsurfacedata data;
    if (!readFiles(points, triangles, data)) return;
    const CString base = reb::interchangeBasePathFor(triangles, L"DA45", L"01");
    made = reb::createTinSurface(L"01", L"Standard", L"01", base, data, nullptr, nullptr, nullptr, nullptr);
  });
  // Reading it back matches every corner to its point: a grid is the hard case.
  tsurfacedata readBack;
  const double readBackSeconds = bench::timed([&] { reb::readTinSurface(L"01", readBack, nullptr); });
  reb::releaseLandApplication();
  if (made <= 0) return std::fprintf(stderr, "no surface was made\n"), -1;
  std::printf("read the 45 and 58 files alone      %8.3f s\n", readSeconds);
  std::printf("read and make the surface           %8.3f s (%d triangles)\n", importSeconds, made);
  std::printf("ratio surface / reading             %8.2f\n", importSeconds / readSeconds);
  std::printf("read the surface back from drawing  %8.3f s (%lld points)\n", readBackSeconds,
              static_cast<long long>(readBack.points.GetSize()));
  std::printf("peak memory                         %8.1f MB\n", bench::peakKilobytes() / 1024.0);
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return readBackSeconds;
}

}  // namespace

int main(int argc, char** argv) {
  const long long wanted = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const std::filesystem::path folder =
      argc > 2 ? std::filesystem::path(argv[2])
               : std::filesystem::temp_directory_path() / ("velm_tin_creation_bench_" + std::to_string(::getpid()));
  struct Cleanup {
    std::filesystem::path folder;
    ~Cleanup() {
      if (!folder.empty()) std::filesystem::remove_all(folder);
    }
  } cleanup{argc > 2 ? std::filesystem::path() : folder};
  const double small = bench::valueFromChild([&] { return measure(wanted / 4, folder / "small"); });
  const double large = bench::valueFromChild([&] { return measure(wanted, folder / "large"); });
  if (!(small > 0) || !(large > 0)) return 1;
  bench::printGrowth("read a grid surface back from the drawing", static_cast<long>(wanted / 4), small,
                     static_cast<long>(wanted), large);
  return 0;
}
