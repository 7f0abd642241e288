/*
 * Runs a pick loop on the locked document and passes the accepted object's id to a callback.
 * pickAlignment uses it to turn a picked alignment into the site and alignment names the dialogs
 * work with.
 */
#include "report/plugin/report_picks.h"

#include "mfc/afx_message_box.h"
#include "common/plugin/entity_pick.h"
#include "report/plugin/report_services.h"

namespace report {

bool pickObject(int promptMessage, const wchar_t* dxfClass, int wrongClassMessage,
                const std::function<void(std::int64_t)>& picked) {
  // Held until the function returns, so the callback also runs under the lock.
  reb::CurrentDocumentLock lock;
  if (!lock.locked()) return false;
  for (;;) {
    const reb::PickedEntity entity = reb::pickEntity(getMessageText(promptMessage));
    if (!entity.picked) return false;
    if (entity.kind == dxfClass) {
      picked(entity.objectId);
      return true;
    }
    AfxMessageBox(getMessageText(wrongClassMessage), MB_OK | MB_ICONERROR);
  }
}

void pickAlignment(const TsiteArray& sites, CString& siteName, CString& alignmentName) {
  pickObject(110, L"GRDX_ALIGNMENT", 111, [&](std::int64_t id) {
    const CString handle = handleOfObject(id);
    // Handles are compared because names can repeat between sites. Without a match both names keep
    // their former values.
    for (INT_PTR s = 0; s < sites.GetSize(); ++s)
      for (INT_PTR a = 0; a < sites[s]->alignments.GetSize(); ++a)
        if (sites[s]->alignments[a]->handle == handle) {
          siteName = sites[s]->name;
          alignmentName = sites[s]->alignments[a]->name;
          return;
        }
  });
}

}  // namespace report
