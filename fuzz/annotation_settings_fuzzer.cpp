// The terrain annotation settings record: stored values (group code, number) taken
// from the input 12 bytes at a time.
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "tintools/core/annotation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<tintools::StoredValue> values;
  for (std::size_t at = 0; at + 12 <= size; at += 12) {
    tintools::StoredValue v;
    std::memcpy(&v.groupCode, data + at, 4);
    std::memcpy(&v.value, data + at + 4, 8);
    values.push_back(v);
  }
  tintools::DtmToolsSettings settings;
  tintools::readDtmToolsValues(settings, values);
  tintools::dtmToolsValues(settings);
  return 0;
}
