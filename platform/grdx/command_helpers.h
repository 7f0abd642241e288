// What the civil host's commands share: asking for a text, a line on the transcript, a
// file found where the user means it, and a body that cannot let anything escape.
#pragma once

#include <exception>
#include <string>

namespace grdx {

// A non-empty answer; false when the user cancels or answers nothing.
bool askText(const wchar_t* prompt, std::wstring* answer);
void sayLine(const std::wstring& text);
std::wstring fixed3(double value);
// The file as typed when it exists, else where the host's file search finds it.
std::wstring locateFile(const std::wstring& typed);

// Reports a command that failed with an exception (null: of unknown kind) as the
// command's failure (pwedCommandFailed).
void sayFailure(const char* what);

// Runs a command body; an exception becomes the command's failure.
template <typename F>
void guardedCommand(F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    sayFailure(e.what());
  } catch (...) {
    sayFailure(nullptr);
  }
}

}  // namespace grdx
