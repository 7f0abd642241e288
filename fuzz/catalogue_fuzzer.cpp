// A message catalogue, loaded from a file as a plug-in loads it and looked up.
#include "common/core/cxmsg.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    setCxMsgReporter([](const CString&) {});
    return true;
  }();
  (void)quiet;
  const std::string file = velm_fuzz::scratchFile(velm_fuzz::bytes(data, size), "catalogue.txt");
  CxMsg catalogue(CString(Utf8ToWide(file)));
  for (const CxMsg::msgstr& entry : catalogue.entries()) catalogue.get(entry.number);
  catalogue.get(1);
  return 0;
}
