// Throughput of the point (45) and triangle (58) files: writes and reads a file of
// 2 million points and one of 4 million triangles, and compares reading with merely
// splitting the same files into lines and writing with one fwrite of the same bytes (and
// with one write synced to the disk and renamed into place, as the writers do).
// Each step counts with the least time of three runs. Prints points and triangles per
// second, the ratios and the peak memory of the process (VmHWM).
//
//   reb_bench [points] [triangles] [folder]
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench_util.h"
#include "common/core/da045.h"
#include "reb/core/da058.h"
#include "win/file_replace.h"

namespace {

using bench::Clock;
using bench::seconds;

// Peak resident memory of the process so far, in MB.
double peakMegabytes() { return bench::peakKilobytes() / 1024.0; }

// The fastest split into lines: big blocks and a search for each line feed.
long long splitRaw(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  static char buf[1 << 20];
  long long lines = 0;
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
    for (const char* p = buf; (p = static_cast<const char*>(std::memchr(p, '\n', buf + n - p))) != nullptr; ++p) {
      ++lines;
    }
  }
  std::fclose(f);
  return lines;
}

// The baseline of writing: the bytes of a file written again with one fwrite.
double singleWrite(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Clock::time_point start = Clock::now();
  FILE* f = std::fopen(to.c_str(), "wb");
  if (!f) return -1;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  const double secs = seconds(start);
  std::remove(to.c_str());
  return secs;
}

// The same bytes written as safely as the writers write: one write into a temporary
// file that is synced to the disk and renamed over the target.
double safeWrite(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Clock::time_point start = Clock::now();
  pwin::FileReplacement f(to);
  if (!f.isOpen() || !f.write(bytes) || !f.commit()) return -1;
  const double secs = seconds(start);
  std::remove(to.c_str());
  return secs;
}

// The split the readers stand on: the shared line reader, lines as wide text.
long long splitLines(const CString& path) {
  reb::RebLineReader in(path);
  CString line;
  long long lines = 0;
  while (in.next(line)) ++lines;
  return lines;
}

constexpr int kRuns = 3;

// The least time of kRuns runs of a step that returns its seconds.
template <class Step>
double least(Step&& step) {
  double best = step();
  for (int i = 1; i < kRuns; ++i) best = std::min(best, step());
  return best;
}

void stage(const char* what, double secs, long long items, const char* unit) {
  std::printf("%-34s %8.3f s  %12.0f %s/s  peak %8.1f MB\n", what, secs, items / secs, unit, peakMegabytes());
}

}  // namespace

int main(int argc, char** argv) {
  const long long pointCount = argc > 1 ? std::atoll(argv[1]) : 2000000;
  const long long triangleCount = argc > 2 ? std::atoll(argv[2]) : 4000000;
  const std::filesystem::path folder =
      argc > 3 ? std::filesystem::path(argv[3])
               : std::filesystem::temp_directory_path() / ("velm_reb_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // A folder of our own goes again, whatever happens; a folder given keeps the files.
  struct Cleanup {
    std::filesystem::path folder;
    ~Cleanup() {
      if (!folder.empty()) std::filesystem::remove_all(folder);
    }
  } cleanup{argc > 3 ? std::filesystem::path() : folder};
  const std::string points045 = (folder / "points.reb").string();
  const std::string triangles058 = (folder / "triangles.reb").string();
  const CString points045W(Utf8ToWide(points045));
  const CString triangles058W(Utf8ToWide(triangles058));

  // A grid terrain: columns of points, two triangles a cell.
  const long long columns = std::max<long long>(2, static_cast<long long>(std::sqrt(pointCount / 2.0)));
  const long long rows = std::max<long long>(2, pointCount / columns);
  tsurfacedata data;
  for (long long i = 0; i < pointCount; ++i) {
    auto* p = new tpoint;
    p->name.Format(L"%lld", i + 1);
    const long long c = i % columns, r = i / columns;
    p->Y = 3445000.0 + c * 1.5;
    p->X = 5539000.0 + r * 1.25;
    p->Z = std::round((120.0 + 5.0 * std::sin(c * 0.01) * std::cos(r * 0.013)) * 1000.0) / 1000.0;
    data.points.Add(p);
  }
  const long long cells = (columns - 1) * (std::min(rows, pointCount / columns) - 1);
  for (long long k = 0; k < triangleCount; ++k) {
    const long long cell = (k / 2) % cells;
    const long long c = cell % (columns - 1), r = cell / (columns - 1);
    const int a = static_cast<int>(r * columns + c), b = a + 1, d = static_cast<int>(a + columns), e = d + 1;
    auto* t = new ttriangle;
    t->kz = L"01";
    t->point1 = a;
    t->point2 = k % 2 ? e : b;
    t->point3 = k % 2 ? d : e;
    data.triangles.Add(t);
  }
  std::printf("%lld points, %lld triangles in %s\n", pointCount, triangleCount, folder.string().c_str());
  std::printf("records built, peak %.1f MB\n", peakMegabytes());

  // Each step runs kRuns times and counts with its least time: the machine is shared.
  CString error;
  bool failed = false;
  const double writePoints = least([&] {
    std::remove(points045.c_str());
    return bench::timed([&] { failed = failed || writeReb045(points045W, data, 0, &error) < 0; });
  });
  if (failed) return std::fprintf(stderr, "%ls\n", error.GetString()), 1;
  stage("write 45", writePoints, pointCount, "points");
  const double writeTriangles = least([&] {
    std::remove(triangles058.c_str());
    return bench::timed([&] { failed = failed || writeReb058(triangles058W, data, 0, &error) < 0; });
  });
  if (failed) return std::fprintf(stderr, "%ls\n", error.GetString()), 1;
  stage("write 58", writeTriangles, triangleCount, "triangles");
  const double fwritePoints = least([&] { return singleWrite(points045, points045 + ".copy"); });
  const double fwriteTriangles = least([&] { return singleWrite(triangles058, triangles058 + ".copy"); });
  const double syncedPoints = least([&] { return safeWrite(points045, points045 + ".copy"); });
  const double syncedTriangles = least([&] { return safeWrite(triangles058, triangles058 + ".copy"); });
  stage("45 bytes in one fwrite", fwritePoints, pointCount, "points");
  stage("58 bytes in one fwrite", fwriteTriangles, triangleCount, "triangles");
  stage("45 bytes in one synced write", syncedPoints, pointCount, "points");
  stage("58 bytes in one synced write", syncedTriangles, triangleCount, "triangles");

  data.clear();
  // Both files once through the page cache, so that every timing below reads from it.
  splitRaw(points045);
  splitRaw(triangles058);
  // A file split raw and by the line reader, and read, each timed; and as many empty
  // records made as reading makes, without a file: the floor the memory of the records sets.
  struct Reading {
    long long lines = 0;
    double raw = 0, lineReader = 0, read = 0, records = 0;
  };
  const auto measure = [&](const std::string& path, const CString& pathW, auto&& clear, auto&& read,
                           auto&& makeRecords) {
    Reading r;
    r.raw = least([&] { return bench::timed([&] { r.lines = splitRaw(path); }); });
    r.lineReader = least([&] { return bench::timed([&] { splitLines(pathW); }); });
    r.records = least([&] {
      clear();
      return bench::timed(makeRecords);
    });
    r.read = least([&] {
      clear();
      return bench::timed(read);
    });
    return r;
  };
  int pointLines = 0;
  const Reading points = measure(
      points045, points045W, [&] { data.clearPoints(); }, [&] { pointLines = readReb045(points045W, data); },
      [&] {
        for (long long i = 0; i < pointCount; ++i) data.points.Add(new tpoint);
      });
  if (data.points.GetSize() != pointCount) return std::fprintf(stderr, "read %d lines\n", pointLines), 1;
  stage("split 45 into lines (raw)", points.raw, points.lines, "lines");
  stage("split 45 into lines (line reader)", points.lineReader, points.lines, "lines");
  stage("make 45's records (no file)", points.records, pointCount, "points");
  stage("read 45", points.read, pointCount, "points");
  int meshes = 0;
  const Reading triangles = measure(
      triangles058, triangles058W, [&] { data.clearTriangles(); }, [&] { meshes = readReb058(triangles058W, data, 0); },
      [&] {
        for (long long i = 0; i < triangleCount; ++i) data.triangles.Add(new ttriangle);
      });
  if (meshes != triangleCount || data.triangles.GetSize() != triangleCount) {
    return std::fprintf(stderr, "read %d meshes\n", meshes), 1;
  }
  stage("split 58 into lines (raw)", triangles.raw, triangles.lines, "lines");
  stage("split 58 into lines (line reader)", triangles.lineReader, triangles.lines, "lines");
  stage("make 58's records (no file)", triangles.records, triangleCount, "triangles");
  stage("read 58", triangles.read, triangleCount, "triangles");

  std::printf("time of reading / time of splitting into lines:\n");
  std::printf("  45: %.1f (raw split), %.1f (line reader)\n", points.read / points.raw,
              points.read / points.lineReader);
  std::printf("  58: %.1f (raw split), %.1f (line reader)\n", triangles.read / triangles.raw,
              triangles.read / triangles.lineReader);
  std::printf("time of reading / time of making the records alone:\n");
  std::printf("  45: %.1f, 58: %.1f\n", points.read / points.records, triangles.read / triangles.records);
  // Reading cannot take less than making its records: this is the least its ratio can be.
  std::printf("time of making the records alone / time of the raw split:\n");
  std::printf("  45: %.1f, 58: %.1f\n", points.records / points.raw, triangles.records / triangles.raw);
  std::printf("time of writing / time of one fwrite of the same bytes:\n");
  std::printf("  45: %.1f (one fwrite), %.1f (one synced write)\n", writePoints / fwritePoints,
              writePoints / syncedPoints);
  std::printf("  58: %.1f (one fwrite), %.1f (one synced write)\n", writeTriangles / fwriteTriangles,
              writeTriangles / syncedTriangles);
  std::printf("peak memory (VmHWM) %.1f MB\n", peakMegabytes());
  return 0;
}
