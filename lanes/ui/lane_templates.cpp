/*
 * Describes the layouts of four dialogs as plain data: each function fills a local template with
 * an id, caption, size and control list and returns it by value. No window is created here and the
 * functions share no state, so they can be called in any order. Positions are literal numbers, so
 * moving or resizing one control shifts nothing else. Numeric control ids are reused between
 * dialogs: 224 is the pick button beside the alignment list in one and Help in another, so an id
 * has meaning only together with its dialog.
 */
#include "lanes/ui/lane_templates.h"

namespace lanes {

using namespace pwin::ctl;

// Controls marked hidden still belong to the layout and keep their place, so code can reveal them
// without moving anything. The lane-disabling check box and the standard selector start both
// hidden and disabled; showing them alone would leave them unusable, they must be enabled too.
pwin::DialogTemplate laneDialogTemplate() {
  pwin::DialogTemplate t;
  t.id = kLaneTemplate;
  t.caption = L"Draw lanes and widenings";
  // The frame leaves a margin of 7 on the right and at the bottom: the groups end at 7 + 465 = 472
  // of 479, the button row at 412 + 14 = 426 of 433. A larger table therefore needs a larger
  // editor group, a lower button row and a larger cy together.
  t.cx = 479;
  t.cy = 433;
  // The layer lists carry CBS_SORT, so an entry's index follows its text and not the order of
  // insertion; the site and style lists are not given it. SS_NOTIFY lets the swatch, a static
  // control, report clicks to its parent. LVS_SHOWSELALWAYS keeps the selected table rows marked
  // while the focus is on another control, such as the two buttons beside the table. Vehicle ids
  // run without a gap from 239 to 246, four per column in steps of 12: 245 is the third of the
  // second column, at y = 94 + 2 * 12 = 118.
  t.controls = {
      groupBox(kParamsGroup, L"Parameters", 7, 7, 465, 215),
      groupBox(kLanesGroup, L"Lanes", 14, 18, 220, 120),
      label(kLeftLabel, L"Links:", 20, 30, 40, 8),
      label(kRightLabel, L"Rechts:", 130, 30, 40, 8),
      listBox(kHiddenList1, 20, 40, 10, 10).hidden(),
      listBox(kHiddenList2, 130, 40, 10, 10).hidden(),
      label(kLeftWidthLabel, L"Breite [m]:", 20, 42, 45, 8).hidden(),
      edit(kLeftWidth, 68, 40, 50, 12).hidden().named(L"IDC_LEFT_WIDTH"),
      label(kRightWidthLabel, L"Breite [m]:", 130, 42, 45, 8).hidden(),
      edit(kRightWidth, 178, 40, 50, 12).hidden().named(L"IDC_RIGHT_WIDTH"),
      label(kLayerLabel, L"Layer:", 20, 58, 45, 8).hidden(),
      dropDown(kLaneLayer, 68, 56, 50, 80).withStyle(CBS_SORT).hidden().named(L"IDC_LANE_LAYER"),
      picture(kLaneLayerBitmap, L"", 120, 56, 10, 10).hidden(),
      label(kRightLayerLabel, L"Layer:", 130, 58, 45, 8),
      dropDown(kRightLayer, 178, 56, 50, 80).withStyle(CBS_SORT).named(L"IDC_RIGHT_LAYER"),
      checkBox(kDisableLanes, L"Disable lanes", 20, 72, 100, 10).hidden().disabled().named(L"IDC_DISABLE_LANES"),
      checkBox(kAsAlignments, L"Draw lanes as alignment", 20, 84, 120, 10).named(L"IDC_AS_ALIGNMENTS"),
      label(kSiteLabel, L"Gebiet:", 20, 98, 40, 8),
      picture(kSiteBitmap, L"", 60, 97, 10, 10),
      dropDown(kSite, 72, 96, 70, 80).named(L"IDC_SITE"),
      label(kBaseLabel, L"Achse:", 20, 112, 40, 8),
      picture(kAlignmentBitmap, L"", 60, 111, 10, 10),
      edit(kBaseName, 72, 110, 70, 12).named(L"IDC_BASE_NAME"),
      label(kStyleLabel, L"Achsstil:", 146, 98, 40, 8),
      picture(kStyleBitmap, L"", 180, 97, 10, 10),
      dropDownList(kStyle, 192, 96, 40, 80).named(L"IDC_STYLE"),
      label(kLabelStyleLabel, L"Achsbeschriftungsstil:", 146, 112, 40, 8),
      picture(kLabelStyleBitmap, L"", 180, 111, 10, 10),
      dropDownList(kLabelStyle, 192, 110, 40, 80).named(L"IDC_LABEL_STYLE"),
      checkBox(kHatch, L"Spuren schraffieren", 20, 124, 80, 10).hidden().named(L"IDC_HATCH"),
      custom(kSwatch, L"Static", L"", SS_NOTIFY | WS_BORDER, 102, 124, 14, 10).hidden().named(L"IDC_SWATCH"),
      label(kHatchLayerLabel, L"Layer:", 120, 125, 25, 8).hidden(),
      picture(kHatchLayerBitmap, L"", 146, 124, 10, 10).hidden(),
      dropDown(kHatchLayer, 158, 123, 70, 80).withStyle(CBS_SORT).hidden().named(L"IDC_HATCH_LAYER"),
      pushButton(kViewStandard, L"View standard", 14, 200, 80, 14),
      checkBox(kDrawWidenings, L"Draw widenings", 244, 18, 100, 10).named(L"IDC_DRAW_WIDENINGS"),
      label(kGuidelineLabel, L"Standard:", 350, 19, 40, 8).hidden().disabled(),
      dropDownList(kGuideline, 392, 17, 75, 60).hidden().disabled().named(L"IDC_GUIDELINE"),
      groupBox(kTransitionGroup, L"Half of the transition length (arc-arc, arc-line)", 244, 32, 222, 46),
      checkBox(kCompute, L"Berechnen (0.1*Geschwindigkeit*Strassenbreite)", 250, 44, 210, 10).named(L"IDC_COMPUTE"),
      edit(kTransition, 250, 58, 60, 12).named(L"IDC_TRANSITION"),
      label(kSpeedLabel, L"Geschwindigkeit:", 320, 60, 60, 8),
      edit(kSpeed, 384, 58, 60, 12).named(L"IDC_SPEED"),
      groupBox(kVehicleGroup, L"Vehicle combination", 244, 82, 222, 104),
      checkBox(239, L"BUS3 (11.7m)", 250, 94, 100, 10).named(L"IDC_VEHICLE1"),
      checkBox(240, L"LZ (10.0m)", 250, 106, 100, 10).named(L"IDC_VEHICLE2"),
      checkBox(241, L"BUS2 (9.0m)", 250, 118, 100, 10).named(L"IDC_VEHICLE3"),
      checkBox(242, L"road train (15.0m)", 250, 130, 100, 10).named(L"IDC_VEHICLE4"),
      checkBox(243, L"BUS1 (8.5m)", 356, 94, 100, 10).named(L"IDC_VEHICLE5"),
      checkBox(244, L"LKW 2(8.0m)", 356, 106, 100, 10).named(L"IDC_VEHICLE6"),
      checkBox(245, L"PKW (4.0m)", 356, 118, 100, 10).named(L"IDC_VEHICLE7"),
      checkBox(246, L"avion (18.0m)", 356, 130, 100, 10).named(L"IDC_VEHICLE8"),
      label(kHint, L"Izbira samo enega tipa pomeni kombinacijo dveh enakih vozil. Ni v vseh standardih.", 250, 150,
            210, 30),
      checkBox(kKeepValues, L"Keep these values", 244, 192, 100, 10).named(L"IDC_KEEP"),
      groupBox(kEditorGroup, L"Editor", 7, 226, 465, 180),
      listView(kTable, 14, 238, 430, 160)
          .withStyle(LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS)
          .named(L"IDC_TABLE"),
      bitmapButton(kPickStation, 450, 240, 16, 14, L"B1").named(L"IDC_PICK_STATION"),
      bitmapButton(kDeleteRow, 450, 258, 16, 14, L"B2").named(L"IDC_DELETE_ROW"),
      defPushButton(IDOK, L"OK", 300, 412, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 360, 412, 50, 14),
      pushButton(kHelp, L"Help", 420, 412, 50, 14),
  };
  return t;
}

pwin::DialogTemplate siteDialogTemplate() {
  pwin::DialogTemplate t;
  t.id = kSiteTemplate;
  t.caption = L"Site & Alignment";
  t.cx = 256;
  t.cy = 66;
  // Help stays hidden but keeps its slot, so the visible OK and Cancel sit left of an empty space
  // that ends at 198 + 50 = 248, level with the right edge of the pick button (232 + 16).
  t.controls = {
      label(216, L"Site:", 7, 9, 40, 8),
      picture(222, L"", 50, 7, 12, 12),
      dropDownList(217, 66, 7, 160, 80).named(L"IDC_SITES"),
      label(218, L"Alignment:", 7, 27, 40, 8),
      picture(221, L"", 50, 25, 12, 12),
      dropDownList(219, 66, 25, 160, 80).named(L"IDC_ALIGNMENTS"),
      bitmapButton(224, 232, 25, 16, 14, L"B1").named(L"IDC_PICK"),
      defPushButton(IDOK, L"OK", 82, 45, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 140, 45, 50, 14),
      pushButton(225, L"Help", 198, 45, 50, 14).hidden(),
  };
  return t;
}

pwin::DialogTemplate countryDialogTemplate() {
  pwin::DialogTemplate t;
  t.id = kCountryTemplate;
  t.caption = L"Country";
  t.cx = 186;
  t.cy = 54;
  // The list's height of 60 includes its dropped part, as usual for a Win32 combo box, which is
  // why it may exceed the 54 of the dialog. Here 224 is Help and 217 the country list.
  t.controls = {
      label(216, L"Country:", 7, 9, 50, 8),
      dropDownList(217, 60, 7, 119, 60).named(L"IDC_COUNTRY"),
      defPushButton(IDOK, L"OK", 7, 33, 50, 14),
      pushButton(IDCANCEL, L"Cancel", 68, 33, 50, 14),
      pushButton(224, L"Help", 129, 33, 50, 14),
  };
  return t;
}

pwin::DialogTemplate productDialogTemplate() {
  pwin::DialogTemplate t;
  t.id = kProductTemplate;
  t.caption = L"Produktinformation";
  t.cx = 412;
  t.cy = 310;
  // The picture and the hidden label 221 cover the same rectangle, so the label can take the
  // picture's place; move or resize both together. The two edits are read-only, which still lets
  // the user select and copy their text. IDOK is the only button, so there is no separate Cancel
  // control to handle.
  t.controls = {
      picture(216, L"", 7, 7, 398, 240),
      label(221, L"", 7, 7, 398, 240).hidden(),
      label(218, L"Produktname:", 7, 256, 70, 8),
      edit(232, 80, 254, 325, 12).withStyle(ES_READONLY),
      label(222, L"Produktversion:", 7, 272, 70, 8),
      edit(233, 80, 270, 325, 12).withStyle(ES_READONLY),
      defPushButton(IDOK, L"Schließen", 355, 289, 50, 14),
  };
  return t;
}

}  // namespace lanes
