// The templates of the volume procedures' dialogs, in dialog units.
#include "volume/ui/volume_dialogs.h"
#include "win/resources.h"

namespace {

using namespace pwin::ctl;
using vol::kTemplate003Drawing;

// Starts a template without controls, measured in dialog units, which follow the 8-point font. For
// a child the style is replaced, not added to: the page has no caption or frame of its own and can
// lie inside a tab dialog. DS_SETFONT has to be repeated there, as a dialog template carries its
// font only with that style.
pwin::DialogTemplate dialog(UINT id, const wchar_t* caption, int cx, int cy, bool child = false) {
  pwin::DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.pointSize = 8;
  t.cx = cx;
  t.cy = cy;
  if (child) t.style = WS_CHILD | DS_SETFONT;
  return t;
}

pwin::DialogTemplate tabs(UINT id, const wchar_t* caption, int tabId, int cy) {
  pwin::DialogTemplate t = dialog(id, caption, 399, cy);
  // Everything hangs on the height: with cy 443 the buttons stand at 422 and end 7 units above the
  // lower edge, and the tab control runs from 7 to 418. Its height of 411 leaves 14 units over the
  // 397 of the 21.003 drawing page for the row of tabs; with cy 419 it is 387 against 374. A
  // taller page needs a larger cy.
  const int buttons = cy - 21;
  t.controls = {
      tabControl(tabId, 7, 7, 385, buttons - 11).named(L"IDC_TABS"),
      defPushButton(IDOK, L"OK", 220, buttons, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 281, buttons, 50, 14),
      pushButton(9, L"Help", 342, buttons, 50, 14),
  };
  return t;
}

// The files tab; the labels name the procedure's files.
pwin::DialogTemplate filesPage(UINT id, const wchar_t* const labels[4], const wchar_t* controlLabel) {
  pwin::DialogTemplate t = dialog(id, L"", 386, 194, true);
  // Each input file has a row of label, button, edit and button, 18 units below the one before:
  // 23, 41, 59, 77. The ids do not run evenly, the edits being 101, 105, 110 and 111, so an id
  // cannot be worked out from the row number. The order of this list is also the tab order: the
  // left buttons, the edits, then the right buttons. VOL has no right button, and its edit is 286
  // wide instead of 266.
  t.controls = {
      groupBox(149, L"Eingabedaten", 7, 7, 372, 125),
      label(-1, labels[0], 17, 25, 32, 8),
      label(-1, labels[1], 17, 43, 32, 8),
      label(-1, labels[2], 17, 61, 32, 8),
      label(-1, labels[3], 17, 79, 32, 8),
      bitmapButton(100, 61, 23, 13, 12, L"B1"),
      bitmapButton(103, 61, 41, 13, 12, L"B3"),
      bitmapButton(106, 61, 59, 14, 12, L"B5"),
      bitmapButton(108, 61, 77, 14, 12, L"B7"),
      edit(101, 83, 23, 266, 12).named(L"IDC_DA1"),
      edit(105, 83, 41, 266, 12).named(L"IDC_DA2"),
      edit(110, 83, 59, 266, 12).named(L"IDC_DA3"),
      edit(111, 83, 77, 266, 12).named(L"IDC_DA4"),
      bitmapButton(102, 357, 23, 13, 12, L"B2"),
      bitmapButton(104, 357, 41, 13, 12, L"B4"),
      bitmapButton(107, 357, 59, 13, 12, L"B6"),
      bitmapButton(109, 357, 77, 13, 12, L"B8"),
      label(-1, controlLabel, 17, 111, 32, 8),
      bitmapButton(114, 61, 109, 14, 12, L"B14"),
      edit(117, 83, 109, 266, 12).named(L"IDC_CONTROLFILE"),
      bitmapButton(116, 357, 109, 13, 12, L"B15"),
      groupBox(150, L"Ausgabedaten", 7, 138, 372, 37),
      label(-1, L"VOL:", 17, 155, 32, 8),
      bitmapButton(112, 61, 153, 14, 12, L"B9"),
      edit(113, 83, 153, 286, 12).named(L"IDC_VOL"),
  };
  return t;
}

// The drawing tab; 21.003 has the corridor, its shapes and everything 23 units lower.
pwin::DialogTemplate drawingPage(UINT id, bool corridor, const wchar_t* controlLabel, const wchar_t* daLabel) {
  // The height of the corridor row, added to what stands below the alignment: the sample line
  // group's label moves from 66 to 89 and the page grows from 374 to 397.
  const int d = corridor ? 23 : 0;
  pwin::DialogTemplate t = dialog(id, L"", 386, 374 + d, true);
  // The surface controls do not follow d. In 21.003 the corridor shape takes the place beside the
  // material name, so the surface goes below it, its list at 205 instead of 159. The lists of
  // start and end stations have no CBS_SORT and keep the order in which they are filled; the other
  // lists are sorted, so an index in them says nothing about the order of adding. The 80 is the
  // height of a list when dropped down.
  t.controls = {
      groupBox(140, L"Components", 7, 6, 372, 78 + d),
      label(137, L"Site:", 17, 22, 40, 8),
      picture(152, L"", 112, 22, 11, 10),
      picture(153, L"", 112, 44, 11, 10),
      picture(154, L"", 112, 66 + d, 11, 10),
      dropDownList(119, 126, 20, 240, 80).withStyle(CBS_SORT).named(L"IDC_SITE"),
      label(138, L"Alignment:", 17, 44, 40, 8),
      dropDownList(117, 126, 42, 240, 80).withStyle(CBS_SORT).named(L"IDC_ALIGNMENT"),
      label(139, L"Sample line group:", 17, 66 + d, 79, 8),
      dropDownList(118, 126, 64 + d, 240, 80).withStyle(CBS_SORT).named(L"IDC_SLGROUP"),
      groupBox(150, L"Station range", 7, 86 + d, 372, 48),
      label(149, L"Start:", 18, 101 + d, 79, 8),
      dropDownList(123, 18, 111 + d, 107, 80).named(L"IDC_START"),
      label(151, L"0+000.000", 129, 114 + d, 45, 8).named(L"IDC_STARTSTATION"),
      label(157, L"End:", 201, 101 + d, 79, 8),
      dropDownList(124, 199, 111 + d, 110, 80).named(L"IDC_END"),
      label(156, L"0+000.000", 313, 114 + d, 45, 8).named(L"IDC_ENDSTATION"),
      groupBox(141, L"Materials", 7, 136 + d, 372, 156),
      label(142, L"Material name:", 19, 149 + d, 82, 8),
      edit(114, 18, 159 + d, 108, 12).named(L"IDC_MATERIAL"),
      bitmapButton(100, 130, 157 + d, 16, 16, L"Add").named(L"IDC_ADDMATERIAL"),
      label(144, L"Surface:", 200, corridor ? 196 : 150, 82, 8),
      dropDownList(121, 199, corridor ? 205 : 159, 109, 80).withStyle(CBS_SORT).named(L"IDC_SURFACE"),
      bitmapButton(103, 311, corridor ? 204 : 157, 16, 16, L"Add").named(L"IDC_ADDSURFACE"),
      bitmapButton(102, 350, 157 + d, 16, 16, L"R").named(L"IDC_REMOVE"),
      pushButton(163, L"Control Settings>>", 18, 182 + d, 84, 14).named(L"IDC_SETTINGS"),
      frame(135, 18, 202 + d, 348, 82),
      groupBox(145, L"Ausgabedaten", 7, 293 + d, 372, 73),
      label(146, L"VOL:", 20, 310 + d, 59, 8),
      bitmapButton(112, 81, 307 + d, 16, 14, L"B9"),
      edit(113, 103, 308 + d, 264, 12).named(L"IDC_VOL"),
      label(147, controlLabel, 20, 331 + d, 59, 8),
      bitmapButton(115, 81, 328 + d, 16, 14, L"B10"),
      edit(116, 103, 329 + d, 264, 12).named(L"IDC_CONTROLFILE"),
      label(-1, daLabel, 18, 349 + d, 57, 8),
      bitmapButton(176, 81, 348 + d, 16, 14, L"B11"),
      edit(173, 102, 349 + d, 264, 12).named(L"IDC_DABASE"),
  };
  // These positions already include the shift of 23 and have to be changed by hand if d changes.
  // Code shared by the three drawing pages cannot count on ids 101, 120, 122, 143, 148 and 155.
  // Being added last, the controls also come last in the tab order, though they stand higher up.
  if (corridor) {
    t.controls.push_back(label(148, L"Corridor:", 17, 67, 79, 8));
    t.controls.push_back(picture(155, L"", 112, 67, 11, 10));
    t.controls.push_back(dropDownList(122, 126, 65, 240, 80).withStyle(CBS_SORT).named(L"IDC_CORRIDOR"));
    t.controls.push_back(label(143, L"Corridor shape:", 200, 171, 82, 8));
    t.controls.push_back(dropDownList(120, 199, 181, 109, 80).withStyle(CBS_SORT).named(L"IDC_SHAPE"));
    t.controls.push_back(bitmapButton(101, 311, 180, 16, 16, L"Add").named(L"IDC_ADDSHAPE"));
  }
  return t;
}

pwin::DialogTemplate settings() {
  pwin::DialogTemplate t = dialog(vol::kTemplateSettings, L"Settings", 186, 140);
  // One template serves all procedures. The labels of KWF, KOAZ, KOEL and KWRW have ids of their
  // own, so code can reach them; the others are -1. In the order of kControlKeys the edits are 155
  // to 160, then 164 for KOEL and 161 for KWRW, so a loop counting up from 155 would miss. Ids 155
  // to 157 also occur on the drawing page, which is fine, as an id has to be unique only within
  // its dialog.
  t.controls = {
      groupBox(166, L"Control settings", 7, 6, 172, 109),
      label(-1, L"KWX:", 24, 26, 18, 8),
      edit(155, 48, 24, 40, 12).named(L"IDC_KWX"),
      label(-1, L"KWY:", 23, 50, 18, 8),
      edit(156, 48, 48, 40, 12).named(L"IDC_KWY"),
      label(-1, L"KWZ:", 24, 74, 18, 8),
      edit(157, 48, 72, 40, 12).named(L"IDC_KWZ"),
      label(165, L"KWF:", 24, 98, 16, 8),
      edit(158, 48, 96, 40, 12).named(L"IDC_KWF"),
      label(-1, L"KOAY:", 95, 26, 22, 8),
      edit(159, 126, 24, 40, 12).named(L"IDC_KOAY"),
      label(167, L"KOAZ:", 95, 50, 22, 8),
      edit(160, 126, 48, 40, 12).named(L"IDC_KOAZ"),
      label(168, L"KOEL:", 95, 74, 20, 8),
      edit(164, 126, 72, 40, 12).named(L"IDC_KOEL"),
      label(169, L"KWRW:", 95, 98, 26, 8),
      edit(161, 125, 96, 40, 12).named(L"IDC_KWRW"),
      defPushButton(IDOK, L"OK", 7, 119, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 69, 119, 50, 14),
      pushButton(9, L"Help", 129, 119, 50, 14),
  };
  return t;
}

pwin::DialogTemplate rebuild() {
  pwin::DialogTemplate t = dialog(vol::kTemplateRebuild, L"Dialog", 252, 86);
  // The label has an id, so its text can be replaced at run time. At 8 units a line, its height of
  // 37 holds four lines.
  t.controls = {
      label(200, L"Static", 24, 20, 200, 37),
      defPushButton(IDOK, L"Ok", 79, 65, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 136, 65, 50, 14),
      pushButton(9, L"Help", 192, 65, 50, 14),
  };
  return t;
}

void addTemplates(pwin::ResourceDirectory& d) {
  // The order is that of FilesRunChoice::files, which readFiles takes by index; labels put in
  // another order would name the wrong file. 21.033 reads the same four kinds as 21.003 and shares
  // the list.
  static const wchar_t* const k003[4] = {L"DA050:", L"DA051:", L"DA053:", L"DA054:"};
  static const wchar_t* const k013[4] = {L"DA050:", L"DA066:", L"DA067:", L"DA068:"};
  // The tab control's id is 136 here but 148 in the other two. The extra height of 24 makes room
  // for the corridor row.
  d.dialogs.push_back(tabs(vol::kTemplate003Tabs, L"REB 21.003", 136, 443));
  d.dialogs.push_back(tabs(vol::kTemplate013Tabs, L"REB 21.013", 148, 419));
  d.dialogs.push_back(tabs(vol::kTemplate033Tabs, L"REB 21.033", 148, 419));
  d.dialogs.push_back(filesPage(vol::kTemplate003Files, k003, L"13D:"));
  d.dialogs.push_back(filesPage(vol::kTemplate013Files, k013, L"6D:"));
  d.dialogs.push_back(filesPage(vol::kTemplate033Files, k003, L"7D:"));
  d.dialogs.push_back(drawingPage(kTemplate003Drawing, true, L"13D:", L"DA050,51,53,54:"));
  d.dialogs.push_back(drawingPage(vol::kTemplate013Drawing, false, L"6D:", L"DA050,66,67,68:"));
  d.dialogs.push_back(drawingPage(vol::kTemplate033Drawing, false, L"7D:", L"DA050,51,53,54:"));
  d.dialogs.push_back(settings());
  d.dialogs.push_back(rebuild());
}

}  // namespace

// Registers the local addTemplates; without it none of these dialogs would be found by its id.
PWIN_RESOURCES(addTemplates)
