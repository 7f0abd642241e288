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
// Triangle files look up millions of identifiers. Names that are plain numbers (digits
// without a leading zero, below four times the point count and ten digits) are found in
// a table by their number: four bytes a number, so the corners of neighbouring triangles
// share cache lines. Other short names live in a flat table that holds the name itself.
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
  // Whether the name is a plain number that the number table holds (or would hold).
  template <class View>
  bool numbered(View name, std::uint32_t& number) const;

  std::vector<std::int32_t> m_byNumber;  // point index by number, -1 where none
  std::uint32_t m_numberBound = 0;       // plain numbers from here on live in the slots
  std::vector<Slot> m_slots;
  size_t m_mask = 0;
  std::unordered_map<std::wstring_view, int> m_long;  // names that do not fit a slot
};

}  // namespace reb
