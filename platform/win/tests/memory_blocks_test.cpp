#include "win/memory_blocks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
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

// Blocks start at a multiple of their size, so that each can be one huge page; the ones
// made ahead are as zero as those made on demand, many in a row.
TEST(MemoryBlocks, ManyInARowAreAlignedAndZero) {
  void* blocks[24];
  for (void*& block : blocks) {
    block = pwin::allocateLargeBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % pwin::kLargeBlockBytes, 0u);
    const auto* bytes = static_cast<const unsigned char*>(block);
    EXPECT_EQ(bytes[0] | bytes[pwin::kLargeBlockBytes / 2] | bytes[pwin::kLargeBlockBytes - 1], 0);
    std::memset(block, 0x33, pwin::kLargeBlockBytes);
  }
  for (void* block : blocks) pwin::releaseLargeBlock(block);
}

// A child forked while blocks are being made ahead has only the thread that forked: it
// still gets its blocks, and no lock the parent held stops it.
TEST(MemoryBlocks, AForkedChildGetsBlocksToo) {
  for (int i = 0; i < 4; ++i) pwin::releaseLargeBlock(pwin::allocateLargeBlock());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bool good = true;
    for (int i = 0; i < 8; ++i) {
      auto* block = static_cast<unsigned char*>(pwin::allocateLargeBlock());
      good = good && block != nullptr && block[pwin::kLargeBlockBytes - 1] == 0;
      if (block != nullptr) block[0] = 1;
      pwin::releaseLargeBlock(block);
    }
    ::_exit(good ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
