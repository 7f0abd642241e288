// The drawing reader: a drawing that opens is dumped, saved, opened again and dumped
// again. What opened must save, what was saved must open, and both readings must agree.
// The civil classes are registered, so their own readers run too.
#include <string>

#include "fuzz_input.h"
#include "grdx/model/civil_classes.h"
#include "grdx/model/terrain_classes.h"
#include "mfc/cstring.h"
#include "pwsdk/database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    grdx::registerClasses();
    grdx::registerTerrainClasses();
    return true;
  }();
  (void)registered;
  const std::string file = velm_fuzz::scratchFile(velm_fuzz::bytes(data, size), "drawing.dxf");
  const std::wstring path(file.begin(), file.end());
  PwDbDatabase first(false);
  if (first.readDxfFile(path.c_str()) != Pwdb::eOk) return 0;
  const std::wstring dump = pwdbDumpDatabase(&first);
  const std::wstring savedPath = path + L".saved.dxf";
  if (first.saveAs(savedPath.c_str()) != Pwdb::eOk) velm_fuzz::finding("a drawing that opened does not save");
  PwDbDatabase second(false);
  if (second.readDxfFile(savedPath.c_str()) != Pwdb::eOk) velm_fuzz::finding("a saved drawing does not open");
  if (const std::wstring again = pwdbDumpDatabase(&second); again != dump) {
    // Both readings beside the saved file, to compare.
    velm_fuzz::scratchFile(WideToUtf8(dump), "first.dump");
    velm_fuzz::scratchFile(WideToUtf8(again), "second.dump");
    velm_fuzz::finding("the saved drawing reads differently");
  }
  return 0;
}
