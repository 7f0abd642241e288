// Drawing files: saving and opening a drawing of 100,000 lightweight polylines (ten
// vertices each, every other segment bulged). Each step runs in its own child process
// so that its peak memory (VmHWM) is its own; times are wall-clock.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "pwsdk/database.h"

namespace {

constexpr int kPolylines = 100000;
constexpr int kVerticesEach = 10;

long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void runChild(const char* name, const std::function<void()>& step) {
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid == 0) {
    step();
    std::printf("%-28s peak memory %8ld kB\n", name, peakKilobytes());
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

void buildAndSave(const std::wstring& file) {
  auto start = std::chrono::steady_clock::now();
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
  std::printf("%-28s %8.3f s\n", "build 100,000 polylines", seconds(start));
  start = std::chrono::steady_clock::now();
  const Pwdb::Status es = db.saveAs(file.c_str());
  std::printf("%-28s %8.3f s  (%s, %.1f MB)\n", "save", seconds(start), es == Pwdb::eOk ? "ok" : "failed",
              std::filesystem::file_size(std::filesystem::path(file)) / 1e6);
}

void open(const std::wstring& file) {
  auto start = std::chrono::steady_clock::now();
  PwDbDatabase db(false);
  const Pwdb::Status es = db.readDxfFile(file.c_str());
  std::printf("%-28s %8.3f s  (%s, %d objects)\n", "open", seconds(start), es == Pwdb::eOk ? "ok" : "failed",
              db.numObjects());
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velm_dxf_bench";
  std::filesystem::create_directories(dir);
  const std::wstring file = (dir / "polylines.dxf").wstring();
  runChild("build and save", [&] { buildAndSave(file); });
  runChild("open", [&] { open(file); });
  std::filesystem::remove_all(dir);
  return 0;
}
