// The real files written by other programs that some tests read. They live outside the
// repository (VELM_TESTDATA, set at configure time); a test that needs them skips when
// the folder is not there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

inline bool velmHasTestdata() { return std::filesystem::is_directory(VELM_TESTDATA "/ifcterrain"); }

#define VELM_REQUIRE_TESTDATA() \
  if (!velmHasTestdata()) GTEST_SKIP() << "reference files not found in " VELM_TESTDATA
