// Reading a whole file for a reader that names the file in its own messages: the content,
// or the reason it cannot be had, in words a user acts on ("it is a folder", "it does
// not exist", "it is larger than 16 MB", or the operating system's reason).
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace pwin {

inline constexpr std::uint64_t kNoSizeLimit = std::numeric_limits<std::uint64_t>::max();

// Why the path cannot be opened as a file to read; empty when it can.
std::wstring unreadableFileReason(const std::string& path);
// The path opened to read (a file descriptor the caller closes); -1 with the reason as
// above.
int openFileToRead(const std::string& path, std::wstring& reason);

// The size in bytes of a file open to read; 0 when it cannot be told.
std::uint64_t openFileSize(std::FILE* file);

// The whole content of a file of at most maxBytes. False with reason set (as above, or
// "it is larger than N MB" when maxBytes is a whole number of megabytes, else bytes).
bool readWholeFile(const std::string& path, std::string& content, std::wstring& reason,
                   std::uint64_t maxBytes = kNoSizeLimit);

}  // namespace pwin
