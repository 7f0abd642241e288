/*
 * Publishes the host's application object in the running-object table and keeps a table of makers,
 * by program identifier, from which GetInterfaceObject creates objects. A non-zero g_registration
 * is what counts as running. The maker table is separate from that state and is left alone when
 * the application is revoked.
 */
#include "host/host_application.h"

#include <map>
#include <string>

#include "pwsdk/ed/ed_host.h"
#include "text/encoding.h"

namespace {

bool g_visible = false;
DWORD g_registration = 0;
IPwApplication* g_application = nullptr;  // while registered; the table holds it

// Orders keys without regard to case, so identifiers that differ only in case share one entry.
struct NoCase {
  bool operator()(const std::wstring& a, const std::wstring& b) const { return CompareTextNoCase(a, b) < 0; }
};

std::map<std::wstring, pwhost::InterfaceObjectMaker, NoCase>& makers() {
  static std::map<std::wstring, pwhost::InterfaceObjectMaker, NoCase> table;
  return table;
}

// Adds a reference only when asked to; otherwise the caller gets a borrowed pointer. Null while
// the application is not registered.
IDispatch* applicationDispatch(bool addRef) {
  if (g_application && addRef) g_application->AddRef();
  return g_application;
}

class HostApplication : public ComObject<IPwApplication> {
 public:
  HRESULT get_Visible(VARIANT_BOOL* visible) override {
    if (!visible) return E_POINTER;
    *visible = g_visible ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_Visible(VARIANT_BOOL visible) override {
    g_visible = visible != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT GetInterfaceObject(BSTR progId, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    const auto found = makers().find(progId ? std::wstring(progId) : std::wstring());
    if (found == makers().end()) return E_INVALIDARG;
    return found->second(object);
  }
  HRESULT get_MenuGroups(IPwMenuGroups** groups) override { return pwhost::makeMenuGroups(groups); }
  HRESULT get_Preferences(IPwPreferences** preferences) override { return pwhost::makePreferences(preferences); }
};

}  // namespace

namespace pwhost {

void registerHostApplication() {
  pwcom::registerProgId(kPlotwynProgId, pwcom::classIdFor(kPlotwynProgId));
  if (g_registration != 0) return;
  CComPtr<IPwApplication> app(new HostApplication);
  // The strong registration holds its own reference, which keeps the object alive after `app` goes
  // out of scope; g_application is therefore not counted.
  RegisterActiveObject(app, pwcom::classIdFor(kPlotwynProgId), ACTIVEOBJECT_STRONG, &g_registration);
  g_application = app;
  setApplicationDispatch(applicationDispatch);
}

void revokeHostApplication() {
  if (g_registration == 0) return;
  // The provider and the pointer are cleared first, because revoking may release the last
  // reference and destroy the object.
  setApplicationDispatch(nullptr);
  g_application = nullptr;
  RevokeActiveObject(g_registration, nullptr);
  g_registration = 0;
}

bool hostApplicationRunning() { return g_registration != 0; }

void registerInterfaceObject(const wchar_t* progId, InterfaceObjectMaker make) {
  pwcom::registerProgId(progId, pwcom::classIdFor(progId));
  // Assigning through the index adds the entry or replaces an earlier maker.
  makers()[progId] = make;
}

void removeInterfaceObject(const wchar_t* progId) {
  makers().erase(progId);
  pwcom::unregisterProgId(progId);
}

}  // namespace pwhost
