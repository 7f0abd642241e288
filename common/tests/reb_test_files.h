// Small helpers of the record-layer tests: the shared scratch folder, and readers over
// text held in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/core/reb_file.h"
#include "testing/scratch_folder_test.h"
#include "mfc/cstring.h"

namespace reb_test {

using ScratchFolder = velm::testing::ScratchFolderTest;

// A reader over text in memory.
inline reb::RebLineReader memory(const std::string& text) { return reb::RebLineReader(text, L"memory"); }

// Lines joined with CR LF, each line ended.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace reb_test
