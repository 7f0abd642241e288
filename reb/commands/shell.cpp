/*
 * Turns the host's load and unload messages into registering and removing the plug-in's commands.
 * One RebShell, created on first use by rebShell(), holds the table, the resource library and the
 * names the host accepted, and the two free functions act on the same object. The library has to
 * be loaded before the commands are registered, because its handle decides which table entries are
 * skipped; on unload the commands go before the library is freed.
 */
#include "reb/commands/shell.h"

#include "mfc/afx_message_box.h"
#include "mfc/cstring.h"
#include "reb/commands/exchange_commands.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/commands/prism_volumes.h"
#include "common/plugin/register_command.h"
#include "reb/commands/surface_exchange_commands.h"

namespace reb {
namespace {

constexpr RebCommand kCommands[] = {
    {L"GWX_VOLUMES1", prismVolumes1Command, true},
    {L"GWX_VOLUMES2", prismVolumes2Command, true},
    {L"GWX_REB040IMPORT", reb040ImportCommand, false},
    {L"GWX_REB050IMPORT", reb050ImportCommand, false},
    {L"GWX_REB021IMPORT", reb021ImportCommand, false},
    {L"GWX_REB040EXPORT", reb040ExportCommand, false},
    {L"GWX_REB050EXPORT", reb050ExportCommand, false},
    {L"GWX_REB021EXPORT", reb021ExportCommand, false},
    {L"GWX_REB045IMPORT", reb045ImportCommand, false},
    {L"GWX_REB045EXPORT", reb045ExportCommand, false},
    {L"GWX_REB058EXPORT", runReb058Export, false},
    {L"GWX_REBDA11EXPORT", runDa11Export, false},
};

}  // namespace

std::span<const RebCommand> rebCommandTable() { return kCommands; }

// Keeps a view, not a copy: the table has to outlive the shell, as the constant kCommands does.
RebShell::RebShell(std::span<const RebCommand> table) : m_table(table) {}

PwRx::AppRetCode RebShell::entryPoint(PwRx::AppMsgCode message, void* appId) {
  switch (message) {
    case PwRx::kInitAppMsg:
      initialise(appId);
      break;
    case PwRx::kUnloadAppMsg:
      unload();
      break;
    default:
      break;
  }
  return PwRx::kRetOK;
}

void RebShell::initialise(void* appId) {
  unlockApplicationMdiAware(appId);
  m_resourceLibrary = LoadLibrary(kGermanResourceLibrary);
  if (m_resourceLibrary == nullptr) m_resourceLibrary = LoadLibrary(kEnglishResourceLibrary);
  if (m_resourceLibrary == nullptr)
    AfxMessageBox(CString(L"Could not load resource dll file: ") + kEnglishResourceLibrary, MB_OK | MB_ICONERROR);
  registerCommands();
  // Called with a null handle too when neither library loaded; the error box above does not stop
  // the initialisation.
  loadMessageTable(m_resourceLibrary);
  clearLandConnection();
}

void RebShell::unload() {
  releaseLandApplication();
  clearLandConnection();
  unregisterCommands();
  if (m_resourceLibrary) FreeLibrary(m_resourceLibrary);
  m_resourceLibrary = nullptr;
}

void RebShell::registerCommands() {
  for (const RebCommand& command : m_table) {
    if (command.body == nullptr || (command.needsResourceLibrary && m_resourceLibrary == nullptr)) continue;
    // Only a name the host accepted is remembered, so a refused one is not removed later.
    if (registerCommand(kRebCommandGroup, command.name, command.name, kRebCommandFlags, command.body, -1))
      m_registered.emplace_back(command.name);
  }
}

void RebShell::unregisterCommands() {
  // Without a command stack nothing is removed, but the list is cleared all the same, so a second
  // call finds no names left.
  if (PwEdCommandStack* stack = registeredCommandStack())
    for (const std::wstring& name : m_registered) stack->removeCmd(kRebCommandGroup, name.c_str());
  m_registered.clear();
}

RebShell& rebShell() {
  static RebShell shell(rebCommandTable());
  return shell;
}

void registerRebCommands() { rebShell().registerCommands(); }
void unregisterRebCommands() { rebShell().unregisterCommands(); }

}  // namespace reb
