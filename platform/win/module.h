// Loading libraries by name, and the module handles of the process.
//
// A module handle (HMODULE, HINSTANCE) is the handle of the loaded shared object; the
// main program has one too (GetModuleHandle(nullptr)). A module finds its own handle
// with pwin::thisModule().
//
// LoadLibrary takes the name a Windows program would use ("GWX_REBRes.dll" or a bare
// name). A trailing ".dll" is dropped, and the first existing file of NAME.so,
// libNAME.so and NAME (as given) is loaded, looked for in this order of folders:
//   1. the folder of the running program;
//   2. the folder named by the environment variable VELM_BIN_DIR (the build folder);
//   3. the library search path the host sets (setLibrarySearchPath), in its order;
// and last through the system's own search (LD_LIBRARY_PATH and the standard folders).
// A name with a folder in it is taken as a path (win/paths.h maps it). Failures
// return null and set GetLastError (ERROR_MOD_NOT_FOUND, ERROR_BAD_EXE_FORMAT).
//
// Every successful LoadLibrary wants one FreeLibrary; a module stays loaded while any
// load of it is open.
#pragma once

#include <string>
#include <vector>

#include "win/wintypes.h"

using FARPROC = void (*)();

// Error codes of GetLastError used by the services of this layer.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

DWORD GetLastError();
void SetLastError(DWORD error);

// Flags of LoadLibraryEx; the library is loaded the same way whatever they say.
constexpr DWORD DONT_RESOLVE_DLL_REFERENCES = 0x1;
constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x2;
constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x8;
constexpr DWORD LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x20;

HMODULE LoadLibrary(LPCWSTR name);
HMODULE LoadLibraryEx(LPCWSTR name, HANDLE reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// The handle of a module that is loaded already (no load is counted); null: the main
// program.
HMODULE GetModuleHandle(LPCWSTR name);
// Full path of the module's file (null: the program). Copies at most size - 1
// characters and a terminator; returns the number copied, or size with
// ERROR_INSUFFICIENT_BUFFER when the path was cut; 0 on failure.
DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size);

namespace pwin {

// The module that holds the given address (code or data), or null.
HMODULE moduleFromAddress(const void* address);

// Folders searched by LoadLibrary after the program's folder and VELM_BIN_DIR.
void setLibrarySearchPath(std::vector<std::wstring> folders);
const std::vector<std::wstring>& librarySearchPath();

// The file LoadLibrary would load for a name, or empty when there is none.
std::wstring findLibraryFile(std::wstring_view name);

// The last loader error, for messages ("cannot open shared object file ...").
const std::string& lastLoaderError();

namespace {
// This module's handle: the anchor has internal linkage, so it lies in the module
// that compiles the call.
[[maybe_unused]] inline HMODULE thisModule() {
  static const char anchor = 0;
  return moduleFromAddress(&anchor);
}
}  // namespace

}  // namespace pwin
