#include "win/memory_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(MemoryBlocks, BlocksAreAlignedToTheirSizeWhollyUsableAndApart) {
  void* a = pwin::allocateLargeBlock();
  void* b = pwin::allocateLargeBlock();
  for (void* block : {a, b}) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % pwin::kLargeBlockBytes, 0u);
  }
  std::memset(a, 0x5A, pwin::kLargeBlockBytes);
  std::memset(b, 0xA5, pwin::kLargeBlockBytes);
  const auto* bytes = static_cast<const unsigned char*>(a);
  EXPECT_EQ(bytes[0], 0x5A);
  EXPECT_EQ(bytes[pwin::kLargeBlockBytes - 1], 0x5A);
  EXPECT_EQ(static_cast<const unsigned char*>(b)[0], 0xA5);
  pwin::releaseLargeBlock(a);
  pwin::releaseLargeBlock(b);
  pwin::releaseLargeBlock(nullptr);
}
