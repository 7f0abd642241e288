// The swept-path product's folders on the host's support path: where the product is
// installed comes from the registry, the user and shared data folders from the
// environment, the support path from the host's preferences.
#pragma once

#include <string>
#include <vector>

namespace loader {

// Ends silently wherever the registry or the host's automation does not answer.
void SetupTurnovaPaths(const std::wstring& version);
// Appends the first four folders (lowered in place) where the support path does not
// name them yet. False, changing nothing, with fewer than four folders or without the
// host's preferences.
bool AddSupportPaths(std::vector<std::wstring>& folders);
// Copies the tree; files that exist already, or cannot be copied, are left alone.
void CopyFolderTree(const std::wstring& source, const std::wstring& destination);

}  // namespace loader
