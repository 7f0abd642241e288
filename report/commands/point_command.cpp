/*
 * Runs the point report: a dialog loop collects the choices, then the points are gathered, sorted
 * by station and written as text, cells and HTML. The dialog and the list of picked points live
 * outside the loop, so a selection made in the drawing is still there when the user confirms.
 */
#include <vector>

#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "report/commands/report_commands.h"
#include "report/core/point_report.h"
#include "report/plugin/point_rows.h"
#include "report/plugin/report_output.h"
#include "report/plugin/report_picks.h"
#include "report/plugin/report_services.h"
#include "report/ui/point_dialog.h"
#include "win/resources.h"

namespace report {

void cmdReportPoints() {
  CResourceModuleScope ownResources(pwin::thisModule());
  CExportPointsDlg dialog(CWnd::FromHandle(pwsw_pwhostMainWnd()));
  std::vector<long> picked;
  for (;;) {
    const INT_PTR result = dialog.DoModal();
    if (result == kPickAlignment) {
      pickAlignment(dialog.m_sites, dialog.m_siteName, dialog.m_alignmentName);
    } else if (result == CExportPointsDlg::kSelectPoints) {
      // A false result ends the whole command; the dialog does not come back.
      if (!selectPoints(dialog.m_document, picked)) return;
      dialog.setPickedCount(static_cast<long>(picked.size()));
    } else if (result == IDOK) {
      // A refused path shows the dialog again, so the user can correct it.
      if (checkOutputPath(dialog.m_output.basePath) == PathCheck::kOk) break;
    } else if (result == IDCANCEL || result == 3 || result < 0) {
      return;
    }
  }
  std::vector<tpointrow> rows;
  // The last choice stands for the picked points: with four choices that is index 3.
  const bool usePicked = dialog.m_group == static_cast<int>(dialog.m_choices.size()) - 1;
  if (dialog.m_connected)
    collectPointRows(dialog.m_document, dialog.m_database, dialog.m_siteName, dialog.m_alignmentName,
                     dialog.m_groupName, usePicked, picked, rows);
  sortPointsByStation(rows);
  // Without a connection no rows are collected, so the command ends here and writes nothing.
  if (rows.empty()) return;
  const ReportTexts texts = catalogueTexts();
  ReportForms forms;
  forms.titleMessage = 201;
  forms.text = [&](const ReportHeader& h) { return pointsText(h, rows, texts); };
  forms.cells = [&](const ReportHeader& h) { return pointsCells(h, rows, texts); };
  forms.html = [&](const ReportHeader& h) { return pointsHtml(h, rows, texts); };
  writeReportForms(dialog.m_output, forms);
}

}  // namespace report
