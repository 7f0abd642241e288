/*
 * Builds the templates from which the three dialogs create their windows through
 * InitModalIndirect. Each function returns a complete template by value, so callers share no
 * state. The control ids tie a template to the message map and to the lookups of its dialog, and
 * they have meaning only within that dialog: 100 is the browse button of the import, the add
 * button of the export and the help button of the code dialog. A control removed here would leave
 * the dialog's GetDlgItem lookups for it without a window.
 */
#include "reb66/ui/dialog_templates.h"

namespace reb66 {

using namespace pwin::ctl;

// The dialog is 340 units wide and its groups end at 7 + 326 = 333, which leaves the same margin
// of 7 on both sides.
pwin::DialogTemplate importDialogTemplate() {
  pwin::DialogTemplate t;
  t.id = kImportTemplate;
  t.caption = L"Dialog";
  t.cx = 340;
  t.cy = 143;
  // The site combo ends at 84 + 241 = 325, level with the pick button's right edge at 312 + 13.
  // The alignment combo stops at 84 + 218 = 302 to leave room for that button. OK keeps the
  // caption given here, since the dialog sets no text for it.
  t.controls = {
      defPushButton(IDOK, L"OK", 162, 122, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 222, 122, 50, 14),
      groupBox(kImportInputGroup, L"Input data", 7, 7, 326, 41),
      groupBox(kImportComponentsGroup, L"Components", 7, 56, 326, 54),
      bitmapButton(kImportBrowse, 12, 24, 13, 12, L"B1"),
      edit(kFileEdit, 36, 24, 266, 12),
      bitmapButton(kImportView, 312, 24, 13, 12, L"B2"),
      label(kImportSiteLabel, L"Site:", 12, 72, 48, 9),
      label(kImportAlignmentLabel, L"Alignment:", 12, 90, 48, 10),
      picture(kImportSiteIcon, L"", 66, 72, 15, 13),
      picture(kImportAlignmentIcon, L"", 66, 90, 15, 13),
      dropDownList(kImportSites, 84, 72, 241, 16).withStyle(CBS_SORT),
      dropDownList(kImportAlignments, 84, 90, 218, 15).withStyle(CBS_SORT),
      bitmapButton(kImportPick, 312, 90, 13, 12, L"B3"),
      pushButton(kImportHelp, L"Help", 283, 122, 50, 14),
  };
  return t;
}

// Shares the id of the file edit with the import, so the common view function works on either
// dialog; the ids of the alignment combos differ, 105 here and 104 there.
pwin::DialogTemplate exportDialogTemplate() {
  pwin::DialogTemplate t;
  t.id = kExportTemplate;
  t.caption = L"Dialog";
  t.cx = 340;
  t.cy = 276;
  // The captions of the add and remove buttons and the two "Static" labels are replaced when the
  // dialog opens. The combos are sorted, while the dialog fills both surface lists with
  // InsertString, which keeps the order of insertion.
  t.controls = {
      defPushButton(IDOK, L"OK", 163, 256, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 223, 256, 50, 14),
      groupBox(kExportOutputGroup, L"Output data", 7, 7, 325, 38),
      bitmapButton(kExportBrowse, 12, 24, 13, 12, L"B5"),
      edit(kFileEdit, 36, 24, 287, 12),
      groupBox(kExportComponentsGroup, L"Components", 7, 51, 325, 74),
      label(kExportSiteLabel, L"Site:", 12, 66, 77, 8),
      label(kExportAlignmentLabel, L"Alignment:", 12, 84, 77, 8),
      label(kExportGroupLabel, L"Sample line group:", 12, 102, 77, 8),
      picture(kExportSiteIcon, L"", 96, 66, 15, 13),
      picture(kExportAlignmentIcon, L"", 96, 84, 15, 13),
      picture(kExportGroupIcon, L"", 96, 102, 15, 13),
      dropDownList(kExportSites, 114, 66, 209, 13).withStyle(CBS_SORT),
      dropDownList(kExportAlignments, 114, 84, 187, 16).withStyle(CBS_SORT),
      dropDownList(kExportGroups, 114, 102, 212, 13).withStyle(CBS_SORT),
      bitmapButton(kExportPick, 306, 84, 13, 12, L"B3"),
      groupBox(kExportSurfacesGroup, L"Corridor Surfaces", 7, 131, 325, 116),
      label(kExportAllLabel, L"Static", 15, 147, 126, 8),
      label(kExportChosenLabel, L"Static", 196, 146, 127, 9),
      listBox(kExportAllSurfaces, 15, 156, 128, 81),
      listBox(kExportChosen, 196, 156, 128, 81),
      pushButton(kExportAdd, L"B1", 159, 170, 24, 21),
      pushButton(kExportRemove, L"B2", 159, 202, 24, 21),
      pushButton(kExportHelp, L"Help", 283, 256, 50, 14),
  };
  return t;
}

// The edit's id, 101, equals kFileEdit, so viewFileOfEdit would take the code for a file name if
// it were called on this dialog.
pwin::DialogTemplate codeDialogTemplate() {
  pwin::DialogTemplate t;
  t.id = kCodeTemplate;
  t.caption = L"Dialog";
  t.cx = 155;
  t.cy = 65;
  // ES_NUMBER limits typing to digits, which suits the dialog's comparison of codes as decimal
  // numbers.
  t.controls = {
      defPushButton(IDOK, L"OK", 12, 42, 42, 14),
      pushButton(IDCANCEL, L"Cancel", 60, 42, 42, 14),
      label(kCodeLabel, L"Surface code:", 7, 20, 73, 12),
      edit(kCodeEdit, 83, 18, 65, 12).withStyle(ES_NUMBER),
      pushButton(kCodeHelp, L"Help", 108, 42, 42, 14),
  };
  return t;
}

}  // namespace reb66
