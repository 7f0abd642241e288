/*
 * Asks for a short code for one alignment and accepts it only when it is filled in and not among
 * the codes given before. m_given stays the caller's array and is read at OK, so it must live as
 * long as the dialog; null means there are no codes to compare.
 */
#include "reb/ui/kennzahl_dlg.h"

#include "common/plugin/message_table.h"
#include "common/ui/exchange_dialog_support.h"

namespace {

enum : int { kAlignmentLabel = 204, kAlignment = 201, kKennzahlLabel = 208, kKennzahl = 213 };
constexpr int kMaxKennzahl = 2;

}  // namespace

IMPLEMENT_DYNAMIC(KZdefDlg, CDialog)

BEGIN_MESSAGE_MAP(KZdefDlg, CDialog)
ON_EN_CHANGE(kKennzahl, OnKennzahlChange)
END_MESSAGE_MAP()

KZdefDlg::KZdefDlg(const CString& alignment, const CStringArray* given, CWnd* parent)
    : CDialog(reb::kKennzahlTemplate, parent), m_alignment(alignment), m_given(given) {}

void KZdefDlg::setTexts() {
  using reb::getMessageTableText;
  SetWindowText(getMessageTableText(229));
  SetDlgItemText(kAlignmentLabel, getMessageTableText(189));
  SetDlgItemText(kKennzahlLabel, getMessageTableText(230));
  SetDlgItemText(IDCANCEL, getMessageTableText(7));
  SetDlgItemText(kAlignment, m_alignment);
}

BOOL KZdefDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  setTexts();
  SetDlgItemText(kKennzahl, m_kennzahl);
  return TRUE;
}

// SetDlgItemText raises EN_CHANGE again, but "ABC" is then already "AB", so the second call
// changes nothing.
void KZdefDlg::OnKennzahlChange() {
  CString text;
  GetDlgItemText(kKennzahl, text);
  if (text.GetLength() > kMaxKennzahl) SetDlgItemText(kKennzahl, text.Left(kMaxKennzahl));
}

void KZdefDlg::OnOK() {
  GetDlgItemText(kKennzahl, m_kennzahl);
  m_kennzahl.MakeUpper();
  if (m_kennzahl.IsEmpty()) return reb::refuseEntry(231);
  for (INT_PTR i = 0; m_given != nullptr && i < m_given->GetSize(); ++i) {
    // Compares upper-case copies, so "a1" is refused when "A1" is given.
    CString given = m_given->GetAt(i);
    given.MakeUpper();
    if (given == m_kennzahl) return reb::refuseEntry(231);
  }
  EndDialog(IDOK);
}
