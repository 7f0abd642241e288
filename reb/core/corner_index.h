// Points found by place: easting, northing and elevation each within a tolerance. The
// surface reader meets every corner of a surface once per triangle around it, millions
// of times, so the points are kept in a hash of small plan cells: a look-up reads the
// one cell the place lies in (two or four where it lies on a cell border).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reb {

class CornerIndex {
 public:
  explicit CornerIndex(double tolerance);
  // The lowest index added at a place within the tolerance, or -1. A place that is not
  // finite is never found.
  int find(double x, double y, double z) const;
  void add(double x, double y, double z, int index);
  void reserve(size_t points);

 private:
  struct Entry {
    std::int64_t cx, cy;  // its cell
    double x, y, z;
    int index;
    int next;  // the next entry of the same cell, or -1
  };
  std::int64_t cellOf(double scaled) const;
  size_t slotOf(std::int64_t cx, std::int64_t cy) const;
  void rehash(size_t slots);

  double m_tolerance;
  double m_cell;  // m
  std::vector<Entry> m_entries;
  // The newest entry of each cell, -1 for an empty slot. Only 4 bytes a slot: the
  // entries are added in the order they are looked up, so it is the slots that miss the cache.
  std::vector<int> m_slots;
  size_t m_used = 0;
};

}  // namespace reb
