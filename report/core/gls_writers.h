// The three forms of the longitudinal-section table: a fixed-width text table with
// merged cells drawn by its separator lines, a spreadsheet and an HTML page.
#pragma once

#include "report/core/gls_table.h"
#include "report/core/report_texts.h"

namespace report {

// Appends text padded with blanks to width: mode -1 left-aligned and 1 right-aligned,
// both cut to width; any other mode centred and never cut.
void padText(int mode, int width, const CString& text, CString& target);

CString glsText(const ReportHeader& header, const tglsTable& table, const ReportTexts& texts);
CString glsHtml(const ReportHeader& header, const tglsTable& table, const ReportTexts& texts);
SheetCells glsCells(const ReportHeader& header, const tglsTable& table, const ReportTexts& texts);

}  // namespace report
