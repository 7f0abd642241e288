// Reading a string value of the system registry, as the plug-ins read the host's
// settings.
#pragma once

#include "mfc/cstring.h"
#include "win/reg_api.h"

namespace reb {

// -1 when the key cannot be opened for reading; 0 when the value does not exist; 1 when
// it exists. Only a plain string value is written to the output: a value of another
// type (a number, an expandable string, bytes) gives 1 and leaves the output alone, so
// a caller puts its fallback into the output before the call.
int readRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, CString& text);

}  // namespace reb
