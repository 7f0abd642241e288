// stdreportDlg: the standards report with its coloured spans; the user copies it to
// the clipboard or saves it as a text file.
#pragma once

#include <cstdint>
#include <vector>

#include "mfc/dialog.h"

namespace lanes {
inline constexpr UINT kStdReportTemplate = 249;

// Text colour of a span's colour code (red, green, blue).
unsigned long reportColour(std::uint32_t code);

// The file name the export proposes: the text of the second span (the alignment's
// name) with ".TXT", cut to 1023 characters; empty with fewer than two spans.
CString proposedReportFileName(const CString& report, const std::vector<std::uint32_t>& colourSpans);

// Writes the report as a text file, each line break as CR LF, in the default code
// page; the path is used as given. The file is replaced safely: a symbolic link is
// written through, a replaced file keeps its permissions, a read-only one is refused.
// False (the old file untouched, the operating system's reason in `reason` when
// given) when the file cannot be written.
bool writeReportFile(const CString& path, const CString& report, std::wstring* reason = nullptr);
}  // namespace lanes

class stdreportDlg : public CDialog {
 public:
  stdreportDlg(const CString& report, const std::vector<std::uint32_t>& colourSpans, CWnd* parent = nullptr);

  CString report;
  std::vector<std::uint32_t> colourSpans;

 protected:
  BOOL OnInitDialog() override;
  void OnCopy();
  void OnExport();
  DECLARE_MESSAGE_MAP()
};
