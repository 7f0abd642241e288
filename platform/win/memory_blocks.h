// Memory for pools of records made by the million: blocks of kLargeBlockBytes whose
// pages are all mapped at once, each block aligned to its size and asked for as one huge
// page. A block left to fill page by page takes a page fault for each 4 KiB, and with
// millions of records those faults, not the work on the records, took most of the time.
// Once a block was taken, a thread of its own makes the next one ahead. No host is
// needed.
#pragma once

#include <cstddef>

namespace pwin {

constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

// A block of kLargeBlockBytes at a multiple of kLargeBlockBytes, its pages mapped and
// zero; throws std::bad_alloc when the system has no memory for it. Safe to call from
// any thread, and in a child forked while a block was being made.
void* allocateLargeBlock();
// Gives back a block of allocateLargeBlock().
void releaseLargeBlock(void* block);

}  // namespace pwin
