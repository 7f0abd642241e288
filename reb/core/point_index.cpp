#include "reb/core/point_index.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>


namespace reb {

namespace {

template <class View>
bool sameName(const char* stored, size_t length, View name) {
  if (length != name.size()) return false;
  if constexpr (std::is_same_v<View, std::string_view>) return std::memcmp(stored, name.data(), length) == 0;
  for (size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(stored[i]) != static_cast<std::uint32_t>(name[i])) return false;
  }
  return true;
}

}  // namespace

template <class View>
bool PointIndex::home(View name, size_t& slot) const {
  if (name.size() > kInlineName) return false;
  std::uint64_t h = 0;
  bool digits = !name.empty();
  for (const auto ch : name) {
    const auto c = static_cast<std::int32_t>(ch);
    if (c < 0 || c > 255) return false;
    if (c < '0' || c > '9') digits = false;
    h = h * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (digits) {
    // A number is its own hash, so that neighbouring numbers share cache lines; the
    // high digits are folded in, so that large numbers spread over the table too.
    h ^= h >> std::countr_zero(m_mask + 1);
  } else {
    h = 14695981039346656037ull;  // FNV-1a
    for (const auto c : name) h = (h ^ static_cast<std::uint32_t>(static_cast<std::int32_t>(c))) * 1099511628211ull;
    h ^= h >> 29;
  }
  slot = static_cast<size_t>(h) & m_mask;
  return true;
}

namespace {

// Digits of a plain number: one to nine digits, no leading zero but in "0" itself.
constexpr size_t kNumberDigits = 9;

}  // namespace

template <class View>
[[gnu::always_inline]] inline bool PointIndex::numbered(View name, std::uint32_t& number) const {
  if (name.empty() || name.size() > kNumberDigits || (name[0] == '0' && name.size() > 1)) return false;
  std::uint32_t v = 0;
  for (const auto ch : name) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + static_cast<std::uint32_t>(ch - '0');
  }
  if (v >= m_numberBound) return false;
  number = v;
  return true;
}

PointIndex::PointIndex(const TpointArray& points) {
  const size_t n = static_cast<size_t>(points.GetSize());
  // One pass over the points (millions of records): plain numbers go to the number
  // table, which grows to the largest below the bound; the other names are kept for the
  // slots, which are sized once their count is known.
  m_numberBound = static_cast<std::uint32_t>(std::min<size_t>(4 * n + 16, std::uint32_t{1} << 31));
  std::vector<std::int32_t> others;
  for (size_t i = 0; i < n; ++i) {
    std::uint32_t number = 0;
    if (!numbered(points[static_cast<INT_PTR>(i)]->name.view(), number)) {
      others.push_back(static_cast<std::int32_t>(i));
      continue;
    }
    if (number >= m_byNumber.size()) m_byNumber.resize(size_t{number} + 1, -1);
    std::int32_t& at = m_byNumber[number];
    if (at < 0) at = static_cast<std::int32_t>(i);  // the first point of that name stays
  }
  // The other names: at most half full, so that a probe stays short.
  const size_t size = std::bit_ceil(std::max<size_t>(16, 2 * others.size()));
  m_slots.resize(size);
  m_mask = size - 1;
  for (const std::int32_t i : others) {
    const std::wstring_view name = points[i]->name.view();
    size_t s = 0;
    if (!home(name, s)) {
      m_long.emplace(name, static_cast<int>(i));  // emplace keeps the first point of a name
      continue;
    }
    for (;; s = (s + 1) & m_mask) {
      Slot& slot = m_slots[s];
      if (slot.index < 0) {
        slot.index = i;
        slot.length = static_cast<std::uint8_t>(name.size());
        for (size_t k = 0; k < name.size(); ++k) slot.name[k] = static_cast<char>(name[k]);
        break;
      }
      if (sameName(slot.name, slot.length, name)) break;  // the first point of that name stays
    }
  }
}

template <class View>
int PointIndex::findIn(View name) const {
  std::uint32_t number = 0;
  if (numbered(name, number)) return number < m_byNumber.size() ? m_byNumber[number] : -1;
  size_t s = 0;
  if (!home(name, s)) {
    if constexpr (std::is_same_v<View, std::wstring_view>) {
      const auto it = m_long.find(name);
      return it == m_long.end() ? -1 : it->second;
    } else {
      const std::wstring wide(name.begin(), name.end());
      const auto it = m_long.find(wide);
      return it == m_long.end() ? -1 : it->second;
    }
  }
  for (;; s = (s + 1) & m_mask) {
    const Slot& slot = m_slots[s];
    if (slot.index < 0) return -1;
    if (sameName(slot.name, slot.length, name)) return slot.index;
  }
}

int PointIndex::find(std::wstring_view name) const { return findIn(name); }

int PointIndex::find(std::string_view name) const {
  // The usual name of a triangle file: a plain number.
  std::uint32_t plain = 0;
  if (numbered(name, plain)) return plain < m_byNumber.size() ? m_byNumber[plain] : -1;
  // Else one pass makes its number and the slot's form (length, then the bytes,
  // zero-filled), which is compared at once.
  static_assert(offsetof(Slot, name) == offsetof(Slot, length) + 1 && sizeof(Slot::name) == kInlineName);
  if (name.empty() || name.size() > kInlineName) return findIn(name);
  char key[1 + kInlineName] = {};
  key[0] = static_cast<char>(name.size());
  std::uint64_t number = 0;
  bool digits = true;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    key[i + 1] = c;
    digits = digits && c >= '0' && c <= '9';
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  size_t s = 0;
  if (digits) {
    s = static_cast<size_t>(number ^ (number >> std::countr_zero(m_mask + 1))) & m_mask;
  } else if (!home(name, s)) {
    return findIn(name);
  }
  for (;; s = (s + 1) & m_mask) {
    const Slot& slot = m_slots[s];
    if (slot.index < 0) return -1;
    if (std::memcmp(&slot.length, key, sizeof key) == 0) return slot.index;
  }
}

}  // namespace reb
