// Throughput of the point (45) and triangle (58) files: writes and reads a file of
// 2 million points and one of 4 million triangles, and compares writing with one write
// of the same bytes synced to the disk and renamed into place (as the writers do), and
// reading with merely splitting the same files into lines and with making as many
// records, each with the texts the reader gives it.
// Every step runs in a fresh child process of a parent that never made a record, so no
// step finds a heap or record pool warmed by another; each counts with the least time
// of three runs. Prints points and triangles per second, the ratios and each step's
// added peak memory (VmHWM), and that of reading over the size of the files read.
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

constexpr int kRuns = 3;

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

// The baseline of writing: the bytes of a file written as safely as the writers write,
// one write into a temporary file that is synced to the disk and renamed over the target.
double syncedWrite(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const double secs = bench::timed([&] {
    pwin::FileReplacement f(to);
    if (!f.isOpen() || !f.write(bytes) || !f.commit()) std::fprintf(stderr, "cannot write %s\n", to.c_str());
  });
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

// A grid terrain: columns of points, two triangles a cell.
void buildTerrain(tsurfacedata& data, long long pointCount, long long triangleCount) {
  const long long columns = std::max<long long>(2, static_cast<long long>(std::sqrt(pointCount / 2.0)));
  const long long rows = std::max<long long>(2, pointCount / columns);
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
}

void stage(const char* what, const bench::Measured& m, long long items, const char* unit) {
  std::printf("%-40s %8.3f s  %12.0f %s/s  added peak %8.1f MB\n", what, m.seconds, items / m.seconds, unit,
              m.addedKb / 1024.0);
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
  std::printf("%lld points, %lld triangles in %s\n", pointCount, triangleCount, folder.string().c_str());

  // Writing: each run makes the records (not timed) and writes them.
  const auto writing = [&](bool triangles) {
    return bench::leastMeasured(kRuns, [&] {
      tsurfacedata data;
      buildTerrain(data, pointCount, triangles ? triangleCount : 0);
      const std::string& file = triangles ? triangles058 : points045;
      std::remove(file.c_str());
      CString error;
      bool ok = false;
      const double s = bench::timed([&] {
        ok = (triangles ? writeReb058(triangles058W, data, 0, &error) : writeReb045(points045W, data, 0, &error)) >= 0;
      });
      if (!ok) std::fprintf(stderr, "%ls\n", error.GetString());
      return ok ? s : __builtin_nan("");
    });
  };
  const bench::Measured writePoints = writing(false);
  const bench::Measured writeTriangles = writing(true);
  if (!(writePoints.seconds > 0) || !(writeTriangles.seconds > 0)) return 1;
  stage("write 45", writePoints, pointCount, "points");
  stage("write 58", writeTriangles, triangleCount, "triangles");
  const auto synced = [&](const std::string& file) {
    return bench::leastMeasured(kRuns, [&] { return syncedWrite(file, file + ".copy"); });
  };
  const bench::Measured syncedPoints = synced(points045), syncedTriangles = synced(triangles058);
  stage("45 bytes in one synced write", syncedPoints, pointCount, "points");
  stage("58 bytes in one synced write", syncedTriangles, triangleCount, "triangles");

  // Reading, from the page cache: the files were just written.
  long long lines045 = 0, lines058 = 0;
  const auto raw = [&](const std::string& file, long long* lines) {
    *lines = splitRaw(file);
    return bench::leastMeasured(kRuns, [&] { return bench::timed([&] { splitRaw(file); }); });
  };
  const auto lineReader = [&](const CString& file) {
    return bench::leastMeasured(kRuns, [&] { return bench::timed([&] { splitLines(file); }); });
  };
  const bench::Measured rawPoints = raw(points045, &lines045), rawTriangles = raw(triangles058, &lines058);
  const bench::Measured splitPoints = lineReader(points045W), splitTriangles = lineReader(triangles058W);
  // As many records as reading makes, each with what the reader gives it: a point its
  // identifier (seven characters here) as name and description, a triangle its horizon
  // code.
  const bench::Measured pointRecords = bench::leastMeasured(kRuns, [&] {
    tsurfacedata data;
    const CString identifier(L"1234567");
    return bench::timed([&] {
      for (long long i = 0; i < pointCount; ++i) {
        auto* p = new tpoint;
        p->name = identifier;
        p->description = identifier;
        data.points.Add(p);
      }
    });
  });
  const bench::Measured triangleRecords = bench::leastMeasured(kRuns, [&] {
    tsurfacedata data;
    return bench::timed([&] {
      for (long long i = 0; i < triangleCount; ++i) {
        auto* t = new ttriangle;
        t->kz = L"01";
        data.triangles.Add(t);
      }
    });
  });
  const bench::Measured readPoints = bench::leastMeasured(kRuns, [&] {
    tsurfacedata data;
    int read = 0;
    const double s = bench::timed([&] { read = readReb045(points045W, data); });
    return data.points.GetSize() == pointCount ? s
                                               : (std::fprintf(stderr, "read %d lines\n", read), __builtin_nan(""));
  });
  // Triangles are kept only where their points are: the points come first, not timed.
  const bench::Measured readTriangles = bench::leastMeasured(kRuns, [&] {
    tsurfacedata data;
    readReb045(points045W, data);
    int meshes = 0;
    const double s = bench::timed([&] { meshes = readReb058(triangles058W, data, 0); });
    return data.triangles.GetSize() == triangleCount
               ? s
               : (std::fprintf(stderr, "read %d meshes\n", meshes), __builtin_nan(""));
  });
  if (!(readPoints.seconds > 0) || !(readTriangles.seconds > 0)) return 1;
  stage("split 45 into lines (raw)", rawPoints, lines045, "lines");
  stage("split 45 into lines (line reader)", splitPoints, lines045, "lines");
  stage("make 45's records with their texts", pointRecords, pointCount, "points");
  stage("read 45", readPoints, pointCount, "points");
  stage("split 58 into lines (raw)", rawTriangles, lines058, "lines");
  stage("split 58 into lines (line reader)", splitTriangles, lines058, "lines");
  stage("make 58's records with their texts", triangleRecords, triangleCount, "triangles");
  stage("read 58 (its points read first)", readTriangles, triangleCount, "triangles");

  std::printf("each in a fresh process:\n");
  std::printf("time of writing / time of one synced write of the same bytes (goal 3):\n");
  std::printf("  45: %.1f, 58: %.1f\n", writePoints.seconds / syncedPoints.seconds,
              writeTriangles.seconds / syncedTriangles.seconds);
  std::printf("time of reading / time of splitting into lines (goal 10 for the raw split):\n");
  std::printf("  45: %.1f (raw split), %.1f (line reader)\n", readPoints.seconds / rawPoints.seconds,
              readPoints.seconds / splitPoints.seconds);
  std::printf("  58: %.1f (raw split), %.1f (line reader)\n", readTriangles.seconds / rawTriangles.seconds,
              readTriangles.seconds / splitTriangles.seconds);
  // Reading cannot take less than making its records: the least its ratio can be.
  std::printf("time of making the records alone / time of the raw split:\n");
  std::printf("  45: %.1f, 58: %.1f\n", pointRecords.seconds / rawPoints.seconds,
              triangleRecords.seconds / rawTriangles.seconds);
  std::printf("time of reading / time of making the records alone:\n");
  std::printf("  45: %.1f, 58: %.1f\n", readPoints.seconds / pointRecords.seconds,
              readTriangles.seconds / triangleRecords.seconds);
  // The records read against the files they came from; the triangles' step holds the
  // points too.
  const double bytes045 = static_cast<double>(std::filesystem::file_size(points045));
  const double bytes058 = static_cast<double>(std::filesystem::file_size(triangles058));
  std::printf("added peak memory of reading / size of the files read (goal 2):\n");
  std::printf("  45: %.2f (%.0f bytes a point), 45 and 58: %.2f (%.0f bytes a triangle)\n",
              readPoints.addedKb * 1024.0 / bytes045, readPoints.addedKb * 1024.0 / pointCount,
              readTriangles.addedKb * 1024.0 / (bytes045 + bytes058), readTriangles.addedKb * 1024.0 / triangleCount);
  return 0;
}
