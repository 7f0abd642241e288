// GWX_REB.pwx: the library's attach and its exports to the host.
#include "mfc/resource_module.h"
#include "pwsdk/rx_entry.h"
#include "reb/plugin/shell.h"
#include "reb/ui/surface_exchange_templates.h"
#include "win/resources.h"

PWIN_RESOURCE_MODULE()
PWIN_RESOURCES(reb::addSurfaceExchangeTemplates)

namespace {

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

}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  try {
    return reb::rebShell().entryPoint(message, appId);
  } catch (...) {
    // A load that could not finish is refused; the host then removes what it left.
    return message == PwRx::kInitAppMsg ? PwRx::kRetError : PwRx::kRetOK;
  }
}

PWRX_API_VERSION_EXPORT
