// The SDK's application classes: one static application object per module, which
// receives the entry-point messages and registers the module's static tables.
//
//   const PwxCommandEntry kCommands[] = {
//       PWXCOMMAND(L"zarn_legend", L"_wq_legendmanager", L"wq_legendmanager", PWRX_CMD_MODAL, CmdWqLegendManager)};
//   class ClegendApp : public PwRxPwxApp {
//    public:
//     ClegendApp() : PwRxPwxApp(kCommands) {}
//   };
//   ClegendApp theApp;
//   PWRX_IMPLEMENT_APP_ENTRYPOINT(theApp)
//
// The base initialisation (kInitAppMsg) unlocks the module so the host may unload it,
// declares it able to work with several drawings, registers the command table (each
// entry in its group, with its global and local name, flags and handler; a command the
// stack refuses is left out) and defines the functions of the symbol table for the
// scripting language. The base unload (kUnloadAppMsg) removes exactly those commands
// and functions. kLoadDwgMsg defines the functions again for the drawing that opened.
// A derived class overrides the messages it handles and calls the base for the rest.
#pragma once

#include <span>
#include <vector>

#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/ed_lisp.h"
#include "pwsdk/ed/rx_entry.h"

struct PwxCommandEntry {
  const wchar_t* group;
  const wchar_t* globalName;
  const wchar_t* localName;
  int flags;
  PwRxFunctionPtr handler;
};

// One entry of a module's static command table.
#define PWXCOMMAND(group, globalName, localName, flags, handler) \
  PwxCommandEntry{group, globalName, localName, flags, handler}

class PwRxPdxApp {
 public:
  explicit PwRxPdxApp(std::span<const PwxCommandEntry> commands = {}, std::span<const PwsSymbolEntry> functions = {});
  virtual ~PwRxPdxApp() = default;
  PwRxPdxApp(const PwRxPdxApp&) = delete;
  PwRxPdxApp& operator=(const PwRxPdxApp&) = delete;

  // Dispatches an entry-point message to the handlers below.
  PwRx::AppRetCode EntryPoint(PwRx::AppMsgCode message, void* appId);

  virtual PwRx::AppRetCode On_kInitAppMsg(void* appId);
  virtual PwRx::AppRetCode On_kUnloadAppMsg(void* appId);
  virtual PwRx::AppRetCode On_kLoadDwgMsg(void* appId);
  virtual PwRx::AppRetCode On_kUnloadDwgMsg(void* appId);
  // Registration of the module's automation servers: nothing by default.
  virtual void RegisterServerComponents() {}

  // The id the host gave the module (null before initialisation).
  void* GetAppId() const { return m_appId; }
  // The commands of the table that are registered now.
  int registeredCommands() const { return static_cast<int>(m_registered.size()); }

 private:
  std::span<const PwxCommandEntry> m_commands;
  std::span<const PwsSymbolEntry> m_functions;
  std::vector<const PwxCommandEntry*> m_registered;
  void* m_appId = nullptr;
};

// The application class of modules that run inside the host (all of this host's).
class PwRxPwxApp : public PwRxPdxApp {
 public:
  using PwRxPdxApp::PwRxPdxApp;
};

// Defines the module's exports over its application object.
#define PWRX_IMPLEMENT_APP_ENTRYPOINT(app)                                                   \
  PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {      \
    return (app).EntryPoint(message, appId);                                                \
  }                                                                                         \
  PWRX_API_VERSION_EXPORT
