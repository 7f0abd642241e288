/*
 * Asks for one surface code and accepts it after comparing it with the codes in the caller's list
 * of entries. The caller passes a copy of that list and, when it changes an entry, that entry's
 * position. On OK the accepted text is left in m_code; on a refusal the dialog stays open.
 */
#include "reb66/ui/reb066_out2_dlg.h"

#include <cwchar>

#include "reb66/core/export_entries.h"
#include "reb66/plugin/messages.h"
#include "reb66/ui/dialog_support.h"
#include "reb66/ui/dialog_templates.h"

namespace reb66 {

BEGIN_MESSAGE_MAP(reb066Out2Dlg, CDialog)
  ON_BN_CLICKED(kCodeHelp, OnHelp)
END_MESSAGE_MAP()

namespace {
// Leading zeros do not count, so "007" gives 7; an empty text gives 0.
long codeValue(const CString& code) { return std::wcstol(code.GetString(), nullptr, 10); }
}  // namespace

reb066Out2Dlg::reb066Out2Dlg(const CString& code, std::vector<CString> entries, int ownEntry, CWnd* parent)
    : m_code(code), m_entries(std::move(entries)), m_ownEntry(ownEntry) {
  InitModalIndirect(codeDialogTemplate(), parent);
}

BOOL reb066Out2Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setMessageText(*this, 0, kMsgCodeCaption);
  setMessageText(*this, IDCANCEL, kMsgCancel);
  setMessageText(*this, kCodeLabel, kMsgCodeLabel);
  setMessageText(*this, kCodeHelp, kMsgHelp);
  SetDlgItemText(kCodeEdit, m_code);
  return TRUE;
}

void reb066Out2Dlg::OnHelp() { showHelp(*this, kExportHelpTopic); }

void reb066Out2Dlg::OnOK() {
  CString code;
  GetDlgItemText(kCodeEdit, code);
  if (code.IsEmpty()) {
    AfxMessageBox(msg(kMsgEmptyCode), MB_OK | MB_ICONERROR);
    return;
  }
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (static_cast<int>(i) == m_ownEntry) continue;
    const CString other = entryCode(m_entries[i]);
    // An entry "07" thus blocks the new code "7". The empty test keeps an entry without a code
    // from being read as 0 and blocking the code "0".
    if (other == code || (!other.IsEmpty() && codeValue(other) == codeValue(code))) {
      AfxMessageBox(msg(kMsgCodeInUse), MB_OK | MB_ICONERROR);
      return;
    }
  }
  // Stored as typed, leading zeros included.
  m_code = code;
  EndDialog(IDOK);
}

}  // namespace reb66
