#include "grdx/automation/civil_applications.h"

#include "grdx/model/civil_classes.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/refusal.h"
#include "pwsdk/ed/rx_entry.h"

namespace grdx {
namespace {

// Civil land modules whose presence makes the civil applications available.
constexpr const wchar_t* kLandModules[] = {L"grdxuiland.pwx", L"grdxuiland20.pwx", L"grdxuiland30.pwx",
                                           L"grdxuiland40.pwx"};

HRESULT available() { return refusedNow("GetInterfaceObject") || !landModuleLoaded() ? E_FAIL : S_OK; }

HRESULT landApplication(IDispatch** object) {
  const HRESULT hr = available();
  return FAILED(hr) ? hr : makeLandApplication(object);
}

HRESULT roadwayApplication(IDispatch** object) {
  const HRESULT hr = available();
  return FAILED(hr) ? hr : makeRoadwayApplication(object);
}

// The civil model takes its place in the host when it is loaded, and leaves it when it
// is unloaded, so the host never calls into a model that is gone.
struct Startup {
  Startup() {
    registerClasses();
    registerHostApplication();
  }
  ~Startup() {
    pwhost::removeInterfaceObject(kGrdxLandProgId);
    pwhost::removeInterfaceObject(kGrdxRoadwayProgId);
  }
} g_startup;

}  // namespace

void registerHostApplication() {
  registerClasses();
  pwhost::registerInterfaceObject(kGrdxLandProgId, &landApplication);
  pwhost::registerInterfaceObject(kGrdxRoadwayProgId, &roadwayApplication);
  pwhost::registerHostApplication();
}

void revokeHostApplication() { pwhost::revokeHostApplication(); }

bool hostApplicationRunning() { return pwhost::hostApplicationRunning(); }

bool landModuleLoaded() {
  for (const wchar_t* name : kLandModules)
    if (pwrxAppIsLoaded(name)) return true;
  return false;
}

}  // namespace grdx
