// Records made by the million (the points and triangles of a surface) come from blocks
// of a pool rather than one heap allocation each. They are still made with new and
// freed with delete by whoever owns them: a record type opts in with
//   static void* operator new(std::size_t size) { return poolAllocate<T>(size); }
//   static void operator delete(void* p, std::size_t size) { poolRelease<T>(p, size); }
// The pool hands its blocks back, but the first, when the last of its records is gone.
// All records of a type are made and freed on one thread (the host's command thread).
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "win/memory_blocks.h"

namespace pool_detail {

// The first block is small, so that a pool of a few records costs little; the others
// are large, so that millions of records take few allocations.
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
// Large blocks come from the platform with their pages mapped at once.
constexpr std::size_t kLargeBlockBytes = pwin::kLargeBlockBytes;

template <typename T>
struct Pool {
  union Slot {
    Slot* next;
    alignas(T) unsigned char record[sizeof(T)];
  };
  std::vector<Slot*> blocks;  // the first small, the others large
  Slot* free = nullptr;       // records freed, to be used again first
  Slot* fresh = nullptr;      // slots of the newest block never used yet
  Slot* freshEnd = nullptr;
  std::size_t live = 0;

  // Never destroyed: records may outlive the run time's clean-up of statics.
  static Pool& instance() {
    static auto* pool = new Pool;
    return *pool;
  }

  static constexpr std::size_t kFirstSlots = kFirstBlockBytes / sizeof(Slot) > 0 ? kFirstBlockBytes / sizeof(Slot) : 1;
  static constexpr std::size_t kLargeSlots = kLargeBlockBytes / sizeof(Slot);

  // Slots are handed out in order from a new block, so no page of it is touched before
  // a record needs it.
  void addBlock() {
    if (blocks.empty()) {
      blocks.push_back(new Slot[kFirstSlots]);
      fresh = blocks.back();
      freshEnd = fresh + kFirstSlots;
      return;
    }
    blocks.reserve(blocks.size() + 1);
    auto* block = static_cast<Slot*>(pwin::allocateLargeBlock());
    blocks.push_back(block);
    fresh = block;
    freshEnd = block + kLargeSlots;
  }

  void releaseAllButFirst() {
    for (std::size_t b = 1; b < blocks.size(); ++b) pwin::releaseLargeBlock(blocks[b]);
    blocks.resize(1);
    free = nullptr;
    fresh = blocks.front();
    freshEnd = fresh + kFirstSlots;
  }
};

}  // namespace pool_detail

template <typename T>
void* poolAllocate(std::size_t size) {
  // A derived type is of another size: it takes the heap.
  if (size != sizeof(T)) return ::operator new(size);
  using Pool = pool_detail::Pool<T>;
  static_assert(Pool::kLargeSlots > 0, "a record larger than a block");
  Pool& p = Pool::instance();
  typename Pool::Slot* slot = p.free;
  if (slot != nullptr) {
    p.free = slot->next;
  } else {
    if (p.fresh == p.freshEnd) p.addBlock();
    slot = p.fresh++;
  }
  ++p.live;
  return slot;
}

template <typename T>
void poolRelease(void* record, std::size_t size) {
  if (record == nullptr) return;
  if (size != sizeof(T)) {
    ::operator delete(record);
    return;
  }
  using Pool = pool_detail::Pool<T>;
  Pool& p = Pool::instance();
  auto* slot = static_cast<typename Pool::Slot*>(record);
  slot->next = p.free;
  p.free = slot;
  // With no record left, all blocks but the first go back: one record made and freed
  // again and again does not take a block each time.
  if (--p.live == 0 && p.blocks.size() > 1) p.releaseAllButFirst();
}
