/*
 * Runs the legend commands. The two manager commands share one sequence that loads a definition
 * file into the dialog, lets the user edit it, inserts the legend and saves the definition. The
 * read command works the other way, listing on the command line what it recovers from an inserted
 * legend.
 */
#include "legend/commands/legend_commands.h"

#include "common/core/cxmsg.h"
#include "legend/plugin/legend_files.h"
#include "legend/plugin/legend_insert.h"
#include "legend/plugin/legend_read_back.h"
#include "legend/plugin/messages.h"
#include "legend/ui/cb_list_dlg.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ut_printf.h"
#include "win/module.h"

namespace legend {
namespace {

void runLegendSequence(const wchar_t* legendFile) {
  // Must come before the dialog, so that resources are looked up in this module; the scope lasts
  // until the function returns.
  CResourceModuleScope useOwnResources(pwin::thisModule());
  CCbListDlg dialog(CWnd::FromHandle(pwsw_pwhostMainWnd()));
  LoadLegendXml(dialog.legend, legendFile);
  // Cancelling leaves both the drawing and the definition file without changes from this sequence.
  if (dialog.DoModal() != IDOK) return;
  InsertLegend(dialog.legend);
  SaveLegendXml(dialog.legend, legendFile);
}

}  // namespace

void CmdLegendRead() {
  LegendDefinition legend;
  if (!ReadLegendFromEntity(legend) && legend.blockNames.empty()) {
    pwutPrintf(L"%ls\n", getMessageText(kMsgNoLegendPicked).GetString());
    return;
  }
  CString corner;
  corner.Format(L"%d", legend.snapCorner);
  CString rows;
  rows.Format(L"%d", static_cast<int>(legend.rowCount()));
  pwutPrintf(L"%ls\n",
             fillMessage(getMessageText(kMsgLegendReadBack), {rows, CString(legend.textStyle), corner}).GetString());
  // The four lists are parallel: each needs an entry for every row.
  for (size_t i = 0; i < legend.rowCount(); ++i)
    pwutPrintf(L"  %ls | %ls | %ls | %ls\n", legend.blockNames[i].c_str(), legend.layerNames[i].c_str(),
               legend.descriptions[i].c_str(), legend.spacings[i].c_str());
}

void CmdWqLegendManager() { runLegendSequence(kWqLegendFile); }

void CmdLegendManager() {
  // The import runs before the dialog opens, so it takes place even if the user then cancels.
  ImportTemplateBlocks(kTemplateFile, kLegendBlockPrefix);
  runLegendSequence(kLegendFile);
}

}  // namespace legend
