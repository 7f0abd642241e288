// Memory for pools of records made by the million: blocks of kLargeBlockBytes whose
// pages are all mapped at once. A block left to fill page by page takes a page fault
// for each 4 KiB, and with millions of records those faults, not the work on the
// records, took most of the time. No host is needed.
#pragma once

#include <cstddef>

namespace pwin {

constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

// A block of kLargeBlockBytes, its pages mapped and zero; throws std::bad_alloc when
// the system has no memory for it.
void* allocateLargeBlock();
// Gives back a block of allocateLargeBlock().
void releaseLargeBlock(void* block);

}  // namespace pwin
