// File helpers of the filer and the plot: UTF-8 path names and text, and writes through
// a temporary file that is renamed over the target. Not for extensions.
#pragma once

#include <string>

std::string pwdbToUtf8(const std::wstring& text);
std::wstring pwdbFromUtf8(const std::string& text);

// Replaces the file by the content (pwin::replaceFile: permissions kept, links written
// through, read-only targets refused). On failure the target is as it was and the error
// names the file and the reason.
bool pwdbWriteFileAtomically(const std::wstring& path, const std::string& content, std::wstring& error);
