// The civil model's cost on top of the terrain core: a LandXML surface of a million
// triangles imported through automation and saved with the drawing, and the drawing
// opened again. Each step runs in its own child process so that its peak memory
// (VmHWM) is its own; times are wall-clock.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "grdx/host_application.h"
#include "grdx/land_interfaces.h"
#include "grdx/land_module.h"
#include "grdx/surface_interfaces.h"
#include "pwsdk/database.h"

namespace {

constexpr int kSide = 708;  // grid points a side: 999,698 triangles

long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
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
    std::printf("%-34s peak memory %8ld kB\n", name, peakKilobytes());
    std::fflush(stdout);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
}

void writeLandXml(const std::filesystem::path& file) {
  std::ofstream out(file);
  out << "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Surfaces><Surface name=\"Gelaende\">"
         "<Definition surfType=\"TIN\"><Pnts>\n";
  char buffer[128];
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) {
      std::snprintf(buffer, sizeof buffer, "<P id=\"%d\">%.3f %.3f %.3f</P>\n", j * kSide + i + 1, 5539000.0 + j,
                    3445000.0 + i, 200.0 + 8.0 * std::sin(i / 70.0) * std::cos(j / 55.0));
      out << buffer;
    }
  out << "</Pnts><Faces>\n";
  for (int j = 0; j + 1 < kSide; ++j)
    for (int i = 0; i + 1 < kSide; ++i) {
      const int a = j * kSide + i + 1, b = a + 1, c = a + kSide, d = c + 1;
      out << "<F>" << a << ' ' << b << ' ' << d << "</F>\n<F>" << a << ' ' << d << ' ' << c << "</F>\n";
    }
  out << "</Faces></Definition></Surface></Surfaces></LandXML>\n";
}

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
  auto start = std::chrono::steady_clock::now();
  const HRESULT hr = surfaces->ImportLandXML(CComBSTR(xml.wstring().c_str()), nullptr);
  std::printf("%-34s %8.3f s  (%s)\n", "import 1M triangles as a surface", seconds(start),
              SUCCEEDED(hr) ? "ok" : "failed");
  start = std::chrono::steady_clock::now();
  const Pwdb::Status es = db.saveAs(drawing.c_str());
  std::printf("%-34s %8.3f s  (%s, %.1f MB)\n", "save", seconds(start), es == Pwdb::eOk ? "ok" : "failed",
              std::filesystem::file_size(std::filesystem::path(drawing)) / 1e6);
  surfaces.Release();
  database.Release();
  pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

void open(const std::wstring& drawing) {
  grdx::registerHostApplication();
  const auto start = std::chrono::steady_clock::now();
  PwDbDatabase db(false);
  const Pwdb::Status es = db.readDxfFile(drawing.c_str());
  std::printf("%-34s %8.3f s  (%s, %d objects)\n", "open", seconds(start), es == Pwdb::eOk ? "ok" : "failed",
              db.numObjects());
}

}  // namespace

int main() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velm_terrain_model_bench";
  std::filesystem::create_directories(dir);
  const std::filesystem::path xml = dir / "surface.xml";
  const std::wstring drawing = (dir / "surface.dxf").wstring();
  writeLandXml(xml);
  runChild("import and save", [&] { importAndSave(xml, drawing); });
  runChild("open", [&] { open(drawing); });
  std::filesystem::remove_all(dir);
  return 0;
}
