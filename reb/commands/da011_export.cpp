// GWX_REBDA11EXPORT.
#include "reb/commands/surface_exchange_commands.h"
#include "mfc/resource_module.h"
#include "mfc/wnd.h"
#include "pwsdk/ed/ed_host.h"
#include "reb/core/da011_table.h"
#include "reb/core/prism_quantities.h"
#include "common/plugin/land_connection.h"
#include "reb/plugin/surface_exchange.h"
#include "reb/plugin/tin_surfaces.h"
#include "reb/ui/da11_dlg.h"
#include "common/ui/exchange_dialog_support.h"
#include "reb/ui/file_rows.h"
#include "win/resources.h"

namespace reb {

// Takes the code for computePrisms from the first triangle, so an empty surface has to skip that
// step; the reference height is 0.0. The rows are built after the prisms, because buildDa11Rows
// works on the same data.
void exportDa11(const CString& surfaceName, const CString& outputFile, const CString& resultKind) {
  tsurfacedata data;
  readTinSurface(surfaceName, data, nullptr);
  if (data.triangles.GetSize() > 0) computePrisms(data, data.triangles[0]->kz, 0.0);
  if (!writeDa11Table(buildDa11Rows(data, resultKind), outputFile)) refuseEntry(kMsgWriteFailed, outputFile);
}

// The inner block destroys the dialog and restores the resources before the connection is
// released. A cancelled dialog takes the same way out, so the release still matches the connect.
void runDa11Export() {
  if (connectLandApplication() < 1) return;
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    DA11Dlg dialog(CWnd::FromHandle(pwsw_pwhostMainWnd()));
    if (dialog.DoModal() == IDOK) exportDa11(dialog.surfaceName, dialog.outputFile, dialog.resultKind);
  }
  releaseLandApplication();
}

}  // namespace reb
