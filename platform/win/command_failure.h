// Whether the command the host runs has failed.
//
// A batch run stops at the first command that failed, so everything that tells the
// user a command did not do its job marks it here: an explicit report of the command
// (pwedCommandFailed), a message box with the error icon, a safe file write that failed
// (win/file_replace.h). Warnings, information and questions do not mark it; neither
// does a cancel. The host sets the running command before it calls the handler and
// takes the outcome afterwards; outside a command nothing is marked.
//
// An error box refuses what the user entered. While a dialog asks, the user puts the
// entry right (the dialog stays open, a pick is made again) or gives up with Cancel:
// either way the refusals before the end of a modal dialog no longer count. Error boxes
// after the last dialog, and every other mark, do. In a script a refused entry that is
// left as it is stops the run anyway: the next line is not for the open dialog.
//
// The reason kept: the first explicit report, otherwise the first reason shown,
// otherwise the first failed write. A reason the user has already seen (the text of an
// error box or of an error line) says so, so that the host need not show it twice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pwin {

// kShown: the user has read the reason already (an error line); kRefusal: an error box.
enum class FailureSource { kExplicit, kShown, kRefusal, kFileWrite };

struct CommandFailure {
  std::wstring reason;
  FailureSource source = FailureSource::kExplicit;
  bool shown() const { return source == FailureSource::kShown || source == FailureSource::kRefusal; }
};

// Set by the host around each command it runs; starting clears an earlier outcome.
void setCommandRunning(bool running);
bool commandRunning();
// Marks the running command failed; false (and nothing marked) outside a command.
bool markCommandFailed(std::wstring_view reason, FailureSource source);
// A modal dialog ended: the error boxes shown so far no longer count.
void settleRefusals();
// The outcome of the command that ran, taken once.
std::optional<CommandFailure> takeCommandFailure();

}  // namespace pwin
