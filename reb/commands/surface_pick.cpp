/*
 * Prompts in a loop under a document lock, judges each picked entity by its kind, and turns the
 * accepted one's object id into a name from the list.
 */
#include "reb/commands/surface_pick.h"

#include "reb/plugin/civil_objects.h"
#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"

namespace reb {
namespace {

constexpr wchar_t kTinSurfaceClass[] = L"GRDX_TIN_SURFACE";
constexpr wchar_t kTinVolumeSurfaceClass[] = L"GRDX_TIN_VOLUME_SURFACE";

}  // namespace

void pickSurface(const TsurfaceArray& surfaces, bool acceptVolume, CString& name) {
  const CurrentDocumentLock lock;
  if (!lock.locked()) return;
  for (;;) {
    const PickedEntity picked = pickEntity(getMessageTableText(kMsgSelectSurface));
    if (!picked.picked) break;
    if (picked.kind == kTinSurfaceClass || (acceptVolume && picked.kind == kTinVolumeSurfaceClass)) {
      // An accepted surface missing from the list still ends the picking, with name unchanged.
      for (INT_PTR i = 0; i < surfaces.GetSize(); ++i)
        if (surfaces[i]->objectId == picked.objectId) name = surfaces[i]->name;
      break;
    }
    refuseEntry(kMsgNotASurface);
  }
}

}  // namespace reb
