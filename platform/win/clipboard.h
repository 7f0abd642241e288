// The clipboard of the process and movable global memory, as the Parts' copy commands
// use them.
//
// One clipboard per process. It is opened by one window at a time (OpenClipboard fails
// while it is open), emptied by its opener, and holds one block of global memory per
// format. Text goes as CF_UNICODETEXT (wide characters and a terminator) or CF_TEXT
// (bytes of the default code page); asking for the format that was not put is answered
// by converting the other, as the system does. SetClipboardData takes the memory over.
// A test can make the next open or allocation fail (failNextClipboardOpen,
// failNextGlobalAlloc) to reach the callers' silent failure paths.
#pragma once

#include <string>

#include "win/resources.h"
#include "win/wintypes.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
LPVOID GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);  // null on success
size_t GlobalSize(HGLOBAL memory);

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT format, HANDLE memory);
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

namespace pwin {
// The clipboard's text (CF_UNICODETEXT, or CF_TEXT converted); empty when it holds none.
std::wstring clipboardText();
// For tests: the next OpenClipboard or GlobalAlloc fails once.
void failNextClipboardOpen();
void failNextGlobalAlloc();
// Empties the clipboard and closes it (a test starts from an empty one).
void resetClipboard();
}  // namespace pwin
