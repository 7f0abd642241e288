// Lanes as a script gives them: entries "NUMBER LABEL WIDTH DRIVING" separated by ";".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanes {

struct LaneEntry {
  int number = 0;  // negative left of the alignment, positive right, counted outward
  std::wstring label;
  double width = 0;  // m
  int driving = 0;   // non-zero: a driving lane
};

// The entries of the text in order; blank entries (a ";" at the end) are none. An
// entry must be four fields: a whole number, a label, a width above 0 m (a decimal
// comma is taken) and a whole number. False, with nothing in `lanes` and `problem`
// naming the first entry that is not, when one is not.
bool parseLaneEntries(std::wstring_view text, std::vector<LaneEntry>& lanes, std::wstring& problem);

}  // namespace lanes
