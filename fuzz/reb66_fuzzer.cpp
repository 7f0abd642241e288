// The DA066 file of the cross-section exchange: read, then written back.
#include "fuzz_input.h"
#include "mfc/cstring.h"
#include "reb66/core/da66_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = velm_fuzz::scratchFile(velm_fuzz::bytes(data, size), "sections.066");
  reb66::tda66set set;
  if (reb66::ReadDa66File(CString(Utf8ToWide(file)), set) > 0)
    reb66::WriteDa66File(CString(Utf8ToWide(file + ".out")), &set);
  return 0;
}
