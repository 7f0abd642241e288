/*
 * Runs one standards check from the country setting to the finished report. checkStandard reads
 * the sites and alignments into a tree of raw pointers, then shows the country's category dialog
 * until the user checks or cancels. A pick in the drawing only changes the names held by the
 * dialog, which is then shown again. A check stores the changed records first and then reports on
 * the alignment at the dialog's indexes. The tree must outlive the dialog, which holds a pointer
 * to it, and is released last.
 */
#include "lanes/commands/check_standard.h"

#include <memory>

#include "common/plugin/entity_pick.h"
#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/settings.h"
#include "lanes/plugin/standard_report.h"
#include "lanes/plugin/standards_sites.h"
#include "lanes/ui/category_velm_dlgs.h"
#include "lanes/ui/main_window.h"
#include "lanes/ui/std_report_dlg.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/db/db_object.h"
#include "pwsdk/db/rx_class.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_select.h"
#include "pwsdk/ed/ut_printf.h"
#include "win/module.h"

namespace lanes {

namespace {

using reb::CurrentDocumentLock;

// Both the manager and its current document can be null, the latter when no drawing is open.
bool hasCurrentDocument() {
  PwApDocManager* manager = pwDocManagerPtr();
  return manager && manager->curDocument();
}

// Lets the user pick an alignment or a profile; the dialog's names follow the pick.
void pickAlignmentOrProfile(CPtrArray& sites, categoryFrameDlg& dialog) {
  const CurrentDocumentLock lock;
  if (!lock.locked()) return;
  for (CString state; state != L"GRDX_ALIGNMENT";) {
    // Set in advance so that one pass ends the loop; only the branch for a wrong kind of entity
    // empties it and asks again. A cancelled pick or a failed open breaks out and leaves the
    // dialog's names as they were.
    state = L"GRDX_ALIGNMENT";
    pwutPrintf(L"\n");
    pw_name name{};
    pw_point point{};
    if (pwedEntSel(getMessageText(10039), name, point) != RTNORM) break;
    PwDbObjectId id;
    PwDbObject* object = nullptr;
    if (pwdbGetObjectId(id, name) != Pwdb::eOk || pwdbOpenObject(object, id, PwDb::kForRead) != Pwdb::eOk || !object)
      break;
    const CString kind = object->isA()->dxfName();
    const CString handle(object->objectId().handle().text().c_str());
    // Closed before the tree is searched; the kind and the handle text were copied out, so nothing
    // below needs the open object.
    object->close();
    if (kind == L"GRDX_ALIGNMENT" || kind == L"GRDX_PROFILE") {
      for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
        const tsite* site = static_cast<tsite*>(sites[s]);
        for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
          const talignment* alignment = site->alignments[a];
          if (kind == L"GRDX_ALIGNMENT" && alignment->handle == handle) {
            dialog.siteName = site->name;
            dialog.alignmentName = alignment->name;
            // An alignment pick drops an earlier profile choice, which might belong to another
            // alignment.
            dialog.profileName.Empty();
          }
          if (kind != L"GRDX_PROFILE") continue;
          // A profile is known only by its handle, so the profiles of every alignment are
          // searched, and the owning site and alignment names are set along with the profile's.
          for (INT_PTR p = 0; p < alignment->profiles.GetSize(); ++p) {
            if (alignment->profiles[p]->handle != handle) continue;
            dialog.siteName = site->name;
            dialog.alignmentName = alignment->name;
            dialog.profileName = alignment->profiles[p]->name;
          }
        }
      }
    } else {
      state.Empty();
      AfxMessageBox(getMessageText(10040), MB_OK | MB_ICONERROR);
    }
  }
}

std::unique_ptr<categoryFrameDlg> categoryDialogFor(Country country, CPtrArray& sites) {
  CWnd* parent = mainWindow();
  if (country == Country::kGermany) return std::make_unique<categoryVELMDEUDlg>(L"", L"", L"", &sites, parent);
  if (country == Country::kAustria) return std::make_unique<categoryVELMADlg>(L"", L"", L"", &sites, parent);
  if (country == Country::kSwitzerland) return std::make_unique<categoryVELMCHDlg>(L"", L"", L"", &sites, parent);
  // For any other country there is no dialog; checkStandard then skips its loop and only releases
  // the tree.
  return nullptr;
}

// The alignment at the dialog's indexes of the site tree; null when they name none.
const talignment* chosenAlignment(const CPtrArray& sites, const categoryFrameDlg& dialog) {
  if (dialog.siteIndex < 0 || dialog.siteIndex >= sites.GetSize()) return nullptr;
  const tsite* site = static_cast<const tsite*>(sites[dialog.siteIndex]);
  if (dialog.alignmentIndex < 0 || dialog.alignmentIndex >= site->alignments.GetSize()) return nullptr;
  return site->alignments[dialog.alignmentIndex];
}

}  // namespace

void cmdCheckStandard() { checkStandard(getCountryStandard()); }

void checkStandard(const CString& countrySetting) {
  standardInForce.country = countryOfSetting(countrySetting.GetString());
  // Fewer than 1 means there is no object to read from. Returning here is fine for the tree, which
  // has not been collected yet.
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) {
    AfxMessageBox(getMessageText(9002), MB_OK);
    return;
  }
  CPtrArray sites;
  collectSitesAndAlignments(sites);
  filterSiteTree(sites);
  // The tree is complete by now, so the object is given back before the dialog opens and is not
  // held while the user decides.
  zarn_gwx_releaseGrdxObject();

  // Has to exist before the dialog is created and lasts to the end of the function, so it covers
  // the report dialog too.
  CResourceModuleScope resources(pwin::thisModule());
  std::unique_ptr<categoryFrameDlg> dialog = categoryDialogFor(standardInForce.country, sites);
  while (dialog && dialog->DoModal() == IDOK) {
    if (dialog->checkAction == categoryFrameDlg::kActionPick) {
      if (hasCurrentDocument()) pickAlignmentOrProfile(sites, *dialog);
      // Goes back to DoModal on the same dialog object, which now carries the picked names.
      // Without a document the pick is skipped and the dialog simply reappears.
      continue;
    }
    if (dialog->checkAction != categoryFrameDlg::kActionCheck) continue;
    if (!hasCurrentDocument()) break;
    const CurrentDocumentLock lock;
    storeChangedRecords(sites);
    // A dialog that ends with a check has chosen an alignment of the tree; should its
    // indexes name none, the records are stored and nothing is reported.
    const talignment* alignment = chosenAlignment(sites, *dialog);
    if (!alignment) break;
    // A profile is optional: an index outside the list, such as -1, passes a null handle pointer
    // and the report is built for the alignment alone.
    const bool withProfile = dialog->profileIndex >= 0 && dialog->profileIndex < alignment->profiles.GetSize();
    const CString profileHandle = withProfile ? alignment->profiles[dialog->profileIndex]->handle : CString();
    CString report;
    std::vector<std::uint32_t> spans;
    buildStandardReport(alignment->handle, withProfile ? &profileHandle : nullptr, designRecordOf(*alignment), report,
                        spans, dialog->reportFlags);
    stdreportDlg shown(report, spans, mainWindow());
    shown.DoModal();
    break;
  }
  // The dialog was given the address of the tree, so it is destroyed before the tree's sites are
  // released.
  dialog.reset();
  zarn_gwx_relsites(&sites);
}

}  // namespace lanes
