/*
 * Displays a report with coloured passages and lets the user copy or export it. The colours come
 * as a flat list of triples: start offset, end offset and colour code. The same offsets locate the
 * proposed file name within the report text, so the list and the report must stay in step. Export
 * asks for a path, then hands the report to the file writer and shows the reason if that fails.
 */
#include "lanes/ui/std_report_dlg.h"

#include <cwchar>
#include <string>

#include "common/core/reb_file.h"
#include "lanes/plugin/messages.h"
#include "mfc/afx_message_box.h"
#include "mfc/rich_edit_ctrl.h"
#include "mfc/file_dialog.h"
#include "text/encoding.h"
#include "win/file_replace.h"

namespace lanes {

namespace {
enum : int { kReportText = 269, kCopy = 224, kExport = 225 };
constexpr int kMaxFileNameChars = 1023;
}  // namespace

unsigned long reportColour(std::uint32_t code) {
  switch (code) {
    case 1: return RGB(0, 0, 255);
    case 2: return RGB(255, 0, 0);
    case 3: return RGB(255, 0, 255);
    case 4: return RGB(0, 255, 0);
    case 5: return RGB(0, 255, 255);
    case 6: return RGB(255, 255, 0);
    case 7: return RGB(255, 255, 255);
    // Code 0 and unknown codes fall back to black.
    default: return RGB(0, 0, 0);
  }
}

CString proposedReportFileName(const CString& report, const std::vector<std::uint32_t>& spans) {
  // Two complete triples take six numbers; entries 3 and 4 are the second span's start and end.
  // With 10 and 14 there, the four characters from offset 10 become the name.
  if (spans.size() <= 5) return CString();
  const int from = static_cast<int>(spans[3]), to = static_cast<int>(spans[4]);
  // Offsets too large for an int turn negative in the cast and are refused here, as are reversed
  // spans and those running past the text.
  if (from < 0 || to < from || to > report.GetLength()) return CString();
  return (report.Mid(from, to - from) + L".TXT").Left(kMaxFileNameChars);
}

bool writeReportFile(const CString& path, const CString& report, std::wstring* reason) {
  // Line breaks are converted in a copy, because the span offsets refer to the unconverted report.
  CString text = report;
  text.Replace(L"\n", L"\r\n");
  pwin::FileReplacement file(reb::pathToNative(path));
  // The steps run in this order and stop at the first failure, so commit is reached only after a
  // complete write.
  if (file.isOpen() && file.write(WideToAnsi(text.view())) && file.commit()) return true;
  if (reason) *reason = file.reason();
  return false;
}

}  // namespace lanes

BEGIN_MESSAGE_MAP(stdreportDlg, CDialog)
ON_BN_CLICKED(lanes::kCopy, OnCopy)
ON_BN_CLICKED(lanes::kExport, OnExport)
END_MESSAGE_MAP()

stdreportDlg::stdreportDlg(const CString& report, const std::vector<std::uint32_t>& colourSpans, CWnd* parent)
    : CDialog(lanes::kStdReportTemplate, parent), report(report), colourSpans(colourSpans) {}

BOOL stdreportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  using lanes::getMessageText;
  SetWindowText(getMessageText(17660));
  SetDlgItemText(lanes::kCopy, getMessageText(17668));
  SetDlgItemText(lanes::kExport, getMessageText(17669));
  auto* text = static_cast<CRichEditCtrl*>(GetDlgItem(lanes::kReportText));
  if (!text) return TRUE;
  CHARFORMAT face;
  // The mask limits the call to the font face, so the unset members of the structure are not
  // applied. The colour format below works the same way and leaves the face alone.
  face.dwMask = CFM_FACE;
  wcscpy(face.szFaceName, L"Courier");
  text->SetDefaultCharFormat(face);
  text->SetWindowText(report);
  // Testing i + 2 skips an incomplete last triple and copes with an empty list.
  for (size_t i = 0; i + 2 < colourSpans.size(); i += 3) {
    text->SetSel(static_cast<long>(colourSpans[i]), static_cast<long>(colourSpans[i + 1]));
    CHARFORMAT colour;
    colour.dwMask = CFM_COLOR;
    colour.crTextColor = lanes::reportColour(colourSpans[i + 2]);
    text->SetSelectionCharFormat(colour);
  }
  text->SetSel(0, 0);
  return TRUE;
}

void stdreportDlg::OnCopy() {
  auto* text = static_cast<CRichEditCtrl*>(GetDlgItem(lanes::kReportText));
  if (!text) return;
  long start = 0, end = 0;
  text->GetSel(start, end);
  // Without a selection the whole report is copied, after which the caret returns to its old
  // place.
  if (start == end) {
    text->SetSel(0, text->GetTextLength());
    text->Copy();
    text->SetSel(start, end);
  } else {
    text->Copy();
  }
}

void stdreportDlg::OnExport() {
  using lanes::getMessageText;
  CString filter;
  // The filter alternates description and pattern, separated by bars, and a double bar ends it.
  filter.Format(L"%s %s (*.%s)|*.%s|%s %s (*.*)|*.*||", L"TXT", getMessageText(40551).GetString(), L"TXT", L"TXT",
                getMessageText(40550).GetString(), getMessageText(40551).GetString());
  const CString name = lanes::proposedReportFileName(report, colourSpans);
  CFileDialog files(FALSE, L"TXT", name.IsEmpty() ? nullptr : name.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    filter, this);
  if (files.DoModal() != IDOK) return;
  const CString path = files.GetPathName();
  std::wstring reason;
  if (!lanes::writeReportFile(path, report, &reason))
    AfxMessageBox(getMessageText(17715) + L" " + path + L" (" + reason.c_str() + L")", MB_OK | MB_ICONERROR);
}
