// GWX_Lanes' shell: the module-wide state several commands share, the message
// catalogue, the command table and what happens on the host's initialisation and
// unload messages.
#pragma once

#include "com/safearray.h"
#include "mfc/cstring.h"
#include "mfc/wnd.h"
#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/rx_entry.h"

namespace lanes {

inline constexpr wchar_t kCommandGroup[] = L"GWX_";
inline constexpr int kCommandFlags = 3;  // transparent, with pick-first selection
inline constexpr wchar_t kCatalogueName[] = L"GWX_LANES.txt";

// The country standard of the regional settings ("DEU", "A", "CH", "RU", ...).
extern CString currentCountry;
// The German guideline set of the alignment being built ("0" older, "1" newer).
extern CString currentStdVer;
// The switch of the persistent lane reactors: a notification does nothing while it is
// off. The reactors clear it around their own work so that it starts no more.
extern bool lanesReactorEnabled;

// Clears the reactor switch for a scope and restores what it was.
class ReactorPause {
 public:
  ReactorPause() : m_was(lanesReactorEnabled) { lanesReactorEnabled = false; }
  ~ReactorPause() { lanesReactorEnabled = m_was; }
  ReactorPause(const ReactorPause&) = delete;
  ReactorPause& operator=(const ReactorPause&) = delete;

 private:
  bool m_was;
};

// The numbered text of the catalogue "GWX_LANES.txt" ("*n*" when it has none).
CString getMessageText(int number);

// The host's main window, parent of the plug-in's dialogs.
CWnd* mainWindow();

// The command bodies.
void cmdLanes();
void cmdCountry();
void cmdExtensionVer();
void cmdLanesTest();

// The export getLanes: a new two-dimensional array (lanes × 4) of VARIANTs, the
// caller's to destroy; 0 without a current document (the pointer untouched).
int getLanesArray(const char* alignmentHandle, SAFEARRAY** lanes);

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId);

}  // namespace lanes
