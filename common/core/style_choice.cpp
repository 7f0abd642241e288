/*
 * Searches the names in one pass, noting the fallback as it goes.
 */
#include "common/core/style_choice.h"

namespace velmlib {

int chooseStylePosition(const std::vector<std::wstring>& names, const std::wstring& wanted) {
  int standard = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == wanted) return static_cast<int>(i);
    if (names[i] == kStandardStyle) standard = static_cast<int>(i);
  }
  // An empty list also gives 0, no valid index there.
  return standard >= 0 ? standard : 0;
}

}  // namespace velmlib
