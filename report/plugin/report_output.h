// The output step of every report command: the checks of the base path at OK, the
// three forms in the order text, spreadsheet, HTML, each with its overwrite question,
// and the spreadsheet written through the spreadsheet application.
#pragma once

#include <functional>
#include <vector>

#include "mfc/cstring.h"
#include "report/core/report_texts.h"
#include "report/core/section_report.h"

namespace report {

struct OutputChoice {
  CString basePath;
  bool text = true;
  bool sheet = true;
  bool html = true;
};

enum class PathCheck { kOk, kNoSeparator, kNoFolder };
// The base path must name a folder that exists; without any separator message 229 is
// shown first. Either refusal fails the running command.
PathCheck checkOutputPath(const CString& basePath);

// The report's forms; each builds the whole content for the header it is given.
struct ReportForms {
  int titleMessage = 0;
  std::function<CString(const ReportHeader&)> text;
  std::function<SheetCells(const ReportHeader&)> cells;
  std::function<CString(const ReportHeader&)> html;
};

// Writes the chosen forms: an existing file is overwritten only after "Yes" (message
// 227), a spreadsheet file in use is retried or skipped (message 228). A file is
// replaced only once its new content is complete, a symbolic link is written through
// and a read-only file is left alone; a form that cannot be written is named on the
// command line and the others go on.
void writeReportForms(const OutputChoice& choice, const ReportForms& forms);

// Drives the spreadsheet application: one workbook, the cells on its first sheet, saved
// under the file name. False, after the fixed message box, when the application does
// not start, and false, named on the command line, when the workbook cannot be saved.
bool writeWorkbook(const CString& fileName, const SheetCells& cells);

// The cross-section XML report of the list, for callers of the library (no command
// writes it): the time of the call and the file's name in its head, the attribute names
// from the message catalogue. axisPairs gives each record's first point line and is
// emptied, whether the file was written or not. False when it cannot be written (what
// was there stays).
bool writeSectionsXml(const CString& fileName, const CString& alignmentName, const std::vector<tsl>& lines,
                      std::vector<AxisPair>& axisPairs);

}  // namespace report
