// Extension modules: their entry point, the dynamic linker, and loading by name.
//
// A module is a shared library that exports, with unmangled names,
//   PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId);
//   PWRX_EXPORT int pwrxGetApiVersion();   // PWRX_API_VERSION_EXPORT defines it
// The host sends kInitAppMsg after loading (kRetError refuses the load: the module is
// unloaded again and what it registered is removed), kLoadDwgMsg and kUnloadDwgMsg
// around each drawing it opens and closes, and kUnloadAppMsg before it unloads the
// module. Modules answer messages they do not handle with kRetOK.
//
// Loading by name. pwrxLoadApp("GWX_REB") looks on the host's search path and then in
// the folder of the host executable for, in this order, "GWX_REB", "GWX_REB.pwx",
// "libGWX_REB.so" and "GWX_REB.so" (case of letters ignored when no exact match). The
// build gives every module the file name NAME.pwx. The list of loaded modules names each
// module by its file name as found on disk ("GWX_REB.pwx", also when it was loaded as
// "gwx_reb"); a module linked into the process is listed under the name it was
// registered with (the civil host's land module as "grdxuiland.pwx").
// A loaded module is found again (pwrxAppIsLoaded, pwrxUnloadApp) by its listed name,
// by that name without its extension, or by the name it was loaded with, case ignored.
//
// Unloading. A module is locked until it unlocks itself through the dynamic linker
// (unlockApplication with its appId); pwrxUnloadApp refuses locked modules. When the
// host ends, every module gets kUnloadAppMsg, the last loaded first, locked or not.
// Commands a module leaves registered are removed when it is unloaded. The library stays
// mapped after unloading, so code an extension left registered elsewhere (a class, a
// reactor) never points into nothing.
#pragma once

#include <string>
#include <vector>

#include "pwsdk/db/rb_chain.h"
#include "pwsdk/db/rx_class.h"

namespace PwRx {
enum AppMsgCode : int {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
};
enum AppRetCode : int {
  kRetOK = 0,
  kRetError = 3,
};
}  // namespace PwRx

// The interface version of this host; a module built for another one is not loaded.
inline constexpr int PWRX_API_VERSION = 1;

#define PWRX_EXPORT extern "C" __attribute__((visibility("default")))
#define PWRX_API_VERSION_EXPORT \
  PWRX_EXPORT int pwrxGetApiVersion() { return PWRX_API_VERSION; }

using PwRxEntryPointFunc = PwRx::AppRetCode (*)(PwRx::AppMsgCode message, void* appId);

class PwRxDynamicLinker : public PwRxObject {
  PWRX_DECLARE_MEMBERS(PwRxDynamicLinker)

 public:
  // appId is the one the module's entry point received; false for an unknown id.
  bool unlockApplication(void* appId) const;
  bool lockApplication(void* appId) const;
  bool isApplicationLocked(const wchar_t* moduleName) const;
  // Able to work with several open drawings (this host opens one at a time).
  bool registerAppMDIAware(void* appId) const;
  bool registerAppNotMDIAware(void* appId) const;
  bool loadModule(const wchar_t* moduleName, bool printIt) const;
  bool unloadModule(const wchar_t* moduleName, bool printIt) const;
};

PwRxDynamicLinker* pwrxDynamicLinker();

// True when the module is loaded afterwards (also when it was loaded already). printIt
// writes the outcome to the transcript; a failure is always kept for pwhost::moduleError.
bool pwrxLoadApp(const wchar_t* moduleName, bool printIt = false);
// True when the module was unloaded.
bool pwrxUnloadApp(const wchar_t* moduleName, bool printIt = false);
bool pwrxAppIsLoaded(const wchar_t* moduleName);
// The listed names of the loaded modules (RTSTR items, in load order); null when none.
// The caller frees the chain with pwutRelRb.
resbuf* pwrxLoadedApps();

// The host's fatal stop, for an extension that finds the host's state broken beyond
// repair (a class registered under its class name that is not its own: "Class
// mismatch"). The message (printf format, %ls for wide texts) goes to the transcript and
// to standard error as "*** Fatal error: MESSAGE", and the host ends at once with exit
// status 3, as the host it stands in for does.
[[noreturn]] void pwrx_abort(const wchar_t* format, ...);

namespace pwhost {

inline constexpr int kExitAborted = 3;
// Replaces the ending of pwrx_abort (tests); the handler must not return (it may throw).
// Null restores the default.
using AbortHandler = void (*)(const std::wstring& message);
void setAbortHandler(AbortHandler handler);

struct ModuleInfo {
  std::wstring name;  // listed name
  std::wstring path;  // file loaded; empty for a module linked into the process
  bool unlocked = false;
  bool mdiAware = false;
};
std::vector<ModuleInfo> loadedModules();

// Lists a module that is linked into the process (no file to load) and sends it
// kInitAppMsg. False when a module of that name is loaded or the entry refuses.
bool registerBuiltInModule(const std::wstring& name, PwRxEntryPointFunc entryPoint);
// Sends a message to every loaded module in load order (kLoadDwgMsg, kUnloadDwgMsg).
void sendToModules(PwRx::AppMsgCode message);
// The host ends: kUnloadAppMsg to every module, the last loaded first.
void unloadAllModules();
// Why the last load or unload failed ("" after a success).
const std::wstring& moduleError();

}  // namespace pwhost
