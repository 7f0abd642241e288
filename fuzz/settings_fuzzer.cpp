// The regional settings file: a key read, the same key written and read again must
// give what was written, and a key the file does not hold must come back after writing.
#include "fuzz_input.h"
#include "lanes/core/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = velm_fuzz::scratchFile(velm_fuzz::bytes(data, size), "GWX_VELM_Einstellungen.xml");
  lanes::readSettingFile(file, L"Standard");
  for (const wchar_t* key : {L"Standard", L"VelmFuzzKey"}) {
    const std::wstring value = L"CH";
    if (lanes::writeSettingFile(file, key, value) > 0 && lanes::readSettingFile(file, key) != value)
      velm_fuzz::finding("a written setting reads back differently");
  }
  return 0;
}
