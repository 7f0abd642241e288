/*
 * Runs one REB volume procedure from its dialog to the release of its data. runVolumeCommand
 * obtains the civil objects, shows the dialog for the procedure, and passes the fields of the
 * active tab to the file run or the drawing run. Both runs fill containers owned by
 * runVolumeCommand, which empties them at the end on every path.
 */
#include "volume/commands/volume_commands.h"

#include "libs/civil/gwx_velmlib.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "volume/core/volume_messages.h"
#include "volume/plugin/volume_procedure.h"
#include "volume/plugin/volume_run.h"
#include "volume/ui/volume_dialogs.h"

namespace vol {

namespace {

FilesRunChoice filesChoice(const VolumeFilesPage& page) {
  FilesRunChoice choice;
  for (int i = 0; i < 4; ++i) choice.files[i] = page.m_files[i];
  choice.controlFile = page.m_controlFile;
  choice.volFile = page.m_volFile;
  return choice;
}

DrawingRunChoice drawingChoice(const VolumeDrawingPage& page) {
  DrawingRunChoice choice;
  choice.values = page.m_values;
  choice.definitions = page.m_definitions;
  choice.site = page.m_site;
  choice.alignment = page.m_alignment;
  choice.volFile = page.m_volFile;
  choice.controlFile = page.m_controlFile;
  choice.daBase = page.m_daBase;
  return choice;
}

void runFromDrawingTab(int procedure, VolumeTabDlg& dialog, tVolumeData& data, AxisList& axes, TaxelArray& elements,
                       double& startStation) {
  const VolumeDrawingPage& page = dialog.drawing();
  // The run gets its questions to the user as callbacks: the first returns true when the rebuild
  // dialog is confirmed, the second reports coordinates out of range.
  runFromDrawing(
      procedure, page.m_components, drawingChoice(page),
      [] {
        RebuildDlg question(AfxGetMainWnd());
        return question.DoModal() == IDOK;
      },
      [] { AfxMessageBox(getMessageText(kMsgCoordinatesOutOfRange), MB_OK); }, data, axes, elements, startStation);
}

}  // namespace

void runVolumeCommand(int procedure) {
  tVolumeData data;
  AxisList axes;
  TaxelArray elements;
  double startStation = 0;
  IGrdxDocument* document = nullptr;
  IGrdxDatabase* database = nullptr;
  if (zarn_gwx_getGrdxObject(&document, &database) > 0) {
    // The run objects are set before the dialog is created and reset after it is destroyed, which
    // is why the dialog has a block of its own.
    setRunObjects(document, database);
    {
      std::unique_ptr<VolumeTabDlg> dialog;
      if (procedure == kReb21003) dialog = std::make_unique<REB003Dlg>(AfxGetMainWnd());
      if (procedure == kReb21013) dialog = std::make_unique<REB013Dlg>(AfxGetMainWnd());
      if (procedure == kReb21033) dialog = std::make_unique<REB033Dlg>(AfxGetMainWnd());
      if (dialog->DoModal() == IDOK) {
        if (dialog->m_activeTab == 1) {
          runFromFiles(procedure, filesChoice(dialog->files()), data, axes);
        } else if (dialog->m_activeTab == 0) {
          runFromDrawingTab(procedure, *dialog, data, axes, elements, startStation);
        }
      }
      // The drawing page may not exist. Its components are let go while the civil objects are
      // still held.
      if (dialog->m_tabs.m_drawing != nullptr) dialog->drawing().m_components.release();
    }
    setRunObjects(nullptr, nullptr);
    zarn_gwx_releaseGrdxObject();
  }
  // Also reached when no civil object was obtained or the dialog was cancelled; the containers are
  // then still empty.
  releaseVolumeData(data, axes);
  deleteRecords<taxel>(elements);
}

void cmdReb21003() { runVolumeCommand(kReb21003); }
void cmdReb21013() { runVolumeCommand(kReb21013); }
void cmdReb21033() { runVolumeCommand(kReb21033); }

}  // namespace vol
