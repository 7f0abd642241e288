// The superelevation command, in the command group "GRDX_SUPERELEVATION" while the
// module netwrapper.pwx is loaded:
//   SUPERELEVATION  asks for an alignment by name and a superelevation file, and gives
//                   the alignment the file's rows in place of those it had; the
//                   corridors along the alignment are rebuilt.
#pragma once

#include <string>

#include "pwsdk/database.h"

namespace netwrapper {

inline constexpr wchar_t kCommandGroup[] = L"GRDX_SUPERELEVATION";

void registerSuperelevationCommands();
void removeSuperelevationCommands();
void superelevationCommand();

struct SetResult {
  bool ok = false;
  std::wstring message;  // what was set, or why nothing was
};

// Reads a superelevation file and gives its rows to the alignment of a name.
SetResult setSuperelevationFromFile(PwDbDatabase* database, const std::wstring& alignment, const std::wstring& path);

}  // namespace netwrapper
