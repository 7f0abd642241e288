// The host callbacks of the profile and axis exchange commands. Each runs its command
// body; an unexpected failure ends the command with a line on the command line instead
// of reaching the host.
#pragma once

namespace reb {

void reb021ImportCommand();
void reb021ExportCommand();
void reb040ImportCommand();
void reb050ImportCommand();
void reb040ExportCommand();
void reb050ExportCommand();

// Runs a command body, turning an escaping exception into a command-line line.
void runGuarded(void (*body)());

}  // namespace reb
