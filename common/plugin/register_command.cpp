/*
 * Looks up the host's command stack in the system registry on each call, then adds or removes a
 * plug-in's commands there. The table form hands its entries one by one to registerCommand, with
 * -1 so that no string table is read, and a refused entry does not stop the rest. Without a stack
 * nothing is added or removed.
 */
#include "common/plugin/register_command.h"

#include "pwsdk/ed/rx_entry.h"
#include "pwsdk/ed/rx_registry.h"
#include "win/resources.h"

namespace reb {

PwEdCommandStack* registeredCommandStack() { return PwEdCommandStack::cast(pwrxSysRegistry()->at(PWRX_COMMAND_STACK)); }

void registerCommands(const wchar_t* groupName, std::span<const CommandEntry> commands, int flags) {
  for (const CommandEntry& c : commands) registerCommand(groupName, c.name, c.name, flags, c.body, -1);
}

void removeCommands(const wchar_t* groupName, std::span<const CommandEntry> commands) {
  if (PwEdCommandStack* stack = registeredCommandStack())
    for (const CommandEntry& c : commands) stack->removeCmd(groupName, c.name);
}

void unlockApplicationMdiAware(void* appId) {
  if (auto* linker = PwRxDynamicLinker::cast(pwrxSysRegistry()->at(PWRX_DYNAMIC_LINKER))) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
}

bool registerCommand(const wchar_t* groupName, const wchar_t* globalName, const wchar_t* localName, int flags,
                     PwRxFunctionPtr handler, int stringNumber) {
  PwEdCommandStack* stack = registeredCommandStack();
  if (stack == nullptr) return false;
  // Declared outside the if because localName may point into it until addCommand returns; the
  // extra character holds the terminator.
  wchar_t fromTable[kLocalNameChars + 1] = L"";
  if (stringNumber != -1 &&
      LoadString(pwin::thisModule(), static_cast<UINT>(stringNumber), fromTable, kLocalNameChars + 1) > 0)
    localName = fromTable;
  return stack->addCommand(groupName, globalName, localName, flags, handler, nullptr, -1, nullptr, nullptr) ==
         Pwdb::eOk;
}

}  // namespace reb
