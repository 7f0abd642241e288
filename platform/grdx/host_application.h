// The CAD host's automation application, "Plotwyn.Application.25".
//
// While the civil model is in the process, the host's application object is running:
// its program identifier is registered and the object is in the running-object table.
// It hands out the civil applications by their program identifiers: the land
// application "GrdxXUiLand.GrdxApplication.13.8" and the roadway application
// "GrdxXUiRoadway.GrdxRoadwayApplication.13.8", both only while a civil land module
// ("grdxuiland.pwx", or one of its versioned names) is among the host's loaded modules.
#pragma once

#include "com/com.h"
#include "grdx/host_automation.h"

inline constexpr wchar_t kPlotwynProgId[] = L"Plotwyn.Application.25";
inline constexpr wchar_t kGrdxLandProgId[] = L"GrdxXUiLand.GrdxApplication.13.8";
inline constexpr wchar_t kGrdxRoadwayProgId[] = L"GrdxXUiRoadway.GrdxRoadwayApplication.13.8";

struct IPwApplication : IDispatch {
  using Base = IDispatch;
  static constexpr IID kIid = {0x0c755eb7, 0x6717, 0x41b9, {0xbb, 0x0b, 0x2b, 0x48, 0x36, 0x00, 0x6a, 0x5e}};
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
  // The automation object of a program identifier. E_FAIL when the application it names
  // is not available (its module is not loaded), E_INVALIDARG for an unknown identifier.
  virtual HRESULT GetInterfaceObject(BSTR progId, IDispatch** object) = 0;
  // The host's own automation (grdx/host_automation.h).
  virtual HRESULT get_MenuGroups(IPwMenuGroups** groups) = 0;
  virtual HRESULT get_Preferences(IPwPreferences** preferences) = 0;
};

namespace grdx {

// Registers the program identifiers and puts the host's application object into the
// running-object table. Done when the civil model is loaded; calling it again does
// nothing. revokeHostApplication takes the object out again (the host is then "not
// running" to GetActiveObject).
void registerHostApplication();
void revokeHostApplication();
bool hostApplicationRunning();

// True while a civil land module is among the host's loaded modules.
bool landModuleLoaded();
// The land module's listed name, as the host lists it when the civil host is loaded.
inline constexpr wchar_t kLandModuleName[] = L"grdxuiland.pwx";

}  // namespace grdx
