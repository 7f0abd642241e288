/*
 * Asks the user to pick a surface in the drawing until one of an accepted class is hit or the
 * selection ends, then finds its name in the given list by object id.
 */
#include "reb/plugin/surface_pick.h"

#include <string>

#include "pwsdk/database.h"
#include "pwsdk/docman.h"
#include "pwsdk/ed_select.h"
#include "pwsdk/ut_printf.h"
#include "reb/plugin/message_table.h"
#include "reb/ui/exchange_dialog_support.h"
#include "reb/ui/file_rows.h"

namespace reb {
namespace {

constexpr wchar_t kTinSurfaceClass[] = L"GRDX_TIN_SURFACE";
constexpr wchar_t kTinVolumeSurfaceClass[] = L"GRDX_TIN_VOLUME_SURFACE";

}  // namespace

void pickSurface(const TsurfaceArray& surfaces, bool acceptVolume, CString& name) {
  PwApDocument* document = pwDocManagerPtr() ? pwDocManagerPtr()->curDocument() : nullptr;
  if (document == nullptr) return;
  // Locked for the whole dialogue, so the loop must be left by break and not by return, or the
  // unlock at the end is missed.
  pwDocManagerPtr()->lockDocument(document, PwAp::kWrite, nullptr, nullptr, true);
  for (;;) {
    pwutPrintf(L"\n");
    pw_name entity;
    pw_point at;
    if (pwedEntSel(getMessageTableText(kMsgSelectSurface).GetString(), entity, at) != RTNORM) break;
    PwDbObjectId id;
    PwDbEntity* picked = nullptr;
    if (pwdbGetObjectId(id, entity) != Pwdb::eOk || pwdbOpenObject(picked, id, PwDb::kForRead) != Pwdb::eOk) break;
    const std::wstring kind = picked->isA()->dxfName();
    // Closed as soon as the class name is copied, so the entity is not held open during the next
    // prompt.
    picked->close();
    if (kind == kTinSurfaceClass || (acceptVolume && kind == kTinVolumeSurfaceClass)) {
      // The name stays as it was when no listed surface has the picked id.
      for (INT_PTR i = 0; i < surfaces.GetSize(); ++i)
        if (surfaces[i]->objectId == static_cast<std::int64_t>(id.asOldId())) name = surfaces[i]->name;
      break;
    }
    refuseEntry(kMsgNotASurface);
  }
  pwDocManagerPtr()->unlockDocument(document);
}

}  // namespace reb
