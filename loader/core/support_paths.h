// The support folders of the swept-path product and their merge into the host's
// support path.
#pragma once

#include <string>
#include <vector>

namespace loader {

// The host release name for the value of PWHOSTVER ("18.1" -> "PWHOST 2011", ...);
// any other value as it is.
std::wstring hostReleaseName(const std::wstring& hostVersion);

// The four folders, in order: the install folder's program data, the same for the host
// release, the user's folder and the shared turning-curve symbols. `installDir` ends
// with the separator; `osMajor` above 5 uses the newer shared-data layout.
std::vector<std::wstring> turnovaFolders(const std::wstring& installDir, const std::wstring& language,
                                         const std::wstring& appData, const std::wstring& allUsersProfile,
                                         const std::wstring& hostRelease, int osMajor, wchar_t separator = L'\\');

// Appends the first four folders, in lower case, to a ";"-separated support path where
// no entry names them yet (entries compare whole, without regard to case or a closing
// separator). Returns how many were appended; `folders` are lowered in place.
int mergeSupportPath(std::wstring& supportPath, std::vector<std::wstring>& folders);

}  // namespace loader
