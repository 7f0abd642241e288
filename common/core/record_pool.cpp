#include "common/core/record_pool.h"

#include <sys/mman.h>

#include <cstdint>

namespace pool_detail {

void* allocateLargeBlock() {
  // Mapped twice the size and cut to a boundary of its own size: only an aligned block
  // can be backed by one large page.
  constexpr std::size_t kSize = kLargeBlockBytes;
  void* mapped = ::mmap(nullptr, 2 * kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kSize - 1) & ~(std::uintptr_t{kSize} - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  if (const std::uintptr_t tail = start + 2 * kSize - (aligned + kSize); tail > 0) {
    ::munmap(reinterpret_cast<void*>(aligned + kSize), tail);
  }
  void* block = reinterpret_cast<void*>(aligned);
  // Advice only: without large pages the block works all the same.
  ::madvise(block, kSize, MADV_HUGEPAGE);
  return block;
}

void releaseLargeBlock(void* block) { ::munmap(block, kLargeBlockBytes); }

}  // namespace pool_detail
