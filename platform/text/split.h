// Splitting a text into the items between its separators: lists typed into a field,
// stored in a record or written on a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class EmptyItems {
  kKeep,      // n separators give n + 1 items; an empty text is one empty item
  kDrop,      // items that are empty (after trimming, when trimmed) are left out
  kDropLast,  // as kKeep, but an empty last item is left out: a list may end with a
              // separator ("a;;b;" gives "a", "", "b"), and an empty text has none
};
enum class ItemSpace {
  kKeep,  // items as they stand between the separators
  kTrim,  // each item trimmed of white space (text/trim.h)
};

// The items of `text` between the characters of `separators` (each one a separator of
// its own), in order.
std::vector<std::wstring> SplitText(std::wstring_view text, std::wstring_view separators,
                                    EmptyItems empty = EmptyItems::kKeep, ItemSpace space = ItemSpace::kKeep);
