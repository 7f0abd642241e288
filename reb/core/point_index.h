// Finding points by identifier for the triangle and breakline readers.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/core/surface_data.h"

namespace reb {

// The points of a list by name (exact, case-sensitive). Where several points share a
// name, the first of them is the one found. The index reads long names in place: the
// points must stay unchanged while it is used.
//
// Triangle files look up millions of identifiers, so short names (the usual point
// numbers) live in a flat table that holds the name itself; a number keeps neighbouring
// numbers in neighbouring slots, so that the corners of one triangle share cache lines.
class PointIndex {
 public:
  explicit PointIndex(const TpointArray& points);
  // 0-based index of the first point of that name, or -1. The name as wide text or as
  // the bytes of a plain ASCII line.
  int find(std::wstring_view name) const;
  int find(std::string_view name) const;

 private:
  static constexpr size_t kInlineName = 11;
  // The bytes of a name beyond its length stay zero.
  struct Slot {
    std::int32_t index = -1;
    std::uint8_t length = 0;
    char name[kInlineName] = {};
  };
  // The first slot to probe for a name; false when the name does not fit a slot.
  template <class View>
  bool home(View name, size_t& slot) const;
  template <class View>
  int findIn(View name) const;

  std::vector<Slot> m_slots;
  size_t m_mask = 0;
  std::unordered_map<std::wstring_view, int> m_long;  // names that do not fit a slot
};

}  // namespace reb
