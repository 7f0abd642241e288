#include "win/memory_blocks.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MemoryBlocks, BlocksAreZeroWhollyUsableAndApart) {
  auto* a = static_cast<unsigned char*>(pwin::allocateLargeBlock());
  auto* b = static_cast<unsigned char*>(pwin::allocateLargeBlock());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[pwin::kLargeBlockBytes - 1], 0);
  std::memset(a, 0x5A, pwin::kLargeBlockBytes);
  std::memset(b, 0xA5, pwin::kLargeBlockBytes);
  EXPECT_EQ(a[0], 0x5A);
  EXPECT_EQ(a[pwin::kLargeBlockBytes - 1], 0x5A);
  EXPECT_EQ(b[0], 0xA5);
  EXPECT_EQ(b[pwin::kLargeBlockBytes - 1], 0xA5);
  pwin::releaseLargeBlock(a);
  pwin::releaseLargeBlock(b);
  pwin::releaseLargeBlock(nullptr);
}
