// Reading section polygons (the 54 file) of n positions, each at its own station, at two
// sizes: finding a position by name and a station in the list must not search the lists.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench_util.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_readers.h"
#include "volume/core/volume_records.h"

namespace {

double readPositions(long n) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("velm_volume_records_bench_" + std::to_string(::getpid()) + ".054");
  {
    vol::tVolumeData data;
    for (long i = 0; i < n; ++i) {
      auto p = std::make_unique<vol::tPosition>();
      p->name.Format(L"P%05ld", i);
      auto r = std::make_unique<vol::tProf>();
      r->station = 0.5 * static_cast<double>(i);
      r->values = {-1.5, 100, 2.25, 100.5};
      p->sections.push_back(std::move(r));
      data.positionNames.push_back(p->name);
      data.positions.push_back(std::move(p));
    }
    vol::CRebFile out(CString(Utf8ToWide(file.string())));
    if (!out.writeDA054(vol::RebFileMode::Create, &data)) return std::fprintf(stderr, "cannot write\n"), -1;
  }
  vol::tVolumeData back;
  const double s = bench::timed([&] { vol::readDA054(CString(Utf8ToWide(file.string())), back); });
  std::filesystem::remove(file);
  if (back.positions.size() != static_cast<size_t>(n)) std::fprintf(stderr, "read %zu positions\n", back.positions.size());
  return s;
}

}  // namespace

int main() {
  const long small = 10000;
  const double a = bench::leastFromChildren(5, [&] { return readPositions(small); });
  const double b = bench::leastFromChildren(5, [&] { return readPositions(small * 2); });
  bench::printGrowth("54 file: positions and stations", small, a, small * 2, b);
  return 0;
}
