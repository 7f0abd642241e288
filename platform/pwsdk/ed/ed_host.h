// The host session as extensions see it (main window, regeneration, file search) and
// the few settings the host executable gives it (search path).
//
// File search. pwedFindFile looks for a file in the folder of the current drawing (when
// it has been saved or opened from a file) and then in the folders of the host's search
// path, in the order they were given. The current folder of the process is not searched,
// so a run finds the same files wherever it is started. Names may use '\' or '/'
// between folders; a name with folders is looked up below each search folder, an
// absolute name only as it stands. As on the platform the system was written for, a file
// is also found when its name differs only in the case of letters (an exact match is
// preferred).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/wintypes.h"

// Full path of the file into result (resultLength characters with the terminator).
// RTNORM when found; RTERROR when not found or when the path does not fit (result is
// then empty when it has room for the terminator).
int pwedFindFile(const wchar_t* fileName, wchar_t* result, size_t resultLength);
template <size_t N>
int pwedFindFile(const wchar_t* fileName, wchar_t (&result)[N]) {
  return pwedFindFile(fileName, result, N);
}

struct IDispatch;

// The host's application object as the class library knows it. Its automation object
// is the host's automation application ("Plotwyn.Application.25", host/host_application.h).
class PwEdHostWinApp {
 public:
  // The automation object, with a reference the caller releases when addRef is set;
  // null while the host's automation does not run.
  IDispatch* GetIDispatch(bool addRef) const;
};
PwEdHostWinApp* pwedGetPwhostWinApp();

// The host's main window, the parent of extension dialogs. A fixed handle that is never
// null; the dialog layer knows it as the desktop of the session.
HWND pwsw_pwhostMainWnd();

// Regeneration and redraw: the host draws only when it plots, so these only answer RTNORM.
int pws_regen();
int pwedRedraw(const long long* entityName, int mode);
void pwedUpdateDisplay();

namespace pwhost {

// Where the host's application object finds its automation object (set while the
// automation application runs; null takes it away).
using ApplicationDispatch = IDispatch* (*)(bool addRef);
void setApplicationDispatch(ApplicationDispatch provider);

// The host's search path: support files, and extension modules loaded by name.
void setSearchPath(std::vector<std::wstring> folders);
void addSearchFolder(std::wstring folder);
const std::vector<std::wstring>& searchPath();

// Looks a name up in the folders (rules of pwedFindFile); the full path when found.
std::optional<std::filesystem::path> findInFolders(std::wstring_view name,
                                                   const std::vector<std::wstring>& folders);
// The folders pwedFindFile searches now: the drawing's folder, then the search path.
std::vector<std::wstring> fileSearchFolders();

}  // namespace pwhost
