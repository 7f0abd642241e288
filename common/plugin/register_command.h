// Adding one command to the host's command stack, as every plug-in that registers its
// commands at run time does.
#pragma once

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

}  // namespace reb
