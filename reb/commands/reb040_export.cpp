/*
 * Shows a dialog over the drawing's sites and alignments until the user runs the export or leaves,
 * then writes the chosen alignments as the axes of one 040 or 050 file. The dialog object carries
 * the state from pass to pass: a pick in the drawing changes its current site and alignment, and
 * the loop shows it again. A run reads the elements of each choice into a new axis record and
 * hands the records to one writer together. The site records serve both dialog and pick, so they
 * are freed only after the dialog is gone.
 */
#include "reb/commands/reb040_export.h"

#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ut_printf.h"
#include "reb/core/da040.h"
#include "common/core/da050.h"
#include "reb/plugin/alignment_geometry.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "common/plugin/object_tree.h"
#include "reb/ui/write_reb040_dlg.h"

namespace reb {
namespace {

// The Kennzahl of an alignment written without choosing one.
constexpr wchar_t kNoKennzahl[] = L"  ";

void pickAlignment(reb040wDlg& dialog, const TrebsiteArray& sites) {
  CurrentDocumentLock lock;
  if (!lock.locked()) return;
  // Turns an object id back into the site and alignment names the dialog works with; an id that
  // matches no collected alignment leaves the choice as it was.
  const auto chooseAlignment = [&](std::int64_t id) {
    forEachAlignment(sites, [&](const trebsite& site, const trebalignment& alignment) {
      if (alignment.objectId != id) return;
      dialog.m_currentSite = site.name;
      dialog.m_current = alignment.name;
    });
  };
  pickWantedOrAlignment(L"GRDX_ALIGNMENT", 125, 126, chooseAlignment, chooseAlignment);
}

void exportAxes(const reb040wDlg& dialog) {
  std::vector<AxisChoice> chosen = dialog.m_chosen;
  // An empty list means the dialog's current alignment alone, exported under the blank Kennzahl.
  if (chosen.empty()) chosen.push_back({dialog.m_currentSite, dialog.m_current, kNoKennzahl});
  ThalignArray axes;
  for (const AxisChoice& choice : chosen) {
    auto* axis = new thalign;
    axis->name = choice.kennzahl;
    const int read = readAlignmentElements(choice.site, choice.alignment, &axis->station, axis->elements);
    // A negative result only warns and the axis stays in the export; a result of 0 drops it.
    if (read < 0) AfxMessageBox(getMessageTableText(8), MB_OK | MB_ICONWARNING);
    if (read == 0) {
      // An axis without elements would be written as nothing but its end: leave it out.
      AfxMessageBox(choice.alignment + L": " + getMessageTableText(122), MB_OK | MB_ICONERROR);
      delete axis;
      continue;
    }
    axes.Add(axis);
  }
  if (axes.IsEmpty()) {
    AfxMessageBox(getMessageTableText(122), MB_OK | MB_ICONERROR);
    return;
  }
  CString error;
  const int written = dialog.m_format == 0 ? writeReb040(dialog.m_file, axes, 0, &error)
                                           : writeReb050(dialog.m_file, axes, 0, &error);
  // The writers leave the records to this function, whether they succeed or fail.
  deleteAxes(axes);
  if (written < 0) {
    AfxMessageBox(getMessageTableText(157) + dialog.m_file, MB_OK | MB_ICONERROR);
    // Which value did not fit, or why the file could not be written.
    if (!error.IsEmpty()) pwutPrintf(L"%ls\n", error.GetString());
  }
}

}  // namespace

void runReb040Export(int format) {
  if (connectLandApplication() != 1) return;
  TrebsiteArray sites;
  collectSites(sites);
  dropSitesWithoutAlignments(sites);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb040wDlg dialog(format, &sites, CString(), CWnd::FromHandle(pwsw_pwhostMainWnd()));
    while (dialog.m_action != reb040wDlg::kActionRun) {
      if (dialog.DoModal() != IDOK) break;
      if (dialog.m_action == reb040wDlg::kActionRun)
        exportAxes(dialog);
      else if (dialog.m_action == reb040wDlg::kActionPick)
        pickAlignment(dialog, sites);
    }
  }
  releaseLandApplication();
  clearSites(sites);
}

}  // namespace reb
