// gwx_legend.pwx: the application object with the static command table.
#include "common/plugin/extension_module.h"
#include "common/plugin/host_catalogue.h"
#include "legend/commands/legend_commands.h"
#include "legend/plugin/messages.h"
#include "pwsdk/ed/rx_app.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

// Objects in one source file are constructed in order of definition, so this link exists before
// theApp and is destroyed after it.
const ExtensionModuleLink attach;

// The table is handed to the application base class by the constructor below. The
// gwx_legendmanager command is flagged transparent, the other two modal.
const PwxCommandEntry kCommands[] = {
    PWXCOMMAND(legend::kCommandGroup, L"_wq_legendmanager", L"wq_legendmanager", PWRX_CMD_MODAL,
               legend::CmdWqLegendManager),
    PWXCOMMAND(legend::kCommandGroup, L"_gwx_legendmanager", L"gwx_legendmanager", PWRX_CMD_TRANSPARENT,
               legend::CmdLegendManager),
    PWXCOMMAND(legend::kCommandGroup, L"_gwx_legendread", L"gwx_legendread", PWRX_CMD_MODAL, legend::CmdLegendRead),
};

class ClegendApp : public PwRxPwxApp {
 public:
  ClegendApp() : PwRxPwxApp(kCommands) {}
  PwRx::AppRetCode On_kInitAppMsg(void* appId) override {
    // Messages are connected before the base class handles the load.
    connectCxMsgToHost();
    return PwRxPwxApp::On_kInitAppMsg(appId);
  }
  PwRx::AppRetCode On_kUnloadAppMsg(void* appId) override {
    // The message texts are released first; the base class then finishes the unload.
    legend::releaseMessages();
    return PwRxPwxApp::On_kUnloadAppMsg(appId);
  }
};

ClegendApp theApp;

}  // namespace

PWRX_IMPLEMENT_APP_ENTRYPOINT(theApp)
