#include "grdx/model/point_number_query.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>
#include <string>

namespace grdx {
namespace {

std::wstring_view trim(std::wstring_view s) {
  while (!s.empty() && (s.front() == L' ' || s.front() == L'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == L' ' || s.back() == L'\t')) s.remove_suffix(1);
  return s;
}

std::optional<int> number(std::wstring_view s) {
  s = trim(s);
  if (s.empty() || s.size() > 10) return std::nullopt;
  std::string narrow;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return std::nullopt;
    narrow += static_cast<char>(c);
  }
  long long value = 0;
  const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  if (ec != std::errc() || end != narrow.data() + narrow.size() || value < 1 || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<std::vector<NumberRange>> parsePointNumbers(std::wstring_view text) {
  std::vector<NumberRange> ranges;
  if (trim(text).empty()) return ranges;
  while (true) {
    const size_t comma = text.find(L',');
    const std::wstring_view item = text.substr(0, comma);
    const size_t dash = item.find(L'-');
    const auto first = number(item.substr(0, dash));
    const auto last = dash == std::wstring_view::npos ? first : number(item.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    ranges.push_back({*first, *last});
    if (comma == std::wstring_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return ranges;
}

std::vector<int> selectPointNumbers(const std::vector<NumberRange>& ranges, std::vector<int> existing) {
  std::sort(existing.begin(), existing.end());
  existing.erase(std::unique(existing.begin(), existing.end()), existing.end());
  std::vector<int> out;
  std::set<int> taken;
  for (const NumberRange& r : ranges) {
    for (auto it = std::lower_bound(existing.begin(), existing.end(), r.first); it != existing.end() && *it <= r.last;
         ++it)
      if (taken.insert(*it).second) out.push_back(*it);
  }
  return out;
}

}  // namespace grdx
