// Small helpers of the record-layer tests: a scratch folder per test, raw file
// contents, and readers over text held in memory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/core/reb_file.h"
#include "mfc/cstring.h"

namespace reb_test {

class ScratchFolder : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    m_dir = std::filesystem::temp_directory_path() /
            ("velm_reb_core_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  CString path(const char* name) const { return CString(Utf8ToWide((m_dir / name).string())); }

  std::string contents(const char* name) const {
    std::ifstream in(m_dir / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void put(const char* name, const std::string& bytes) const {
    std::ofstream out(m_dir / name, std::ios::binary);
    out << bytes;
  }

  // Nothing but the named files is left in the folder (no temporary files).
  size_t fileCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir), {}));
  }

  std::filesystem::path m_dir;
};

// A reader over text in memory.
inline reb::RebLineReader memory(const std::string& text) { return reb::RebLineReader(text, L"memory"); }

// Lines joined with CR LF, each line ended.
inline std::string crlf(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace reb_test
