/*
 * Publishes one application object to automation clients and to the host, and hands out the civil
 * applications through it. Loading the code runs g_startup, which registers the program
 * identifiers and the object; registerHostApplication and revokeHostApplication then switch it on
 * and off. g_registration is the shared state that tells whether the object is registered.
 */
#include "grdx/host_application.h"

#include <cwctype>
#include <string>

#include "grdx/civil_classes.h"
#include "grdx/com_objects.h"
#include "grdx/refusal.h"
#include "pwsdk/ed_host.h"
#include "pwsdk/rx_entry.h"

namespace grdx {
namespace {

// Civil land modules whose presence makes the civil applications available.
constexpr const wchar_t* kLandModules[] = {L"grdxuiland.pwx", L"grdxuiland20.pwx", L"grdxuiland30.pwx",
                                           L"grdxuiland40.pwx"};

bool g_visible = false;
DWORD g_registration = 0;
IPwApplication* g_application = nullptr;  // while registered; the table holds it

// Borrows the pointer unless addRef is set; then the caller owns one reference.
IDispatch* applicationDispatch(bool addRef) {
  if (g_application && addRef) g_application->AddRef();
  return g_application;
}

// Compares whole identifiers without regard to case.
bool sameProgId(const std::wstring& a, const wchar_t* b) {
  const std::wstring other(b);
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(other[i])) return false;
  return true;
}

class HostApplication : public ComObject<IPwApplication> {
 public:
  HRESULT get_Visible(VARIANT_BOOL* visible) override {
    if (!visible) return E_POINTER;
    *visible = g_visible ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_Visible(VARIANT_BOOL visible) override {
    // The flag is only stored and read back. It belongs to the process, so it outlives a revoked
    // object.
    g_visible = visible != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT GetInterfaceObject(BSTR progId, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // A null identifier becomes an empty string, matches neither name and ends as E_INVALIDARG.
    const std::wstring id = progId ? std::wstring(progId) : std::wstring();
    const bool land = sameProgId(id, kGrdxLandProgId), roadway = sameProgId(id, kGrdxRoadwayProgId);
    if (!land && !roadway) return E_INVALIDARG;
    // Tested after the identifier, so an unknown name gives E_INVALIDARG even when no land module
    // is loaded.
    if (refusedNow("GetInterfaceObject") || !landModuleLoaded()) return E_FAIL;
    return land ? makeLandApplication(object) : makeRoadwayApplication(object);
  }
  HRESULT get_MenuGroups(IPwMenuGroups** groups) override { return makeMenuGroups(groups); }
  HRESULT get_Preferences(IPwPreferences** preferences) override { return makePreferences(preferences); }
};

// The civil model takes its place in the host when it is loaded.
struct Startup {
  Startup() {
    registerClasses();
    registerHostApplication();
  }
} g_startup;

}  // namespace

void registerHostApplication() {
  registerClasses();
  pwcom::registerProgId(kPlotwynProgId, pwcom::classIdFor(kPlotwynProgId));
  pwcom::registerProgId(kGrdxLandProgId, pwcom::classIdFor(kGrdxLandProgId));
  pwcom::registerProgId(kGrdxRoadwayProgId, pwcom::classIdFor(kGrdxRoadwayProgId));
  if (g_registration != 0) return;
  CComPtr<IPwApplication> app(new HostApplication);
  // The strong registration holds its own reference, which keeps the object alive after app goes
  // out of scope.
  RegisterActiveObject(app, pwcom::classIdFor(kPlotwynProgId), ACTIVEOBJECT_STRONG, &g_registration);
  g_application = app;
  pwhost::setApplicationDispatch(applicationDispatch);
}

void revokeHostApplication() {
  if (g_registration == 0) return;
  // The host's callback and the raw pointer are cleared first, because revoking can release the
  // last reference.
  pwhost::setApplicationDispatch(nullptr);
  g_application = nullptr;
  RevokeActiveObject(g_registration, nullptr);
  g_registration = 0;
}

bool hostApplicationRunning() { return g_registration != 0; }

bool landModuleLoaded() {
  for (const wchar_t* name : kLandModules)
    if (pwrxAppIsLoaded(name)) return true;
  return false;
}

}  // namespace grdx
