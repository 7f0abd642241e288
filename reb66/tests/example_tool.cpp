// reb66_example: the two steps of the DA066 round trip in examples/ that are no command
// of the plug-in.
//
//   reb66_example axis OUT.dxf
//       a drawing with the road axis "Achse 1" (site "Ortsumgehung") over the example
//       terrain and its sample line group "QP": lines every 20 m, 15 m to each side.
//   reb66_example samplelines IN.dxf OUT.dxf ALIGNMENT GROUP SPACING WIDTH
//       the drawing with a sample line group on the alignment (of any site): lines
//       every SPACING m from its start, WIDTH m to each side.
//   reb66_example check ORIGINAL.dxf IMPORTED.dxf FILE.066 CODE=SURFACE...
//       places every point of the DA066 file on the axis and compares the elevations of
//       the original drawing's surfaces (by the codes given) and of the imported
//       drawing's surfaces (named after the codes) with the file and with each other.
//       Exit status 0 when all agree to the file's precision (half a millimetre).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "grdx/automation/civil_applications.h"
#include "grdx/land_module.h"
#include "pwsdk/database.h"
#include "common/plugin/land_connection.h"
#include "reb66/core/da66_file.h"
#include "reb66/plugin/civil_objects.h"
#include "reb66/tests/road_drawing.h"

using namespace reb66;

namespace {

// Runs one of three steps on DXF drawings and returns its result as the exit status: 0 for done, 2
// for a step that could not be carried out, and 1 from the comparison alone when elevations
// differ. A step makes its drawing the working database, connects the land application, does its
// work, and releases the connection before it saves or leaves the drawing. The comparison reads
// the DA066 file once and walks the same set for both drawings, so elevations are matched by code
// and position in the list.
constexpr double kWrittenPrecision = 0.0005 + 1e-9;  // m

// The chain of conditions stops at the first failed call, so each pointer is used only after the
// call that fills it has succeeded. A failure returns null. The two straights meet at station 120
// at an angle of nearly 5 degrees, so the sample line there stands on a change of direction.
CComPtr<IGrdxAlignment> addExampleAxis(IGrdxDatabase* database) {
  using testing::planPoint;
  CComPtr<IGrdxSites> sites;
  CComPtr<IGrdxSite> site;
  CComPtr<IGrdxAlignments> alignments;
  CComPtr<IGrdxAlignment> road;
  CComPtr<IGrdxAlignmentEntities> entities;
  CComPtr<IGrdxSampleLineGroups> groups;
  CComPtr<IGrdxSampleLineGroup> group;
  CComPtr<IGrdxSampleLines> lines;
  if (FAILED(database->get_Sites(&sites)) || FAILED(sites->Add(CComBSTR(L"Ortsumgehung"), &site)) ||
      FAILED(site->get_Alignments(&alignments)) ||
      FAILED(alignments->Add(CComBSTR(L"Achse 1"), nullptr, nullptr, nullptr, &road)) ||
      FAILED(road->get_Entities(&entities)) ||
      FAILED(entities->AddFixedLine(planPoint(0, 0), planPoint(120, 0), nullptr)) ||
      FAILED(entities->AddFixedLine(planPoint(120, 0), planPoint(239.5, 10), nullptr)) ||
      FAILED(road->get_SampleLineGroups(&groups)) ||
      FAILED(groups->Add(CComBSTR(L"QP"), nullptr, nullptr, nullptr, nullptr, &group)) ||
      FAILED(group->get_SampleLines(&lines)))
    return {};
  // The second straight is about 119.92 m long, so the axis ends near station 239.92. Twelve lines
  // from 0 to 220 fit, and one at 240 would lie past the end.
  for (int station = 0; station <= 220; station += 20) {
    const std::wstring name = L"QP " + std::to_wstring(station);
    lines->AddByStation(CComBSTR(name.c_str()), station, 15, 15, nullptr);
  }
  return road;
}

// Widens each char by itself and applies no code page.
std::wstring wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

int makeAxis(const char* out) {
  PwDbDatabase drawing;
  pwdbHostApplicationServices()->setWorkingDatabase(&drawing);
  if (reb::connectLandApplication() != 1) return 2;
  const bool built = addExampleAxis(reb::civilDatabase()) != nullptr;
  reb::releaseLandApplication();
  // If building the axis failed, saveAs is not reached and no file is written.
  const bool saved = built && drawing.saveAs(wide(out).c_str()) == Pwdb::eOk;
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  if (!saved) std::fprintf(stderr, "could not make %s\n", out);
  return saved ? 0 : 2;
}

// Asks for the site name "*" first and then goes through the sites by index, so the first match
// wins when several sites hold an alignment of that name. Null when there is none.
CComPtr<IGrdxAlignment> alignmentOfAnySite(const CString& name) {
  if (auto a = findAlignment(L"*", name)) return a;
  CComPtr<IGrdxSites> sites;
  LONG count = 0;
  if (FAILED(reb::civilDatabase()->get_Sites(&sites)) || FAILED(sites->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSite> site;
    CComBSTR siteName;
    if (SUCCEEDED(sites->Item(CComVariant(i), &site)) && SUCCEEDED(site->get_Name(&siteName)))
      if (auto a = findAlignment(textOf(siteName), name)) return a;
  }
  return {};
}

int addSampleLines(char** argv) {
  PwDbDatabase drawing(false);
  if (drawing.readDxfFile(wide(argv[2]).c_str()) != Pwdb::eOk) {
    std::fprintf(stderr, "could not open %s\n", argv[2]);
    return 2;
  }
  pwdbHostApplicationServices()->setWorkingDatabase(&drawing);
  bool ok = reb::connectLandApplication() == 1;
  if (ok) {
    // atof gives 0 for text that is no number. The test for a spacing above 0 further down then
    // refuses it; with a step of 0 the loop would never end.
    const double spacing = std::atof(argv[6]), width = std::atof(argv[7]);
    const CComPtr<IGrdxAlignment> axis = alignmentOfAnySite(CString(wide(argv[4]).c_str()));
    CComPtr<IGrdxSampleLineGroups> groups;
    CComPtr<IGrdxSampleLineGroup> group;
    CComPtr<IGrdxSampleLines> lines;
    double start = 0, end = 0;
    // The null test on the axis has to come first, as the calls after it go through that pointer.
    ok = axis && spacing > 0 && SUCCEEDED(axis->get_SampleLineGroups(&groups)) &&
         SUCCEEDED(groups->Add(CComBSTR(wide(argv[5]).c_str()), nullptr, nullptr, nullptr, nullptr, &group)) &&
         SUCCEEDED(group->get_SampleLines(&lines)) && SUCCEEDED(axis->get_StartingStation(&start)) &&
         SUCCEEDED(axis->get_EndingStation(&end));
    // Counts from the alignment's own starting station, which need not be 0. A line at the ending
    // station is included when a step lands on it.
    for (double station = start; ok && station <= end; station += spacing) {
      // The name carries the station rounded to whole metres, halves away from zero: 12.5 becomes
      // QP 13.
      const std::wstring name = L"QP " + std::to_wstring(static_cast<long>(std::lround(station)));
      lines->AddByStation(CComBSTR(name.c_str()), station, width, width, nullptr);
    }
    reb::releaseLandApplication();
  }
  ok = ok && drawing.saveAs(wide(argv[3]).c_str()) == Pwdb::eOk;
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  if (!ok) std::fprintf(stderr, "could not add sample lines to %s\n", argv[4]);
  return ok ? 0 : 2;
}

// Elevation of each file point in one drawing, by code; a missing one is NaN.
using Elevations = std::map<int, std::vector<double>>;

// False means that the drawing could not be opened, the connection failed or the axis is absent. A
// missing surface or a point off the surface is no failure here; it goes into the list as NaN.
bool elevationsIn(const char* path, const tda66set& set, const std::map<int, std::wstring>& surfaceOfCode,
                  Elevations& out) {
  PwDbDatabase drawing(false);
  if (drawing.readDxfFile(wide(path).c_str()) != Pwdb::eOk) {
    std::fprintf(stderr, "could not open %s\n", path);
    return false;
  }
  pwdbHostApplicationServices()->setWorkingDatabase(&drawing);
  bool ok = reb::connectLandApplication() == 1;
  if (ok) {
    const CComPtr<IGrdxAlignment> axis = findAlignment(L"Ortsumgehung", L"Achse 1");
    std::map<int, CComPtr<IGrdxSurface>> surfaces;
    for (const auto& s : drawingSurfaces()) {
      CComBSTR name;
      s->get_Name(&name);
      // Goes through all the codes, so one surface can stand for several of them.
      for (const auto& [code, wanted] : surfaceOfCode)
        if (wanted == textOf(name).GetString()) surfaces[code] = s;
    }
    ok = axis != nullptr;
    for (const auto& section : set.sections) {
      for (const auto& line : section->surfaces) {
        // When the axis is null, ok is false and this condition keeps the loop body from using it.
        for (int i = 0; ok && i < line->pointCount(); ++i) {
          double x = 0, y = 0, bearing = 0, z = std::nan("");
          // The order matters: the surface must be found before it is used, and PointLocation
          // fills the x and y that FindElevationAtXY needs. Setting z to NaN again discards
          // whatever a failed call may have left in it.
          const auto surface = surfaces.find(line->code);
          if (surface == surfaces.end() ||
              FAILED(axis->PointLocation(section->station, line->offsets[i], &x, &y, &bearing)) ||
              FAILED(surface->second->FindElevationAtXY(x, y, &z)))
            z = std::nan("");
          // Adds exactly one value per point, also for a missing one. Skipping it would shift
          // later values against the file's points.
          out[line->code].push_back(z);
        }
      }
    }
    reb::releaseLandApplication();
  }
  // The drawing is a local object, so the host has to let go of it before this function returns.
  // The comparison calls it twice, each time with a fresh database.
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  return ok;
}

int check(int argc, char** argv) {
  tda66set set;
  // Zero means no records and a negative result a bad line; both end the step.
  if (ReadDa66File(CString(wide(argv[4]).c_str()), set) <= 0) {
    std::fprintf(stderr, "no sections in %s\n", argv[4]);
    return 2;
  }
  std::map<int, std::wstring> original, imported;
  for (int i = 5; i < argc; ++i) {
    const char* eq = std::strchr(argv[i], '=');
    if (eq == nullptr) return 2;
    // atoi stops at the equals sign, so 12=Planum gives code 12. The name begins after the first
    // equals sign and may contain others.
    const int code = std::atoi(argv[i]);
    original[code] = wide(eq + 1);
    imported[code] = wide(std::to_string(code).c_str());
  }
  Elevations before, after;
  if (!elevationsIn(argv[3], set, imported, after) || !elevationsIn(argv[2], set, original, before)) return 2;
  std::map<int, std::vector<double>> written;
  // Same nesting as in elevationsIn, section, line, then point, so index i means the same point in
  // all three lists.
  for (const auto& section : set.sections)
    for (const auto& line : section->surfaces)
      for (double z : line->elevations) written[line->code].push_back(z);

  bool agree = true;
  std::printf("%-6s %-12s %7s %12s %12s %12s\n", "code", "surface", "points", "orig-file", "import-file",
              "orig-import");
  // Goes by the codes in the file. One that was not named on the command line finds no original
  // surface, so its points count as missing and the result is 1.
  for (const auto& [code, zs] : written) {
    double a = 0, b = 0, c = 0;
    int missing = 0;
    for (size_t i = 0; i < zs.size(); ++i) {
      const double o = before[code][i], m = after[code][i];
      // NaN has to be caught here: std::max would keep the old maximum when compared with NaN, and
      // the gap would go unnoticed.
      if (std::isnan(o) || std::isnan(m)) {
        ++missing;
        continue;
      }
      a = std::max(a, std::fabs(o - zs[i]));
      b = std::max(b, std::fabs(m - zs[i]));
      c = std::max(c, std::fabs(o - m));
    }
    const std::string name(original[code].begin(), original[code].end());
    std::printf("%-6d %-12s %7zu %10.4f m %10.4f m %10.4f m%s\n", code, name.c_str(), zs.size(), a, b, c,
                missing ? " (some points without elevation)" : "");
    // The difference between the two drawings is printed but does not decide, since two surfaces
    // each within half a millimetre of the file can be a full millimetre apart.
    agree = agree && missing == 0 && a <= kWrittenPrecision && b <= kWrittenPrecision;
  }
  std::printf(agree ? "The imported surfaces agree with the originals at every written point (within 0.0005 m).\n"
                    : "The surfaces do NOT agree.\n");
  return agree ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  grdx::registerHostApplication();
  // A failed load is accepted when the module is in the process already.
  if (!grdx::loadLandModule() && !grdx::landModuleLoaded()) return 2;
  // The argument count is tested first, so argv is read only where an argument exists. The
  // comparison needs at least one CODE=SURFACE pair, hence six or more.
  if (argc == 3 && std::strcmp(argv[1], "axis") == 0) return makeAxis(argv[2]);
  if (argc == 8 && std::strcmp(argv[1], "samplelines") == 0) return addSampleLines(argv);
  if (argc >= 6 && std::strcmp(argv[1], "check") == 0) return check(argc, argv);
  std::fprintf(stderr,
               "usage: reb66_example axis OUT.dxf\n"
               "       reb66_example samplelines IN.dxf OUT.dxf ALIGNMENT GROUP SPACING WIDTH\n"
               "       reb66_example check ORIGINAL.dxf IMPORTED.dxf FILE.066 CODE=SURFACE...\n");
  return 2;
}
