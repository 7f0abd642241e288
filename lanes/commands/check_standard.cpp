#include "lanes/commands/check_standard.h"

#include <memory>

#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/settings.h"
#include "lanes/plugin/standard_report.h"
#include "lanes/plugin/standards_sites.h"
#include "lanes/ui/category_velm_dlgs.h"
#include "lanes/ui/std_report_dlg.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/db/db_object.h"
#include "pwsdk/db/rx_class.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_select.h"
#include "pwsdk/ed/ut_printf.h"
#include "win/module.h"

namespace lanes {

namespace {

// Holds the current document locked for writing while it lives.
class DocumentLock {
 public:
  DocumentLock() {
    PwApDocManager* manager = pwDocManagerPtr();
    PwApDocument* document = manager ? manager->curDocument() : nullptr;
    if (document && manager->lockDocument(document, PwAp::kWrite, nullptr, nullptr, true) == Pwdb::eOk)
      m_document = document;
  }
  ~DocumentLock() {
    if (m_document) pwDocManagerPtr()->unlockDocument(m_document);
  }
  DocumentLock(const DocumentLock&) = delete;
  DocumentLock& operator=(const DocumentLock&) = delete;

 private:
  PwApDocument* m_document = nullptr;
};

bool hasCurrentDocument() {
  PwApDocManager* manager = pwDocManagerPtr();
  return manager && manager->curDocument();
}

// Lets the user pick an alignment or a profile; the dialog's names follow the pick.
void pickAlignmentOrProfile(CPtrArray& sites, categoryFrameDlg& dialog) {
  DocumentLock lock;
  for (CString state; state != L"GRDX_ALIGNMENT";) {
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
    object->close();
    if (kind == L"GRDX_ALIGNMENT" || kind == L"GRDX_PROFILE") {
      for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
        const tsite* site = static_cast<tsite*>(sites[s]);
        for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
          const talignment* alignment = site->alignments[a];
          if (kind == L"GRDX_ALIGNMENT" && alignment->handle == handle) {
            dialog.siteName = site->name;
            dialog.alignmentName = alignment->name;
            dialog.profileName.Empty();
          }
          if (kind != L"GRDX_PROFILE") continue;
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

std::unique_ptr<categoryFrameDlg> categoryDialogFor(const CString& country, CPtrArray& sites) {
  CWnd* parent = CWnd::FromHandle(pwsw_pwhostMainWnd());
  if (country == L"DEU") return std::make_unique<categoryVELMDEUDlg>(L"", L"", L"", &sites, parent);
  if (country == L"A") return std::make_unique<categoryVELMADlg>(L"", L"", L"", &sites, parent);
  if (country == L"CH") return std::make_unique<categoryVELMCHDlg>(L"", L"", L"", &sites, parent);
  return nullptr;
}

}  // namespace

void cmdCheckStandard() { checkStandard(getCountryStandard()); }

void checkStandard(const CString& countrySetting) {
  currentCountry = countrySetting.IsEmpty() ? CString(L"DEU") : countrySetting;
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) {
    AfxMessageBox(getMessageText(9002), MB_OK);
    return;
  }
  CPtrArray sites;
  collectSitesAndAlignments(sites);
  filterSiteTree(sites);
  zarn_gwx_releaseGrdxObject();

  CResourceModuleScope resources(pwin::thisModule());
  std::unique_ptr<categoryFrameDlg> dialog = categoryDialogFor(currentCountry, sites);
  while (dialog && dialog->DoModal() == IDOK) {
    if (dialog->checkAction == categoryFrameDlg::kActionPick) {
      if (hasCurrentDocument()) pickAlignmentOrProfile(sites, *dialog);
      continue;
    }
    if (dialog->checkAction != categoryFrameDlg::kActionCheck) continue;
    if (!hasCurrentDocument()) break;
    DocumentLock lock;
    storeChangedRecords(sites);
    const tsite* site = static_cast<tsite*>(sites[dialog->siteIndex]);
    const talignment* alignment = site->alignments[dialog->alignmentIndex];
    const bool withProfile = dialog->profileIndex >= 0 && dialog->profileIndex < alignment->profiles.GetSize();
    const CString profileHandle = withProfile ? alignment->profiles[dialog->profileIndex]->handle : CString();
    CString report;
    std::vector<std::uint32_t> spans;
    buildStandardReport(alignment->handle, withProfile ? &profileHandle : nullptr, designRecordOf(*alignment), report,
                        spans, dialog->reportFlags);
    stdreportDlg shown(report, spans, CWnd::FromHandle(pwsw_pwhostMainWnd()));
    shown.DoModal();
    break;
  }
  dialog.reset();
  zarn_gwx_relsites(&sites);
}

}  // namespace lanes
