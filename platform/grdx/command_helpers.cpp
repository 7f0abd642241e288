/*
 * Wraps the host's prompt, print and file search calls for command bodies, turning their fixed
 * buffers into strings.
 */
#include "grdx/command_helpers.h"

#include <filesystem>

#include "mfc/cstring.h"
#include "pwsdk/editor.h"

namespace grdx {
namespace {

constexpr size_t kMaxAnswer = 1024;

}  // namespace

bool askText(const wchar_t* prompt, std::wstring* answer) {
  wchar_t text[kMaxAnswer] = {};
  if (pwedGetString(1, prompt, text) != RTNORM || text[0] == 0) return false;
  *answer = text;
  return true;
}

// The text is passed as an argument, so percent signs in it are printed as they are.
void sayLine(const std::wstring& text) { pwutPrintf(L"%ls\n", text.c_str()); }

void sayFailure(const char* what) { pwedCommandFailed(what ? Utf8ToWide(what).c_str() : L"The command failed."); }

std::wstring fixed3(double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.3f", value);
  return buffer;
}

std::wstring locateFile(const std::wstring& typed) {
  // With an error code, exists() reports a file system error as false instead of throwing.
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::path(WideToUtf8(typed)), error)) return typed;
  wchar_t found[4096] = {};
  if (pwedFindFile(typed.c_str(), found) == RTNORM) return found;
  return typed;
}

}  // namespace grdx
