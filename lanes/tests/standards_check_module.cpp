// A module that brings GWX_CHECKSTANDARD into pwhost for the tests, with the country
// setting given by the command STANDARDCOUNTRY instead of the regional settings file,
// and STANDARDCATEGORY, which shows a further national category dialog and prints
// every alignment's record and modified flag afterwards.
#include "common/plugin/host_catalogue.h"
#include "lanes/commands/check_standard.h"
#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/standard_report.h"
#include "lanes/ui/category_national_dlgs.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/resource_module.h"
#include "pwsdk/editor.h"
#include "win/resources.h"

// Registers three commands with the host on its init message and removes them on its unload
// message. One command stores a country text that the check command reads later, so the country
// has to be set first. The category command asks for its own text, shows the dialog over freshly
// collected sites and frees them at the end.
PWIN_RESOURCE_MODULE()

namespace {

// Built on first use; the reference lets one command write the text that another reads.
CString& country() {
  static CString c;
  return c;
}

void cmdCheckStandard() { lanes::checkStandard(country()); }

// A cancelled prompt leaves the earlier country in place.
void cmdCountry() {
  wchar_t text[64] = {};
  if (pwedGetString(0, L"Country standard: ", text) == RTNORM) country() = text;
}

void cmdCategory() {
  wchar_t text[64] = {};
  if (pwedGetString(0, L"Category dialog of: ", text) != RTNORM) return;
  lanes::standardInForce.country = lanes::countryFromCode(text);
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) return;
  CPtrArray sites;
  lanes::collectSitesAndAlignments(sites);
  zarn_gwx_releaseGrdxObject();
  {
    // The block closes before the sites are freed, because the dialog is given a pointer to them.
    // Within it the dialog is destroyed first and the resource scope last.
    CResourceModuleScope resources(pwin::thisModule());
    std::unique_ptr<lanes::categoryFrameDlg> dialog = lanes::makeNationalCategoryDialog(text, &sites);
    if (dialog && dialog->DoModal() == IDOK) {
      pwutPrintf(L"Action %d\n", dialog->checkAction);
      for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
        const tsite* site = static_cast<tsite*>(sites[s]);
        for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
          const talignment* alignment = site->alignments[a];
          CString fields;
          for (int f = 0; f < kStandardValueCount; ++f) fields += (f ? L"|" : L"") + alignment->standard[f];
          pwutPrintf(L"%ls modified %d: %ls\n", alignment->name.GetString(), alignment->mark, fields.GetString());
        }
      }
    }
  }
  // Also reached after a cancelled or missing dialog, so the sites are released on those paths
  // too.
  zarn_gwx_relsites(&sites);
}

PwEdCommandStack* stack() { return PwEdCommandStack::cast(pwrxSysRegistry()->at(PWRX_COMMAND_STACK)); }

}  // namespace

PWRX_EXPORT PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    pwrxDynamicLinker()->unlockApplication(appId);
    connectCxMsgToHost();
    stack()->addCommand(L"GWX_", lanes::kCheckStandardCommand, lanes::kCheckStandardCommand, 3, cmdCheckStandard);
    stack()->addCommand(L"GWX_", L"STANDARDCOUNTRY", L"STANDARDCOUNTRY", 3, cmdCountry);
    stack()->addCommand(L"GWX_", L"STANDARDCATEGORY", L"STANDARDCATEGORY", 3, cmdCategory);
  } else if (message == PwRx::kUnloadAppMsg) {
    // The command stack holds pointers to functions of this module, so each command added above
    // has to go before the code is unloaded.
    stack()->removeCmd(L"GWX_", lanes::kCheckStandardCommand);
    stack()->removeCmd(L"GWX_", L"STANDARDCOUNTRY");
    stack()->removeCmd(L"GWX_", L"STANDARDCATEGORY");
  }
  return PwRx::kRetOK;
}

PWRX_API_VERSION_EXPORT
