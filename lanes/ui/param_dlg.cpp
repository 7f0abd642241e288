/*
 * Shows ten fields of a borrowed design record through one table that ties field, label, caption
 * message and edit control together. Opening fills the controls from the record, and OK copies
 * them back through the same table. Cancel leaves the record as it was.
 */
#include "lanes/ui/param_dlg.h"

#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/standard_report.h"

namespace {

using namespace lanes;

struct Row {
  int field, label, message, edit;
  bool grade;
  bool squared;
};
constexpr Row kRows[] = {
    {kRmin, 216, 17671, 232, false, false},     {kLrmin, 221, 17678, 235, false, false},
    {kAmin, 222, 17673, 234, false, true},      {kLmin, 218, 17675, 233, false, false},
    {kLlmin, 248, 17679, 268, false, false},    {kLlmax, 227, 17680, 236, false, false},
    {kSmax, 247, 17686, 239, true, false},      {kSmin, 223, 17709, 240, true, false},
    {kRminconv, 228, 17688, 237, false, false}, {kRminconc, 230, 17690, 238, false, false},
};

}  // namespace

paramDlg::paramDlg(lanes::tdesignstd* record, const CString& note, int editable, CWnd* parent)
    : CDialog(lanes::kParamTemplate, parent), record(record), note(note), editable(editable) {}

BOOL paramDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(getMessageText(19438));
  SetDlgItemText(IDCANCEL, getMessageText(9005));
  const CString length = getMessageText(19441);
  const CString grade = standardInForce.is(lanes::Country::kRussia) ? L" [\u2030]" : L" [%]";
  // The caption gets its unit here: slopes take per mille for Russia and percent elsewhere, and a
  // squared row appends "2", so a length unit "m" gives " [m2]".
  for (const Row& row : kRows) {
    CString label = getMessageText(row.message);
    label += row.grade ? grade : L" [" + length + (row.squared ? L"2]" : L"]");
    SetDlgItemText(row.label, label);
  }
  SetDlgItemText(270, note);
  for (const Row& row : kRows) {
    const CString& value = (*record)[row.field];
    // In read-only mode an empty value hides its label and field, while a filled one stays visible
    // but disabled.
    if (!editable) {
      GetDlgItem(row.edit)->EnableWindow(FALSE);
      if (value.IsEmpty()) {
        GetDlgItem(row.label)->ShowWindow(SW_HIDE);
        GetDlgItem(row.edit)->ShowWindow(SW_HIDE);
      }
    }
    SetDlgItemText(row.edit, value);
  }
  return TRUE;
}

void paramDlg::OnOK() {
  // Texts are stored as typed, without a range check, and only when editable is exactly 1.
  if (editable == 1)
    for (const Row& row : kRows) GetDlgItemText(row.edit, (*record)[row.field]);
  CDialog::OnOK();
}
