/*
 * Builds in code the dialog templates and the row bitmap that the dialog tests load as resources.
 * addTemplates starts each template from dialog(), gives it a control list, changes the style
 * where the default does not fit and appends it to the directory it is handed; the macro at the
 * end passes that function to the resource layer. Control ids are unique within a template but not
 * across templates.
 */
#include "dlg_templates.h"

#include "win/resources.h"

PWIN_RESOURCE_MODULE()

namespace {

using namespace pwin::ctl;

// Leaves the style at the DialogTemplate default, so a caller that needs another one changes it
// afterwards.
pwin::DialogTemplate dialog(unsigned id, const wchar_t* caption, int cx, int cy) {
  pwin::DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.font = L"Sans Serif";
  t.cx = cx;
  t.cy = cy;
  return t;
}

void addTemplates(pwin::ResourceDirectory& d) {
  pwin::DialogTemplate test = dialog(kTestDialog, L"Test Dialog", 220, 140);
  test.controls = {
      defPushButton(IDOK, L"OK", 60, 120, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 115, 120, 50, 14),
      label(101, L"Code:", 7, 7, 40, 8),
      edit(102, 50, 5, 60, 12).named(L"IDC_CODE"),
      checkBox(103, L"Uppercase", 120, 5, 60, 12),
      dropDownList(104, 7, 25, 100, 70),
      dropDown(105, 110, 25, 100, 70),
      listBox(106, 7, 45, 100, 40).withStyle(LBS_MULTIPLESEL),
      pushButton(107, L"Pick", 110, 45, 40, 14),
      edit(108, 110, 65, 40, 12).hidden(),
      pushButton(109, L"Never", 155, 45, 40, 14).disabled(),
      pushButton(110, L"More...", 155, 65, 40, 14),
      edit(111, 110, 85, 40, 12).named(L"IDC_DENSITY"),
      radioButton(112, L"Cut", 7, 90, 40, 10).group(),
      radioButton(113, L"Fill", 7, 102, 40, 10),
  };
  d.dialogs.push_back(test);

  pwin::DialogTemplate inner = dialog(kInnerDialog, L"Inner", 120, 50);
  inner.controls = {defPushButton(IDOK, L"OK", 10, 30, 50, 14), pushButton(IDCANCEL, L"Cancel", 65, 30, 50, 14),
                    edit(201, 10, 10, 100, 12)};
  d.dialogs.push_back(inner);

  pwin::DialogTemplate tabs = dialog(kTabDialog, L"Tabs", 200, 120);
  tabs.controls = {tabControl(300, 5, 5, 190, 90), defPushButton(IDOK, L"OK", 90, 100, 50, 14),
                   pushButton(IDCANCEL, L"Cancel", 145, 100, 50, 14)};
  d.dialogs.push_back(tabs);
  // Both pages give their edit the id 113, so a lookup by id has to start from the page window
  // meant.
  for (unsigned id : {kPageOne, kPageTwo}) {
    pwin::DialogTemplate page = dialog(id, id == kPageOne ? L"Drawing" : L"Files", 180, 60);
    // Assigned, not or-ed in as for the resizable dialog: a page is a child inside the tab dialog
    // and must drop the default style.
    page.style = WS_CHILD | DS_CONTROL;
    page.controls = {label(-1, L"VOL:", 5, 7, 30, 8), edit(113, 40, 5, 130, 12)};
    d.dialogs.push_back(page);
  }

  pwin::DialogTemplate resize = dialog(kResizeDialog, L"Resizable", 160, 80);
  resize.style |= WS_THICKFRAME;
  resize.controls = {edit(401, 5, 5, 100, 12), pushButton(402, L"Go", 110, 5, 40, 14),
                     defPushButton(IDOK, L"OK", 110, 60, 40, 14)};
  d.dialogs.push_back(resize);

  pwin::DialogTemplate ddx = dialog(kDdxDialog, L"Exchange", 160, 80);
  // The group mark on 503 opens the run of radio buttons A and B; the next mark, on OK, closes it.
  ddx.controls = {edit(501, 5, 5, 60, 12),       checkBox(502, L"Solid", 5, 20, 60, 10),
                  radioButton(503, L"A", 5, 32, 30, 10).group(), radioButton(504, L"B", 40, 32, 30, 10),
                  dropDown(505, 5, 45, 80, 60).withStyle(CBS_SORT), edit(506, 90, 5, 60, 12),
                  defPushButton(IDOK, L"OK", 60, 62, 40, 14).group(), pushButton(IDCANCEL, L"Cancel", 105, 62, 40, 14)};
  d.dialogs.push_back(ddx);

  pwin::DialogTemplate lists = dialog(kListDialog, L"Lists", 200, 100);
  lists.controls = {dropDownList(601, 5, 5, 120, 60).withStyle(CBS_SORT), dropDown(602, 5, 22, 120, 60),
                    listBox(603, 5, 40, 80, 50).withStyle(LBS_SORT | LBS_EXTENDEDSEL), listBox(604, 90, 40, 80, 50)};
  d.dialogs.push_back(lists);

  // Each string is one pixel row of 12, cut into three images 4 wide: the first is "r..r" over
  // "rr..", the second "rrrr" over "rrr.", the third "..r." over "....".
  d.bitmaps.push_back(pwin::bitmapFromArt(L"", kRowImages, ". 00FFFF r FF0000", {"r..rrrrr..r.", "rr..rrr....."}));
}

}  // namespace

PWIN_RESOURCES(addTemplates)
