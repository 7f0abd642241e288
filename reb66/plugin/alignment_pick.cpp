/*
 * Asks for an entity in the drawing until it is an alignment or the pick ends, then looks its
 * object id up in the site tree to give back names instead of an id. The tree is collected for
 * this lookup alone and cleared before returning, so the names are copied out first.
 */
#include "reb66/plugin/alignment_pick.h"

#include <string_view>

#include "mfc/afx_message_box.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_select.h"
#include "common/plugin/object_tree.h"
#include "reb66/plugin/civil_objects.h"
#include "reb66/plugin/messages.h"

namespace reb66 {
namespace {

constexpr wchar_t kAlignmentClass[] = L"GRDX_ALIGNMENT";

}  // namespace

bool pickAlignment(CString& siteName, CString& alignmentName) {
  if (pwdbHostApplicationServices()->workingDatabase() == nullptr) return false;
  for (;;) {
    pw_name entity = {0, 0};
    pw_point point = {0, 0, 0};
    const CString prompt = L"\n" + msg(kMsgPickAlignment);
    if (pwedEntSel(prompt, entity, point) != RTNORM) return false;
    PwDbObjectId id;
    PwDbObject* object = nullptr;
    if (pwdbGetObjectId(id, entity) != Pwdb::eOk || pwdbOpenObject(object, id, PwDb::kForRead) != Pwdb::eOk)
      return false;
    // The class name is read before close(), because the object may not be used once it is closed.
    const bool isAlignment = object->isA()->dxfName() == std::wstring_view(kAlignmentClass);
    object->close();
    if (!isAlignment) {
      AfxMessageBox(msg(kMsgNotAnAlignment), MB_OK | MB_ICONERROR);
      continue;
    }
    TrebsiteArray sites;
    reb::collectSites(sites);
    for (int s = 0; s < sites.GetSize(); ++s) {
      for (int a = 0; a < sites[s]->alignments.GetSize(); ++a) {
        if (sites[s]->alignments[a]->objectId != id.asOldId()) continue;
        alignmentName = sites[s]->alignments[a]->name;
        // Entry 0 of the tree counts as no site, and so does a nameless site.
        siteName = (s == 0 || sites[s]->name.IsEmpty()) ? noSiteEntry() : sites[s]->name;
      }
    }
    reb::clearSites(sites);
    return true;
  }
}

}  // namespace reb66
