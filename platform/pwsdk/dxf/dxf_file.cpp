// UTF-8 conversion and safe whole-file writes.
#include "pwsdk/dxf/dxf_file.h"

#include "mfc/cstring.h"

#include <fstream>
#include <sstream>

#include "win/file_replace.h"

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
  return pwin::replaceFile(pwdbToUtf8(path), content, error);
}
