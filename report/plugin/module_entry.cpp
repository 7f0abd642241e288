// GWX_VelmReport.pwx: the library's attach and its exports to the host.
#include "mfc/resource_module.h"
#include "pwsdk/rx_entry.h"
#include "pwsdk/rx_registry.h"
#include "report/plugin/report_commands.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

// Joins the class library's resource chain while loaded, so the dialogs find their
// templates and bitmaps.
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

}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  try {
    switch (message) {
      case PwRx::kInitAppMsg:
        if (auto* linker = PwRxDynamicLinker::cast(pwrxSysRegistry()->at(PWRX_DYNAMIC_LINKER))) {
          linker->unlockApplication(appId);
          linker->registerAppMDIAware(appId);
        }
        report::registerReportCommands();
        break;
      case PwRx::kUnloadAppMsg:
        report::unloadReportPlugin();
        break;
      default:
        break;
    }
    return PwRx::kRetOK;
  } catch (...) {
    return message == PwRx::kInitAppMsg ? PwRx::kRetError : PwRx::kRetOK;
  }
}

PWRX_API_VERSION_EXPORT
