// GWX_REB058EXPORT.
#include <vector>

#include "reb/commands/surface_exchange_commands.h"
#include "reb/commands/surface_pick.h"
#include "common/core/reb_file.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "mfc/wnd.h"
#include "pwsdk/ed/ed_host.h"
#include "common/core/da045.h"
#include "reb/core/da049.h"
#include "reb/core/da058.h"
#include "common/core/point_identifiers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/surface_exchange.h"
#include "common/plugin/object_tree.h"
#include "reb/plugin/tin_surfaces.h"
#include "common/ui/exchange_dialog_support.h"
#include "reb/ui/file_rows.h"
#include "reb/ui/reb045w_dlg.h"
#include "reb/ui/reb058w_dlg.h"
#include "win/resources.h"

namespace reb {
namespace {

void writeFailed(const CString& path) { refuseEntry(kMsgWriteFailed, path); }

// The point identifiers written in short form by the files written so far.
using ShortForms = std::vector<RenamedName>;

// One writer's call; false when it failed. What it wrote in short form joins forms.
template <typename Writer>
bool written(Writer write, ShortForms& forms) {
  ShortForms renamed;
  if (write(&renamed) < 0) return false;
  forms.insert(forms.end(), renamed.begin(), renamed.end());
  return true;
}

void writeThreeFiles(const reb058wDlg& dialog, const tsurfacedata& data, int arcFlag, ShortForms& forms) {
  if (!written([&](ShortForms* r) { return writeReb045(dialog.m_da045Path, data, 0, nullptr, r); }, forms))
    writeFailed(dialog.m_da045Path);
  if (!written([&](ShortForms* r) { return writeReb058(dialog.m_da058Path, data, 0, nullptr, r); }, forms))
    writeFailed(dialog.m_da058Path);
  if (dialog.m_da049Path.IsEmpty()) return;
  if (data.breaklines.GetSize() == 0) {
    AfxMessageBox(getMessageTableText(kMsgNoBreaklines).GetString(), MB_OK);
    return;
  }
  if (!written([&](ShortForms* r) { return writeReb049(dialog.m_da049Path, data, 0, nullptr, r); }, forms))
    writeFailed(dialog.m_da049Path);
  if (arcFlag) AfxMessageBox(getMessageTableText(kMsgArcBreaklines).GetString(), MB_OK | MB_ICONWARNING);
}

// One REB file: "00", the 45, 58 and 49 records, "99". A file that cannot be made gets
// nothing further.
void writeOneFile(const CString& path, const tsurfacedata& data, int arcFlag, ShortForms& forms) {
  {
    RebFileWriter head(path, false);
    head.writeLine(L"00");
    if (!head.commit()) return writeFailed(path);
  }
  bool failed = !written([&](ShortForms* r) { return writeReb045(path, data, 1, nullptr, r); }, forms) ||
                !written([&](ShortForms* r) { return writeReb058(path, data, 1, nullptr, r); }, forms);
  if (!failed && data.breaklines.GetSize() > 0) {
    failed = !written([&](ShortForms* r) { return writeReb049(path, data, 1, nullptr, r); }, forms);
    if (arcFlag) AfxMessageBox(getMessageTableText(kMsgArcBreaklines).GetString(), MB_OK | MB_ICONWARNING);
  }
  if (!failed) {
    RebFileWriter tail(path, true);
    tail.writeLine(L"99");
    failed = !tail.commit();
  }
  if (failed) writeFailed(path);
}

void exportSurface(const reb058wDlg& dialog) {
  tsurfacedata data;
  int arcFlag = 0;
  if (readTinSurface(dialog.m_surfaceName, data, &arcFlag) <= 0) return refuseEntry(kMsgNoEntities);
  // What is read from the drawing carries the code "0". A surface named as the records
  // can hold a code (as one imported from a REB file is named after its code) keeps its
  // name there, so that it comes back under that name.
  if (isWholeKennzahl(dialog.m_surfaceName)) setHorizonCode(data, dialog.m_surfaceName);
  int nextFree = nextFreePointNumber(data.points);
  setPointIdentifiers(data.points, pointsByNumbers(data.points, dialog.m_identifiers), &nextFree);
  ShortForms forms;
  if (dialog.m_rebPath.IsEmpty()) {
    writeThreeFiles(dialog, data, arcFlag, forms);
  } else {
    writeOneFile(dialog.m_rebPath, data, arcFlag, forms);
  }
  printShortForms(forms);
}

}  // namespace

void runReb058Export() {
  if (!connectLandApplication()) return;
  TsurfaceArray surfaces;
  listTinSurfaces(surfaces);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb058wDlg dialog(&surfaces, CString(), CWnd::FromHandle(pwsw_pwhostMainWnd()));
    while (dialog.m_action != 1) {
      if (dialog.DoModal() != IDOK) break;
      if (dialog.m_action == 1) {
        exportSurface(dialog);
      } else if (dialog.m_action == 2) {
        pickSurface(surfaces, true, dialog.m_surfaceName);
        dialog.m_action = 0;
      }
    }
  }
  releaseLandApplication();
  for (INT_PTR i = 0; i < surfaces.GetSize(); ++i) delete surfaces[i];
  surfaces.RemoveAll();
}

}  // namespace reb
