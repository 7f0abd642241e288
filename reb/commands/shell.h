// The REB plug-in's shell: what happens on the host's initialisation and unload
// messages, and the plug-in's command table.
//
// Initialisation: the application is unlocked and declared able to work with several
// drawings; the resource library "GWX_REBdeuRes.dll" is loaded, else "GWX_REBRes.dll"
// (neither: an error box naming the last one tried); the command table is registered in
// the group "ZARN_"; the message table is filled; the land connection is emptied.
// Unload: the land connection is released, the plug-in's own commands are removed (the
// group is shared with GWX_VOLUME, whose commands stay), the resource library is freed.
//
// Every command has flags 3 (transparent, pick-first selection) and the local name equal
// to its global name. A command whose body is not built is not registered; the two
// prism-volume commands are registered only with a resource library, whose dialogs they
// show.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/rx_entry.h"
#include "win/module.h"

namespace reb {

inline constexpr wchar_t kRebCommandGroup[] = L"ZARN_";
inline constexpr int kRebCommandFlags = PWRX_CMD_TRANSPARENT | PWRX_CMD_USEPICKSET;
inline constexpr wchar_t kGermanResourceLibrary[] = L"GWX_REBdeuRes.dll";
inline constexpr wchar_t kEnglishResourceLibrary[] = L"GWX_REBRes.dll";

struct RebCommand {
  const wchar_t* name = L"";
  PwRxFunctionPtr body = nullptr;  // null: not built, not registered
  bool needsResourceLibrary = false;
};

// The plug-in's command table, in registration order.
std::span<const RebCommand> rebCommandTable();

class RebShell {
 public:
  explicit RebShell(std::span<const RebCommand> table);
  RebShell(const RebShell&) = delete;
  RebShell& operator=(const RebShell&) = delete;

  // The host's entry-point messages; every message is answered kRetOK.
  PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId);

  // Registers the table's built commands (the prism-volume ones only with a resource
  // library) and remembers those the host took.
  void registerCommands();
  // Removes the commands registerCommands added, and nothing else of the group.
  void unregisterCommands();

  // The resource library loaded at initialisation; null when none.
  HMODULE resourceLibrary() const { return m_resourceLibrary; }
  // Names of the commands this shell added, in order.
  const std::vector<std::wstring>& registeredCommands() const { return m_registered; }

 private:
  void initialise(void* appId);
  void unload();

  std::span<const RebCommand> m_table;
  HMODULE m_resourceLibrary = nullptr;
  std::vector<std::wstring> m_registered;
};

// The shell of this module, over rebCommandTable().
RebShell& rebShell();
void registerRebCommands();
void unregisterRebCommands();

}  // namespace reb
