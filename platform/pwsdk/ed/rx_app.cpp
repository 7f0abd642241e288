/*
 * Turns the host's entry-point messages into virtual calls and registers a module's static tables.
 * Initialisation records which commands the stack accepted, and unloading takes back just those.
 * The tables are held as spans and pointers into them, so they must outlive the application
 * object.
 */
#include "pwsdk/ed/rx_app.h"

#include "pwsdk/ed/rx_registry.h"

PwRxPdxApp::PwRxPdxApp(std::span<const PwxCommandEntry> commands, std::span<const PwsSymbolEntry> functions)
    : m_commands(commands), m_functions(functions) {}

PwRx::AppRetCode PwRxPdxApp::EntryPoint(PwRx::AppMsgCode message, void* appId) {
  switch (message) {
    case PwRx::kInitAppMsg:
      // Stored before the handler runs, so an override can already use GetAppId.
      m_appId = appId;
      return On_kInitAppMsg(appId);
    case PwRx::kUnloadAppMsg:
      return On_kUnloadAppMsg(appId);
    case PwRx::kLoadDwgMsg:
      return On_kLoadDwgMsg(appId);
    case PwRx::kUnloadDwgMsg:
      return On_kUnloadDwgMsg(appId);
    default:
      return PwRx::kRetOK;
  }
}

PwRx::AppRetCode PwRxPdxApp::On_kInitAppMsg(void* appId) {
  if (PwRxDynamicLinker* linker = pwrxDynamicLinker()) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  PwEdCommandStack* stack = PwEdCommandStack::cast(pwrxSysRegistry()->at(PWRX_COMMAND_STACK));
  // The application object can be initialised again after an unload, so the list starts empty each
  // time.
  m_registered.clear();
  for (const PwxCommandEntry& c : m_commands) {
    // A refused command is not recorded; otherwise unloading could remove another module's command
    // of the same group and name.
    if (stack && stack->addCommand(c.group, c.globalName, c.localName, c.flags, c.handler) == Pwdb::eOk)
      m_registered.push_back(&c);
  }
  if (!m_functions.empty()) pwedDefineSymbols(m_functions.data(), m_functions.size());
  RegisterServerComponents();
  return PwRx::kRetOK;
}

PwRx::AppRetCode PwRxPdxApp::On_kUnloadAppMsg(void*) {
  if (PwEdCommandStack* stack = PwEdCommandStack::cast(pwrxSysRegistry()->at(PWRX_COMMAND_STACK))) {
    for (const PwxCommandEntry* c : m_registered) stack->removeCmd(c->group, c->globalName);
  }
  m_registered.clear();
  // Relies on the current module being this one while the message is handled.
  if (!m_functions.empty()) pwhost::removeLispFunctionsOf(pwhost::currentModule());
  return PwRx::kRetOK;
}

PwRx::AppRetCode PwRxPdxApp::On_kLoadDwgMsg(void*) {
  if (!m_functions.empty()) pwedDefineSymbols(m_functions.data(), m_functions.size());
  return PwRx::kRetOK;
}

PwRx::AppRetCode PwRxPdxApp::On_kUnloadDwgMsg(void*) { return PwRx::kRetOK; }
