/*
 * Checks that guardExport passes on the body's value without clean-up, and turns an exception into
 * the given failure value after running the clean-up, if any, once.
 */
#include "common/plugin/export_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

TEST(ExportGuard, AnExceptionBecomesTheFailureValueAfterTheCleanUp) {
  int cleaned = 0;
  EXPECT_EQ(guardExport(0, [] { return 7; }, [&] { ++cleaned; }), 7);
  EXPECT_EQ(cleaned, 0) << "no clean-up after a body that ends";
  EXPECT_EQ(guardExport(0, []() -> int { throw std::bad_alloc(); }, [&] { ++cleaned; }), 0);
  EXPECT_EQ(guardExport(-1, []() -> int { throw std::runtime_error("automation error"); }), -1);
  EXPECT_EQ(cleaned, 1);
}
