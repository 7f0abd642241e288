// The menu-profile file: its lines read as the loader reads them and parsed.
#include "fuzz_input.h"
#include "loader/core/menu_profiles.h"
#include "mfc/cstring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = velm_fuzz::scratchFile(velm_fuzz::bytes(data, size), "VARNHOLDMENU.XML");
  std::vector<std::wstring> lines;
  loader::CMenuProfiles::ReadLines(Utf8ToWide(file), lines);
  for (const auto& profile : loader::CMenuProfiles::ParseProfiles(lines)) loader::CMenuProfiles::FormatProfile(*profile);
  return 0;
}
