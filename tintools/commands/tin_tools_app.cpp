/*
 * Ties the plug-in's load and unload to two registrations: the triangle-drawing callback at the
 * custom-draw module, and the modal commands on the host's command stack. Constructing the
 * application also constructs the one draw client, so the client exists before the load message
 * arrives. Loading has to find or load the custom-draw module before it registers the callback,
 * and unloading takes the callback back before it lets the module go. A member flag remembers
 * whether this plug-in loaded the module, so it unloads only what it brought in.
 */
#include "tintools/commands/tin_tools_app.h"

#include <new>

#include "pwsdk/editor.h"
#include "pwsdk/ed/rx_entry.h"
#include "common/plugin/register_command.h"
#include "tintools/commands/terrain_commands.h"
#include "tintools/plugin/triangle_annotation.h"

namespace tintools {
namespace {

int lispDtmDepthEntry() { return lispDtmDepth(); }

const PwsSymbolEntry kFunctions[] = {PWSSYMBOL(L"DtmDepth", lispDtmDepthEntry, false, -1)};

// The client lives in the plug-in's storage from static initialisation to static
// destruction; the custom-draw module constructs and destroys it.
struct ClientStorage {
  alignas(GrdxCustomDrawClient) unsigned char bytes[sizeof(GrdxCustomDrawClient)];
  ClientStorage() { customDrawClientCreate(client(), L"DTM_TOOLS_App"); }
  ~ClientStorage() { customDrawClientDestroy(client()); }
  GrdxCustomDrawClient* client() { return std::launder(reinterpret_cast<GrdxCustomDrawClient*>(bytes)); }
};

// A function-local static, so the client is built on first use, whichever static initialiser asks
// for it first.
ClientStorage& clientStorage() {
  static ClientStorage storage;
  return storage;
}

}  // namespace

GrdxCustomDrawClient* customDrawClient() { return clientStorage().client(); }

// The call is made for its side effect: the client's storage is complete before the application
// object is, and is therefore destroyed after it.
CTinEditToolsApp::CTinEditToolsApp() : PwRxPwxApp({}, kFunctions) { customDrawClient(); }

PwRx::AppRetCode CTinEditToolsApp::On_kInitAppMsg(void* appId) { return initTinEditTools(appId); }
PwRx::AppRetCode CTinEditToolsApp::On_kUnloadAppMsg(void* appId) { return unloadTinEditTools(appId); }

PwRx::AppRetCode CTinEditToolsApp::initTinEditTools(void* appId) {
  const PwRx::AppRetCode rc = PwRxPwxApp::On_kInitAppMsg(appId);
  m_loadedCustomDraw = false;
  if (!pwrxAppIsLoaded(kCustomDrawListed) && !pwrxAppIsLoaded(kCustomDrawModule)) {
    if (!pwrxLoadApp(kCustomDrawModule, false)) return PwRx::kRetError;
    m_loadedCustomDraw = true;
  }
  registerDrawCallback(customDrawClient());
  // Without a command stack the commands are left out, and loading still returns the base class's
  // result.
  if (PwEdCommandStack* stack = reb::registeredCommandStack()) {
    stack->addCommand(kCommandGroup, L"DTMTRIANGLEANNOTATION", L"DGMDREIECKSBESCHRIFTUNG", PWRX_CMD_MODAL,
                      cmdDtmTriangleAnnotation);
    stack->addCommand(kCommandGroup, L"DTMDEPTH", L"DGMTIEFEN", PWRX_CMD_MODAL, cmdDtmDepth);
  }
  return rc;
}

PwRx::AppRetCode CTinEditToolsApp::unloadTinEditTools(void* appId) {
  PwRxPwxApp::On_kUnloadAppMsg(appId);
  unregisterDrawCallbacks(customDrawClient());
  if (m_loadedCustomDraw) pwrxUnloadApp(kCustomDrawModule, false);
  m_loadedCustomDraw = false;
  if (PwEdCommandStack* stack = reb::registeredCommandStack()) stack->removeGroup(kCommandGroup);
  return PwRx::kRetOK;
}

}  // namespace tintools
