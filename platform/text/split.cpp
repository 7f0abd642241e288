/*
 * Cuts the text at each separator character in a single pass, trimming an item before testing
 * whether it is empty, so blanks alone can count as empty.
 */
#include "text/split.h"

#include "text/trim.h"

std::vector<std::wstring> SplitText(std::wstring_view text, std::wstring_view separators, EmptyItems empty,
                                    ItemSpace space) {
  std::vector<std::wstring> items;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find_first_of(separators, start);
    std::wstring_view item = text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
    if (space == ItemSpace::kTrim) item = Trimmed(item);
    const bool last = end == std::wstring_view::npos;
    if (!item.empty() || empty == EmptyItems::kKeep || (empty == EmptyItems::kDropLast && !last))
      items.emplace_back(item);
    if (last) break;
    // After a trailing separator this equals text.size(), which substr accepts; the next pass
    // yields the empty last item.
    start = end + 1;
  }
  return items;
}
