// reb045Dlg: the dialog of GWX_REB045IMPORT (template 211). The user names three REB
// files (DA045 points, DA058 triangles, DA049 breaklines) or one REB file holding all
// three, chooses the surface codes that become TIN surfaces, and sets the point group,
// styles and layers. The dialog reads the files to offer their codes and to enable only
// the settings the files can use; OK checks the input and sets the result bits.
#pragma once

#include "mfc/coll.h"
#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/core/surface_data.h"
#include "common/ui/name_selection.h"
#include "reb/plugin/point_groups.h"
#include "win/dialog_template.h"

inline constexpr UINT IDD_REB045 = 211;

// Result bits of the import dialog.
inline constexpr int kImportPoints = 1;
inline constexpr int kImportSurfaces = 2;
inline constexpr int kImportBreaklines = 4;

class reb045Dlg : public CDialog {
 public:
  reb045Dlg(TpointgroupArray* groups, const CString& groupName, TsurfaceArray* surfaces,
            const CStringArray& pointStyles, const CString& pointStyle, const CStringArray& labelStyles,
            const CString& labelStyle, const CStringArray& surfaceStyles, const CString& surfaceStyle,
            const CStringArray& layers, const CString& pointLayer, const CString& surfaceLayer,
            const CString& breaklineLayer, CWnd* parent);

  CString m_da045Path;
  CString m_da058Path;
  CString m_da049Path;
  CString m_rebPath;
  CString m_groupName;
  CString m_pointStyle;
  CString m_labelStyle;
  CString m_surfaceStyle;
  CString m_pointLayer;
  CString m_surfaceLayer;
  CString m_breaklineLayer;
  CStringArray m_codes;  // chosen codes, top to bottom
  int m_result = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnFilesChanged();
  void OnDrawPoints();
  void OnHelp();
  void OnBrowse045();
  void OnBrowse058();
  void OnBrowse049();
  void OnBrowseReb();
  void OnView045();
  void OnView058();
  void OnView049();
  void OnViewReb();
  void OnComboChanged();

  DECLARE_MESSAGE_MAP()

 private:
  void applyFileGroupRule();
  bool checkPointGroup() const;
  bool checkLayers() const;
  // Fills the list and selects the preset name (a drop-down shows a missing one typed).
  void fillCombo(int id, const CStringArray& names, const CString& preset,
                 velm::NameMatch match = velm::NameMatch::Exact);

  TpointgroupArray* m_groups;
  CStringArray m_pointStyles;
  CStringArray m_labelStyles;
  CStringArray m_surfaceStyles;
  CStringArray m_layers;
  bool m_pointLayerValid = true;
  bool m_surfaceLayerValid = true;
  bool m_breaklineLayerValid = true;
  CToolTipCtrl m_tips;
  CBitmap m_bitmaps[8];
};

pwin::DialogTemplate reb045DlgTemplate();

namespace reb {
// The distinct horizon codes of the triangles in order of first appearance, else those
// of the breaklines.
void collectSurfaceCodes(const tsurfacedata& data, CStringArray& codes);
}  // namespace reb
