#include "win/memory_blocks.h"

#include <pthread.h>
#include <sys/mman.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace pwin {

namespace {

// A block with every page mapped, aligned to its size and asked for as one huge page:
// one fault and one TLB entry for the block instead of 512. Making a huge page may stall
// where memory is fragmented; nullptr when the system has no memory for it.
void* mapHugeBlock() {
  const std::size_t span = 2 * kLargeBlockBytes;
  void* raw = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<std::uintptr_t>(raw);
  const auto aligned = (begin + kLargeBlockBytes - 1) & ~std::uintptr_t{kLargeBlockBytes - 1};
  const auto end = aligned + kLargeBlockBytes;
  if (aligned > begin) ::munmap(raw, aligned - begin);
  if (begin + span > end) ::munmap(reinterpret_cast<void*>(end), begin + span - end);
  void* block = reinterpret_cast<void*>(aligned);
  ::madvise(block, kLargeBlockBytes, MADV_HUGEPAGE);
#if defined(MADV_POPULATE_WRITE)
  // A kernel that cannot populate ahead (EINVAL) leaves the pages to their first use.
  if (::madvise(block, kLargeBlockBytes, MADV_POPULATE_WRITE) != 0 && errno != EINVAL) {
    ::munmap(block, kLargeBlockBytes);
    return nullptr;
  }
#endif
  return block;
}

// Mapping and zeroing the pages of a block takes about as long as filling it with
// records: a thread of the supply's own makes the next block while the records of this
// one are made. The caller never waits for it; when no block is ready it maps one itself.
class Supply {
 public:
  static Supply& instance() {
    static auto* supply = new Supply;  // never destroyed: its thread outlives the statics
    return *supply;
  }

  void* take() {
    std::unique_lock lock(m_sync->mutex);
    void* block = m_ready;
    m_ready = nullptr;
    if (!m_running) start();
    m_wanted = true;
    m_sync->wanted.notify_one();
    lock.unlock();
    return block != nullptr ? block : mapHugeBlock();
  }

 private:
  struct Sync {
    std::mutex mutex;
    std::condition_variable wanted;
  };

  Supply() {
    // A forked child has no thread but the one that forked. It gets a lock and a
    // condition of its own (those of the parent may be held and waited on by threads
    // it does not have) and starts its own thread when it takes a block.
    pthread_atfork([] { instance().m_sync->mutex.lock(); }, [] { instance().m_sync->mutex.unlock(); },
                   [] {
                     Supply& s = instance();
                     s.m_sync = new Sync;
                     s.m_running = false;
                     s.m_wanted = false;
                   });
  }

  void start() {
    m_running = true;
    Sync* sync = m_sync;
    const auto makeAhead = [this, sync] {
      std::unique_lock lock(sync->mutex);
      for (;;) {
        // A block that could not be made is not tried again before the next is taken.
        sync->wanted.wait(lock, [this] { return m_wanted && m_ready == nullptr; });
        m_wanted = false;
        lock.unlock();
        void* block = mapHugeBlock();
        lock.lock();
        m_ready = block;
      }
    };
    try {
      std::thread(makeAhead).detach();
    } catch (const std::system_error&) {
      // No thread to be had: every block is made when it is taken.
    }
  }

  Sync* m_sync = new Sync;  // replaced, never freed, in a forked child
  void* m_ready = nullptr;  // a block made ahead, not yet taken
  bool m_running = false;
  bool m_wanted = false;
};

}  // namespace

void* allocateLargeBlock() {
  void* block = Supply::instance().take();
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void releaseLargeBlock(void* block) {
  if (block != nullptr) ::munmap(block, kLargeBlockBytes);
}

}  // namespace pwin
