// Numbers of the test program's own strings (all below 64).
#pragma once

namespace reb::testing {

inline constexpr unsigned kString255 = 33;
inline constexpr unsigned kString300 = 34;
inline constexpr unsigned kLongCommandName = 50;  // 70 characters
inline constexpr unsigned kMissingString = 61;

}  // namespace reb::testing
