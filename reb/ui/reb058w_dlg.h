// reb058wDlg: the dialog of GWX_REB058EXPORT (template 213): the TIN surface to write
// (from the list, or picked in the drawing), three output files (DA045, DA058 and,
// optionally, DA049) or one REB file, and names or numbers as point identifiers.
#pragma once

#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/core/surface_data.h"
#include "win/dialog_template.h"

inline constexpr UINT IDD_REB058W = 213;

class reb058wDlg : public CDialog {
 public:
  reb058wDlg(TsurfaceArray* surfaces, const CString& surfaceName, CWnd* parent);

  CString m_surfaceName;
  CString m_da045Path;
  CString m_da058Path;
  CString m_da049Path;
  CString m_rebPath;
  int m_action = 0;  // 1 export, 2 pick a surface
  int m_identifiers = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPick();
  void OnPathChanged();
  void OnSurfaceChanged();
  void OnHelp();
  void OnBrowse045();
  void OnBrowse058();
  void OnBrowse049();
  void OnBrowseReb();

  DECLARE_MESSAGE_MAP()

 private:
  void readControls();

  TsurfaceArray* m_surfaces;
  CToolTipCtrl m_tips;
  CBitmap m_bitmaps[5];
};

pwin::DialogTemplate reb058wDlgTemplate();
