// How a command says that it failed.
//
// A command that cannot do what was asked (a file that does not open, a write that
// fails, an import that is refused) calls pwedCommandFailed with the reason the user
// reads, then returns. The host shows the reason; in a script it stops the run at that
// line with a non-zero exit status, so a batch job never goes on with the wrong
// drawing. A command the user cancels has not failed. Outside a command run by the
// host (a test calling a handler directly) the reason is written to the transcript.
//
// An error box shown or a safe write that fails while the command runs marks it failed
// as well (win/command_failure.h): a command that has already said so in a box need
// not call this too.
#pragma once

// The first reported reason counts. RTNORM.
int pwedCommandFailed(const wchar_t* reason);

// The same for a reason the command has shown the user itself (an error it printed on
// the command line): the host does not show it again. An explicit report counts over it.
int pwedCommandFailedAsShown(const wchar_t* reason);
