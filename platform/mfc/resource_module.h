// The class library's resource module: where dialog templates, bitmaps and strings are
// looked up (CDialog, CBitmap::LoadBitmap, CString::LoadString).
//
// A lookup asks the current resource module first (AfxGetResourceHandle; at start the
// main program), then every extension module in the order they joined the chain (a
// plug-in joins with AfxInitExtensionModule and a CDynLinkLibrary, and leaves with
// AfxTermExtensionModule). A command that shows its own dialogs makes its module the
// current one for that time, best with the guard:
//
//   CResourceModuleScope useOwnResources(pwin::thisModule());
//
// which restores the previous module when it goes out of scope.
#pragma once

#include "mfc/cmd_target.h"
#include "win/resources.h"

class CWnd;

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
// The first module of the search order that has the resource; the current resource
// module when none has it.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
// The same for string number id.
HINSTANCE AfxFindStringResourceHandle(UINT id);

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
// Takes the module out of the chain and deletes its CDynLinkLibrary objects.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

// Membership of a module in the resource chain, for the life of the object.
class CDynLinkLibrary : public CCmdTarget {
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
  CDynLinkLibrary(HINSTANCE module, HINSTANCE resource);
  ~CDynLinkLibrary() override;
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule = nullptr;
  HMODULE m_hResource = nullptr;
};

// Makes a module the current resource module for the life of the guard.
class CResourceModuleScope {
 public:
  explicit CResourceModuleScope(HINSTANCE module);
  ~CResourceModuleScope();
  CResourceModuleScope(const CResourceModuleScope&) = delete;
  CResourceModuleScope& operator=(const CResourceModuleScope&) = delete;
  // Restores the previous module now; the destructor then does nothing.
  void Restore();

 private:
  HINSTANCE m_previous;
  bool m_active = true;
};

// The application's main window (the host sets it; null without one).
CWnd* AfxGetMainWnd();
namespace pwui {
void setMainWindow(CWnd* window);
}
