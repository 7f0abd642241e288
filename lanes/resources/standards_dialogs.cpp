// The templates of the road-category dialogs (also the further national ones), the parameter and picture dialogs and
// the standards report, in dialog units.
#include "lanes/ui/category_velm_dlgs.h"
#include "lanes/ui/param_dlg.h"
#include "lanes/ui/pic_dlg.h"
#include "lanes/ui/std_report_dlg.h"
#include "win/resources.h"

namespace {

using namespace pwin::ctl;

// Gives a template its id, caption and size and leaves the control list empty for the caller.
// Dialog units scale with the font, so the 8 points set for each template keep equal coordinates
// equally large in all of them.
pwin::DialogTemplate dialog(UINT id, const wchar_t* caption, int cx, int cy) {
  pwin::DialogTemplate t;
  t.id = id;
  t.caption = caption;
  t.pointSize = 8;
  t.cx = cx;
  t.cy = cy;
  return t;
}

// The site, alignment and profile chooser of every category frame, from its top.
void addChooser(pwin::DialogTemplate& t, int y, int alignmentList, int profileList) {
  // The controls are placed relative to y, and the group box ends at y + 64; the next group has to
  // start below that. The two list ids are parameters because the frames number them differently:
  // the CH frame swaps 262 and 263. The names IDC_ALIGNMENT and IDC_PROFILE stay with the role,
  // not with the number. The 80 units of a drop-down list include its opened part, which is why
  // they may exceed the group. The doubled ampersand shows as one, since a single one would mark
  // an access key.
  const std::vector<pwin::ControlTemplate> c = {
      groupBox(228, L"Site && Alignment && Profile", 7, y, 266, 64),
      label(264, L"Site:", 14, y + 14, 64, 8),
      picture(270, L"", 78, y + 12, 12, 12),
      dropDownList(lanes::kSiteList, 94, y + 12, 160, 80).named(L"IDC_SITE"),
      label(265, L"Alignment:", 14, y + 30, 64, 8),
      picture(271, L"", 78, y + 28, 12, 12),
      dropDownList(alignmentList, 94, y + 28, 140, 80).named(L"IDC_ALIGNMENT"),
      bitmapButton(lanes::kPickButton, 240, y + 28, 14, 12, L"B4").named(L"IDC_PICK"),
      label(266, L"Profile:", 14, y + 46, 64, 8),
      picture(272, L"", 78, y + 44, 12, 12),
      dropDownList(profileList, 94, y + 44, 160, 80).named(L"IDC_PROFILE"),
  };
  // Appended, not assigned: the reports group is already in the list, and the order of the
  // controls is also the order in which Tab visits them.
  t.controls.insert(t.controls.end(), c.begin(), c.end());
}

// Three buttons of 50 units with gaps of 4: 112 to 162, 166 to 216 and 220 to 270, so the row ends
// just inside the group boxes, which end at 273.
void addButtons(pwin::DialogTemplate& t, int y) {
  t.controls.push_back(defPushButton(IDOK, L"OK", 112, y, 50, 14));
  t.controls.push_back(pushButton(IDCANCEL, L"Cancel", 166, y, 50, 14));
  t.controls.push_back(pushButton(lanes::kHelpButton, L"Help", 220, y, 50, 14).named(L"IDC_HELP"));
}

// The groups are stacked by hand: reports from 7 to 87, the chooser from 90 to 154, the category
// from 158 to 264, the buttons from 270 to 284, in a height of 291. A row added to one group moves
// each number below it, the height included.
pwin::DialogTemplate categoryDeu() {
  pwin::DialogTemplate t = dialog(lanes::kCategoryDeuTemplate, L"Kategorija DEU VELM", 280, 291);
  // This assignment replaces the whole list, so it has to come before addChooser and addButtons,
  // which append to it.
  t.controls = {
      groupBox(235, L"Reports", 7, 7, 266, 80),
      checkBox(lanes::kHorizontalBox, L"Horizontal elements", 14, 18, 200, 10).named(L"IDC_HORIZONTAL"),
      checkBox(239, L"\u00dcberpr\u00fcfung der A1/A2 <= 1.5 (Wendeklothoide)", 26, 30, 240, 10)
          .named(L"IDC_REVERSECLOTHOID"),
      checkBox(240, L"\u00dcberpr\u00fcfung der Lkmin (Kreisbogen)", 26, 42, 240, 10).named(L"IDC_ARCMIN"),
      checkBox(241, L"\u00dcberpr\u00fcfung der Lkmax (Gerade)", 26, 54, 240, 10).named(L"IDC_STRAIGHTMAX"),
      checkBox(lanes::kVerticalBox, L"Vertical elements", 14, 68, 120, 10).named(L"IDC_VERTICAL"),
      checkBox(lanes::kCrossFallBox, L"Cross falls", 140, 68, 120, 10).named(L"IDC_CROSSFALL"),
  };
  addChooser(t, 90, 263, 262);
  // group() on the first radio button opens the set that both buttons form, so that choosing one
  // clears the other; the second must follow it directly and carry no group() of its own. The
  // guideline label starts empty and takes the full width of the group.
  const std::vector<pwin::ControlTemplate> c = {
      groupBox(230, L"Kategorija", 7, 158, 266, 106),
      radioButton(234, L"Old standards (EAHV-93, EAE-85/95, RAS-L-1995)", 14, 170, 250, 10).group().named(
          L"IDC_OLDSTANDARDS"),
      radioButton(242, L"New standards (RASt-06, RAA-2008)", 14, 182, 250, 10).named(L"IDC_NEWSTANDARDS"),
      label(216, L"Kategorija:", 14, 198, 76, 8),
      dropDownList(217, 94, 196, 160, 100).named(L"IDC_CATEGORY"),
      label(218, L"Hitrost:", 14, 214, 76, 8),
      dropDownList(219, 94, 212, 80, 100).named(L"IDC_SPEED"),
      label(248, L"", 14, 230, 250, 8).named(L"IDC_GUIDELINE"),
      pushButton(lanes::kParameterButton, L"Pregled kriti\u010dnih parametrov", 14, 244, 140, 14).named(
          L"IDC_PARAMETERS"),
  };
  t.controls.insert(t.controls.end(), c.begin(), c.end());
  addButtons(t, 270);
  return t;
}

// Same stack as categoryDeu with fewer rows: reports from 7 to 63, chooser from 66 to 130,
// category from 134 to 180, buttons from 184. Numbers don't keep their meaning between the frames:
// 239 is the arc check here but the reverse clothoid check in the DEU and CH frames, and 217 is
// the speed list here but the category list there in DEU.
pwin::DialogTemplate categoryA() {
  pwin::DialogTemplate t = dialog(lanes::kCategoryATemplate, L"Kategorija A VELM", 280, 204);
  t.controls = {
      groupBox(235, L"Reports", 7, 7, 266, 56),
      checkBox(lanes::kHorizontalBox, L"Horizontal elements", 14, 18, 200, 10).named(L"IDC_HORIZONTAL"),
      checkBox(239, L"\u00dcberpr\u00fcfung der Lkmin (Kreisbogen)", 26, 30, 240, 10).named(L"IDC_ARCMIN"),
      checkBox(lanes::kVerticalBox, L"Vertical elements", 14, 44, 120, 10).named(L"IDC_VERTICAL"),
      checkBox(lanes::kCrossFallBox, L"Cross falls", 140, 44, 120, 10).named(L"IDC_CROSSFALL"),
  };
  addChooser(t, 66, 263, 262);
  const std::vector<pwin::ControlTemplate> c = {
      groupBox(230, L"Kategorija", 7, 134, 266, 46),
      label(216, L"Ra\u010dunska hitrost:", 14, 148, 76, 8),
      dropDownList(217, 94, 146, 80, 100).named(L"IDC_SPEED"),
      pushButton(lanes::kParameterButton, L"Pregled kriti\u010dnih parametrov", 14, 162, 140, 14).named(
          L"IDC_PARAMETERS"),
  };
  t.controls.insert(t.controls.end(), c.begin(), c.end());
  addButtons(t, 184);
  return t;
}

// Reports from 7 to 99, chooser from 102 to 166, category from 170 to 268, buttons from 274.
// Against the DEU frame, 240 is the straight's maximum instead of the arc's minimum, and 242 is
// the arc check instead of a radio button, so code that handles a number has to know which frame
// it serves.
pwin::DialogTemplate categoryCh() {
  pwin::DialogTemplate t = dialog(lanes::kCategoryChTemplate, L"Kategorija CH VELM", 280, 294);
  t.controls = {
      groupBox(235, L"Reports", 7, 7, 266, 92),
      checkBox(lanes::kHorizontalBox, L"Horizontal elements", 14, 18, 200, 10).named(L"IDC_HORIZONTAL"),
      checkBox(239, L"\u00dcberpr\u00fcfung der 2/3 <= A1/A2 <= 3/2 (Wendeklothoide)", 26, 30, 240, 10)
          .named(L"IDC_REVERSECLOTHOID"),
      checkBox(242, L"\u00dcberpr\u00fcfung der Lkmin (Kreisbogen)", 26, 42, 240, 10).named(L"IDC_ARCMIN"),
      checkBox(240, L"\u00dcberpr\u00fcfung der Lgmax (Gerade)", 26, 54, 240, 10).named(L"IDC_STRAIGHTMAX"),
      checkBox(241, L"\u00dcberpr\u00fcfung der Lgmin (Gerade)", 26, 66, 240, 10).named(L"IDC_STRAIGHTMIN"),
      checkBox(lanes::kVerticalBox, L"Vertical elements", 14, 80, 120, 10).named(L"IDC_VERTICAL"),
      checkBox(lanes::kCrossFallBox, L"Cross falls", 140, 80, 120, 10).named(L"IDC_CROSSFALL"),
  };
  // The list ids are passed the other way round than in the DEU and A frames: 262 is the alignment
  // list here and 263 the profile list.
  addChooser(t, 102, 262, 263);
  // The longer German labels need 100 units, so the lists of this group start at 120 instead of
  // 94.
  const std::vector<pwin::ControlTemplate> c = {
      groupBox(230, L"Kategorija", 7, 170, 266, 98),
      label(216, L"Strassentyp:", 14, 184, 100, 8),
      dropDownList(217, 120, 182, 146, 100).named(L"IDC_ROADTYPE"),
      label(218, L"Innerorts/Ausserorts:", 14, 200, 100, 8),
      dropDownList(219, 120, 198, 146, 100).named(L"IDC_LOCATION"),
      label(222, L"Projektierungsgeschwindigkeit:", 14, 216, 100, 8),
      dropDownList(259, 120, 214, 80, 100).named(L"IDC_SPEED"),
      label(221, L"Bauliche Richtungstrennung:", 14, 232, 100, 8),
      dropDownList(260, 120, 230, 146, 100).named(L"IDC_SEPARATION"),
      pushButton(lanes::kParameterButton, L"Pregled kriti\u010dnih parametrov", 14, 248, 140, 14).named(
          L"IDC_PARAMETERS"),
  };
  t.controls.insert(t.controls.end(), c.begin(), c.end());
  addButtons(t, 274);
  return t;
}

// Ten rows of a label and an edit box, built from a table, then a note and the buttons at fixed
// heights below them.
pwin::DialogTemplate parameters() {
  pwin::DialogTemplate t = dialog(lanes::kParamTemplate, L"Dialog", 244, 228);
  // Each row ties a label id to the edit id that holds its value. The ids follow no order, so
  // neither can be worked out from the row's position; they only have to be unique within this
  // dialog.
  const struct {
    int label;
    const wchar_t* text;
    int edit;
  } rows[] = {{216, L"Rmin [m]:", 232},   {221, L"Lrmin [m]:", 235},    {222, L"Amin [m]:", 234},
              {218, L"Lmin [m]:", 233},   {248, L"Llmin [m]:", 268},    {227, L"Llmax [m]:", 236},
              {247, L"Smax [%]:", 239},   {223, L"Smin [%]:", 240},     {228, L"Rminconv [m]:", 237},
              {230, L"Rminconc [m]:", 238}};
  int y = 8;
  // Rows are 18 units apart from y = 8, so the tenth starts at 8 + 9 * 18 = 170 and ends at 182.
  // An eleventh would start at 188, on top of the note; the note, the buttons and the height would
  // have to move first. The label is set 2 units lower to centre its 8 units on the 12 of the edit
  // box.
  for (const auto& r : rows) {
    t.controls.push_back(label(r.label, r.text, 10, y + 2, 160, 8));
    t.controls.push_back(edit(r.edit, 180, y, 54, 12));
    y += 18;
  }
  t.controls.push_back(label(270,
                             L"Die maximale L\u00e4ngsneigung Smax auf Br\u00fccken, im Tunnel, im "
                             L"Einm\u00fcndungsbereich untergeordneter Stra\u00dfen soll Smax <= 4% sein.",
                             5, 188, 234, 18));
  t.controls.push_back(defPushButton(IDOK, L"OK", 130, 210, 50, 14));
  t.controls.push_back(pushButton(IDCANCEL, L"Cancel", 186, 210, 50, 14));
  return t;
}

// From here on the plain name picture means this function: it hides the control of the same name
// that the using directive brings in. The control therefore needs its full name pwin::ctl::picture
// in this function and in reduced, while addChooser above can still use the short one.
pwin::DialogTemplate picture() {
  pwin::DialogTemplate t = dialog(lanes::kPicTemplate, L"Dialog", 313, 306);
  t.controls = {pwin::ctl::picture(216, L"", 5, 5, 300, 278), defPushButton(IDOK, L"OK", 258, 288, 50, 14)};
  return t;
}

// The report fills the width, from 5 to 527. Copy starts at its left edge, Export ends at its
// right edge, and OK is centred at 241 + 25 = 266, half of 532.
pwin::DialogTemplate report() {
  pwin::DialogTemplate t = dialog(lanes::kStdReportTemplate, L"Dialog", 532, 318);
  // custom takes the raw window style, so the border, the scroll bars and the tab stop have to be
  // spelled out. The RichEdit20W class exists only after its system library is loaded; until then
  // Windows can't create this dialog.
  const DWORD style = ES_MULTILINE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
  t.controls = {
      custom(269, L"RichEdit20W", L"", style, 5, 5, 522, 286).named(L"IDC_REPORT"),
      pushButton(224, L"Copy to Clipboard", 5, 298, 100, 14).named(L"IDC_COPY"),
      defPushButton(IDOK, L"OK", 241, 298, 50, 14),
      pushButton(225, L"Export to TXT file", 427, 298, 100, 14).named(L"IDC_EXPORT"),
  };
  return t;
}


// The reduced frame of the further national dialogs: site and alignment, the category
// group from y 56, the buttons at the bottom.
pwin::DialogTemplate reduced(UINT id, const wchar_t* caption, int cy, std::vector<pwin::ControlTemplate> category,
                             int helpId = lanes::kHelpButton) {
  // Only cy varies between the frames, and the lower part hangs on it: the category group ends at
  // cy - 24, the parameter button starts at cy - 40 and the button row at cy - 20. The caller's
  // controls therefore have to end above cy - 40. With cy = 156 that is 116, and the last list of
  // the CZ frame, at 100 with 12 units showing, just fits.
  pwin::DialogTemplate t = dialog(id, caption, 280, cy);
  t.controls = {
      groupBox(228, L"Site && Alignment", 7, 7, 266, 46),
      label(264, L"Site:", 14, 20, 64, 8),
      pwin::ctl::picture(266, L"", 78, 18, 12, 12),
      dropDownList(lanes::kSiteList, 94, 18, 160, 80).named(L"IDC_SITE"),
      label(265, L"Alignment:", 14, 36, 64, 8),
      pwin::ctl::picture(267, L"", 78, 34, 12, 12),
      dropDownList(263, 94, 34, 140, 80).named(L"IDC_ALIGNMENT"),
      bitmapButton(lanes::kPickButton, 240, 34, 14, 12, L"B4").named(L"IDC_PICK"),
      groupBox(230, L"Kategorija", 7, 56, 266, cy - 80),
  };
  // The caller's controls go between the frame and the buttons, so that Tab runs through the
  // dialog from top to bottom.
  t.controls.insert(t.controls.end(), category.begin(), category.end());
  t.controls.push_back(pushButton(lanes::kParameterButton, L"Pregled kriti\u010dnih parametrov", 14, cy - 40, 140, 14)
                           .named(L"IDC_PARAMETERS"));
  t.controls.push_back(defPushButton(IDOK, L"OK", 112, cy - 20, 50, 14));
  t.controls.push_back(pushButton(IDCANCEL, L"Cancel", 166, cy - 20, 50, 14));
  t.controls.push_back(pushButton(helpId, L"Help", 220, cy - 20, 50, 14).named(L"IDC_HELP"));
  return t;
}

// The first argument of reduced is the template's id, which is numbered apart from the control
// ids: 248 is both the RU dialog and a label in several dialogs. Rows are mostly 16 units apart
// from y = 68, and cy grows with their number.
std::vector<pwin::DialogTemplate> nationalDialogs() {
  std::vector<pwin::DialogTemplate> all;
  all.push_back(reduced(245, L"Kategorija A", 121,
                        {label(216, L"Ra\u010dunska hitrost:", 14, 70, 100, 8),
                         dropDownList(217, 120, 68, 80, 100).named(L"IDC_SPEED")}));
  all.push_back(reduced(258, L"Kategorija CZ", 156,
                        {label(216, L"Kategorija:", 14, 70, 100, 8),
                         dropDownList(217, 120, 68, 146, 100).named(L"IDC_CATEGORY"),
                         label(218, L"Tip terena:", 14, 86, 100, 8),
                         dropDownList(219, 120, 84, 146, 100).named(L"IDC_TERRAIN"),
                         label(222, L"Ra\u010dunska hitrost:", 14, 102, 100, 8),
                         dropDownList(259, 120, 100, 80, 100).named(L"IDC_SPEED")}));
  all.push_back(reduced(243, L"Kategorija DEU", 150,
                        {label(216, L"Kategorija:", 14, 70, 100, 8),
                         dropDownList(217, 120, 68, 146, 100).named(L"IDC_CATEGORY"),
                         label(218, L"Hitrost:", 14, 86, 100, 8),
                         dropDownList(219, 120, 84, 80, 100).named(L"IDC_SPEED"),
                         label(248, L"", 14, 100, 250, 8).named(L"IDC_GUIDELINE")}));
  // The speed is typed into an edit box in this frame, not chosen from a list, and its id 234 is a
  // radio button in the HUN, POL and RU frames.
  all.push_back(reduced(244, L"Kategorija HRV/SCG", 156,
                        {label(216, L"Kategorija:", 14, 70, 100, 8),
                         dropDownList(217, 120, 68, 146, 100).named(L"IDC_CATEGORY"),
                         label(218, L"Tip terena:", 14, 86, 100, 8),
                         dropDownList(219, 120, 84, 146, 100).named(L"IDC_TERRAIN"),
                         label(222, L"Ra\u010dunska hitrost:", 14, 102, 100, 8),
                         edit(234, 120, 100, 50, 12).named(L"IDC_SPEED")}));
  all.push_back(reduced(246, L"kategorija HUN", 156,
                        {radioButton(234, L"izven naselja", 14, 68, 100, 10).group().named(L"IDC_OUTSIDE"),
                         radioButton(235, L"naselje", 120, 68, 100, 10).named(L"IDC_SETTLEMENT"),
                         label(216, L"Kategorija:", 14, 86, 100, 8),
                         dropDownList(217, 120, 84, 146, 100).named(L"IDC_CATEGORY"),
                         label(218, L"Ra\u010dunska hitrost:", 14, 102, 100, 8),
                         dropDownList(219, 120, 100, 80, 100).named(L"IDC_SPEED")}));
  // The number of lanes takes id 220 for its list, and Help is given 225 in place of the default
  // id; the RU frame does the same.
  all.push_back(reduced(247, L"kategorija POL", 193,
                        {radioButton(234, L"izven naselja", 14, 68, 100, 10).group().named(L"IDC_OUTSIDE"),
                         radioButton(235, L"naselje", 120, 68, 100, 10).named(L"IDC_SETTLEMENT"),
                         label(216, L"Kategorija:", 14, 86, 100, 8),
                         dropDownList(217, 120, 84, 146, 100).named(L"IDC_CATEGORY"),
                         label(218, L"Ra\u010dunska hitrost:", 14, 102, 100, 8),
                         dropDownList(219, 120, 100, 80, 100).named(L"IDC_SPEED"),
                         label(222, L"Projektna hitrost:", 14, 118, 100, 8),
                         dropDownList(259, 120, 116, 80, 100).named(L"IDC_PROJECTSPEED"),
                         label(221, L"\u0160tevilo trakov:", 14, 134, 100, 8),
                         dropDownList(220, 120, 132, 146, 100).named(L"IDC_LANES")},
                        225));
  // The description is 16 units high, enough for two lines, so the rows below it start at 118
  // instead of 116. The speed is a label, empty at first, so the user can read it but not enter
  // it.
  all.push_back(reduced(248, L"Kategorija RU", 222,
                        {radioButton(234, L"izven naselja", 14, 68, 100, 10).group().named(L"IDC_OUTSIDE"),
                         radioButton(235, L"naselje", 120, 68, 100, 10).named(L"IDC_SETTLEMENT"),
                         label(216, L"Kategorija:", 14, 86, 100, 8),
                         dropDownList(217, 120, 84, 146, 100).named(L"IDC_CATEGORY"),
                         label(262, L"Static", 14, 100, 250, 16).named(L"IDC_DESCRIPTION"),
                         label(218, L"Tip terena:", 14, 120, 100, 8),
                         dropDownList(219, 120, 118, 146, 100).named(L"IDC_TERRAIN"),
                         label(222, L"Klimatska cona:", 14, 136, 100, 8),
                         dropDownList(259, 120, 134, 80, 100).named(L"IDC_ZONE"),
                         label(221, L"Tip nagiba:", 14, 152, 100, 8),
                         dropDownList(220, 120, 150, 146, 100).named(L"IDC_SLOPE"),
                         label(248, L"Ra\u010dunska hitrost:", 14, 168, 100, 8),
                         label(223, L"", 120, 168, 80, 8).named(L"IDC_SPEED")},
                        225));
  // Held in a variable because one more button joins the finished frame. Help keeps its default id
  // here, as 225 belongs to that extra button.
  pwin::DialogTemplate slo = reduced(239, L"Kategorija SLO", 174,
                                     {label(216, L"Funkcija:", 14, 70, 100, 8),
                                      dropDownList(217, 120, 68, 146, 100).named(L"IDC_FUNCTION"),
                                      label(218, L"Kategorija:", 14, 86, 100, 8),
                                      dropDownList(219, 120, 84, 146, 100).named(L"IDC_CATEGORY"),
                                      label(222, L"Tip terena:", 14, 102, 100, 8),
                                      dropDownList(259, 120, 100, 146, 100).named(L"IDC_TERRAIN"),
                                      label(248, L"Projektna hitrost:", 14, 118, 100, 8),
                                      edit(268, 120, 116, 50, 12).named(L"IDC_SPEED")});
  // Sits beside the parameter button, which ends at 154, on the same line: 174 - 40 = 134. That
  // height is written out, so it has to follow any change of the 174 above.
  slo.controls.push_back(
      pushButton(225, L"Pregled standarda izra\u010duna", 160, 134, 106, 14).named(L"IDC_STANDARDPICTURE"));
  all.push_back(slo);
  return all;
}

void addTemplates(pwin::ResourceDirectory& d) {
  for (auto& t : nationalDialogs()) d.dialogs.push_back(t);
  // The braces form a list of function pointers, which works only while all six builders have the
  // same signature; one that needs an argument, like reduced, has to be called separately.
  for (auto make : {categoryDeu, categoryA, categoryCh, parameters, picture, report}) d.dialogs.push_back(make());
}

}  // namespace

PWIN_RESOURCES(addTemplates)
