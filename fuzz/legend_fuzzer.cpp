// The legend file: bytes decoded and read into a definition; the definition written
// and read again must give the same text.
#include "fuzz_input.h"
#include "legend/core/legend_file.h"
#include "mfc/cstring.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  legend::LegendDefinition first;
  legend::legendFromXml(legend::decodeLegendBytes(velm_fuzz::bytes(data, size)), first);
  const std::wstring text = legend::legendToXml(first);
  legend::LegendDefinition second;
  legend::legendFromXml(legend::decodeLegendBytes(legend::encodeLegendBytes(text)), second);
  if (const std::wstring again = legend::legendToXml(second); again != text) {
    velm_fuzz::scratchFile(WideToUtf8(text), "first.xml");
    velm_fuzz::scratchFile(WideToUtf8(again), "second.xml");
    velm_fuzz::finding("a written legend reads differently");
  }
  return 0;
}
