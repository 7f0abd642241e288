// Finding points by identifier for the triangle and breakline readers.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/core/reb_names.h"
#include "reb/core/surface_data.h"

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

// The identifier the triangle and breakline writers give a point: its name, else its
// description, else its index plus 1.
CString pointIdentifier(const tpoint& p, INT_PTR index);

// The identifiers the writers give the points of a surface, in the form the seven
// columns of the point records hold (see common/core/reb_names.h). The points, the
// triangles and the breaklines of one surface are written with the same forms.
class WrittenIdentifiers {
 public:
  explicit WrittenIdentifiers(const TpointArray& points);
  // The identifier of the point at index in a point record (DA045); the text stays
  // valid until the next call.
  std::wstring_view forPoint(const TpointArray& points, INT_PTR index);
  // The identifier of the point at index in a triangle or breakline record; the text
  // stays valid until the next call.
  std::wstring_view forReference(const TpointArray& points, INT_PTR index);
  const std::vector<RenamedName>& renamed() const { return m_forms.renamed(); }

 private:
  // The name or description of a point when it has one, else its number as text.
  std::wstring_view written(const tpoint& p, long long number);
  ShortNames m_forms;
  bool m_shortened = false;
  CString m_scratch;
  wchar_t m_digits[24] = {};
};

}  // namespace reb
