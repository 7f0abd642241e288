/*
 * Describes three dialogs as data and appends them to a resource directory. Each builder sets the
 * id, name, size and style of a template and then its control list, with positions in dialog
 * units. Windows creates the controls in template order, which is also the tab order. Control ids
 * are unique only inside one template: 229 is Help in volumeDlg2 but a check box in
 * volumeLabelsDlg.
 */
#include "reb/ui/prism_templates.h"

namespace reb {
namespace {

// The upper and lower surface groups have the same layout 56 units apart (54 and 110), so moving a
// control in one calls for the same move in the other.
pwin::DialogTemplate volumeDlg1() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = kVolumeDlg1Template;
  t.name = L"IDD_DIALOG9";
  t.caption = L"Volumes and Surfaces with Prism Method";
  t.cx = 312;
  t.cy = 230;
  // The thick frame lets the user resize the dialog; volumeDlg2 does not set it.
  t.style |= WS_THICKFRAME;
  // For the drop-down boxes the last number is the height with the list open, so 80 is not the
  // height of the closed field. The contour layer box sorts its entries, so they have to be found
  // by text, not by the order in which they were added.
  t.controls = {
      groupBox(204, L"Output data", 6, 4, 300, 46),
      bitmapButton(200, 12, 16, 16, 12, L"...").named(L"IDC_BROWSE"),
      edit(201, 32, 16, 268, 12).named(L"IDC_REPORT"),
      label(232, L"Use point names / numbers:", 12, 34, 110, 8),
      dropDownList(231, 126, 32, 174, 60).named(L"IDC_IDENTIFIERS"),
      groupBox(208, L"Upper Surface", 6, 54, 300, 52),
      checkBox(222, L"Surface:", 12, 66, 60, 10).named(L"IDC_UPPER_IS_SURFACE"),
      picture(239, L"IDB_ZRKGWX_SURFACE", 74, 66, 12, 12),
      dropDownList(209, 90, 64, 190, 80).named(L"IDC_UPPER_SURFACE"),
      bitmapButton(202, 284, 64, 16, 12, L"<").named(L"IDC_UPPER_PICK"),
      label(206, L"dZ=", 12, 84, 30, 8),
      edit(213, 44, 82, 100, 12).named(L"IDC_UPPER_HEIGHT"),
      pushButton(220, L"Label settings", 180, 82, 120, 14).named(L"IDC_UPPER_LABELS"),
      groupBox(205, L"Lower Surface", 6, 110, 300, 52),
      checkBox(223, L"Surface:", 12, 122, 60, 10).named(L"IDC_LOWER_IS_SURFACE"),
      picture(240, L"IDB_ZRKGWX_SURFACE", 74, 122, 12, 12),
      dropDownList(211, 90, 120, 190, 80).named(L"IDC_LOWER_SURFACE"),
      bitmapButton(203, 284, 120, 16, 12, L"<").named(L"IDC_LOWER_PICK"),
      label(207, L"Z=", 12, 140, 30, 8),
      edit(215, 44, 138, 100, 12).named(L"IDC_LOWER_HEIGHT"),
      pushButton(221, L"Label settings", 180, 138, 120, 14).named(L"IDC_LOWER_LABELS"),
      groupBox(249, L"Null contours", 6, 166, 300, 30),
      checkBox(247, L"Draw contours", 12, 178, 90, 10).named(L"IDC_CONTOURS"),
      label(245, L"Layer:", 110, 178, 40, 8),
      picture(244, L"IDB_ZRKGWX_LAYER", 152, 176, 12, 12),
      dropDown(246, 168, 176, 132, 80).withStyle(CBS_SORT).named(L"IDC_CONTOUR_LAYER"),
      defPushButton(IDOK, L"OK", 146, 208, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 201, 208, 50, 14),
      pushButton(216, L"Help", 256, 208, 50, 14),
  };
  return t;
}

pwin::DialogTemplate volumeDlg2() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = kVolumeDlg2Template;
  t.name = L"IDD_DIALOG10";
  t.caption = L"Volumes and Surfaces with Prism Method";
  t.cx = 312;
  t.cy = 211;
  // Appends the four controls of one file row. For DA45 with y = 92 the label sits at 94, and the
  // browse button (200), the field (201) and the view button (202) at 92, named IDC_BROWSE_DA045,
  // IDC_DA045 and IDC_VIEW_DA045.
  const auto fileRow = [&t](int labelId, const wchar_t* caption, int browse, int edit, int view, int y,
                            const wchar_t* symbol) {
    t.controls.push_back(label(labelId, caption, 13, y + 2, 43, 8));
    t.controls.push_back(bitmapButton(browse, 56, y, 13, 12, L"...").named(std::wstring(L"IDC_BROWSE_") + symbol));
    // The parameter edit hides the helper of the same name, hence the full qualification.
    t.controls.push_back(pwin::ctl::edit(edit, 73, y, 206, 12).named(std::wstring(L"IDC_") + symbol));
    t.controls.push_back(bitmapButton(view, 284, y, 13, 12, L"V").named(std::wstring(L"IDC_VIEW_") + symbol));
  };
  // This assignment replaces the whole list, so it has to come before the fileRow calls, which
  // append to it.
  t.controls = {
      groupBox(215, L"Output Data", 6, 6, 299, 48),
      bitmapButton(231, 13, 17, 13, 12, L"...").named(L"IDC_BROWSE"),
      edit(214, 29, 17, 268, 12).named(L"IDC_REPORT"),
      pushButton(238, L"Beschriftungseinstellungen", 12, 36, 132, 14).named(L"IDC_LABELS"),
      groupBox(208, L"Input Data", 6, 54, 298, 100),
      label(219, L"REB-Eingabedatei:", 13, 65, 61, 8),
      bitmapButton(223, 78, 65, 13, 12, L"...").named(L"IDC_BROWSE_REB"),
      edit(220, 95, 65, 184, 12).named(L"IDC_REB"),
      bitmapButton(224, 284, 65, 13, 12, L"V").named(L"IDC_VIEW_REB"),
      label(225, L"oder", 13, 78, 61, 8),
  };
  fileRow(205, L"DA45:", 200, 201, 202, 92, L"DA045");
  fileRow(209, L"DA58:", 203, 204, 216, 107, L"DA058");
  fileRow(210, L"DA57:", 206, 207, 217, 123, L"DA057");
  fileRow(213, L"DA59:", 221, 212, 218, 137, L"DA059");
  // Added after the file rows so that OK, Cancel and Help stay last in the tab order.
  for (const pwin::ControlTemplate& c : {
           groupBox(250, L"Null contours", 6, 156, 298, 30),
           checkBox(240, L"Draw contours", 12, 168, 90, 10).named(L"IDC_CONTOURS"),
           label(243, L"Layer name:", 114, 168, 48, 8),
           picture(242, L"IDB_ZRKGWX_LAYER", 162, 168, 12, 12),
           dropDown(241, 180, 168, 120, 30).withStyle(CBS_SORT).named(L"IDC_CONTOUR_LAYER"),
           defPushButton(IDOK, L"OK", 145, 190, 50, 14),
           pushButton(IDCANCEL, L"Cancel", 200, 190, 50, 14),
           pushButton(229, L"Help", 255, 190, 50, 14),
       })
    t.controls.push_back(c);
  return t;
}

pwin::DialogTemplate volumeLabelsDlg() {
  using namespace pwin::ctl;
  pwin::DialogTemplate t;
  t.id = kVolumeLabelsDlgTemplate;
  t.name = L"IDD_DIALOG11";
  t.caption = L"Label settings";
  t.cx = 316;
  t.cy = 183;
  t.style |= WS_THICKFRAME;
  // Appends a check box with its layer and text height below it. The calls are 48 units apart: for
  // the points, y = 8 puts the check box at 8, the layer and height fields at 22 and their
  // captions at 24.
  const auto kind = [&t](int check, const wchar_t* caption, int layerLabel, int pictureId, int layer, int heightLabel,
                         int height, int y, const wchar_t* symbol) {
    t.controls.push_back(checkBox(check, caption, 12, y, 200, 10).named(std::wstring(L"IDC_LABEL_") + symbol));
    t.controls.push_back(label(layerLabel, L"Layer:", 24, y + 16, 40, 8));
    t.controls.push_back(picture(pictureId, L"IDB_ZRKGWX_LAYER", 66, y + 14, 12, 12));
    t.controls.push_back(
        dropDown(layer, 82, y + 14, 120, 80).withStyle(CBS_SORT).named(std::wstring(L"IDC_LAYER_") + symbol));
    t.controls.push_back(label(heightLabel, L"Text height:", 210, y + 16, 50, 8));
    t.controls.push_back(edit(height, 262, y + 14, 44, 12).named(std::wstring(L"IDC_HEIGHT_") + symbol));
  };
  kind(228, L"Label points", 210, 239, 212, 214, 219, 8, L"POINTS");
  kind(229, L"Label triangles", 217, 240, 213, 221, 224, 56, L"TRIANGLES");
  kind(230, L"Label triangle sides lengths", 220, 241, 226, 225, 227, 104, L"SIDES");
  t.controls.push_back(defPushButton(IDOK, L"OK", 146, 162, 50, 14));
  t.controls.push_back(pushButton(IDCANCEL, L"Cancel", 201, 162, 50, 14));
  t.controls.push_back(pushButton(200, L"Help", 256, 162, 50, 14));
  return t;
}

}  // namespace

// Appends without looking for the ids, so a second call on the same directory would add the three
// templates twice.
void addPrismDialogTemplates(pwin::ResourceDirectory& directory) {
  directory.dialogs.push_back(volumeDlg1());
  directory.dialogs.push_back(volumeDlg2());
  directory.dialogs.push_back(volumeLabelsDlg());
}

}  // namespace reb
