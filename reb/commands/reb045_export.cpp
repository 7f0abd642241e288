// GWX_REB045EXPORT.
#include <vector>

#include "reb/commands/surface_exchange_commands.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "mfc/wnd.h"
#include "pwsdk/ed/ed_host.h"
#include "common/core/da045.h"
#include "common/core/point_identifiers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/point_groups.h"
#include "reb/plugin/surface_exchange.h"
#include "common/ui/exchange_dialog_support.h"
#include "reb/ui/file_rows.h"
#include "reb/ui/reb045w_dlg.h"
#include "win/resources.h"

namespace reb {

bool pointsByNumbers(const TpointArray& points, int identifiers) {
  // A choice of numbers is settled before the clash test, so the warning comes up only when
  // something other than numbers was chosen.
  if (identifiers == kUsePointNumbers) return true;
  if (!namesClashWithNumbers(points)) return false;
  AfxMessageBox(getMessageTableText(kMsgNamesClash).GetString(), MB_OK | MB_ICONWARNING);
  return true;
}

}  // namespace reb

// Works on a list of point groups collected before the dialog, which holds a pointer to it; the
// list is therefore cleared only after the block has ended the dialog.
void reb::reb045ExportCommand() {
  if (!connectLandApplication()) return;
  TpointgroupArray groups;
  listPointGroups(groups);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb045wDlg dialog(&groups, CString(), CWnd::FromHandle(pwsw_pwhostMainWnd()));
    while (dialog.m_action != 1) {
      if (dialog.DoModal() != IDOK) break;
      if (dialog.m_action != 1) continue;
      tsurfacedata data;
      if (readPointGroupPoints(dialog.m_groupName, data.points) < 1) {
        // Ends the command without a file; the break leaves only the loop, so connection and group
        // list are still released.
        refuseEntry(kMsgNoEntities);
        break;
      }
      // The clash test needs the whole group, so the identifiers are set after reading and before
      // the writer uses them.
      setPointIdentifiers(data.points, pointsByNumbers(data.points, dialog.m_identifiers), nullptr);
      std::vector<RenamedName> renamed;
      if (writeReb045(dialog.m_outputPath, data, 0, nullptr, &renamed) < 0) {
        refuseEntry(kMsgWriteFailed, dialog.m_outputPath);
      } else {
        printShortForms(renamed);
      }
    }
  }
  releaseLandApplication();
  clearPointGroups(groups);
}
