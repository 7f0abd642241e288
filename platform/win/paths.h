// Path rules and the temporary folder.
//
// System code writes paths the Windows way: "\" between folders and "c:\" as a root.
// nativePath turns such a path into one of this platform: every "\" becomes "/", and a
// drive root ("c:\", "C:/", any letter) becomes the temporary folder, so a file the
// code puts at "c:\" lands there. Paths without a drive keep their place.
//
// The temporary folder is $TMPDIR, or /tmp without it, always with a trailing "/";
// a host or a test may set another one.
#pragma once

#include <string>
#include <string_view>

#include "win/wintypes.h"

namespace pwin {

constexpr wchar_t kPathSeparator = L'/';

std::wstring nativePath(std::wstring_view path);
// The same as UTF-8, ready for the file functions of the platform.
std::string nativePathUtf8(std::wstring_view path);

// With a trailing separator.
std::wstring tempFolder();
// Empty: back to $TMPDIR or /tmp. A missing trailing separator is added.
void setTempFolder(std::wstring folder);

}  // namespace pwin

// The temporary folder with a trailing separator. Copies it when it fits in size
// characters with its terminator and returns its length; otherwise returns the size
// needed (terminator included) and leaves the buffer alone; 0 on failure.
DWORD GetTempPath(DWORD size, LPWSTR buffer);
