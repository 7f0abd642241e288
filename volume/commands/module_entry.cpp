// GWX_VOLUME.pwx: the library's attach, its command table and its exports to the host.
#include "common/plugin/host_catalogue.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/rx_entry.h"
#include "common/plugin/register_command.h"
#include "volume/core/volume_messages.h"
#include "volume/commands/volume_commands.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

// The module joins the class library's resource chain, so its templates are found.
struct LibraryAttach {
  LibraryAttach() {
    if (AfxInitExtensionModule(m_module, pwin::thisModule())) m_link = new CDynLinkLibrary(m_module);
  }
  ~LibraryAttach() { AfxTermExtensionModule(m_module); }
  LibraryAttach(const LibraryAttach&) = delete;
  LibraryAttach& operator=(const LibraryAttach&) = delete;

  AFX_EXTENSION_MODULE m_module;
  CDynLinkLibrary* m_link = nullptr;
};

const LibraryAttach attach;

constexpr reb::CommandEntry kCommands[] = {
    {L"GWX_REB21003", &vol::cmdReb21003},
    {L"GWX_REB21013", &vol::cmdReb21013},
    {L"GWX_REB21033", &vol::cmdReb21033},
};

}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    PwRxDynamicLinker* linker = pwrxDynamicLinker();
    if (linker != nullptr) linker->unlockApplication(appId);
    connectCxMsgToHost();
    reb::registerCommands(vol::kVolumeCommandGroup, kCommands, PWRX_CMD_TRANSPARENT);
  } else if (message == PwRx::kUnloadAppMsg) {
    // The group is shared with GWX_REB: only this module's own commands go.
    reb::removeCommands(vol::kVolumeCommandGroup, kCommands);
    vol::releaseMessageText();
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
