// Adding one command to the host's command stack, as every plug-in that registers its
// commands at run time does.
#pragma once

#include <span>

#include "pwsdk/ed/cmd_stack.h"

namespace reb {

// Local names read from a string table are cut to this many characters.
inline constexpr int kLocalNameChars = 63;

// Adds the command to the group on the stack registered as "PWHOST_REGISTERED_COMMANDS"
// (only when it is the host's command stack). With a string number other than -1 the
// local name is the text of that string in the string table of the module that compiles
// this helper (cut to 63 characters); a number the table lacks keeps the local name
// given. True when the host took the command; a name already in use is refused and
// stays as the host holds it.
bool registerCommand(const wchar_t* groupName, const wchar_t* globalName, const wchar_t* localName, int flags,
                     PwRxFunctionPtr handler, int stringNumber);

// The host's command stack, or null when the system registry does not hold one.
PwEdCommandStack* registeredCommandStack();

// A command of a plug-in's table: one name, global and local alike, and its body.
struct CommandEntry {
  const wchar_t* name;
  PwRxFunctionPtr body;
};

// Adds every command of the table to the group, each under its own name.
void registerCommands(const wchar_t* groupName, std::span<const CommandEntry> commands, int flags);
// Takes the table's commands out of the group; a group other modules share keeps theirs.
void removeCommands(const wchar_t* groupName, std::span<const CommandEntry> commands);

// At a module's initialisation: it may be unloaded again, and it works with several
// drawings open.
void unlockApplicationMdiAware(void* appId);

}  // namespace reb
