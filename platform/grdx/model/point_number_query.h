// The include-numbers text of a point group: numbers and ranges separated by commas,
// blanks around them allowed ("1, 5, 10-20"). Numbers are whole and at least 1; a
// range runs from its first number up to its last.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace grdx {

struct NumberRange {
  int first = 0;
  int last = 0;
  bool operator==(const NumberRange&) const = default;
};

// The ranges in the order of the text (a single number is a range of one); nullopt for
// text that is not such a list. An empty text is an empty list.
std::optional<std::vector<NumberRange>> parsePointNumbers(std::wstring_view text);

// The numbers of `existing` (the numbers points have) that the ranges name, in the
// order of the ranges, each range ascending, every number once.
std::vector<int> selectPointNumbers(const std::vector<NumberRange>& ranges, std::vector<int> existing);

}  // namespace grdx
