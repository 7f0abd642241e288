// Records made by the million (the points and triangles of a surface) come from blocks
// of a pool rather than one heap allocation each. They are still made with new and
// freed with delete by whoever owns them: a record type opts in with
//   static void* operator new(std::size_t size) { return poolAllocate<T>(size); }
//   static void operator delete(void* p, std::size_t size) { poolRelease<T>(p, size); }
// The pool hands its blocks back, but one, when the last of its records is gone. All records of a
// type are made and freed on one thread (the host's command thread).
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace pool_detail {

// Records a block holds.
constexpr std::size_t kRecordsPerBlock = 4096;

template <typename T>
struct Pool {
  union Slot {
    Slot* next;
    alignas(T) unsigned char record[sizeof(T)];
  };
  std::vector<Slot*> blocks;
  Slot* free = nullptr;
  std::size_t live = 0;

  // Never destroyed: records may outlive the run time's clean-up of statics.
  static Pool& instance() {
    static auto* pool = new Pool;
    return *pool;
  }
};

// Links the slots of a block into a free list; returns its head.
template <typename Slot>
Slot* thread(Slot* block) {
  for (std::size_t i = 0; i < kRecordsPerBlock; ++i) block[i].next = i + 1 < kRecordsPerBlock ? &block[i + 1] : nullptr;
  return block;
}

}  // namespace pool_detail

template <typename T>
void* poolAllocate(std::size_t size) {
  // A derived type is of another size: it takes the heap.
  if (size != sizeof(T)) return ::operator new(size);
  using Pool = pool_detail::Pool<T>;
  Pool& p = Pool::instance();
  if (p.free == nullptr) {
    p.blocks.push_back(new typename Pool::Slot[pool_detail::kRecordsPerBlock]);
    p.free = pool_detail::thread(p.blocks.back());
  }
  typename Pool::Slot* slot = p.free;
  p.free = slot->next;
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
  if (--p.live == 0 && p.blocks.size() > 1) {
    for (std::size_t b = 1; b < p.blocks.size(); ++b) delete[] p.blocks[b];
    p.blocks.resize(1);
    p.free = pool_detail::thread(p.blocks.front());
  }
}
