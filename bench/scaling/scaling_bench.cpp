// How the command paths grow: each runs in pwhost on inputs generated here at n, 2n, 4n
// and 8n, and the benchmark prints the time for each size and the ratio of each time to
// the one before it (a path that grows in proportion to its input doubles; one that
// grows with the square quadruples). A path's time is the least of several runs of the
// whole script less the least of several runs of the script's setup alone (loading the
// plug-ins, making the drawing the command works on); its memory is the run's peak
// resident memory, and what it adds to the setup's peak. A path with a memory baseline
// also prints the ratio of what it adds to that baseline: the size of its input files,
// or what another path adds at the same size (that path is run too).
//
//   scaling_bench [--runs N] [--scale F] [--timeout S] [--keep FOLDER] [--bin DIR] [PATH...]
//
// PATH names paths to run (all by default, a name's start is enough); --scale multiplies
// every n; --timeout bounds one run (the path stops growing after a run that hit it);
// --keep keeps the inputs and transcripts in FOLDER; --bin runs the pwhost and plug-ins
// of another build (its bin folder), to compare builds.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../bench_util.h"
#include "inputs.h"

namespace fs = std::filesystem;

namespace {

// The build whose pwhost and plug-ins run.
std::string binDir = VELM_BIN_DIR;

struct Options {
  int runs = 3;
  double scale = 1.0;
  double timeout = 120.0;
  fs::path folder;
  std::vector<std::string> paths;
};

using Run = bench::ProcessRun;

// Runs pwhost on a script in a folder, the transcript going to log.
Run runHost(const fs::path& folder, const std::string& script, const std::string& log, double timeout) {
  const std::string support = std::string(VELM_SOURCE_DIR) + "/support";
  return bench::runProcess({binDir + "/pwhost", "--search-path", "english", "--search-path", ".", "--search-path",
                            support, "--search-path", binDir + "/../support", script},
                           folder.string(), log, timeout);
}

// The least time and the least peak of several runs; files named in `fresh` are removed
// before each (a command asks before it writes over a file).
Run leastOf(int runs, const fs::path& folder, const std::string& name, const std::string& script,
            const std::vector<std::string>& fresh, double timeout) {
  std::ofstream(folder / (name + ".scr")) << script << "QUIT\n";
  Run best;
  for (int i = 0; i < runs; ++i) {
    for (const std::string& f : fresh) fs::remove(folder / f);
    const Run r = runHost(folder, name + ".scr", name + ".log", timeout);
    if (!r.ok) return r;
    if (i == 0 || r.seconds < best.seconds) best.seconds = r.seconds;
    if (i == 0 || r.peakKb < best.peakKb) best.peakKb = r.peakKb;
    best.ok = true;
  }
  return best;
}

// One command path: what it makes in a size's folder before any run (untimed), the
// script that sets the command up, and the command's own lines.
struct Path {
  std::string name;
  long n;            // the smallest size
  const char* unit;  // what the size counts
  std::function<bool(const fs::path&, long)> prepare;
  std::function<std::string(long)> setup;
  std::function<std::string(long)> command;
  std::vector<std::string> outputs;  // files the command writes
  // How many times the command's lines run the command, for one that takes little beside
  // its setup; the time printed is one run's.
  int runsInCommand = 1;
  // The memory baseline: the files the command reads (their size), or the path whose
  // added memory at the same size the command's is set against; none when both empty.
  std::vector<std::string> inputs = {};
  std::string memoryBaseline = {};
};

// Runs a script once, untimed, for what it leaves in the folder.
bool once(const fs::path& folder, const std::string& name, const std::string& script) {
  std::ofstream(folder / (name + ".scr")) << script << "QUIT\n";
  const Run r = runHost(folder, name + ".scr", name + ".log", 3600);
  if (!r.ok) std::fprintf(stderr, "  preparing failed, see %s\n", (folder / (name + ".log")).c_str());
  return r.ok;
}

const char* kCivil = "APPLOAD grdxuiland\n";

// The sample-line paths: a straight alignment of 2n m with a sample line every 2 m
// (n lines), over two strip surfaces: the level ground at 100 m and a fill 2 m higher.
double alignmentLength(long lines) { return 2.0 * static_cast<double>(lines) + 2.0; }

bool prepareRoad(const fs::path& folder, long lines) {
  const double length = alignmentLength(lines);
  scaling::writeCorridor(folder / "road.txt", length, false, 100.0);
  scaling::Grid strip;
  strip.columns = static_cast<long>(length / 10.0) + 3;
  strip.rows = 7;
  strip.x0 = -10;
  strip.y0 = -30;
  strip.spacing = 10;
  scaling::writeGridSurface(folder / "boden.xml", "Boden", strip, [](double, double) { return 100.0; });
  scaling::writeGridSurface(folder / "schuettung.xml", "Schuettung", strip,
                            [](double, double y) { return 102.0 - 0.05 * std::fabs(y); });
  return true;
}

std::string roadScript(bool surfaces) {
  std::string s = std::string(kCivil) + "CORRIDOR\nroad.txt\n";
  if (surfaces) s += "IMPORTLANDXML\nboden.xml\nIMPORTLANDXML\nschuettung.xml\n";
  return s;
}

std::string sampleLines(long lines) {
  return "SAMPLELINES\nAchse\nQuerprofile\n0\n" + std::to_string(2 * (lines - 1)) + "\n2\n20\n20\n";
}

const char* kReb21003Drawing =
    "GWX_REB21003\ndlg set IDC_MATERIAL Damm\ndlg click IDC_ADDMATERIAL\ndlg select IDC_SURFACE Boden\n"
    "dlg click IDC_ADDSURFACE\ndlg select IDC_SURFACE Schuettung\ndlg click IDC_ADDSURFACE\n"
    "dlg click 4097 Schuettung 1\ndlg select focus Obere Begrenzung\ndlg set IDC_VOL damm.vol\n"
    "dlg set IDC_CONTROLFILE damm.13D\ndlg set IDC_DABASE damm\ndlg click IDOK\n";

const char* kReb066Export =
    "GWX_REB066EXPORT\ndlg set 101 querprofile.066\ndlg select 111 Boden\ndlg click 100\ndlg click IDOK\n"
    "dlg select 111 Schuettung\ndlg click 100\ndlg click IDOK\ndlg click IDOK\n";

// Two surfaces of about t triangles each over the same square whose triangles cross:
// the upper a grid of 2 m, the lower a grid of one point less a side, cut along the
// other diagonals.
bool prepareCrossing(const fs::path& folder, long triangles) {
  const long side = static_cast<long>(std::ceil(std::sqrt(triangles / 2.0))) + 1;
  scaling::Grid upper;
  upper.columns = upper.rows = side;
  upper.spacing = 2.0;
  scaling::writeGridSurface(folder / "upper.xml", "Gelaende", upper,
                            [](double x, double y) { return 100 + 3 * std::sin(x / 40) + y / 200; });
  scaling::Grid lower;
  lower.columns = lower.rows = side - 1;
  lower.spacing = 2.0 * static_cast<double>(side - 1) / static_cast<double>(side - 2);
  lower.flipped = true;
  scaling::writeGridSurface(folder / "lower.xml", "Planum", lower, [](double x, double) { return 101 + x / 500; });
  return true;
}

// A REB file of a grid surface of t triangles (points and triangles in one file), and a
// position of its horizon above a plane that cuts it.
bool prepareRebSurface(const fs::path& folder, long triangles) {
  const long side = static_cast<long>(std::ceil(std::sqrt(triangles / 2.0))) + 1;
  scaling::Grid g;
  g.columns = g.rows = side;
  g.spacing = 2.0;
  scaling::writeGridSurface(folder / "grid.xml", "Gelaende", g,
                            [](double x, double y) { return 100 + 3 * std::sin(x / 40) + y / 200; });
  scaling::writePosition(folder / "position.d59", "0", 101.0);
  // A kept folder holds the file of an earlier run: the export would ask about it.
  fs::remove(folder / "surface.reb");
  return once(folder, "make_reb",
              std::string(kCivil) +
                  "APPLOAD GWX_REB\nIMPORTLANDXML\ngrid.xml\nGWX_REB058EXPORT\ndlg set IDC_REB surface.reb\n"
                  "dlg click IDOK\n");
}

// A drawing of n points with their point group, saved.
bool prepareDrawing(const fs::path& folder, long points) {
  scaling::writePointFile(folder / "points.txt", points);
  fs::remove(folder / "drawing.dxf");
  return once(folder, "make_drawing", std::string(kCivil) + "COGOPOINTS\npoints.txt\nVermessung\nSAVEAS drawing.dxf\n");
}

std::vector<Path> paths() {
  std::vector<Path> all;
  all.push_back({"SAMPLELINES", 25000, "sample lines", prepareRoad, [](long) { return roadScript(false); },
                 sampleLines, {}});
  all.push_back({"GWX_REB21003 (drawing)", 4800, "sections", prepareRoad,
                 [](long n) { return roadScript(true) + sampleLines(n) + "APPLOAD GWX_VOLUME\n"; },
                 [](long) { return std::string(kReb21003Drawing); },
                 {"damm.vol", "damm.13D", "damm.050", "damm.051", "damm.053", "damm.054"}});
  all.push_back({"GWX_REB21003 (files)", 4800, "sections",
                 [](const fs::path& folder, long n) {
                   return prepareRoad(folder, n) &&
                          once(folder, "make_13d",
                               roadScript(true) + sampleLines(n) + "APPLOAD GWX_VOLUME\n" + kReb21003Drawing);
                 },
                 [](long) { return std::string(kCivil) + "APPLOAD GWX_VOLUME\n"; },
                 [](long) {
                   return std::string(
                       "GWX_REB21003\ndlg select IDC_TABS Dateien\ndlg set IDC_CONTROLFILE damm.13D\n"
                       "dlg set IDC_VOL dateien.vol\ndlg click IDOK\n");
                 },
                 {"dateien.vol"}});
  all.push_back({"GWX_REB066EXPORT", 4800, "sections", prepareRoad,
                 [](long n) { return roadScript(true) + sampleLines(n) + "APPLOAD GWX_REB66\n"; },
                 [](long) { return std::string(kReb066Export); },
                 {"querprofile.066"}});
  all.push_back({"GWX_REB066IMPORT", 2400, "sections",
                 [](const fs::path& folder, long n) {
                   fs::remove(folder / "axis.dxf");
                   fs::remove(folder / "querprofile.066");
                   return prepareRoad(folder, n) && once(folder, "make_axis", roadScript(false) + "SAVEAS axis.dxf\n") &&
                          once(folder, "make_066", roadScript(true) + sampleLines(n) + "APPLOAD GWX_REB66\n" + kReb066Export);
                 },
                 [](long) { return std::string(kCivil) + "OPEN axis.dxf\nAPPLOAD GWX_REB66\n"; },
                 [](long) { return std::string("GWX_REB066IMPORT\ndlg set 101 querprofile.066\ndlg click IDOK\n"); },
                 {}});
  all.push_back({"TINVOLUME", 62500, "triangles a surface", prepareCrossing,
                 [](long) { return std::string(kCivil) + "IMPORTLANDXML\nupper.xml\nIMPORTLANDXML\nlower.xml\n"; },
                 [](long) { return std::string("TINVOLUME\nErdbau\nGelaende\nPlanum\n"); },
                 {}});
  all.push_back({"GWX_VOLUMES1", 62500, "triangles a surface", prepareCrossing,
                 [](long) { return std::string(kCivil) + "APPLOAD GWX_REB\nIMPORTLANDXML\nupper.xml\nIMPORTLANDXML\nlower.xml\n"; },
                 [](long) {
                   return std::string(
                       "GWX_VOLUMES1\ndlg set IDC_REPORT r.txt\ndlg check IDC_LOWER_IS_SURFACE 1\n"
                       "dlg select IDC_UPPER_SURFACE Gelaende\ndlg select IDC_LOWER_SURFACE Planum\ndlg click IDOK\n");
                 },
                 {"r.txt"}, 1, {}, "TINVOLUME"});
  all.push_back({"GWX_VOLUMES2", 62500, "triangles", prepareRebSurface,
                 [](long) { return std::string(kCivil) + "APPLOAD GWX_REB\n"; },
                 [](long) {
                   return std::string(
                       "GWX_VOLUMES2\ndlg set IDC_REPORT r.txt\ndlg set IDC_DA045 surface.reb\n"
                       "dlg set IDC_DA058 surface.reb\ndlg set IDC_DA059 position.d59\ndlg click IDOK\n");
                 },
                 {"r.txt"}});
  all.push_back({"GWX_REB045IMPORT", 62500, "triangles", prepareRebSurface,
                 [](long) { return std::string(kCivil) + "APPLOAD GWX_REB\n"; },
                 [](long) { return std::string("GWX_REB045IMPORT\ndlg set IDC_REB surface.reb\ndlg click IDOK\n"); },
                 {}, 1, {"surface.reb"}});
  // The corridor itself: alignment, profile with a PVI every 500 m, assembly and the
  // stations of a region. The largest size is near what a corridor file takes (stations,
  // elements of one kind); four corridors of their own names in a script, as one takes
  // little beside the host's start.
  all.push_back({"CORRIDOR", 1024000, "m of alignment",
                 [](const fs::path& folder, long n) {
                   for (int k = 1; k <= 4; ++k)
                     scaling::writeCorridor(folder / ("road" + std::to_string(k) + ".txt"), static_cast<double>(n), true,
                                            10.0, 500.0, std::to_string(k));
                   return true;
                 },
                 [](long) { return std::string(kCivil); },
                 [](long) {
                   std::string s;
                   for (int k = 1; k <= 4; ++k) s += "CORRIDOR\nroad" + std::to_string(k) + ".txt\n";
                   return s;
                 },
                 {}, 4});
  all.push_back({"GWX_LANES", 16000, "m of alignment",
                 [](const fs::path& folder, long n) {
                   scaling::writeCorridor(folder / "road.txt", static_cast<double>(n), true, 1000.0);
                   fs::copy_file(fs::path(VELM_SOURCE_DIR) / "support" / "GWX_VELM_Einstellungen.xml",
                                 folder / "GWX_VELM_Einstellungen.xml", fs::copy_options::overwrite_existing);
                   return true;
                 },
                 [](long) { return roadScript(false) + "APPLOAD GWX_Lanes\n"; },
                 [](long) {
                   return std::string(
                       "GWX_LANES\ndlg click IDOK\ndlg check IDC_HATCH 1\ndlg set IDC_HATCH_LAYER Fahrbahn\n"
                       "dlg click IDOK\n");
                 },
                 {}});
  all.push_back({"GWX_HATCHPOLY", 16000, "m of edge", nullptr,
                 [](long n) {
                   return "LINE\n0,3.5\n" + std::to_string(n) + ",3.5\n\n" + scaling::zigzagPolyline(static_cast<double>(n)) +
                          "APPLOAD GWX_HatchPoly\n";
                 },
                 [](long) {
                   return std::string(
                       "GWX_HATCHPOLY\ndlg click IDC_UPPER\nselect 51,3.5\ndlg click IDC_LOWER\nselect 5,-9.5\n"
                       "dlg set IDC_DENSITY 2\ndlg click IDOK\n");
                 },
                 {}});
  all.push_back({"OPEN", 50000, "points", prepareDrawing, [](long) { return std::string(kCivil); },
                 [](long) { return std::string("OPEN drawing.dxf\n"); }, {}});
  // Saving takes little beside opening: four saves in a script, each to a file of its own.
  all.push_back({"SAVEAS", 50000, "points", prepareDrawing,
                 [](long) { return std::string(kCivil) + "OPEN drawing.dxf\n"; },
                 [](long) { return std::string("SAVEAS copy0.dxf\nSAVEAS copy1.dxf\nSAVEAS copy2.dxf\nSAVEAS copy3.dxf\n"); },
                 {"copy0.dxf", "copy1.dxf", "copy2.dxf", "copy3.dxf"},
                 4});
  all.push_back({"PLOT", 50000, "points", prepareDrawing,
                 [](long) { return std::string(kCivil) + "OPEN drawing.dxf\n"; },
                 [](long) { return std::string("PLOT drawing.svg\n"); }, {"drawing.svg"}});
  return all;
}

bool wanted(const Options& o, const std::string& name) {
  if (o.paths.empty()) return true;
  for (const std::string& p : o.paths)
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

// What each path measured added to its setup's peak, by size, in kB.
std::map<std::string, std::map<long, long>> addedKb;

void measure(const Options& o, const Path& path) {
  std::printf("%s (n = %ld %s)\n", path.name.c_str(), static_cast<long>(path.n * o.scale), path.unit);
  std::printf("  %10s %10s %8s %12s %12s", "size", "seconds", "ratio", "peak MB", "added MB");
  if (!path.inputs.empty()) std::printf(" %12s %14s", "input MB", "added / input");
  if (!path.memoryBaseline.empty())
    std::printf(" %12s %14s", (path.memoryBaseline + " MB").c_str(), ("added / " + path.memoryBaseline).c_str());
  std::printf("\n");
  double before = 0;
  for (int k = 0; k < 4; ++k) {
    const long size = static_cast<long>(path.n * o.scale) << k;
    std::string tag;
    for (char c : path.name) tag += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(c) : '_';
    const fs::path folder = o.folder / (tag + "_" + std::to_string(size));
    fs::create_directories(folder / "english");
    const fs::path res = folder / "english" / "GWX_REBRes.so";
    fs::remove(res);
    fs::create_symlink(fs::path(binDir) / ".." / "support" / "GWX_REBRes.so", res);
    if (path.prepare && !path.prepare(folder, size)) return;
    const std::string setup = path.setup(size);
    const Run alone = leastOf(o.runs, folder, "setup", setup, path.outputs, o.timeout);
    const Run full = leastOf(o.runs, folder, "command", setup + path.command(size), path.outputs, o.timeout);
    if (!alone.ok || !full.ok) {
      std::printf("  %10ld %s, see %s\n", size, full.timedOut || alone.timedOut ? "over the time bound" : "failed",
                  (folder / (alone.ok ? "command.log" : "setup.log")).c_str());
      return;
    }
    const double seconds = std::max(0.0, full.seconds - alone.seconds) / path.runsInCommand;
    char ratio[32] = "";
    if (k > 0 && before > 0) std::snprintf(ratio, sizeof ratio, "%.2f", seconds / before);
    const long added = full.peakKb - alone.peakKb;
    addedKb[path.name][size] = added;
    std::printf("  %10ld %10.3f %8s %12.1f %12.1f", size, seconds, ratio, full.peakKb / 1024.0, added / 1024.0);
    if (!path.inputs.empty()) {
      double bytes = 0;
      for (const std::string& f : path.inputs) bytes += static_cast<double>(fs::file_size(folder / f));
      std::printf(" %12.1f %14.2f", bytes / (1024.0 * 1024.0), bytes > 0 ? added * 1024.0 / bytes : 0.0);
    }
    if (!path.memoryBaseline.empty()) {
      const auto& base = addedKb[path.memoryBaseline];
      const auto at = base.find(size);
      if (at != base.end() && at->second > 0)
        std::printf(" %12.1f %14.2f", at->second / 1024.0, static_cast<double>(added) / static_cast<double>(at->second));
    }
    std::printf("\n");
    std::fflush(stdout);
    before = seconds;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc)
      o.runs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--scale" && i + 1 < argc)
      o.scale = std::atof(argv[++i]);
    else if (a == "--timeout" && i + 1 < argc)
      o.timeout = std::atof(argv[++i]);
    else if (a == "--keep" && i + 1 < argc)
      o.folder = argv[++i];
    else if (a == "--bin" && i + 1 < argc)
      binDir = argv[++i];
    else
      o.paths.push_back(a);
  }
  const bool keep = !o.folder.empty();
  if (!keep) o.folder = fs::temp_directory_path() / ("velm_scaling_bench_" + std::to_string(::getpid()));
  fs::create_directories(o.folder);
  std::printf("Command paths at n, 2n, 4n and 8n in pwhost (least of %d runs, less the setup alone); "
              "ratio: time over the time at half the size\n",
              o.runs);
  // A path whose memory is set against another's runs that one first.
  const std::vector<Path> all = paths();
  std::vector<std::string> needed;
  for (const Path& p : all)
    if (wanted(o, p.name) && !p.memoryBaseline.empty()) needed.push_back(p.memoryBaseline);
  for (const Path& p : all)
    if (wanted(o, p.name) || std::find(needed.begin(), needed.end(), p.name) != needed.end()) measure(o, p);
  if (!keep) fs::remove_all(o.folder);
  return 0;
}
