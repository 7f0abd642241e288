// A fresh folder for each test under the system's temporary folder, removed again
// after the test, with the file helpers the tests share.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "mfc/cstring.h"

class ScratchFolder : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    m_dir = std::filesystem::temp_directory_path() / ("velm_" + std::to_string(::getpid()) + "_" +
                                                      info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  // A file of the folder by name, as the system's wide path.
  CString path(const char* name) const { return CString(Utf8ToWide((m_dir / name).string())); }

  // The bytes of a file of the folder; empty when it is missing.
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
