// Drawing files: saving and opening a drawing of 100,000 lightweight polylines (ten
// vertices each, every other segment bulged). Each step runs in its own child process
// so that its peak memory (VmHWM) is its own; times are wall-clock.
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_util.h"
#include "pwsdk/database.h"

namespace {

constexpr int kPolylines = 100000;
constexpr int kVerticesEach = 10;

void buildAndSave(const std::wstring& file) {
  auto start = bench::Clock::now();
  PwDbDatabase db;
  PwDbBlockTableRecord* space = nullptr;
  pwdbOpenObject(space, db.modelSpaceId(), PwDb::kForWrite);
  for (int i = 0; i < kPolylines; ++i) {
    auto* pl = new PwDbPolyline(kVerticesEach);
    const double x0 = (i % 1000) * 25.0, y0 = (i / 1000) * 25.0;
    for (int v = 0; v < kVerticesEach; ++v)
      pl->addVertexAt(static_cast<unsigned>(v), PwGePoint2d(x0 + v * 2.0, y0 + (v % 2) * 1.5), v % 2 ? 0.25 : 0.0);
    space->appendPwDbEntity(pl);
    pl->close();
  }
  space->close();
  std::printf("%-28s %8.3f s\n", "build 100,000 polylines", bench::seconds(start));
  start = bench::Clock::now();
  const Pwdb::Status es = db.saveAs(file.c_str());
  std::printf("%-28s %8.3f s  (%s, %.1f MB)\n", "save", bench::seconds(start), es == Pwdb::eOk ? "ok" : "failed",
              std::filesystem::file_size(std::filesystem::path(file)) / 1e6);
}

void open(const std::wstring& file) {
  auto start = bench::Clock::now();
  PwDbDatabase db(false);
  const Pwdb::Status es = db.readDxfFile(file.c_str());
  std::printf("%-28s %8.3f s  (%s, %d objects)\n", "open", bench::seconds(start), es == Pwdb::eOk ? "ok" : "failed",
              db.numObjects());
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velm_dxf_bench";
  std::filesystem::create_directories(dir);
  const std::wstring file = (dir / "polylines.dxf").wstring();
  bench::runChild("build and save", 28, [&] { buildAndSave(file); });
  bench::runChild("open", 28, [&] { open(file); });
  std::filesystem::remove_all(dir);
  return 0;
}
