// Environment variables and the version of the operating system, as system code asks
// for them.
//
// Variables come from the process's environment, with the session's own settings on
// top (SetEnvironmentVariable changes only the session, never the process). Windows
// names that this platform does not set stand for folders of the temporary folder, so
// a run never writes into the user's own folders: TEMP and TMP are the temporary
// folder; APPDATA is "<temp>AppData/Roaming", LOCALAPPDATA "<temp>AppData/Local",
// ALLUSERSPROFILE and PROGRAMDATA "<temp>ProgramData" (all without a trailing
// separator). Names compare without regard to case, as on Windows.
//
// The operating system answers as Windows 10 (major 10, minor 0, build 19045) unless a
// test or host sets another version.
#pragma once

#include <optional>
#include <string>

#include "win/module.h"
#include "win/wintypes.h"

namespace pwin {

std::optional<std::wstring> environmentVariable(const std::wstring& name);
// Sets (or, with nullopt, removes) a variable for the session.
void setEnvironmentVariable(const std::wstring& name, std::optional<std::wstring> value);
// Drops every session setting.
void resetEnvironment();

void setOsVersion(DWORD major, DWORD minor, DWORD build);

}  // namespace pwin

// The value into buffer when it fits in size characters with its terminator, returning
// its length; otherwise the size needed (terminator included). 0 when the variable is
// not set (GetLastError then gives ERROR_ENVVAR_NOT_FOUND).
DWORD GetEnvironmentVariable(LPCWSTR name, LPWSTR buffer, DWORD size);
// A null value removes the variable. TRUE on success.
BOOL SetEnvironmentVariable(LPCWSTR name, LPCWSTR value);
// The value, or null when not set. The text stays valid until the next call.
const wchar_t* _wgetenv(const wchar_t* name);

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFO {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  wchar_t szCSDVersion[128] = {};
};
using LPOSVERSIONINFO = OSVERSIONINFO*;
// FALSE when the size field does not hold the structure's size.
BOOL GetVersionEx(LPOSVERSIONINFO info);
