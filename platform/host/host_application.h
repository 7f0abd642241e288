// The CAD host's automation application, "Plotwyn.Application.25".
//
// While it runs, its program identifier is registered and the object is in the
// running-object table. It hands out, by program identifier, the automation objects that
// other applications in the process register with it (the civil host registers its land
// and roadway applications), besides the host's own menu groups and preferences.
#pragma once

#include "com/com.h"
#include "host/host_automation.h"

inline constexpr wchar_t kPlotwynProgId[] = L"Plotwyn.Application.25";

struct IPwApplication : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x0c755eb7, 0x6717, 0x41b9, {0xbb, 0x0b, 0x2b, 0x48, 0x36, 0x00, 0x6a, 0x5e}};
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
  // The automation object of a program identifier (compared without case): what its
  // maker gives (E_FAIL when the application it names is not available), E_INVALIDARG
  // for an identifier nobody registered.
  virtual HRESULT GetInterfaceObject(BSTR progId, IDispatch** object) = 0;
  // The host's own automation (host/host_automation.h).
  virtual HRESULT get_MenuGroups(IPwMenuGroups** groups) = 0;
  virtual HRESULT get_Preferences(IPwPreferences** preferences) = 0;
};

namespace pwhost {

// Registers the host's program identifier and puts its application object into the
// running-object table; calling it again does nothing. revokeHostApplication takes the
// object out again (the host is then "not running" to GetActiveObject).
void registerHostApplication();
void revokeHostApplication();
bool hostApplicationRunning();

// Gives a new object with one reference for the caller, or a failing status.
using InterfaceObjectMaker = HRESULT (*)(IDispatch** object);
// Registers a program identifier (and its class id) and the maker GetInterfaceObject uses
// for it; registering the identifier again replaces the maker. Registrations outlive
// revokeHostApplication: they belong to the application that made them.
void registerInterfaceObject(const wchar_t* progId, InterfaceObjectMaker make);
void removeInterfaceObject(const wchar_t* progId);

}  // namespace pwhost
