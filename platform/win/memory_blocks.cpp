#include "win/memory_blocks.h"

#include <sys/mman.h>

#include <new>

namespace pwin {

void* allocateLargeBlock() {
  // One call maps every page: cheaper than a fault for each as the records come. Huge
  // pages are not asked for: where memory is short, making them stalls far longer.
  void* block = ::mmap(nullptr, kLargeBlockBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE,
                       -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  return block;
}

void releaseLargeBlock(void* block) {
  if (block != nullptr) ::munmap(block, kLargeBlockBytes);
}

}  // namespace pwin
