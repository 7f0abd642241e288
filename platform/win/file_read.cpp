/*
 * Opens and reads files through POSIX descriptors, turning each failure into a short reason.
 * openFileToRead does the checks shared by unreadableFileReason and readWholeFile; the latter then
 * reads in blocks and applies the size limit both before and during the read.
 */
#include "win/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/encoding.h"

namespace pwin {
namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;

std::wstring osReason(int code) { return Utf8ToWide(std::strerror(code)); }

// 16777216 gives "16 MB", while 1000 gives "1000 bytes".
std::wstring sizeText(std::uint64_t bytes) {
  return bytes % kMegabyte == 0 ? std::to_wstring(bytes / kMegabyte) + L" MB" : std::to_wstring(bytes) + L" bytes";
}

}  // namespace

int openFileToRead(const std::string& path, std::wstring& reason) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    reason = errno == ENOENT ? L"it does not exist" : osReason(errno);
    return -1;
  }
  // Opening a folder with O_RDONLY can succeed on POSIX, so it has to be refused before the open.
  if (S_ISDIR(st.st_mode)) {
    reason = L"it is a folder";
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) reason = osReason(errno);
  return fd;
}

std::wstring unreadableFileReason(const std::string& path) {
  std::wstring reason;
  const int fd = openFileToRead(path, reason);
  if (fd >= 0) ::close(fd);
  // Still empty after a successful open, because openFileToRead sets a reason only when it fails.
  return reason;
}

std::uint64_t openFileSize(std::FILE* file) {
  struct stat info {};
  if (file == nullptr || ::fstat(::fileno(file), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

bool readWholeFile(const std::string& path, std::string& content, std::wstring& reason, std::uint64_t maxBytes) {
  content.clear();
  const int fd = openFileToRead(path, reason);
  if (fd < 0) return false;
  struct stat st {};
  // Refuses an oversized regular file before reading any of it; st_size says nothing useful about
  // a pipe, which is left to the check in the loop.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
    ::close(fd);
    reason = L"it is larger than " + sizeText(maxBytes);
    return false;
  }
  if (S_ISREG(st.st_mode)) content.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // The reason is taken before the close, which may change errno.
      reason = osReason(errno);
      ::close(fd);
      content.clear();
      return false;
    }
    if (got == 0) break;
    // A file that grows while it is read, or one without a size (a pipe).
    if (content.size() + static_cast<std::uint64_t>(got) > maxBytes) {
      reason = L"it is larger than " + sizeText(maxBytes);
      ::close(fd);
      // Drops the blocks already read, so a failure never leaves partial content with the caller.
      content.clear();
      return false;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

}  // namespace pwin
