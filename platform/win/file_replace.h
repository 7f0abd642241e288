// Replacing a file safely: the new content goes into a temporary file beside the target,
// is synced to the disk (unless the caller says it need not be) and then renamed over
// the target, so a failure never leaves half a file where a good one was.
//
// - A target that is a symbolic link is written through: the file it points to is
//   replaced and the link stays.
// - A replaced file keeps its permissions (and, where allowed, its owner); a new file
//   gets the usual rights (0666 less the umask).
// - A read-only target (no write permission bit) is refused, even for a user who could
//   write it anyway.
// - Temporary files an interrupted earlier save of the same target left behind are
//   removed when the next replacement of that target starts. A temporary file names
//   the process that writes it; one whose process still runs is another save of the
//   same target, under way, and stays.
// - Every error names the file and the operating system's reason.
// - A replacement that failed marks the running command failed with that error
//   (win/command_failure.h); one given up without commit() does not.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace pwin {

// Whether commit() waits until the content is on the disk. Files that other programs
// take over are synced. A report that the next run makes again is left to the system's
// write-back: waiting for hundreds of megabytes gains nothing while the system runs,
// and after a crash of the system the old or an empty file may stand in its place.
enum class Durability { kSynced, kCached };

class FileReplacement {
 public:
  // Path in UTF-8. Opens the temporary file; on failure isOpen() is false and error()
  // says why.
  explicit FileReplacement(const std::string& target, Durability durability = Durability::kSynced);
  // Without commit() the temporary file is removed and the target stays as it was.
  // A failure marks the running command failed here.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool isOpen() const { return m_file != nullptr; }
  FILE* file() const { return m_file; }
  // The file that is replaced (symbolic links followed).
  const std::string& target() const { return m_target; }
  bool write(std::string_view bytes);
  // Marks the content as incomplete (a write through file() failed with this errno
  // code): commit refuses.
  void setFailed(int code);
  // Flushes, syncs (when kSynced) and renames over the target; false with error() set
  // when any of it fails.
  bool commit();
  const std::wstring& error() const { return m_error; }
  // The reason alone ("Permission denied", "the file is read-only"), for messages of
  // callers that name the file themselves.
  const std::wstring& reason() const { return m_reason; }

 private:
  bool fail(const std::wstring& what, int code);

  std::string m_path;    // as given, for messages
  std::string m_target;  // links followed
  std::string m_temp;
  FILE* m_file = nullptr;
  Durability m_durability;
  bool m_failed = false;
  std::wstring m_error;
  std::wstring m_reason;
};

// The whole content at once; false with the reason in error.
bool replaceFile(const std::string& target, std::string_view content, std::wstring& error);

// The suffix temporary files carry before their writer's process id, a dash and six
// random characters.
inline constexpr char kReplacementSuffix[] = ".velmtmp-";

}  // namespace pwin
