/*
 * Fills the message table and hands out its texts. Loading reads the file first and then puts the
 * defaults into rows still empty, so texts from the file win. Afterwards msg and msgf read from
 * the table, and printLine and printError bring texts to the command line.
 */
#include "reb66/plugin/messages.h"

#include "common/core/cxmsg.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/db/rb_chain.h"
#include "pwsdk/ed/ed_failure.h"
#include "pwsdk/ed/ut_printf.h"
#include "common/plugin/message_table.h"
#include "common/plugin/search_path.h"

namespace reb66 {
namespace {

struct ReportText {
  int number;
  const wchar_t* text;
};

// The order of the places in a text must match the order of the arguments passed to msgf: the
// refused point file, for one, gives the file first and the surface second.
constexpr ReportText kReportDefaults[] = {
    {kMsgWritten, L"DA066 file %s written: %s records."},
    {kMsgNotWritten, L"The file %s could not be written; nothing was changed."},
    {kMsgDoesNotFit, L"%s: the value %s (surface code %s, station %s) does not fit its columns; nothing was written."},
    {kMsgSurfaceBuilt, L"Surface %s built from %s points of file %s."},
    {kMsgPointFileNotCreated, L"The point file %s could not be created; surface %s was not built."},
    {kMsgSurfaceRefused, L"The surface %s could not be created."},
    {kMsgPointFileRefused, L"The point file %s could not be added to surface %s."},
    {kMsgBoundaryRefused, L"The boundary of surface %s could not be added."},
    {kMsgAlignmentNotFound, L"Alignment %s not found; nothing was built."},
    {kMsgStyleMissing, L"Surface style is missing!"},
    {kMsgNoSampleLines, L"Alignment %s or its sample line group %s not found; nothing was written."},
};

void fillReportDefaults() {
  reb::RebMessageTable& table = reb::messageTable();
  for (const ReportText& r : kReportDefaults)
    if (table.text(r.number).IsEmpty()) table.set(r.number, r.text);
}

}  // namespace

// The defaults are filled in even when the file could not be read, so the -1 does not mean that
// the report texts are missing.
int loadReb66MessageFile(const CString& fileName) {
  const int lines = reb::messageTable().fillFromFile(fileName, reb::kMessageRows);
  fillReportDefaults();
  return lines;
}

int loadReb66Messages() {
  // When the search finds nothing the bare file name is tried, and it is also what the error box
  // then shows.
  const CString name(findFileOnSearchPath(kMessageFileName, kMessagePathChars).value_or(kMessageFileName));
  const int lines = loadReb66MessageFile(name);
  if (lines < 0) AfxMessageBox(CString(L"Can't find file: ") + name, MB_OK | MB_ICONERROR);
  return lines;
}

CString msg(int number) { return reb::getMessageTableText(number); }

CString msgf(int number, std::initializer_list<CString> args) { return fillMessage(msg(number), args); }

void printLine(const CString& text) { pwutPrintf(L"%s\n", text.GetString()); }

// Printing alone would leave the command looking successful; the second call marks it as failed.
void printError(const CString& text) {
  printLine(text);
  pwedCommandFailedAsShown(text.GetString());
}

CString numberText(std::int64_t value) {
  CString text;
  text.Format(L"%lld", static_cast<long long>(value));
  return text;
}

// Rounds to three decimals: 12.3456 gives "12.346".
CString valueText(double value) {
  CString text;
  text.Format(L"%.3f", value);
  return text;
}

}  // namespace reb66
