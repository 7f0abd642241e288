// UTF-8 conversion and safe whole-file writes.
#include "pwsdk/dxf/dxf_file.h"

#include "mfc/cstring.h"

#include "win/file_replace.h"

// Thin wrappers that hand text conversion and whole-file replacement to shared helpers; the write
// adds one check of its own and refuses an empty path before anything is touched.
std::string pwdbToUtf8(const std::wstring& text) { return WideToUtf8(text); }

std::wstring pwdbFromUtf8(const std::string& text) { return Utf8ToWide(text); }

bool pwdbWriteFileAtomically(const std::wstring& path, const std::string& content, std::wstring& error) {
  if (path.empty()) {
    error = L"No file name given.";
    return false;
  }
  return pwin::replaceFile(pwdbToUtf8(path), content, error);
}
