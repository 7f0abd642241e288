// Command-line output of extensions.
#pragma once

// Formats like CString::Format (wide "%s", "%ls", "%hs" for narrow text, "%I64d", ...)
// and writes the text to the host's transcript. A null format prints nothing. RTNORM.
int pwutPrintf(const wchar_t* format, ...);
