/*
 * Runs the cross-section report: a dialog loop collects the alignment, sample-line group, surface
 * and output, then the sample lines are collected, sampled against the surface and written in
 * three forms. Picks made in the drawing are stored in the dialog between two showings. Collecting
 * has to come before sampling, which works on the collected list.
 */
#include "com/com.h"
#include "grdx/automation/surface_interfaces.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "report/commands/report_commands.h"
#include "report/core/section_report.h"
#include "report/plugin/report_output.h"
#include "report/plugin/report_picks.h"
#include "report/plugin/report_services.h"
#include "report/plugin/section_sampling.h"
#include "report/ui/section_dialog.h"
#include "win/resources.h"

namespace report {

namespace {

// Turns a picked surface into its name by comparing handle texts through the surface collection.
// The earlier name stays when the collection is missing, its count cannot be read or no handle
// matches.
void pickSurface(CMyDialog1& dialog) {
  pickObject(112, L"GRDX_TIN_SURFACE", 113, [&](std::int64_t id) {
    const CString handle = handleOfObject(id);
    LONG count = 0;
    if (!dialog.m_surfaces || FAILED(dialog.m_surfaces->get_Count(&count))) return;
    for (LONG i = 0; i < count; ++i) {
      // Declared inside the loop so that Item receives an empty pointer on each pass; an item that
      // cannot be read is skipped and the search goes on.
      CComPtr<IGrdxSurface> surface;
      if (FAILED(dialog.m_surfaces->Item(CComVariant(static_cast<int>(i)), &surface)) || !surface) continue;
      if (handle != textOf(surface.p, &IGrdxSurface::get_Handle)) continue;
      dialog.m_surfaceName = nameOf(surface.p);
      return;
    }
  });
}

}  // namespace

void cmdReportQue() {
  CResourceModuleScope ownResources(pwin::thisModule());
  CMyDialog1 dialog(CWnd::FromHandle(pwsw_pwhostMainWnd()));
  for (;;) {
    const INT_PTR result = dialog.DoModal();
    if (result == kPickAlignment) {
      pickAlignment(dialog.m_sites, dialog.m_siteName, dialog.m_alignmentName);
    } else if (result == CMyDialog1::kPickSurface) {
      pickSurface(dialog);
    } else if (result == IDOK) {
      // A refused path ends the command instead of reopening the dialog.
      if (checkOutputPath(dialog.m_output.basePath) != PathCheck::kOk) return;
      break;
    } else if (result == IDCANCEL || result == 3 || result < 0) {
      return;
    }
  }
  std::vector<tsl> lines;
  collectSampleLines(dialog.m_document, dialog.m_database, dialog.m_siteName, dialog.m_alignmentName,
                     dialog.m_groupName, lines);
  sampleSections(dialog.m_document, lines, dialog.m_surfaceName);
  const ReportTexts texts = catalogueTexts();
  ReportForms forms;
  forms.titleMessage = 101;
  // The callbacks refer to lines and texts, which must stay alive until the forms are written.
  forms.text = [&](const ReportHeader& h) { return sectionsText(h, lines, texts); };
  forms.cells = [&](const ReportHeader& h) { return sectionsCells(h, lines, texts); };
  forms.html = [&](const ReportHeader& h) { return sectionsHtml(h, lines, texts); };
  writeReportForms(dialog.m_output, forms);
}

}  // namespace report
