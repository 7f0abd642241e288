// What a REB field counts as a blank: every character with a code up to 32.
#pragma once

namespace reb {

constexpr bool isBlankCode(wchar_t c) { return c >= 0 && c <= 32; }

}  // namespace reb
