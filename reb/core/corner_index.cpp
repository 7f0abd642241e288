/*
 * Maps places to point indices through an open-addressing hash of plan cells, where each used slot
 * holds the head of a chain through m_entries. A look-up works out which cells the tolerance
 * reaches and compares coordinates along their chains; elevation counts only in that comparison,
 * not in the cell. Chains link entries by position, so they survive the growth of either vector.
 * The slot count stays a power of two and at least half the slots stay empty, which is what ends a
 * probe for an unknown cell.
 */
#include "reb/core/corner_index.h"

#include <algorithm>
#include <cmath>

namespace reb {
namespace {

// Keeps the divisions by the cell size valid for a tolerance of 0, with which the strict
// comparisons match nothing.
constexpr double kSmallestCell = 1e-6;  // m; far below any point spacing

std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}

}  // namespace

CornerIndex::CornerIndex(double tolerance)
    : m_tolerance(tolerance),
      m_cell(std::max(kSmallestCell, 4 * tolerance)),
      m_inverseCell(1 / m_cell),
      m_slots(64, -1) {}

size_t CornerIndex::slotStart(std::int64_t cx, std::int64_t cy) const {
  return mix(static_cast<std::uint64_t>(cx) * 0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(cy)) &
         (m_slots.size() - 1);
}

size_t CornerIndex::slotOf(std::int64_t cx, std::int64_t cy) const {
  const size_t mask = m_slots.size() - 1;
  size_t i = slotStart(cx, cy);
  // Linear probing: the result is either the cell's own slot or the empty one where it would go,
  // so callers test the slot for a negative value.
  for (int e; (e = m_slots[i]) >= 0; i = (i + 1) & mask) {
    const Entry& entry = m_entries[static_cast<size_t>(e)];
    if (entry.cx == cx && entry.cy == cy) break;
  }
  return i;
}

// Sized as if each point had a cell of its own: 100 points take the table from 64 to 256 slots.
void CornerIndex::reserve(size_t points) {
  m_entries.reserve(points);
  size_t size = m_slots.size();
  while (size < 2 * points) size *= 2;
  if (size > m_slots.size()) rehash(size);
}

void CornerIndex::clear() {
  m_entries.clear();
  std::fill(m_slots.begin(), m_slots.end(), -1);
  m_used = 0;
}

void CornerIndex::rehash(size_t slots) {
  std::vector<int> old(slots, -1);
  // The swap comes first so that slotOf probes the new, empty table. Only chain heads move; the
  // entries keep their places.
  old.swap(m_slots);
  for (int head : old)
    if (head >= 0) {
      const Entry& e = m_entries[static_cast<size_t>(head)];
      m_slots[slotOf(e.cx, e.cy)] = head;
    }
}

int CornerIndex::lowestIn(int head, double x, double y, double z, int found) const {
  for (int e = head; e >= 0; e = m_entries[static_cast<size_t>(e)].next) {
    const Entry& p = m_entries[static_cast<size_t>(e)];
    if (std::fabs(p.x - x) < m_tolerance && std::fabs(p.y - y) < m_tolerance && std::fabs(p.z - z) < m_tolerance &&
        (found < 0 || p.index < found))
      found = p.index;
  }
  return found;
}

CornerIndex::Cells CornerIndex::cellsNear(double x, double y) const {
  const double sx = x / m_cell, sy = y / m_cell;
  // The cells of every place within the tolerance, with room for the rounding of the
  // division at large coordinates.
  const double mx = m_tolerance / m_cell + std::fabs(sx) * 1e-15 + 1e-9;
  const double my = m_tolerance / m_cell + std::fabs(sy) * 1e-15 + 1e-9;
  return {cellOf(sx - mx), cellOf(sx + mx), cellOf(sy - my), cellOf(sy + my)};
}

int CornerIndex::search(double x, double y, double z, const Cells& c) const {
  int found = -1;
  for (std::int64_t cx = c.x0; cx <= c.x1; ++cx)
    for (std::int64_t cy = c.y0; cy <= c.y1; ++cy) found = lowestIn(m_slots[slotOf(cx, cy)], x, y, z, found);
  return found;
}

int CornerIndex::findOrAdd(double x, double y, double z, int index) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return -1;
  const Cells c = cellsNear(x, y);
  // A place that is not finite has already returned -1 by here without being added, the same
  // answer as for a new place.
  if (c.x0 == c.x1 && c.y0 == c.y1) {
    // The usual case: one cell, the place's own (cells grow with the place), looked up
    // once for both.
    const size_t slot = slotOf(c.x0, c.y0);
    if (const int found = lowestIn(m_slots[slot], x, y, z, -1); found >= 0) return found;
    insert(x, y, z, index, c.x0, c.y0, slot);
    return -1;
  }
  if (const int found = search(x, y, z, c); found >= 0) return found;
  add(x, y, z, index);
  return -1;
}

int CornerIndex::find(double x, double y, double z) const {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return -1;
  return search(x, y, z, cellsNear(x, y));
}

void CornerIndex::add(double x, double y, double z, int index) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  const std::int64_t cx = cellOf(x / m_cell), cy = cellOf(y / m_cell);
  insert(x, y, z, index, cx, cy, slotOf(cx, cy));
}

void CornerIndex::insert(double x, double y, double z, int index, std::int64_t cx, std::int64_t cy, size_t slot) {
  if (m_slots[slot] < 0) {
    // The 33rd cell doubles the first 64 slots. Growth moves the slots, so the one passed in has
    // to be looked up again.
    if (2 * (m_used + 1) > m_slots.size()) {
      rehash(2 * m_slots.size());
      slot = slotOf(cx, cy);
    }
    ++m_used;
  }
  int& head = m_slots[slot];
  // The old head becomes the new entry's next before head is overwritten. Only m_entries grows
  // here, so the reference into m_slots stays valid.
  m_entries.push_back({cx, cy, x, y, z, index, head});
  head = static_cast<int>(m_entries.size() - 1);
}

}  // namespace reb
