// How a command says that it failed.
//
// A command that cannot do what was asked (a file that does not open, a write that
// fails, an import that is refused) calls pwedCommandFailed with the reason the user
// reads, then returns. The host shows the reason; in a script it stops the run at that
// line with a non-zero exit status, so a batch job never goes on with the wrong
// drawing. A command the user cancels has not failed. Outside a command run by the
// host (a test calling a handler directly) the reason is written to the transcript.
#pragma once

#include <optional>
#include <string>

// The first failure of the running command counts. RTNORM.
int pwedCommandFailed(const wchar_t* reason);

namespace pwhost {

// Set by the host around each command it runs.
void setCommandRunning(bool running);
// The failure the running command reported, taken once.
std::optional<std::wstring> takeCommandFailure();

}  // namespace pwhost
