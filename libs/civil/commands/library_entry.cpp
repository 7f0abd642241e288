// The library's entry point: the host loads it as a module too. Initialisation starts
// with no use of the connection open; unloading drops what the connection caches.
#include "libs/civil/plugin/connection.h"
#include "pwsdk/ed/rx_entry.h"

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void*) {
  switch (message) {
    case PwRx::kInitAppMsg:
      velmlib::theApp().InitInstance();
      break;
    case PwRx::kUnloadAppMsg:
      velmlib::theApp().ExitInstance();
      break;
    default:
      break;
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
