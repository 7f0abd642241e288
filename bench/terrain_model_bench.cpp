// The civil model's cost on top of the terrain core: a LandXML surface of a million
// triangles imported through automation and saved with the drawing, and the drawing
// opened again. Each step runs in its own child process so that its peak memory
// (VmHWM) is its own; times are wall-clock.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_util.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/land_module.h"
#include "grdx/automation/surface_interfaces.h"
#include "pwsdk/database.h"

namespace {

constexpr int kSide = 708;  // grid points a side: 999,698 triangles

// Streams the grid straight to the file, so no mesh is held in memory. Point ids start at 1 and
// run row by row: column i of row j gets j * kSide + i + 1, and the faces rely on exactly this
// numbering.
void writeLandXml(const std::filesystem::path& file) {
  std::ofstream out(file);
  out << "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Surfaces><Surface name=\"Gelaende\">"
         "<Definition surfType=\"TIN\"><Pnts>\n";
  char buffer[128];
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) {
      // LandXML puts northing before easting, so the row j moves the first coordinate and the
      // column i the second, in steps of 1 m.
      std::snprintf(buffer, sizeof buffer, "<P id=\"%d\">%.3f %.3f %.3f</P>\n", j * kSide + i + 1, 5539000.0 + j,
                    3445000.0 + i, 200.0 + 8.0 * std::sin(i / 70.0) * std::cos(j / 55.0));
      out << buffer;
    }
  out << "</Pnts><Faces>\n";
  for (int j = 0; j + 1 < kSide; ++j)
    for (int i = 0; i + 1 < kSide; ++i) {
      // For the first cell a = 1, b = 2, c = 709 and d = 710, giving the faces 1 2 710 and 1 710
      // 709. Both share the diagonal a-d and run counter-clockwise with east to the right.
      const int a = j * kSide + i + 1, b = a + 1, c = a + kSide, d = c + 1;
      out << "<F>" << a << ' ' << b << ' ' << d << "</F>\n<F>" << a << ' ' << d << ' ' << c << "</F>\n";
    }
  out << "</Faces></Definition></Surface></Surfaces></LandXML>\n";
}

// Reaches the civil model as an automation client would: running host, land application, active
// document, database. A missing host or land application leaves the next pointer null, so the
// caller gets a null database and must test for it.
CComPtr<IGrdxDatabase> civilDatabase() {
  grdx::registerHostApplication();
  grdx::loadLandModule();
  CLSID clsid{};
  CLSIDFromProgID(kPlotwynProgId, &clsid);
  CComPtr<IUnknown> running;
  GetActiveObject(clsid, nullptr, &running);
  CComQIPtr<IPwApplication> host(running);
  CComPtr<IDispatch> land;
  if (host) host->GetInterfaceObject(CComBSTR(kGrdxLandProgId), &land);
  CComQIPtr<IGrdxApplication> app(land);
  CComPtr<IGrdxDocument> document;
  CComPtr<IGrdxDatabase> database;
  if (app && SUCCEEDED(app->get_ActiveDocument(&document))) document->get_Database(&database);
  return database;
}

void importAndSave(const std::filesystem::path& xml, const std::wstring& drawing) {
  PwDbDatabase db;
  pwdbHostApplicationServices()->setWorkingDatabase(&db);
  CComPtr<IGrdxDatabase> database = civilDatabase();
  CComPtr<IGrdxSurfaces> surfaces;
  if (!database || FAILED(database->get_Surfaces(&surfaces))) {
    std::printf("no civil model\n");
    return;
  }
  auto start = bench::Clock::now();
  // A failed import is only printed and the save still runs, so the save figures describe the full
  // surface only when this line says ok.
  const HRESULT hr = surfaces->ImportLandXML(CComBSTR(xml.wstring().c_str()), nullptr);
  std::printf("%-34s %8.3f s  (%s)\n", "import 1M triangles as a surface", bench::seconds(start),
              SUCCEEDED(hr) ? "ok" : "failed");
  start = bench::Clock::now();
  const Pwdb::Status es = db.saveAs(drawing.c_str());
  std::printf("%-34s %8.3f s  (%s, %.1f MB)\n", "save", bench::seconds(start), es == Pwdb::eOk ? "ok" : "failed",
              std::filesystem::file_size(std::filesystem::path(drawing)) / 1e6);
  // Released by hand while db is still the working database; left to their destructors, both would
  // go after it is cleared.
  surfaces.Release();
  database.Release();
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

void open(const std::wstring& drawing) {
  grdx::registerHostApplication();
  // The clock starts before the database is constructed, so that cost counts as opening, while
  // host registration does not.
  const auto start = bench::Clock::now();
  PwDbDatabase db(false);
  const Pwdb::Status es = db.readDxfFile(drawing.c_str());
  std::printf("%-34s %8.3f s  (%s, %d objects)\n", "open", bench::seconds(start), es == Pwdb::eOk ? "ok" : "failed",
              db.numObjects());
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velm_terrain_model_bench";
  std::filesystem::create_directories(dir);
  const std::filesystem::path xml = dir / "surface.xml";
  const std::wstring drawing = (dir / "surface.dxf").wstring();
  // Generated before either child starts, so making the input is in neither step's time.
  writeLandXml(xml);
  bench::runChild("import and save", 34, [&] { importAndSave(xml, drawing); });
  // Depends on the drawing saved by the step before, so the two cannot be swapped.
  bench::runChild("open", 34, [&] { open(drawing); });
  std::filesystem::remove_all(dir);
  return 0;
}
