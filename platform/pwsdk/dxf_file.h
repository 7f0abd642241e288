// File helpers of the filer and the plot: UTF-8 path names and text, whole-file reads,
// and writes through a temporary file that is renamed over the target. Not for
// extensions.
#pragma once

#include <string>

std::string pwdbToUtf8(const std::wstring& text);
std::wstring pwdbFromUtf8(const std::string& text);

// Reads a whole file; false (with a message naming the file) when it cannot be read.
bool pwdbReadFile(const std::wstring& path, std::string& content, std::wstring& error);
// Writes the content to a temporary file beside the target, then renames it over the
// target. On failure the target is as it was and the temporary file is gone.
bool pwdbWriteFileAtomically(const std::wstring& path, const std::string& content, std::wstring& error);
