// The three commands of GWX_VOLUME: REB 21.003, 21.013 and 21.033, each from REB files
// or from the drawing.
#pragma once

namespace vol {

inline constexpr wchar_t kVolumeCommandGroup[] = L"ZARN_";

void cmdReb21003();
void cmdReb21013();
void cmdReb21033();
// One run of a procedure (3, 13 or 33).
void runVolumeCommand(int procedure);

}  // namespace vol
