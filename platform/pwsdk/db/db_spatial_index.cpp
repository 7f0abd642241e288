// PwDbSpatialIndex: a hierarchy of hashed square grids per block.
//
// Level L has cells of kBase * 2^L; a box goes to the lowest level whose cell is at
// least as large as the box, so it lies in at most two cells each way whatever its
// size, and a query looks at a few cells per level in use.
#include "pwsdk/db/db_spatial_index.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "pwsdk/database.h"

namespace {

// Boxes are grown by this share of their coordinates' size besides the radius, so that
// rounding in the exact test never finds what the box left out.
constexpr double kRelativeSlack = 1e-12;
constexpr double kAbsoluteSlack = 1e-9;  // drawing units
// Cell numbers beyond this (huge coordinates against small cells) are not hashed: such
// entries are offered to every query.
constexpr double kMaxCellNumber = 4.0e18;
constexpr int kMaxLevel = 200;
// Owners followed from a changed object up to its block (vertex, polyline, block).
constexpr int kMaxOwnerDepth = 16;
// Blocks in blocks followed to see whether a reference draws only what the write
// bracket tells of; deeper nesting is offered to every query.
constexpr int kMaxNesting = 16;

struct Box {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool overlaps(const Box& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
};

struct Cell {
  std::int64_t x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

struct CellHash {
  std::size_t operator()(const Cell& c) const {
    // Both numbers mixed into every bit (a step of splitmix64), so neighbouring cells
    // spread over the buckets.
    std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(c.y);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

// The box around what the entity plots, layers ignored; false when it plots nothing or
// not at finite coordinates.
bool plottedBox(const PwDbEntity& entity, Box& box) {
  PwDbPlotContext context;
  entity.plot(context);
  PwGePoint2d low, high;
  if (!context.extents(low, high)) return false;
  box = {low.x, low.y, high.x, high.y};
  return std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) && std::isfinite(box.maxY);
}

// Whether everything a reference draws follows from data whose changes the index is
// told of: entities of its block (and blocks within) that plot their own data only.
bool drawsTrackedDataOnly(const PwDbDatabase& database, const PwDbBlockReference& reference, int depth = 0) {
  if (depth > kMaxNesting) return false;
  const auto* block = PwDbBlockTableRecord::cast(database.objectAt(reference.blockTableRecord()));
  if (block == nullptr) return true;
  for (const PwDbObjectId& id : block->entityIds()) {
    const auto* entity = PwDbEntity::cast(database.objectAt(id));
    if (entity == nullptr || entity == &reference) continue;
    if (const auto* inner = PwDbBlockReference::cast(entity)) {
      if (!drawsTrackedDataOnly(database, *inner, depth + 1)) return false;
    } else if (!entity->plotsOwnDataOnly()) {
      return false;
    }
  }
  return true;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

class PwDbSpatialIndex::Grid {
 public:
  Grid(PwDbDatabase& database, const PwDbBlockTableRecord& block, double radius) : m_database(database) {
    const PwDbObjectIdArray ids = block.entityIds(true);
    m_entries.reserve(static_cast<std::size_t>(ids.length()));
    std::vector<Box> boxes;
    std::vector<Kind> kinds;
    std::vector<double> sizes;
    for (int i = 0; i < ids.length(); ++i) {
      addEntry(ids[i], static_cast<std::size_t>(i));
      Box box;
      const Kind kind = measure(m_entries.back(), box);
      boxes.push_back(box);
      kinds.push_back(kind);
      if (kind == kBoxed) sizes.push_back(std::max(box.maxX - box.minX, box.maxY - box.minY));
    }
    // Cells about as large as a typical entity, and not smaller than a pick.
    m_base = std::max(median(std::move(sizes)), 2.0 * radius);
    if (!(m_base > 0.0) || !std::isfinite(m_base)) m_base = 1.0;
    // Room for the cells up front: rehashing a table of many cells costs more than the rest.
    std::vector<std::size_t> perLevel;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      if (kinds[i] != kBoxed) continue;
      const auto level = static_cast<std::size_t>(levelOf(boxes[i]));
      if (perLevel.size() <= level) perLevel.resize(level + 1);
      ++perLevel[level];
    }
    m_levels.resize(perLevel.size());
    for (std::size_t level = 0; level < perLevel.size(); ++level) m_levels[level].cells.reserve(2 * perLevel[level]);
    for (std::size_t i = 0; i < m_entries.size(); ++i) place(static_cast<std::uint32_t>(i), kinds[i], boxes[i]);
  }

  void markChanged(PwDbObjectId id) {
    const auto it = m_entryOf.find(id);
    if (it != m_entryOf.end()) markDirty(it->second);
  }

  void appended(PwDbObjectId id, std::size_t position) {
    if (m_entryOf.contains(id)) return;
    addEntry(id, position);
    markDirty(static_cast<std::uint32_t>(m_entries.size() - 1));
  }

  void referencesChanged() { m_referencesDirty = true; }

  std::vector<PwDbObjectId> near(const PwGePoint2d& point, double radius) {
    refresh();
    const double slack = kAbsoluteSlack + kRelativeSlack * (std::fabs(point.x) + std::fabs(point.y));
    const double reach = radius + slack;
    const Box query{point.x - reach, point.y - reach, point.x + reach, point.y + reach};
    ++m_stamp;
    std::vector<std::uint32_t> found;
    auto take = [&](std::uint32_t e) {
      Entry& entry = m_entries[e];
      if (entry.stamp == m_stamp || !entry.box.overlaps(query)) return;
      entry.stamp = m_stamp;
      found.push_back(e);
    };
    for (std::size_t level = 0; level < m_levels.size(); ++level) {
      const Level& cells = m_levels[level];
      if (cells.count == 0) continue;
      const double size = cellSize(static_cast<int>(level));
      const double x0 = std::floor(query.minX / size), x1 = std::floor(query.maxX / size);
      const double y0 = std::floor(query.minY / size), y1 = std::floor(query.maxY / size);
      const double span = (x1 - x0 + 1.0) * (y1 - y0 + 1.0);
      if (!hashable(x0) || !hashable(x1) || !hashable(y0) || !hashable(y1) ||
          !(span <= static_cast<double>(cells.cells.size()))) {
        for (const auto& [cell, entries] : cells.cells)
          for (std::uint32_t e : entries) take(e);
        continue;
      }
      for (auto x = static_cast<std::int64_t>(x0); x <= static_cast<std::int64_t>(x1); ++x) {
        for (auto y = static_cast<std::int64_t>(y0); y <= static_cast<std::int64_t>(y1); ++y) {
          const auto it = cells.cells.find({x, y});
          if (it == cells.cells.end()) continue;
          for (std::uint32_t e : it->second) take(e);
        }
      }
    }
    for (std::uint32_t e : m_everywhere) found.push_back(e);
    std::sort(found.begin(), found.end(),
              [&](std::uint32_t a, std::uint32_t b) { return m_entries[a].position < m_entries[b].position; });
    std::vector<PwDbObjectId> ids;
    ids.reserve(found.size());
    for (std::uint32_t e : found) ids.push_back(m_entries[e].id);
    return ids;
  }

 private:
  enum Kind { kNowhere, kEverywhere, kBoxed };
  struct Entry {
    PwDbObjectId id;
    std::size_t position = 0;  // in the block's list
    Box box;
    Kind kind = kNowhere;
    int level = 0;
    bool dirty = false;
    std::uint64_t stamp = 0;
  };
  struct Level {
    std::unordered_map<Cell, std::vector<std::uint32_t>, CellHash> cells;
    std::size_t count = 0;
  };

  static bool hashable(double cellNumber) { return std::fabs(cellNumber) <= kMaxCellNumber; }
  double cellSize(int level) const { return std::ldexp(m_base, level); }
  // The lowest level whose cells are as large as the box; kMaxLevel when none is.
  int levelOf(const Box& box) const {
    const double extent = std::max(box.maxX - box.minX, box.maxY - box.minY);
    int level = 0;
    while (level < kMaxLevel && cellSize(level) < extent) ++level;
    return level;
  }

  void addEntry(PwDbObjectId id, std::size_t position) {
    m_entryOf.emplace(id, static_cast<std::uint32_t>(m_entries.size()));
    Entry entry;
    entry.id = id;
    entry.position = position;
    m_entries.push_back(entry);
  }

  void markDirty(std::uint32_t e) {
    if (m_entries[e].dirty) return;
    m_entries[e].dirty = true;
    m_dirty.push_back(e);
  }

  // What the entry is now, and its box when it has one.
  Kind measure(const Entry& entry, Box& box) {
    const auto* entity = PwDbEntity::cast(m_database.objectAt(entry.id));
    const auto* reference = PwDbBlockReference::cast(entity);
    if (reference) {
      m_references.insert(entry.id);
    } else {
      m_references.erase(entry.id);
    }
    if (entity == nullptr || entity->isErased()) return kNowhere;
    const bool tracked = reference ? drawsTrackedDataOnly(m_database, *reference) : entity->plotsOwnDataOnly();
    if (!tracked) return kEverywhere;
    return plottedBox(*entity, box) ? kBoxed : kEverywhere;
  }

  void refresh() {
    if (m_referencesDirty) {
      m_referencesDirty = false;
      for (const PwDbObjectId& id : m_references) markChanged(id);
    }
    const std::vector<std::uint32_t> dirty = std::move(m_dirty);
    m_dirty.clear();
    for (std::uint32_t e : dirty) {
      m_entries[e].dirty = false;
      unplace(e);
      Box box;
      const Kind kind = measure(m_entries[e], box);
      place(e, kind, box);
    }
  }

  template <class F>
  void forEachCell(const Entry& entry, F&& f) {
    const double size = cellSize(entry.level);
    const auto x0 = static_cast<std::int64_t>(std::floor(entry.box.minX / size));
    const auto x1 = static_cast<std::int64_t>(std::floor(entry.box.maxX / size));
    const auto y0 = static_cast<std::int64_t>(std::floor(entry.box.minY / size));
    const auto y1 = static_cast<std::int64_t>(std::floor(entry.box.maxY / size));
    for (std::int64_t x = x0; x <= x1; ++x)
      for (std::int64_t y = y0; y <= y1; ++y) f(Cell{x, y});
  }

  void place(std::uint32_t e, Kind kind, const Box& box) {
    Entry& entry = m_entries[e];
    entry.kind = kind;
    if (kind == kBoxed) {
      entry.box = box;
      const int level = levelOf(box);
      const double size = cellSize(level);
      const bool fits = level < kMaxLevel && hashable(std::floor(box.minX / size)) &&
                        hashable(std::floor(box.maxX / size)) && hashable(std::floor(box.minY / size)) &&
                        hashable(std::floor(box.maxY / size));
      if (fits) {
        entry.level = level;
        if (m_levels.size() <= static_cast<std::size_t>(level)) m_levels.resize(static_cast<std::size_t>(level) + 1);
        Level& cells = m_levels[static_cast<std::size_t>(level)];
        forEachCell(entry, [&](const Cell& c) { cells.cells[c].push_back(e); });
        ++cells.count;
        return;
      }
      entry.kind = kEverywhere;
    }
    if (entry.kind == kEverywhere) m_everywhere.insert(e);
  }

  void unplace(std::uint32_t e) {
    Entry& entry = m_entries[e];
    if (entry.kind == kEverywhere) m_everywhere.erase(e);
    if (entry.kind == kBoxed) {
      Level& cells = m_levels[static_cast<std::size_t>(entry.level)];
      forEachCell(entry, [&](const Cell& c) {
        const auto it = cells.cells.find(c);
        if (it == cells.cells.end()) return;
        std::vector<std::uint32_t>& list = it->second;
        const auto at = std::find(list.begin(), list.end(), e);
        if (at != list.end()) {
          *at = list.back();
          list.pop_back();
        }
        if (list.empty()) cells.cells.erase(it);
      });
      --cells.count;
    }
    entry.kind = kNowhere;
  }

  PwDbDatabase& m_database;
  double m_base = 1.0;
  std::vector<Entry> m_entries;
  std::unordered_map<PwDbObjectId, std::uint32_t> m_entryOf;
  std::vector<Level> m_levels;
  std::unordered_set<std::uint32_t> m_everywhere;
  // Block references, plotted again when blocks or layers change.
  std::unordered_set<PwDbObjectId> m_references;
  std::vector<std::uint32_t> m_dirty;
  bool m_referencesDirty = false;
  std::uint64_t m_stamp = 0;
};

PwDbSpatialIndex::PwDbSpatialIndex(PwDbDatabase& database) : m_database(database) {}
PwDbSpatialIndex::~PwDbSpatialIndex() = default;

PwDbSpatialIndex::Grid* PwDbSpatialIndex::gridOf(PwDbObjectId block) const {
  const auto it = m_grids.find(block);
  return it == m_grids.end() ? nullptr : it->second.get();
}

void PwDbSpatialIndex::referencesChangedBesides(PwDbObjectId except) {
  for (auto& [block, grid] : m_grids)
    if (block != except) grid->referencesChanged();
}

void PwDbSpatialIndex::noteChanged(const PwDbObject& object) {
  if (m_grids.empty()) return;
  if (PwDbBlockTableRecord::cast(&object)) {
    // A block's own entities are told of one by one; references elsewhere draw it.
    referencesChangedBesides(object.objectId());
    return;
  }
  if (PwDbLayerTableRecord::cast(&object)) {
    referencesChangedBesides(PwDbObjectId());
    return;
  }
  // The entity of a block that holds the object (itself, or the polyline of a vertex).
  PwDbObjectId top = object.objectId();
  PwDbObjectId owner = object.ownerId();
  for (int depth = 0; depth < kMaxOwnerDepth && !owner.isNull(); ++depth) {
    const PwDbObject* above = m_database.objectAt(owner);
    if (above == nullptr) return;
    if (PwDbBlockTableRecord::cast(above)) {
      if (Grid* grid = gridOf(owner)) grid->markChanged(top);
      referencesChangedBesides(owner);
      return;
    }
    top = owner;
    owner = above->ownerId();
  }
}

void PwDbSpatialIndex::noteAppended(PwDbObjectId block, PwDbObjectId entity, std::size_t position) {
  if (m_grids.empty()) return;
  if (Grid* grid = gridOf(block)) grid->appended(entity, position);
  referencesChangedBesides(block);
}

std::vector<PwDbObjectId> PwDbSpatialIndex::near(const PwDbBlockTableRecord& block, const PwGePoint2d& point,
                                                 double radius) {
  std::unique_ptr<Grid>& grid = m_grids[block.objectId()];
  if (!grid) grid = std::make_unique<Grid>(m_database, block, radius);
  return grid->near(point, radius);
}
