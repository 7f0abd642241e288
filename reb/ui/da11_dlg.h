// DA11Dlg: the dialog of GWX_REBDA11EXPORT (template 240, the plug-in's own): the output
// file, the surface and whether the result is the horizontal or the sloped area.
#pragma once

#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/core/surface_data.h"
#include "reb/ui/resize_dlg.h"
#include "win/dialog_template.h"

inline constexpr UINT IDD_DA11 = 240;

class DA11Dlg : public CResizeDlg {
 public:
  // Lists the drawing's TIN and TIN volume surfaces (needs the land connection).
  explicit DA11Dlg(CWnd* parent);
  ~DA11Dlg() override;

  CString outputFile;
  CString surfaceName;
  CString resultKind;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  void OnSurfaceChanged();
  void OnHelp();

  DECLARE_MESSAGE_MAP()

 private:
  TsurfaceArray m_surfaces;
  CToolTipCtrl m_tips;
  CBitmap m_bitmaps[1];
};

pwin::DialogTemplate da11DlgTemplate();
