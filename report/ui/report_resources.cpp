// The report plug-in's dialog templates and bitmaps.
#include "win/resources.h"

namespace {

using namespace pwin::ctl;

// Gives an empty template with its size in dialog units. The callers assign their own controls as
// a whole list, which replaces what was there, so the shared frame and buttons have to be added
// after that assignment.
pwin::DialogTemplate dialog(unsigned id, const wchar_t* caption, int cx, int cy) {
  pwin::DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.cx = cx;
  t.cy = cy;
  return t;
}

// The output frame of every report dialog, from its top.
void addOutputFrame(pwin::DialogTemplate& t, int top) {
  // The frame is 91 high: with top 95 the boxes lie at 112, 126 and 140, the path edit at 160 and
  // the lower edge at 186, which leaves 7 units above buttons at 193. The ids are the ones
  // CReportDialog uses, so a change here needs the same change in report_dialog.h.
  t.controls.push_back(groupBox(230, L"*Output file", 7, top, 269, 91));
  // The starred texts of the frame are replaced by initOutput with catalogue messages at each
  // showing.
  t.controls.push_back(checkBox(274, L"*Export to ASCII", 36, top + 17, 108, 10).named(L"IDC_TEXT"));
  t.controls.push_back(checkBox(275, L"*Export to spreadsheet", 36, top + 31, 108, 10).named(L"IDC_SHEET"));
  t.controls.push_back(checkBox(276, L"*Export to Xml", 36, top + 45, 108, 10).named(L"IDC_HTML"));
  t.controls.push_back(bitmapButton(233, 14, top + 64, 15, 14, L"*").named(L"IDC_BROWSE"));
  t.controls.push_back(edit(100, 35, top + 65, 217, 13).named(L"IDC_OUTPUT"));
}

void addButtons(pwin::DialogTemplate& t, int top) {
  // OK starts disabled and is enabled by updateOk once the dialog's rule is met. Its caption stays
  // as written here, since initOutput sets just Cancel and Help among the buttons. Each button is
  // 50 wide with a gap of 6, and the last ends at 276, level with the output frame's right edge.
  t.controls.push_back(defPushButton(IDOK, L"OK", 114, top, 50, 14).disabled());
  t.controls.push_back(pushButton(IDCANCEL, L"Cancel", 170, top, 50, 14));
  t.controls.push_back(pushButton(IDHELP, L"Help", 226, top, 50, 14));
}

void addTemplates(pwin::ResourceDirectory& d) {
  pwin::DialogTemplate sections = dialog(102, L"*Profiles projection", 283, 214);
  // Each row has its label at 12, picture at 126 and list at 144, with the pick buttons at 257. A
  // list's height of 78 includes its dropped-down part, so it may exceed the distance between
  // rows. The doubled ampersand in the group caption shows as a single one.
  sections.controls = {
      groupBox(228, L"*Selection (Site && Axis && Profiles)", 6, 3, 270, 87),
      label(264, L"*Site:", 12, 16, 108, 8),
      label(265, L"*Alignment:", 12, 34, 108, 8),
      label(267, L"*Surface:", 12, 54, 108, 8),
      label(266, L"*Sample line group:", 12, 73, 108, 8),
      picture(270, {}, 126, 16, 15, 13),
      picture(271, {}, 126, 34, 15, 13),
      picture(273, {}, 126, 54, 15, 13),
      picture(101, {}, 126, 73, 15, 13),
      dropDownList(261, 144, 15, 108, 78).named(L"IDC_SITE"),
      dropDownList(263, 144, 33, 108, 78).named(L"IDC_ALIGNMENT"),
      dropDownList(268, 144, 53, 108, 78).named(L"IDC_SURFACE"),
      dropDownList(262, 144, 72, 108, 78).named(L"IDC_GROUP"),
      bitmapButton(126, 257, 32, 15, 14, L"*").named(L"IDC_PICK_ALIGNMENT"),
      bitmapButton(232, 257, 52, 15, 14, L"*").named(L"IDC_PICK_SURFACE"),
  };
  addOutputFrame(sections, 95);
  addButtons(sections, 193);
  d.dialogs.push_back(sections);

  pwin::DialogTemplate points = dialog(103, L"*Points", 283, 214);
  // Some ids have another role than in the template above: 232 selects points here and a surface
  // there, and 273 shows the point group picture instead of the surface. Label 105 starts empty
  // and receives the count text from showCount.
  points.controls = {
      groupBox(228, L"*Selection", 6, 3, 270, 87),
      label(264, L"*Site:", 12, 16, 108, 8),
      label(265, L"*Alignment:", 12, 34, 108, 8),
      label(103, L"*Point groups:", 12, 54, 108, 8),
      label(104, L"*Selected points:", 12, 73, 108, 8),
      picture(270, {}, 126, 16, 15, 13),
      picture(271, {}, 126, 34, 15, 13),
      picture(273, {}, 126, 54, 15, 13),
      picture(278, {}, 126, 73, 15, 13),
      dropDownList(261, 144, 15, 108, 78).named(L"IDC_SITE"),
      dropDownList(263, 144, 33, 108, 78).named(L"IDC_ALIGNMENT"),
      dropDownList(102, 144, 53, 108, 78).named(L"IDC_POINT_GROUP"),
      label(105, {}, 144, 73, 108, 8),
      bitmapButton(126, 257, 32, 15, 14, L"*").named(L"IDC_PICK_ALIGNMENT"),
      bitmapButton(232, 257, 71, 15, 14, L"*").named(L"IDC_SELECT_POINTS"),
  };
  addOutputFrame(points, 95);
  // The last button ends at 193 + 14 = 207, leaving 7 units to the template's height of 214.
  addButtons(points, 193);
  d.dialogs.push_back(points);

  pwin::DialogTemplate gls = dialog(117, L"*GLS", 283, 238);
  // This template has five rows instead of four, so it is 24 units taller than the other two
  // report dialogs, and its frame and buttons start lower. Its profile button has id 125, the
  // value of CMyDialog3::kPickProfile.
  gls.controls = {
      groupBox(228, L"*Selection (Site && Axis && Profiles)", 7, 7, 269, 107),
      label(264, L"*Site:", 14, 20, 108, 8),
      label(265, L"*Alignment:", 14, 39, 108, 8),
      label(118, L"*Profile:", 14, 59, 108, 8),
      label(119, L"*Corridor:", 14, 78, 108, 8),
      label(266, L"*Sample line group:", 14, 97, 108, 11),
      picture(270, {}, 126, 21, 15, 13),
      picture(271, {}, 126, 39, 15, 13),
      picture(108, {}, 126, 59, 15, 13),
      picture(109, {}, 126, 78, 15, 13),
      picture(101, {}, 126, 97, 15, 13),
      dropDownList(261, 144, 20, 108, 78).named(L"IDC_SITE"),
      dropDownList(263, 144, 39, 108, 78).named(L"IDC_ALIGNMENT"),
      dropDownList(112, 144, 59, 108, 78).named(L"IDC_PROFILE"),
      dropDownList(113, 144, 78, 108, 78).named(L"IDC_CORRIDOR"),
      dropDownList(262, 144, 97, 108, 78).named(L"IDC_GROUP"),
      bitmapButton(126, 258, 38, 15, 14, L"*").named(L"IDC_PICK_ALIGNMENT"),
      bitmapButton(125, 258, 58, 15, 14, L"*").named(L"IDC_PICK_PROFILE"),
  };
  addOutputFrame(gls, 118);
  addButtons(gls, 217);
  d.dialogs.push_back(gls);

  pwin::DialogTemplate question = dialog(122, L"Dialog", 252, 118);
  // The buttons are listed here instead of through addButtons, as this dialog has no output frame
  // and its OK is enabled from the start.
  question.controls = {
      defPushButton(IDOK, L"Ok", 79, 97, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 136, 97, 50, 14),
      pushButton(IDHELP, L"Help", 192, 97, 50, 14),
      label(-1, {}, 8, 7, 234, 81),
  };
  d.dialogs.push_back(question);

  // Small pictures; white turns into the button face when they are shown.
  const char* palette = ". FFFFFF # 000000 g 308030 b 3060C0 r C03030 y C0A020";
  // Each string is a row and each character a pixel, coloured by the palette's key; the pictures
  // here are eight by eight. The dialogs' picture tables refer to a bitmap by its name, so a
  // renamed one must be changed there too. Since white becomes the button face, the dot serves as
  // background and can't give a white that stays visible.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRK_PICK", 0, palette,
      {"........", ".##.....", ".###....", ".####...", ".#####..", "...##...", "....##..", "........"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRK_SAVE", 0, palette,
      {"########", "#b....b#", "#b....b#", "#bbbbbb#", "#b####b#", "#b#..#b#", "########", "........"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_SITE", 0, palette,
      {"........", "...g....", "..ggg...", ".ggggg..", "ggggggg.", "...#....", "...#....", "........"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_ALIGNMENT", 0, palette,
      {"r.......", ".r......", "..r.....", "...rr...", ".....rr.", ".......r", "........", "........"}));
  // Used for picture control 101 in the cross-section dialog.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_SAMPLE_LINE_GROUP", 0, palette,
      {".#..#..#", ".#..#..#", "rrrrrrrr", ".#..#..#", ".#..#..#", ".#..#..#", "........", "........"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_SURFACE", 0, palette,
      {"........", "y..y..y.", ".yy.yy..", "y..y..y.", ".yy.yy..", "y..y..y.", "........", "........"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_PROFILE", 0, palette,
      {"........", "......b.", ".....b..", "..bbb...", ".b......", "b.......", "########", "........"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_CORRIDOR", 0, palette,
      {"#......#", "#.r..r.#", "#......#", "#.r..r.#", "#......#", "#.r..r.#", "#......#", "........"}));
  // The point dialog shows this one in control 273 and the single point below in control 278.
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_POINT_GROUP", 0, palette,
      {"........", ".#...#..", "........", "...#....", "........", ".#...#..", "........", "........"}));
  d.bitmaps.push_back(pwin::bitmapFromArt(
      L"IDB_ZRKGWX_POINT", 0, palette,
      {"........", "........", "...##...", "..####..", "..####..", "...##...", "........", "........"}));
}

}  // namespace

// addTemplates lies in the unnamed namespace, so this registration has to stay in the same source
// file.
PWIN_RESOURCES(addTemplates)
