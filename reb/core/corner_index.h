// Points found by place: easting, northing and elevation each within a tolerance. The
// surface reader meets every corner of a surface once per triangle around it, millions
// of times, so the points are kept in a hash of small plan cells: a look-up reads the
// one cell the place lies in (two or four where it lies on a cell border).
#pragma once

#include <cstddef>
#include <cmath>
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
  // find(), and when nothing is there, add() with index; returns what find() gave.
  int findOrAdd(double x, double y, double z, int index);
  void reserve(size_t points);
  // Forgets every place and keeps the memory.
  void clear();
  // Asks the memory for the slot of a place that is looked up soon. Only a hint: the
  // product by the inverse may miss the cell of a place on a border, for a division less.
  void prefetch(double x, double y) const {
    if (std::isfinite(x) && std::isfinite(y))
      __builtin_prefetch(&m_slots[slotStart(cellOf(x * m_inverseCell), cellOf(y * m_inverseCell))]);
  }

 private:
  struct Entry {
    std::int64_t cx, cy;  // its cell
    double x, y, z;
    int index;
    int next;  // the next entry of the same cell, or -1
  };
  std::int64_t cellOf(double scaled) const {
    // Cells are centred on whole multiples of their size, so that places given in round
    // figures lie inside one cell. Places beyond the limit share the outermost cells:
    // found all the same, only slower.
    const double c = std::floor(scaled + 0.5);
    return static_cast<std::int64_t>(c < -kCellLimit ? -kCellLimit : c > kCellLimit ? kCellLimit : c);
  }
  static constexpr double kCellLimit = 4e18;
  struct Cells {
    std::int64_t x0, x1, y0, y1;
  };
  // The cells a place within the tolerance of (x, y) may lie in.
  Cells cellsNear(double x, double y) const;
  // The lowest index in the cells within the tolerance of the place, or -1.
  int search(double x, double y, double z, const Cells& cells) const;
  // The lower of found and the lowest index within the tolerance in the chain from head
  // (found -1: none yet).
  int lowestIn(int head, double x, double y, double z, int found) const;
  void insert(double x, double y, double z, int index, std::int64_t cx, std::int64_t cy, size_t slot);
  size_t slotOf(std::int64_t cx, std::int64_t cy) const;
  // Where the search for a cell's slot starts.
  size_t slotStart(std::int64_t cx, std::int64_t cy) const;
  void rehash(size_t slots);

  double m_tolerance;
  double m_cell;  // m
  double m_inverseCell;
  std::vector<Entry> m_entries;
  // The newest entry of each cell, -1 for an empty slot. Only 4 bytes a slot: the
  // entries are added in the order they are looked up, so it is the slots that miss the cache.
  std::vector<int> m_slots;
  size_t m_used = 0;
};

}  // namespace reb
