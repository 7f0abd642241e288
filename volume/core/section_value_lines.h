// Reading the value pairs of DA054 and DA066 lines: up to four pairs from column 22,
// each a blank, an offset in 7 columns and an elevation in 7 columns. A blank value is
// the no-value mark.
#pragma once

#include <string_view>

#include "mfc/cstring.h"
#include "volume/core/volume_records.h"

namespace vol {

constexpr int kPairsPerLine = 4;

// The line's values at the end of the list. With allSlots every slot counts, an empty
// one as a no-value pair (DA054); otherwise the line's values end with its last slot
// that holds anything (DA066). A value that is not a number counts as no value.
// A line that ends early (its trailing blanks trimmed) reads its missing slots as blank.
void appendLineValues(std::wstring_view line, bool allSlots, SectionValues& values);

// Groups lines of one name and station into one value list.
struct ValueGroup {
  bool open = false;
  CString name;
  double station = 0;
  SectionValues values;
};

}  // namespace vol
