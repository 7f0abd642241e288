// The menu-profile store as the host gives it: profile files found on the host's
// search path, and the store's failures printed on the command line.
#pragma once

#include <memory>
#include <string>

#include "loader/core/menu_profiles.h"

namespace loader {

// pwedFindFile's answer; empty when the file is not on the search path.
std::wstring findOnSearchPath(const std::wstring& name);

std::unique_ptr<CMenuProfiles> openMenuProfiles();
// Prints the store's last failure ("Cannot open file.") when it had one.
void reportProfileError(const CMenuProfiles& store);

}  // namespace loader
