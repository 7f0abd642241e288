/*
 * Turns a comma-separated text into number ranges and picks the existing numbers those ranges
 * name. One bad piece refuses the whole text. The functions share no state; the ranges from
 * parsePointNumbers are the input of selectPointNumbers.
 */
#include "grdx/model/point_number_query.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>
#include <string>

#include "text/split.h"
#include "text/trim.h"

namespace grdx {
namespace {

std::optional<int> number(std::wstring_view s) {
  s = Trimmed(s);
  // Ten digits are the length of INT_MAX and fit a long long; longer texts are refused even if the
  // extra digits are leading zeros.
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
  if (Trimmed(text).empty()) return ranges;
  for (const std::wstring& piece : SplitText(text, L",")) {
    const std::wstring_view item = piece;
    // "10-20" splits into 10 and 20. "-5" fails on its empty first part, and "1-2-3" on the dash
    // left in "2-3".
    const size_t dash = item.find(L'-');
    const auto first = number(item.substr(0, dash));
    const auto last = dash == std::wstring_view::npos ? first : number(item.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    ranges.push_back({*first, *last});
  }
  return ranges;
}

std::vector<int> selectPointNumbers(const std::vector<NumberRange>& ranges, std::vector<int> existing) {
  std::sort(existing.begin(), existing.end());
  existing.erase(std::unique(existing.begin(), existing.end()), existing.end());
  std::vector<int> out;
  std::set<int> taken;
  for (const NumberRange& r : ranges) {
    // Visits only existing numbers, so a huge range costs no more than the points there are. With
    // 5, 12 and 30 existing, "10-20, 5, 12" gives 12, 5: the second 12 is already in taken.
    for (auto it = std::lower_bound(existing.begin(), existing.end(), r.first); it != existing.end() && *it <= r.last;
         ++it)
      if (taken.insert(*it).second) out.push_back(*it);
  }
  return out;
}

}  // namespace grdx
