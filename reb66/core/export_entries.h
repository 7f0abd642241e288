// The entries of the export's list of chosen surfaces: the surface code, two blanks,
// and the surface name in brackets ("1  [Gelaende]").
#pragma once

#include "mfc/cstring.h"

namespace reb66 {

CString exportEntry(const CString& code, const CString& surface);
// The text before "  [" (the whole entry when it has none).
CString entryCode(const CString& entry);
// The text after "  [" without its last character (empty when it has none).
CString entrySurface(const CString& entry);

}  // namespace reb66
