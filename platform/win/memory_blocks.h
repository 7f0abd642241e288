// Memory for pools of records made by the million: blocks of kLargeBlockBytes, aligned
// to their size, each of them one huge page where the system has them. A block of small
// pages takes 512 page faults as it fills, and with millions of records those faults,
// not the work on the records, took most of the time. No host is needed.
#pragma once

#include <cstddef>

namespace pwin {

constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

// A block of kLargeBlockBytes aligned to its size, its bytes not yet set; throws
// std::bad_alloc when the system has no memory for it.
void* allocateLargeBlock();
// Gives back a block of allocateLargeBlock().
void releaseLargeBlock(void* block);

}  // namespace pwin
