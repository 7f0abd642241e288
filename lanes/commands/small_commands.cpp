// GWX_COUNTRY (the country standard of the regional settings), GWX_EXTENSIONVER (the
// product information) and GWX_LANESTEST (a design speed for the picked alignment).
#include "lanes/commands/shell.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/settings.h"
#include "lanes/ui/main_window.h"
#include "lanes/ui/small_dialogs.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_select.h"

namespace lanes {
namespace {

constexpr double kTestSpeed = 100;  // km/h

// The name is what the country dialog shows and returns; the code is what the settings store.
struct Country {
  const wchar_t* name;
  const wchar_t* code;
};
constexpr Country kCountries[] = {{L"Deutschland", L"DEU"}, {L"Österreich", L"A"}, {L"Schweiz", L"CH"}};

}  // namespace

// Puts the test speed at the alignment's reference station, but only when there is at most one
// design speed. With none it is added; with one it is added and item 0 then removed; with two or
// more nothing changes.
void cmdLanesTest() {
  pw_name picked = {0, 0};
  pw_point point = {0, 0, 0};
  if (pwedEntSel(L"", picked, point) != RTNORM) return;
  PwDbObjectId id;
  if (pwdbGetObjectId(id, picked) != Pwdb::eOk) return;
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) return;
  {
    // The inner block releases these interface pointers before the object they were reached
    // through is given back.
    CComPtr<IGrdxAlignment> alignment = alignmentFromId(id);
    double reference = 0;
    CComPtr<IGrdxDesignSpeeds> speeds;
    LONG count = 0;
    if (alignment && SUCCEEDED(alignment->get_ReferencePointStation(&reference)) &&
        SUCCEEDED(alignment->get_DesignSpeeds(&speeds)) && speeds && SUCCEEDED(speeds->get_Count(&count)) &&
        count <= 1) {
      CComPtr<IGrdxDesignSpeed> added;
      if (SUCCEEDED(speeds->Add(reference, &added)) && added) {
        added->put_Value(kTestSpeed);
        // Uses the count read before Add. Removing comes last, so a failed Add leaves the existing
        // speed in place.
        if (count == 1) speeds->Remove(CComVariant(0));
      }
    }
  }
  zarn_gwx_releaseGrdxObject();
}

void cmdCountry() {
  CStringArray names;
  for (const Country& c : kCountries) names.Add(c.name);
  const CString code = getCountryStandard();
  // Preselects the first row when the stored code matches none.
  CString current = kCountries[0].name;
  for (const Country& c : kCountries)
    if (code == c.code) current = c.name;
  countryDlg dialog(names, current, mainWindow());
  if (dialog.DoModal() != IDOK) return;
  // Maps the chosen name back to its code: "Schweiz" stores "CH". Cancelling has already returned,
  // so the setting is then unchanged.
  for (const Country& c : kCountries)
    if (dialog.m_result == c.name) setCountryStandard(c.code);
}

void cmdExtensionVer() {
  // The texts go to the dialog as a bare array, so their order (people, product title, version) is
  // all that tells them apart.
  CStringArray texts;
  texts.Add(L"Die Menschen hinter dem Produkt:\r\nAndrea Berger\r\nJonas Keller\r\nMarta Novak\r\nPetra Weiss");
  texts.Add(L"Plotwyn Gradewell 2014 Extension");
  texts.Add(L"3.11.1.1");
  pverDlg dialog(texts, mainWindow());
  dialog.DoModal();
}

}  // namespace lanes
