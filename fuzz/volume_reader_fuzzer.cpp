// One reader of the volume plug-in, chosen by VELM_FUZZ_RECORD (the data type); 0 is
// the combined control file, read with each control-file code. Text (053) and positions
// over ranges (068) build on what 054 and 066 read: those lines of the same input come
// first.
#include "common/core/reb_file.h"
#include "fuzz_input.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content = velm_fuzz::bytes(data, size);
  vol::tVolumeData volume;
  reb::RebLineReader lines(std::string(content), L"fuzz");
  switch (VELM_FUZZ_RECORD) {
    case 0: {
      const std::string file = velm_fuzz::scratchFile(content, "control.VOL");
      for (int code : {vol::kControl21003, vol::kControl21033, vol::kControl21013}) {
        vol::tVolumeData each;
        vol::AxisList axes;
        vol::CRebFile(CString(Utf8ToWide(file))).readControlFile(each, axes, code);
      }
      break;
    }
    case 50: {
      vol::AxisList axes;
      vol::readDA050(lines, axes);
      break;
    }
    case 51:
      for (int code : {vol::kControl21003, vol::kControl21033, vol::kControl21013}) {
        reb::RebLineReader again(std::string(content), L"fuzz");
        vol::readDA051(again, volume, code);
      }
      break;
    case 53: case 54: {
      vol::readDA054(lines, volume);
      reb::RebLineReader again(std::string(content), L"fuzz");
      if (VELM_FUZZ_RECORD == 53) vol::readDA053(again, volume);
      break;
    }
    case 66: case 68: {
      vol::readDA066(lines, volume);
      reb::RebLineReader again(std::string(content), L"fuzz");
      if (VELM_FUZZ_RECORD == 68) vol::readDA068(again, volume);
      break;
    }
    case 67: vol::readDA067(lines, volume); break;
    default: break;
  }
  return 0;
}
