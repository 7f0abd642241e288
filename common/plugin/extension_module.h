// The class library's resource chain for a plug-in: while the library is loaded its
// own templates and bitmaps are found; it leaves the chain when it is detached. Each
// plug-in holds one instance at namespace scope in its entry-point source.
#pragma once

#include "mfc/resource_module.h"
#include "pwsdk/ed/rx_entry.h"
#include "win/module.h"

class ExtensionModuleLink {
 public:
  ExtensionModuleLink() {
    if (AfxInitExtensionModule(m_module, pwin::thisModule())) m_link = new CDynLinkLibrary(m_module);
  }
  ~ExtensionModuleLink() { AfxTermExtensionModule(m_module); }
  ExtensionModuleLink(const ExtensionModuleLink&) = delete;
  ExtensionModuleLink& operator=(const ExtensionModuleLink&) = delete;

 private:
  AFX_EXTENSION_MODULE m_module;
  CDynLinkLibrary* m_link = nullptr;  // deleted by AfxTermExtensionModule
};

// Runs a plug-in's handling of an entry-point message so that nothing it throws reaches
// the host: a load that could not finish is refused (the host then removes what it
// left); any other message is taken as handled.
template <typename Handle>
PwRx::AppRetCode guardEntryPoint(PwRx::AppMsgCode message, Handle&& handle) {
  try {
    return handle();
  } catch (...) {
    return message == PwRx::kInitAppMsg ? PwRx::kRetError : PwRx::kRetOK;
  }
}
