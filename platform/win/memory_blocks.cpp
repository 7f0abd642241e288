#include "win/memory_blocks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace pwin {

void* allocateLargeBlock() {
  constexpr std::size_t kSize = kLargeBlockBytes;
  // Twice the size, then what lies before and after the aligned block goes back.
  void* mapped = ::mmap(nullptr, 2 * kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kSize - 1) & ~(std::uintptr_t{kSize} - 1);
  const std::uintptr_t before = aligned - start;
  if (before > 0) ::munmap(mapped, before);
  if (before < kSize) ::munmap(reinterpret_cast<void*>(aligned + kSize), kSize - before);
#if defined(MADV_HUGEPAGE)
  // Only a hint: without huge pages the block works as well, only slower.
  ::madvise(reinterpret_cast<void*>(aligned), kSize, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(aligned);
}

void releaseLargeBlock(void* block) {
  if (block != nullptr) ::munmap(block, kLargeBlockBytes);
}

}  // namespace pwin
