// The host's command stack: commands in groups, by global and local name.
//
// Extensions reach it as the object "PWHOST_REGISTERED_COMMANDS" of the system registry
// (pwrxSysRegistry) and add their commands at initialisation. Rules of this host:
// - A global name is unique among all commands of all groups, compared ignoring case;
//   so is a local name among local names. A second command with a name in use is
//   refused (eDuplicateKey) and the first stays as it is.
// - Group names are compared exactly: "GWX_" and "gwx_" are two groups.
// - Names are not empty and hold no blanks (the command line could not type them).
// - The command line finds a command by its global name, by "_" + global name, or by
//   its local name, ignoring case.
// - Commands remember the extension module that added them; when the host unloads a
//   module it removes what the module left behind, so no command runs code that is gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pwsdk/db/db_status.h"
#include "pwsdk/db/rx_class.h"
#include "win/wintypes.h"

using PwRxFunctionPtr = void (*)();

// Command flags.
inline constexpr int PWRX_CMD_MODAL = 0;
inline constexpr int PWRX_CMD_TRANSPARENT = 1;
inline constexpr int PWRX_CMD_USEPICKSET = 2;  // the pick-first selection reaches the command
inline constexpr int PWRX_CMD_REDRAW = 4;
// Runs in the application context: the host takes no document lock for it.
inline constexpr int PWRX_CMD_SESSION = 0x200000;

class PwEdUIContext;

class PwEdCommand {
 public:
  const wchar_t* groupName() const { return m_group.c_str(); }
  const wchar_t* globalName() const { return m_global.c_str(); }
  const wchar_t* localName() const { return m_local.c_str(); }
  int commandFlags() const { return m_flags; }
  PwRxFunctionPtr functionAddr() const { return m_handler; }
  PwEdUIContext* UIContext() const { return m_uiContext; }
  int functionCode() const { return m_functionCode; }
  HINSTANCE resourceHandle() const { return m_resourceHandle; }
  // The module that added the command (its application id); null for the host's own.
  void* module() const { return m_module; }

 private:
  friend class PwEdCommandStack;
  std::wstring m_group, m_global, m_local;
  int m_flags = 0;
  PwRxFunctionPtr m_handler = nullptr;
  PwEdUIContext* m_uiContext = nullptr;
  int m_functionCode = -1;
  HINSTANCE m_resourceHandle = nullptr;
  void* m_module = nullptr;
};

class PwEdCommandStack : public PwRxObject {
  PWRX_DECLARE_MEMBERS(PwEdCommandStack)

 public:
  // eOk; eDuplicateKey (name in use); eInvalidInput (missing or blank-holding names, no
  // handler). A null local name means the global name. commandOut gets the new command.
  Pwdb::Status addCommand(const wchar_t* groupName, const wchar_t* globalName, const wchar_t* localName,
                          int flags, PwRxFunctionPtr handler, PwEdUIContext* uiContext = nullptr,
                          int functionCode = -1, HINSTANCE resourceHandle = nullptr,
                          PwEdCommand** commandOut = nullptr);
  // eOk; eKeyNotFound when the group holds no such command.
  Pwdb::Status removeCmd(const wchar_t* groupName, const wchar_t* globalName);
  // eOk; eKeyNotFound when no command is in the group.
  Pwdb::Status removeGroup(const wchar_t* groupName);

  PwEdCommand* lookupGlobalCmd(const wchar_t* globalName) const;
  PwEdCommand* lookupLocalCmd(const wchar_t* localName) const;
  // As the command line finds a typed name (see above); null when none.
  PwEdCommand* lookupCmd(const wchar_t* typedName) const;

  // The commands in the order they were added; the names of the groups in the order of
  // their first command.
  std::vector<const PwEdCommand*> commands() const;
  std::vector<std::wstring> groupNames() const;
  // Host side: removes every command the module added; returns how many.
  int removeCommandsOf(const void* module);

 private:
  std::vector<std::unique_ptr<PwEdCommand>> m_commands;
};

// The host's command stack (the same object the system registry holds).
PwEdCommandStack* pwedCommandStack();

namespace pwhost {
// The module on whose behalf the host runs code now (an entry point or a command):
// commands added meanwhile belong to it. Null while the host runs its own code.
void* currentModule();
class ModuleScope {
 public:
  explicit ModuleScope(void* module);
  ~ModuleScope();
  ModuleScope(const ModuleScope&) = delete;
  ModuleScope& operator=(const ModuleScope&) = delete;

 private:
  void* m_previous;
};
}  // namespace pwhost
