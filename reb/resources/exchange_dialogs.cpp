// The templates of the profile and axis exchange dialogs and of the Kennzahl dialog, in
// dialog units.
#include "reb/ui/kennzahl_dlg.h"
#include "reb/ui/read_reb021_dlg.h"
#include "reb/ui/read_reb040_dlg.h"
#include "reb/ui/write_reb021_dlg.h"
#include "reb/ui/write_reb040_dlg.h"
#include "win/resources.h"

namespace {

using namespace pwin::ctl;

// Sets what the five dialogs below share, above all the 8-point font; each builder then assigns
// the controls. The sizes cx and cy must enclose them: in Read REB021 the Help button ends at 256
// + 50 = 306 of 312 across and at 216 + 14 = 230 of 237 down. A row added to a dialog means moving
// its buttons and raising cy by the same amount.
pwin::DialogTemplate dialog(UINT id, const wchar_t* caption, int cx, int cy) {
  pwin::DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.pointSize = 8;
  t.cx = cx;
  t.cy = cy;
  return t;
}

// The settings form a grid: label at x 12, picture at 138, field at 156, one row each 18 units
// from y 48 to 192. The last field ends at 192 + 12 = 204, inside the group box, which ends at 35
// + 175 = 210. The 70 units of a combo box count its opened list; closed it takes about one row,
// which is why the rows can sit closer together than that.
pwin::DialogTemplate readReb021() {
  pwin::DialogTemplate t = dialog(reb::kReadReb021Template, L"Read REB021", 312, 237);
  // Windows takes the tab order from the order of this list, so a control belongs where the
  // keyboard should reach it, not at the end. The numbers hold for this dialog alone: IDC_PROFILE
  // is 213 here and 212 in Write REB021. Help is 220 here, since 216 belongs to IDC_BANDSET, while
  // the other dialogs with a Help button give it 216.
  t.controls = {
      defPushButton(IDOK, L"OK", 144, 216, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 200, 216, 50, 14),
      pushButton(220, L"Help", 256, 216, 50, 14),
      groupBox(204, L"Input data", 5, 5, 300, 30),
      bitmapButton(200, 12, 18, 13, 12).named(L"IDC_BROWSE"),
      edit(201, 30, 18, 250, 12).named(L"IDC_FILE"),
      bitmapButton(202, 288, 18, 13, 12).named(L"IDC_VIEW"),
      groupBox(208, L"Settings", 5, 35, 300, 175),
      label(205, L"Site:", 12, 48, 120, 8),
      picture(239, L"", 138, 48, 15, 13),
      dropDownList(209, 156, 48, 145, 70).named(L"IDC_SITE"),
      label(206, L"Alignment:", 12, 66, 120, 8),
      picture(240, L"", 138, 66, 15, 13),
      dropDownList(211, 156, 66, 127, 70).named(L"IDC_ALIGNMENT"),
      bitmapButton(203, 286, 76, 13, 12).named(L"IDC_PICK"),
      label(207, L"Profile View:", 12, 84, 120, 8),
      picture(241, L"", 138, 84, 15, 13),
      dropDown(212, 156, 84, 127, 70).named(L"IDC_PROFILEVIEW"),
      label(210, L"Profile:", 12, 102, 120, 8),
      picture(242, L"", 138, 102, 15, 13),
      edit(213, 156, 102, 145, 12).named(L"IDC_PROFILE"),
      label(214, L"ProfileView style:", 12, 120, 120, 8),
      picture(243, L"", 138, 120, 15, 13),
      dropDownList(215, 156, 120, 145, 70).named(L"IDC_VIEWSTYLE"),
      label(217, L"ProfileView Band style:", 12, 138, 120, 8),
      picture(244, L"", 138, 138, 15, 13),
      dropDownList(216, 156, 138, 145, 70).named(L"IDC_BANDSET"),
      label(219, L"Profile style:", 12, 156, 120, 8),
      picture(245, L"", 138, 156, 15, 13),
      dropDownList(218, 156, 156, 145, 70).named(L"IDC_PROFILESTYLE"),
      label(221, L"Layer:", 12, 174, 120, 8),
      picture(246, L"", 138, 174, 15, 13),
      dropDown(222, 156, 174, 145, 70).withStyle(CBS_SORT).named(L"IDC_LAYER"),
      label(225, L"Curve Type:", 12, 192, 120, 8),
      picture(247, L"", 138, 192, 15, 13).hidden(),
      dropDownList(226, 156, 192, 145, 70).named(L"IDC_CURVETYPE"),
  };
  return t;
}

// Same grid as the reading dialog with three rows, so the group box ends at 36 + 66 = 102 and the
// buttons follow at 108. The two lower lists stop at 281 and 282, which leaves room for the pick
// button at 285 between their rows.
pwin::DialogTemplate writeReb021() {
  pwin::DialogTemplate t = dialog(reb::kWriteReb021Template, L"Write REB021", 312, 130);
  // The file field is 270 wide and runs to 300, across the place of the view button at 282. That
  // works as long as the button stays hidden and disabled; to show it, narrow the field to 250 and
  // move the button to 288, as in the reading dialogs.
  t.controls = {
      defPushButton(IDOK, L"OK", 144, 108, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 198, 108, 50, 14),
      pushButton(216, L"Help", 252, 108, 50, 14),
      groupBox(204, L"Output data", 6, 6, 300, 30),
      bitmapButton(200, 12, 18, 13, 12).named(L"IDC_SAVE"),
      edit(201, 30, 18, 270, 12).named(L"IDC_FILE"),
      bitmapButton(202, 282, 18, 13, 12).hidden().disabled().named(L"IDC_VIEW"),
      groupBox(208, L"Settings", 6, 36, 300, 66),
      label(205, L"Site:", 12, 48, 120, 8),
      picture(239, L"", 138, 48, 15, 13),
      dropDownList(209, 156, 48, 143, 75).named(L"IDC_SITE"),
      label(206, L"Alignment:", 12, 66, 120, 8),
      picture(240, L"", 138, 66, 15, 13),
      dropDownList(211, 156, 66, 125, 70).named(L"IDC_ALIGNMENT"),
      bitmapButton(203, 285, 75, 13, 12).named(L"IDC_PICK"),
      label(207, L"Profile:", 12, 84, 120, 8),
      picture(241, L"", 138, 84, 15, 13),
      dropDownList(212, 156, 84, 126, 65).named(L"IDC_PROFILE"),
  };
  return t;
}

// Here the input box is 92 high, because the list of axes stands in it below the file name; the
// settings therefore start at y 114 and keep the 18-unit step down to 204.
pwin::DialogTemplate readReb040() {
  pwin::DialogTemplate t = dialog(reb::kReadReb040Template, L"Read REB040", 312, 248);
  // LBS_SORT orders the axes by their text, so a position in the list is not the position of the
  // axis in the file. With LBS_MULTIPLESEL several can be marked, and the selection has to be read
  // as a set rather than as one current entry.
  t.controls = {
      defPushButton(IDOK, L"OK", 144, 228, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 200, 228, 50, 14),
      pushButton(216, L"Help", 256, 228, 50, 14),
      groupBox(204, L"Input data", 5, 5, 300, 92),
      bitmapButton(200, 12, 18, 13, 12).named(L"IDC_BROWSE"),
      edit(201, 30, 18, 250, 12).named(L"IDC_FILE"),
      bitmapButton(202, 288, 18, 13, 12).named(L"IDC_VIEW"),
      label(217, L"Axes in the file:", 12, 36, 288, 8),
      listBox(224, 12, 46, 288, 46).withStyle(LBS_SORT | LBS_MULTIPLESEL).named(L"IDC_AXES"),
      groupBox(208, L"Settings", 5, 100, 300, 122),
      label(205, L"Site:", 12, 114, 120, 8),
      picture(239, L"", 138, 114, 15, 13),
      dropDown(209, 156, 114, 145, 70).named(L"IDC_SITE"),
      label(206, L"Alignment:", 12, 132, 120, 8),
      picture(240, L"", 138, 132, 15, 13),
      edit(207, 156, 132, 145, 12).named(L"IDC_ALIGNMENT"),
      label(210, L"Alignment style:", 12, 150, 120, 8),
      picture(241, L"", 138, 150, 15, 13),
      dropDownList(211, 156, 150, 145, 70).named(L"IDC_STYLE"),
      label(213, L"Alignment Labels style:", 12, 168, 120, 8),
      picture(242, L"", 138, 168, 15, 13),
      dropDownList(212, 156, 168, 145, 70).named(L"IDC_LABELSTYLE"),
      label(218, L"Layer:", 12, 186, 120, 8),
      picture(243, L"", 138, 186, 15, 13),
      dropDown(219, 156, 186, 145, 70).withStyle(CBS_SORT).named(L"IDC_LAYER"),
      label(214, L"Draw mode:", 12, 204, 120, 8),
      dropDownList(215, 156, 204, 145, 40).named(L"IDC_DRAWMODE"),
  };
  return t;
}

// Two lists of equal size face each other: the left one covers x 12 to 142, the buttons 147 to 163
// and the right one 168 to 298, with 5 units between. Change a width on one side only together
// with the other two columns.
pwin::DialogTemplate writeReb040() {
  pwin::DialogTemplate t = dialog(reb::kWriteReb040Template, L"Write REB040", 312, 196);
  t.controls = {
      defPushButton(IDOK, L"OK", 144, 176, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 200, 176, 50, 14),
      pushButton(216, L"Help", 256, 176, 50, 14),
      groupBox(204, L"Output data", 5, 5, 300, 30),
      bitmapButton(200, 12, 18, 13, 12).named(L"IDC_SAVE"),
      edit(201, 30, 18, 270, 12).named(L"IDC_FILE"),
      bitmapButton(202, 282, 18, 13, 12).hidden().disabled().named(L"IDC_VIEW"),
      groupBox(208, L"Settings", 5, 38, 300, 132),
      picture(239, L"", 12, 50, 15, 13),
      label(205, L"Alignments in the drawing:", 30, 52, 110, 8),
      bitmapButton(203, 130, 50, 13, 12).named(L"IDC_PICK"),
      listBox(224, 12, 66, 130, 98).named(L"IDC_LEFT"),
      pushButton(220, L">", 147, 90, 16, 14).named(L"IDC_CHOOSE"),
      pushButton(215, L"<", 147, 110, 16, 14).named(L"IDC_GIVEBACK"),
      label(206, L"Kennzahlen of the alignments being exported:", 168, 52, 132, 8),
      listBox(225, 168, 66, 130, 98).named(L"IDC_RIGHT"),
  };
  return t;
}

// The axis field is ES_READONLY, not disabled, so its text can still be marked and copied but not
// altered; 213 is the one field to fill in. There is no Help button.
pwin::DialogTemplate kennzahl() {
  pwin::DialogTemplate t = dialog(reb::kKennzahlTemplate, L"Kennzahl definieren", 208, 70);
  t.controls = {
      defPushButton(IDOK, L"OK", 96, 50, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 152, 50, 50, 14),
      label(204, L"Achse:", 7, 10, 50, 8),
      edit(201, 60, 8, 142, 12).withStyle(ES_READONLY).named(L"IDC_ALIGNMENT"),
      label(208, L"Kennzahl:", 7, 28, 50, 8),
      edit(213, 60, 26, 40, 12).named(L"IDC_KENNZAHL"),
  };
  return t;
}

// A template reaches the program through this list alone, as the builders are local to this file.
// A new dialog needs its own push_back here.
void addTemplates(pwin::ResourceDirectory& d) {
  d.dialogs.push_back(readReb021());
  d.dialogs.push_back(writeReb021());
  d.dialogs.push_back(readReb040());
  d.dialogs.push_back(writeReb040());
  d.dialogs.push_back(kennzahl());
}

}  // namespace

// Hands addTemplates over for registration; nothing else in this file calls it.
PWIN_RESOURCES(addTemplates)
