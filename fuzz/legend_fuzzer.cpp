// The legend file: bytes decoded and read into a definition; the definition written
// and read again must give the same text.
#include "fuzz_input.h"
#include "legend/core/legend_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  legend::LegendDefinition first;
  legend::legendFromXml(legend::decodeLegendBytes(velm_fuzz::bytes(data, size)), first);
  const std::wstring text = legend::legendToXml(first);
  legend::LegendDefinition second;
  legend::legendFromXml(legend::decodeLegendBytes(legend::encodeLegendBytes(text)), second);
  if (legend::legendToXml(second) != text) velm_fuzz::finding("a written legend reads differently");
  return 0;
}
