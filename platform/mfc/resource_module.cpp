/*
 * Keeps the current resource module, the chain of extension modules and the main window pointer,
 * and looks resources up across the modules. Each lookup builds the search order afresh, current
 * module first, and takes the first module that has the resource. Extension modules enter and
 * leave the chain through the constructor and destructor of CDynLinkLibrary.
 */
#include "mfc/resource_module.h"

#include <algorithm>
#include <vector>

#include "mfc/cstring.h"

namespace {

HINSTANCE& currentModule() {
  static HINSTANCE module = GetModuleHandle(nullptr);
  return module;
}

std::vector<CDynLinkLibrary*>& chain() {
  static std::vector<CDynLinkLibrary*> libraries;
  return libraries;
}

CWnd*& mainWindow() {
  static CWnd* window = nullptr;
  return window;
}

bool hasResource(HINSTANCE module, LPCWSTR name, LPCWSTR type) {
  if (!module) return false;
  if (type == RT_DIALOG) return pwin::findDialogTemplate(module, name) != nullptr;
  if (type == RT_BITMAP) return pwin::findBitmapResource(module, name) != nullptr;
  return FindResource(module, name, type) != nullptr;
}

// The modules in the order they are searched.
std::vector<HINSTANCE> searchOrder() {
  std::vector<HINSTANCE> modules{currentModule()};
  for (const CDynLinkLibrary* l : chain()) {
    HINSTANCE m = l->m_hResource ? l->m_hResource : l->m_hModule;
    // A module that is both current and in the chain is searched once, at its earlier place.
    if (std::find(modules.begin(), modules.end(), m) == modules.end()) modules.push_back(m);
  }
  return modules;
}

// CString::LoadString reads from the same search order.
[[maybe_unused]] const bool kLoaderInstalled = [] {
  // Installed during static initialisation. The order is worked out at each call, so later changes
  // of module or chain take effect.
  SetStringResourceLoader([](UINT id, std::wstring& text) {
    for (HINSTANCE m : searchOrder())
      if (pwin::findStringResource(m, id, text)) return true;
    return false;
  });
  return true;
}();

}  // namespace

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandle(nullptr); }
HINSTANCE AfxGetResourceHandle() { return currentModule(); }
void AfxSetResourceHandle(HINSTANCE module) { currentModule() = module; }

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  for (HINSTANCE m : searchOrder())
    if (hasResource(m, name, type)) return m;
  return currentModule();
}

HINSTANCE AfxFindStringResourceHandle(UINT id) {
  std::wstring text;
  for (HINSTANCE m : searchOrder())
    if (pwin::findStringResource(m, id, text)) return m;
  return currentModule();
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  // A repeated call keeps the handles of the first one, even if it passes another module.
  if (state.bInitialized) return TRUE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return module ? TRUE : FALSE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
  // Gathered first because each delete erases its object from chain(), which would upset a loop
  // running over it.
  std::vector<CDynLinkLibrary*> mine;
  for (CDynLinkLibrary* l : chain())
    if (l->m_hModule == state.hModule) mine.push_back(l);
  for (CDynLinkLibrary* l : mine) delete l;
  state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL)
    : CDynLinkLibrary(state.hModule, state.hResource) {}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resource) : m_hModule(module), m_hResource(resource) {
  chain().push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  auto& c = chain();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

CResourceModuleScope::CResourceModuleScope(HINSTANCE module) : m_previous(AfxGetResourceHandle()) {
  AfxSetResourceHandle(module);
}

CResourceModuleScope::~CResourceModuleScope() { Restore(); }

void CResourceModuleScope::Restore() {
  // After an early Restore, the destructor must not put the old module back over one that was set
  // since. Nested guards have to be restored in reverse order.
  if (!m_active) return;
  m_active = false;
  AfxSetResourceHandle(m_previous);
}

CWnd* AfxGetMainWnd() { return mainWindow(); }

namespace pwui {
void setMainWindow(CWnd* window) { mainWindow() = window; }
}  // namespace pwui
