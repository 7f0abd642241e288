// The scratch folder as a test fixture, with the system's wide paths of its files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "mfc/cstring.h"
#include "testing/scratch_folder.h"

namespace velm::testing {

class ScratchFolderTest : public ::testing::Test {
 protected:
  CString path(const char* name) const { return CString(Utf8ToWide(m_folder.path(name).string())); }
  std::string contents(const char* name) const { return m_folder.contents(name); }
  void put(const char* name, const std::string& bytes) const { m_folder.write(name, bytes); }
  // Nothing but the named files is left in the folder (no temporary files).
  size_t fileCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
  }

  ScratchFolder m_folder;
  const std::filesystem::path& m_dir = m_folder.path();
};

}  // namespace velm::testing
