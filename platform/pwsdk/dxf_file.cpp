// UTF-8 conversion and safe whole-file writes.
#include "pwsdk/dxf_file.h"

#include "mfc/cstring.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <unistd.h>

std::string pwdbToUtf8(const std::wstring& text) { return WideToUtf8(text); }

std::wstring pwdbFromUtf8(const std::string& text) { return Utf8ToWide(text); }

bool pwdbReadFile(const std::wstring& path, std::string& content, std::wstring& error) {
  std::ifstream in(pwdbToUtf8(path), std::ios::binary);
  if (!in) {
    error = L"Cannot open the file " + path + L".";
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file is no failure: inserting nothing sets the fail bit of buffer, which is not
  // tested, and content becomes empty. On a failure content keeps its old value.
  if (in.bad()) {
    error = L"Cannot read the file " + path + L".";
    return false;
  }
  content = buffer.str();
  return true;
}

bool pwdbWriteFileAtomically(const std::wstring& path, const std::string& content, std::wstring& error) {
  if (path.empty()) {
    error = L"No file name given.";
    return false;
  }
  const std::string target = pwdbToUtf8(path);
  // Beside the target, so that the rename stays within one directory. The process id keeps two
  // processes saving the same file apart: process 412 writes a.svg through a.svg.tmp412.
  const std::string temp = target + ".tmp" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) {
    error = L"Cannot write the file " + path + L": " + pwdbFromUtf8(std::strerror(errno)) + L".";
    return false;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  // The data is forced to disk before the rename, so that a crash cannot leave the target's name
  // on text that was not stored.
  const bool flushed = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
  // Closed even after a failed write, so the handle is not leaked.
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed || !closed) {
    std::remove(temp.c_str());
    error = L"Cannot write the file " + path + L".";
    return false;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    // Saved first, because remove may overwrite errno.
    const int code = errno;
    std::remove(temp.c_str());
    error = L"Cannot replace the file " + path + L": " + pwdbFromUtf8(std::strerror(code)) + L".";
    return false;
  }
  return true;
}
