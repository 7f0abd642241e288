// Support files on the host's search path, as the plug-ins look them up.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The full path of the file pwedFindFile finds for the name, handed a buffer of
// `pathChars` characters (the terminator included); nothing when the file is not there
// or its path does not fit, as each caller's limit on path lengths says.
std::optional<std::wstring> findFileOnSearchPath(std::wstring_view name, std::size_t pathChars);
