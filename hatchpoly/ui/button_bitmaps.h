// The pictures of the main dialog's pick buttons.
#pragma once

#include "win/resources.h"

namespace hatchpoly {

inline constexpr wchar_t kBitmapSelect[] = L"IDB_ZRK_SELECT";
inline constexpr wchar_t kBitmapPick[] = L"IDB_ZRK_PICK";

void addButtonBitmaps(pwin::ResourceDirectory& d);

}  // namespace hatchpoly
