// GWX_LANES: the site-and-alignment choice (or a pick in the drawing), then the lane
// build with its dialog and the alignment's reactor.
#include <memory>

#include "common/plugin/entity_pick.h"
#include "lanes/commands/shell.h"
#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/build_lanes.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/reactors.h"
#include "lanes/plugin/settings.h"
#include "lanes/ui/lane_dlg.h"
#include "lanes/ui/main_window.h"
#include "lanes/ui/small_dialogs.h"
#include "libs/civil/gwx_velmlib.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_select.h"

namespace lanes {

// Loops over the site dialog. Action 1 builds the lanes for the chosen alignment and ends the
// command; any other confirmed action asks for a pick and opens a new dialog with the picked
// names; cancelling ends it. Once the trees are collected, every way out leads to the two releases
// at the bottom, which is why the loop uses break and never return.
void cmdLanes() {
  standardInForce.country = countryOfSetting(getCountryStandard().GetString());
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) {
    AfxMessageBox(getMessageText(9002), MB_OK);
    return;
  }
  // The dialog tree loses its empty sites below, while the build gets the unreduced one, so the
  // two are collected separately and share no site objects.
  CPtrArray dialogTree, buildTree;
  collectSitesAndAlignments(dialogTree);
  collectSitesAndAlignments(buildTree);
  // Only sites that hold an alignment are offered.
  for (INT_PTR s = dialogTree.GetSize() - 1; s >= 0; --s) {
    auto* site = static_cast<tsite*>(dialogTree[s]);
    if (site->alignments.GetSize() == 0) {
      // The array holds plain pointers, so the site is deleted before its slot goes. Walking from
      // the end keeps the indexes still to be visited valid: removing slot 3 does not move slots 0
      // to 2.
      delete site;
      dialogTree.RemoveAt(s);
    }
  }
  zarn_gwx_releaseGrdxObject();
  CString siteName, alignmentName;
  for (;;) {
    siteDlg dialog(siteName, alignmentName, dialogTree, mainWindow());
    if (dialog.DoModal() != IDOK) break;
    if (dialog.m_action == 1) {
      if (dialog.m_siteIndex < 0 || dialog.m_siteIndex >= dialogTree.GetSize()) break;
      const auto* site = static_cast<tsite*>(dialogTree[dialog.m_siteIndex]);
      if (dialog.m_alignmentIndex < 0 || dialog.m_alignmentIndex >= site->alignments.GetSize()) break;
      // Stays null unless the build ran, and so decides below whether there is an object to give
      // the reactor to.
      PwDbObjectId built;
      {
        // Without a document to lock (none, or the host refused) nothing is built.
        const reb::CurrentDocumentLock lock(reb::LockRefusal::kQuiet);
        if (!lock.locked()) break;
        const CString handle = site->alignments[dialog.m_alignmentIndex]->handle;
        PwDbObjectId id;
        PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
        // The tree carries only handle text, which is looked up again in the working database;
        // false means a missing handle is not created. The object released before the dialog is
        // fetched anew for the build.
        if (db && db->getPwDbObjectId(id, false, PwDbHandle(handle.GetString())) == Pwdb::eOk &&
            zarn_gwx_getGrdxObject(nullptr, nullptr) > 0) {
          CComPtr<IGrdxAlignment> alignment = alignmentFromId(id);
          zarn_gwx_releaseGrdxObject();
          if (alignment) {
            buildLanes(alignment, &buildTree, kBuildInteractive, interactiveLaneBuild());
            built = alignmentObjectId(alignment);
          }
        }
      }
      if (!built.isNull()) {
        // Declared before the open so that it is still in place while the reactor is added and the
        // object closed.
        ReactorPause pause;
        PwDbObject* object = nullptr;
        if (pwdbOpenObject(object, built, PwDb::kForWrite) == Pwdb::eOk) {
          addLanesReactor(object);
          object->close();
        }
      }
      break;
    }
    // Pick the alignment in the drawing and preselect it.
    const reb::CurrentDocumentLock lock(reb::LockRefusal::kQuiet);
    // Without the lock no pick takes place and the dialog opens again with the names it had.
    if (!lock.locked()) continue;
    for (;;) {
      const reb::PickedEntity picked = reb::pickEntity(getMessageText(10039));
      // A cancelled pick leaves only the inner loop; the outer one shows the dialog again.
      if (!picked.picked) break;
      if (picked.kind != L"GRDX_ALIGNMENT") {
        AfxMessageBox(getMessageText(10040), MB_OK | MB_ICONERROR);
        continue;
      }
      PwDbObjectId id;
      id.setFromOldId(picked.objectId);
      const CString handle = handleText(id);
      // The names are found by handle, since names can repeat. A picked alignment that is not in
      // the tree leaves the previous preselection untouched.
      for (INT_PTR s = 0; s < dialogTree.GetSize(); ++s) {
        const auto* site = static_cast<tsite*>(dialogTree[s]);
        for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a)
          if (site->alignments[a]->handle == handle) {
            siteName = site->name;
            alignmentName = site->alignments[a]->name;
          }
      }
      break;
    }
  }
  zarn_gwx_relsites(&dialogTree);
  zarn_gwx_relsites(&buildTree);
}

}  // namespace lanes
