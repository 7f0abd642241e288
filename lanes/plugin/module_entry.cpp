// GWX_Lanes.pwx: the library's attach, the command group "GWX_" with the standards
// check, and the exports to the host. Only GWX_CHECKSTANDARD is registered here; the
// country standard is the German one (the regional settings are not read).
#include "common/plugin/host_catalogue.h"
#include "lanes/plugin/check_standard.h"
#include "lanes/plugin/lanes_messages.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/resource_module.h"
#include "pwsdk/editor.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

constexpr wchar_t kCommandGroup[] = L"GWX_";
constexpr int kCommandFlags = PWRX_CMD_TRANSPARENT | PWRX_CMD_USEPICKSET;

// When the library is attached it joins the class library's resource chain, so its
// own templates and bitmaps are found; it leaves the chain when it is detached.
struct LibraryAttach {
  LibraryAttach() {
    if (AfxInitExtensionModule(m_module, pwin::thisModule())) m_link = new CDynLinkLibrary(m_module);
  }
  ~LibraryAttach() { AfxTermExtensionModule(m_module); }
  LibraryAttach(const LibraryAttach&) = delete;
  LibraryAttach& operator=(const LibraryAttach&) = delete;

  AFX_EXTENSION_MODULE m_module;
  CDynLinkLibrary* m_link = nullptr;  // deleted by AfxTermExtensionModule
};

const LibraryAttach attach;

void cmdCheckStandard() {
  try {
    lanes::checkStandard(CString());
  } catch (...) {
    pwutPrintf(L"\n%ls failed.\n", lanes::kCheckStandardCommand);
  }
}

PwEdCommandStack* stack() { return PwEdCommandStack::cast(pwrxSysRegistry()->at(PWRX_COMMAND_STACK)); }

}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    pwrxDynamicLinker()->unlockApplication(appId);
    connectCxMsgToHost();
    stack()->addCommand(kCommandGroup, lanes::kCheckStandardCommand, lanes::kCheckStandardCommand, kCommandFlags,
                        cmdCheckStandard);
  } else if (message == PwRx::kUnloadAppMsg) {
    stack()->removeCmd(kCommandGroup, lanes::kCheckStandardCommand);
    lanes::releaseMessageText();
    zarn_gwx_releaseGrdxObject();
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
