#include "win/file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "text/encoding.h"
#include "win/command_failure.h"

namespace fs = std::filesystem;

namespace pwin {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path
constexpr size_t kRandomChars = 6;

std::wstring osReason(int code) { return Utf8ToWide(std::strerror(code)); }

// The file a chain of symbolic links ends at (it may not exist yet).
std::string followLinks(const std::string& path) {
  fs::path p(path);
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    const fs::path next = fs::read_symlink(p, ec);
    if (ec) break;
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  return p.string();
}

bool processRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// Whether a name after the target's prefix is a temporary file whose writer is gone:
// "PID-XXXXXX" of a process that has ended, or "XXXXXX" (a name without its writer's
// process, as earlier versions made them).
bool isLeftover(std::string_view rest) {
  if (rest.size() == kRandomChars) return rest.find('-') == std::string_view::npos;
  const size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != kRandomChars) return false;
  long long pid = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (ec != std::errc() || end != rest.data() + dash || pid <= 0 || pid > INT_MAX) return false;
  return !processRuns(static_cast<pid_t>(pid));
}

// Temporary files of this target that an interrupted save left. Those of a save still
// running, in this process or another, stay.
void removeLeftovers(const std::string& target) {
  const fs::path t(target);
  const fs::path folder = t.parent_path().empty() ? fs::path(".") : t.parent_path();
  const std::string prefix = t.filename().string() + kReplacementSuffix;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0 && isLeftover(std::string_view(name).substr(prefix.size())) &&
        it->is_regular_file(ec))
      fs::remove(it->path(), ec);
  }
}

mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void syncFolder(const std::string& file) {
  const fs::path folder = fs::path(file).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement(const std::string& target, Durability durability)
    : m_path(target), m_target(followLinks(target)), m_durability(durability) {
  if (target.empty()) {
    m_error = L"No file name given.";
    return;
  }
  struct stat st {};
  const bool exists = ::stat(m_target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    fail(L"it is a folder", 0);
    return;
  }
  if (exists && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    m_error = L"The file " + Utf8ToWide(m_path) + L" is read-only; it was not replaced.";
    m_reason = L"the file is read-only";
    return;
  }
  if (exists && ::access(m_target.c_str(), W_OK) != 0) {
    fail(L"", errno);
    return;
  }
  removeLeftovers(m_target);
  // The writer's process in the name tells its file from a leftover.
  m_temp = m_target + kReplacementSuffix + std::to_string(::getpid()) + "-" + std::string(kRandomChars, 'X');
  const int fd = ::mkstemp(m_temp.data());
  if (fd < 0) {
    const int code = errno;
    m_temp.clear();
    fail(L"", code);
    return;
  }
  // The replaced file keeps its rights and, where allowed, its owner.
  if (exists) {
    ::fchmod(fd, st.st_mode & 07777);
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Not the owner: the file becomes the writer's, with the same rights.
    }
  } else {
    ::fchmod(fd, newFileMode());
  }
  m_file = ::fdopen(fd, "wb");
  if (m_file == nullptr) {
    const int code = errno;
    ::close(fd);
    std::remove(m_temp.c_str());
    m_temp.clear();
    fail(L"", code);
  }
}

FileReplacement::~FileReplacement() {
  // A write that failed fails the command that asked for it, whatever the caller does.
  if (!m_error.empty()) markCommandFailed(m_error, FailureSource::kFileWrite);
  if (m_file) {
    std::fclose(m_file);
    std::remove(m_temp.c_str());
  }
}

bool FileReplacement::fail(const std::wstring& what, int code) {
  if (m_error.empty()) {
    m_reason = what.empty() ? osReason(code) : what;
    m_error = L"Cannot write the file " + Utf8ToWide(m_path) + L": " + m_reason + L".";
  }
  return false;
}

bool FileReplacement::write(std::string_view bytes) {
  if (!m_file || m_failed) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
    m_failed = true;
    return fail(L"", errno);
  }
  return true;
}

void FileReplacement::setFailed(int code) {
  m_failed = true;
  fail(L"", code ? code : EIO);
}

bool FileReplacement::commit() {
  if (!m_file) return fail(L"", EBADF);
  bool ok = !m_failed;
  if (ok && (std::fflush(m_file) != 0 || std::ferror(m_file))) ok = fail(L"", errno ? errno : EIO);
  const bool sync = m_durability == Durability::kSynced;
  if (ok && sync && ::fsync(::fileno(m_file)) != 0) ok = fail(L"", errno);
  if (std::fclose(m_file) != 0 && ok) ok = fail(L"", errno);
  m_file = nullptr;
  if (ok && std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    const int code = errno;
    m_reason = osReason(code);
    m_error = L"Cannot replace the file " + Utf8ToWide(m_path) + L": " + m_reason + L".";
    ok = false;
  }
  if (!ok) {
    std::remove(m_temp.c_str());
    return false;
  }
  if (sync) syncFolder(m_target);
  return true;
}

bool replaceFile(const std::string& target, std::string_view content, std::wstring& error) {
  FileReplacement file(target);
  if (!file.isOpen() || !file.write(content) || !file.commit()) {
    error = file.error();
    return false;
  }
  return true;
}

}  // namespace pwin
