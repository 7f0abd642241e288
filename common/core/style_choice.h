// Which style of a collection a creation takes for a wanted name.
#pragma once

#include <string>
#include <vector>

namespace velmlib {

inline constexpr wchar_t kStandardStyle[] = L"Standard";

// The position of the first style named exactly `wanted`; failing that, of the last
// style named exactly "Standard"; failing that, 0.
int chooseStylePosition(const std::vector<std::wstring>& names, const std::wstring& wanted);

}  // namespace velmlib
