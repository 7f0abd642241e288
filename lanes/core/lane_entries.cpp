/*
 * Splits script text into entries at semicolons and each entry into fields at blanks or tabs, then
 * converts the fields strictly. The result is all or nothing: the first bad entry empties the list
 * and ends the parse.
 */
#include "lanes/core/lane_entries.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>

#include "text/split.h"

namespace lanes {
namespace {

// errno is cleared first because wcstol sets it only on overflow. The end check refuses "3x", and
// `value` changes only on success.
bool wholeNumber(const std::wstring& text, int& value) {
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != L'\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
  value = int(v);
  return true;
}

// Takes a copy, since the comma is replaced in it. !(v > 0) also refuses NaN.
bool widthAboveZero(std::wstring text, double& value) {
  std::replace(text.begin(), text.end(), L',', L'.');
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.c_str(), &end);
  if (end == text.c_str() || *end != L'\0' || !(v > 0) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace

bool parseLaneEntries(std::wstring_view text, std::vector<LaneEntry>& lanes, std::wstring& problem) {
  lanes.clear();
  const std::vector<std::wstring> entries = SplitText(text, L";", EmptyItems::kDrop, ItemSpace::kTrim);
  for (size_t i = 0; i < entries.size(); ++i) {
    // A label with a blank makes five fields and is refused.
    const std::vector<std::wstring> fields = SplitText(entries[i], L" \t", EmptyItems::kDrop);
    LaneEntry lane;
    if (fields.size() != 4 || !wholeNumber(fields[0], lane.number) || !widthAboveZero(fields[2], lane.width) ||
        !wholeNumber(fields[3], lane.driving)) {
      problem = L"lane " + std::to_wstring(i + 1) + L" \"" + entries[i] +
                L"\" is not NUMBER LABEL WIDTH DRIVING (whole number, label, width above 0 m, whole number)";
      lanes.clear();
      return false;
    }
    lane.label = fields[1];
    lanes.push_back(std::move(lane));
  }
  return true;
}

}  // namespace lanes
