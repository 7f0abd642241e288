// The file system calls of Windows that system code makes: folder listing with a
// pattern, copying a file, making a folder, asking what a path is. Paths are written
// the Windows way and go through nativePath (win/paths.h). A listing pattern is a
// folder and a last part with '*' and '?' ("c:\data\*.*", "*.txt"); names compare
// without regard to case, and "*.*" takes every name. Listings give "." and ".." first,
// as Windows does, then the entries in name order.
#pragma once

#include "win/module.h"
#include "win/wintypes.h"

constexpr DWORD MAX_PATH = 260;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(-1));

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes = 0;
  DWORD nFileSizeHigh = 0;
  DWORD nFileSizeLow = 0;
  wchar_t cFileName[MAX_PATH] = {};
};
using LPWIN32_FIND_DATA = WIN32_FIND_DATA*;

// INVALID_HANDLE_VALUE when nothing matches (GetLastError: ERROR_FILE_NOT_FOUND, or
// ERROR_PATH_NOT_FOUND for a missing folder).
HANDLE FindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATA data);
// FALSE past the last entry (GetLastError: ERROR_NO_MORE_FILES).
BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA data);
BOOL FindClose(HANDLE find);
constexpr DWORD ERROR_NO_MORE_FILES = 18;

// FALSE when the source cannot be read, the target cannot be written, or (with
// failIfExists) the target exists (ERROR_FILE_EXISTS). The copy is written beside the
// target and renamed, so a failure leaves no half file.
BOOL CopyFile(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists);
// One folder (its parent must exist); FALSE with ERROR_ALREADY_EXISTS when it is there.
BOOL CreateDirectory(LPCWSTR path, void* securityAttributes);
// FILE_ATTRIBUTE_DIRECTORY or FILE_ATTRIBUTE_NORMAL; INVALID_FILE_ATTRIBUTES when
// nothing is there.
DWORD GetFileAttributes(LPCWSTR path);
