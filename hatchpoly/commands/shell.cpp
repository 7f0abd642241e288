/*
 * Connects the host's commands to the hatch dialog and sets the plug-in up and down. Drawing and
 * editing share runHatchPolyDialog, which carries values between the hatch object and the dialog
 * and returns 0 only for a hatch that was made. The edit command relies on that result to decide
 * whether the old hatch goes.
 */
#include "hatchpoly/commands/shell.h"

#include "common/plugin/host_catalogue.h"
#include "hatchpoly/plugin/hatch_instance.h"
#include "hatchpoly/plugin/hatch_pick.h"
#include "hatchpoly/plugin/hatch_reactor.h"
#include "hatchpoly/plugin/messages.h"
#include "hatchpoly/plugin/record_lookup.h"
#include "hatchpoly/ui/hatch_poly_dlg.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "common/plugin/register_command.h"

namespace hatchpoly {

namespace {

constexpr wchar_t kGroup[] = L"GWX";
constexpr int kFlags = 3;  // transparent, takes the pick-first selection

void cmdHatchPoly() { runHatchPolyDialog(0); }

constexpr reb::CommandEntry kCommands[] = {
    {L"GWX_HATCHPOLY", cmdHatchPoly},
    {L"GWX_HATCHPOLY_EDIT", editHatchPoly},
    {L"GWX_HATCHPOLY_DELETE", deleteHatchPoly},
};

void updateGraphics() {
  pwedUpdateDisplay();
  pwedRedraw(nullptr, 1);
}

}  // namespace

int runHatchPolyDialog(int mode) {
  if (mode == 2) return remakeHatchPolyFromWorkingRecord();
  CHatchPoly& hatch = hatchPolyInstance();
  hatch.mode = mode;
  hatch.copyFromDCT_LDD();
  CMyDialog1 dlg(AfxGetMainWnd(), mode);
  fillDialogFromHatchPoly(dlg, hatch);
  // A pick button ends DoModal, the pick runs with the dialog closed, and the loop shows the same
  // dlg again. The hatch is filled from it only on OK, so cancelling after a pick leaves the hatch
  // without the dialog's values.
  for (;;) {
    const INT_PTR result = dlg.DoModal();
    switch (result) {
      case IDOK: {
        readDialogIntoHatchPoly(dlg, hatch);
        const int made = hatch.createHatchPoly();
        if (made == 0) updateGraphics();
        return made;
      }
      case kIdUpperPick:
      case kIdLowerPick:
        dlg.selectEdges(static_cast<int>(result));
        break;
      case kIdPointsPick:
        dlg.pickBoundingPoints();
        break;
      case IDCANCEL:
        return -1;
      default:
        // A dialog that cannot be shown would fail the same way every time.
        return -1;
    }
  }
}

void deleteHatchPoly() {
  int number = -1;
  if (pickHatch(number)) dropHatch(number);
}

void editHatchPoly() {
  int number = -1;
  if (!pickHatch(number)) return;
  copyRecordToLDD(kHatchPolyKey, number);
  // The old hatch is dropped only once its replacement exists; on cancel (-1) or nothing recorded
  // (1) it stays.
  if (runHatchPolyDialog(1) == 0) dropHatch(number);
}

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) {
    reb::unlockApplicationMdiAware(appId);
    connectCxMsgToHost();
    reb::registerCommands(kGroup, kCommands, kFlags);
    registerHatchPolyReactorClass();
    g_reactorGuard = true;
  } else if (message == PwRx::kUnloadAppMsg) {
    // Cleared before the reactor class goes, and set last on loading, so the guard is true only
    // while the class is registered.
    g_reactorGuard = false;
    removeHatchPolyReactorClass();
    zarn_gwx_releaseGrdxObject();
    if (PwEdCommandStack* stack = reb::registeredCommandStack()) stack->removeGroup(kGroup);
    releaseMessages();
  }
  return PwRx::kRetOK;
}

}  // namespace hatchpoly
