// The bodies of GWX_REB066IMPORT and GWX_REB066EXPORT: connect, run the dialog until it
// is cancelled or confirmed (a pick of an alignment in between), do the work, report
// it, release the connection.
#include <functional>

#include "mfc/afx_message_box.h"
#include "mfc/ui.h"
#include "pwsdk/ed/ed_host.h"
#include "common/plugin/land_connection.h"
#include "reb66/commands/shell.h"
#include "reb66/core/da66_file.h"
#include "reb66/plugin/alignment_pick.h"
#include "reb66/plugin/build_surfaces.h"
#include "reb66/plugin/messages.h"
#include "reb66/plugin/sample_sections.h"
#include "reb66/ui/reb066_dlg.h"
#include "reb66/ui/reb066_out_dlg.h"

namespace reb66 {
namespace {

// Releases the connection however the command ends.
struct ConnectionScope {
  ~ConnectionScope() { reb::releaseLandApplication(); }
};

CWnd* mainWindow() { return CWnd::FromHandle(pwsw_pwhostMainWnd()); }

// Shows the dialog until it is cancelled or confirmed with mode 1; a pick in between
// fills the dialog's site and alignment names.
template <typename Dialog>
bool runDialog(Dialog& dialog) {
  for (;;) {
    dialog.m_mode = 0;
    if (dialog.DoModal() != IDOK) return false;
    if (dialog.m_mode == 1) return true;
    if (dialog.m_mode == 2) pickAlignment(dialog.m_siteName, dialog.m_alignmentName);
  }
}

}  // namespace

void CmdReb066Import() {
  if (!reb::connectLandApplication()) return;
  ConnectionScope scope;
  reb066Dlg dialog(mainWindow());
  if (!runDialog(dialog)) return;
  tda66set set;
  set.siteName = dialog.m_siteName;
  set.alignmentName = dialog.m_alignmentName;
  Da66ReadNotes notes;
  notes.continuation = [](reb::LineNumber line) { printLine(msg(kMsgLineGoesOn) + numberText(line)); };
  const reb::LineNumber records = ReadDa66File(dialog.m_fileName, set, notes);
  if (records < 0) {
    AfxMessageBox(msgf(kMsgSyntaxError, {numberText(-records), dialog.m_fileName}), MB_OK | MB_ICONERROR);
    return;
  }
  if (records == 0) {
    AfxMessageBox(msgf(kMsgFileNotOpened, {dialog.m_fileName}), MB_OK | MB_ICONERROR);
    return;
  }
  BuildSurfacesFromDa66(dialog.m_fileName, set);
}

void CmdReb066Export() {
  if (!reb::connectLandApplication()) return;
  ConnectionScope scope;
  reb066OutDlg dialog(mainWindow());
  if (!runDialog(dialog)) return;
  tda66set set;
  set.siteName = dialog.m_siteName;
  set.alignmentName = dialog.m_alignmentName;
  set.sampleLineGroupName = dialog.m_sampleLineGroupName;
  set.names = dialog.m_entries;
  if (!SampleCorridorSections(dialog.m_outputFile, set)) return;
  const Da66WriteResult written = WriteDa66File(dialog.m_outputFile, &set);
  switch (written.failure) {
    case Da66WriteResult::Failure::None:
      printLine(msgf(kMsgWritten, {dialog.m_outputFile, numberText(written.status - 1)}));
      break;
    case Da66WriteResult::Failure::DoesNotFit:
      AfxMessageBox(msgf(kMsgDoesNotFit, {dialog.m_outputFile, valueText(written.value), numberText(written.code),
                                          valueText(written.station)}),
                    MB_OK | MB_ICONERROR);
      break;
    default:
      AfxMessageBox(msgf(kMsgNotWritten, {dialog.m_outputFile}), MB_OK | MB_ICONERROR);
      break;
  }
}

}  // namespace reb66
