/*
 * Runs the longitudinal-section command: one dialog is shown again and again until the user
 * confirms or cancels, then the table is built from its choices and written out. Picks in the
 * drawing happen between two showings and store their result in the dialog object, which carries
 * the choices over to the next showing. The writers are handed over as callbacks that read the
 * finished table, so the table has to be built before the forms are written.
 */
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "report/commands/report_commands.h"
#include "report/core/gls_writers.h"
#include "report/plugin/gls_from_drawing.h"
#include "report/plugin/report_output.h"
#include "report/plugin/report_picks.h"
#include "report/plugin/report_services.h"
#include "report/ui/gls_dialog.h"
#include "win/resources.h"

namespace report {

namespace {

void pickProfile(CMyDialog3& dialog) {
  pickObject(112, L"GRDX_PROFILE", 342, [&](std::int64_t id) {
    // The site list is searched by handle text, not by object id. The three names are set together
    // on a match; a profile found in no site leaves the earlier choice as it was.
    const CString handle = handleOfObject(id);
    for (INT_PTR s = 0; s < dialog.m_sites.GetSize(); ++s)
      for (INT_PTR a = 0; a < dialog.m_sites[s]->alignments.GetSize(); ++a) {
        const talignment* alignment = dialog.m_sites[s]->alignments[a];
        for (INT_PTR p = 0; p < alignment->profiles.GetSize(); ++p)
          if (alignment->profiles[p]->handle == handle) {
            dialog.m_siteName = dialog.m_sites[s]->name;
            dialog.m_alignmentName = alignment->name;
            dialog.m_profileName = alignment->profiles[p]->name;
            return;
          }
      }
  });
}

}  // namespace

void cmdReportGls() {
  CResourceModuleScope ownResources(pwin::thisModule());
  CMyDialog3 dialog(CWnd::FromHandle(pwsw_pwhostMainWnd()));
  for (;;) {
    const INT_PTR result = dialog.DoModal();
    if (result == kPickAlignment) {
      pickAlignment(dialog.m_sites, dialog.m_siteName, dialog.m_alignmentName);
    } else if (result == CMyDialog3::kPickProfile) {
      pickProfile(dialog);
    } else if (result == IDOK) {
      // A refused path ends the command here; the dialog is not shown again.
      if (checkOutputPath(dialog.m_output.basePath) != PathCheck::kOk) return;
      break;
    } else if (result == IDCANCEL || result == 3 || result < 0) {
      return;
    }
  }
  const auto askAddStations = [] {
    CMyDialog4 question(CWnd::FromHandle(pwsw_pwhostMainWnd()));
    return question.DoModal() == IDOK;
  };
  buildGlsTable(dialog.m_document, dialog.m_database, dialog.m_siteName, dialog.m_alignmentName, dialog.m_groupName,
                dialog.m_profileName, askAddStations, dialog.m_table);
  const ReportTexts texts = catalogueTexts();
  const tglsTable& table = dialog.m_table;
  ReportForms forms;
  forms.titleMessage = 301;
  // The callbacks hold references to table and texts, so both must live until writeReportForms
  // returns.
  forms.text = [&](const ReportHeader& h) { return glsText(h, table, texts); };
  forms.cells = [&](const ReportHeader& h) { return glsCells(h, table, texts); };
  forms.html = [&](const ReportHeader& h) { return glsHtml(h, table, texts); };
  writeReportForms(dialog.m_output, forms);
}

}  // namespace report
