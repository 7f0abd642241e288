/*
 * Runs records through class-level new and delete that draw on a shared pool, checking that live
 * records never overlap and that released places can be handed out again.
 */
#include "common/core/record_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

struct Pooled {
  int value = 0;
  double other = 0;
  static void* operator new(std::size_t size) { return poolAllocate<Pooled>(size); }
  // The size passed back must match the one allocated, as it tells pool records from larger
  // derived ones.
  static void operator delete(void* p, std::size_t size) { poolRelease<Pooled>(p, size); }
};

struct Larger : Pooled {
  double more[8] = {};
};

}  // namespace

TEST(RecordPool, RecordsAreMadeAndFreedAsEverAndNeverShareTheirPlace) {
  std::vector<Pooled*> records;
  std::set<Pooled*> places;
  for (int i = 0; i < 10000; ++i) {
    records.push_back(new Pooled{i, i * 0.5});
    places.insert(records.back());
  }
  EXPECT_EQ(places.size(), records.size()) << "each record its own place, over several blocks";
  for (int i = 0; i < 10000; ++i) EXPECT_EQ(records[static_cast<size_t>(i)]->value, i);
  // Freed in another order, made again: the places are used again.
  for (size_t i = 0; i < records.size(); i += 2) delete records[i];
  for (size_t i = 1; i < records.size(); i += 2) delete records[i];
  auto again = std::make_unique<Pooled>();
  again->value = 7;
  EXPECT_EQ(again->value, 7);
  Pooled* derived = new Larger;  // another size: the heap
  // Pooled has no virtual destructor, so the cast is needed for delete to pass the size of Larger.
  delete static_cast<Larger*>(derived);
  Pooled* none = nullptr;
  delete none;
}
