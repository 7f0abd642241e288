// VolumeDlg1: the dialog of GWX_VOLUMES1 (template 214 of the resource library): the
// report file, names or numbers, the upper and the lower horizon (a surface shifted by
// dZ, or a plane at Z) and the null contours. It closes with action 1 to compute, 2 or
// 3 to let the command pick the upper or lower surface (then it is shown again).
#pragma once

#include "mfc/coll.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/core/surface_data.h"
#include "reb/plugin/prism_labels.h"
#include "reb/ui/resize_dlg.h"
#include "win/module.h"

class VolumeDlg1 : public CResizeDlg {
 public:
  // The template and the label settings' template come from the resource library (the
  // one the shell loaded; null when none was).
  VolumeDlg1(TsurfaceArray* surfaces, const CString& upperSurface, const CString& lowerSurface,
             const CStringArray& layerNames, HMODULE resourceLibrary, CWnd* parent);

  // False when the resource library or its template is missing (the box was shown).
  bool ready() const { return m_ready; }

  int action = 0;
  int upperIsSurface = 0;
  int lowerIsSurface = 0;
  int useNumbers = 0;
  int drawContours = 0;
  double upperHeight = 0;
  double lowerHeight = 0;
  CString upperSurface;
  CString lowerSurface;
  CString reportFile;
  CString contourLayer;
  reb::LabelSettings upperLabels;
  reb::LabelSettings lowerLabels;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnUpperCheck();
  void OnLowerCheck();
  void OnContourCheck();
  void OnBrowse();
  void OnPickUpper();
  void OnPickLower();
  void OnHelp();
  void OnComboChanged();
  void OnUpperLabels();
  void OnLowerLabels();

  DECLARE_MESSAGE_MAP()

 private:
  void readMembers();
  void applyHorizonRule(bool upper);

  bool m_ready = false;
  HMODULE m_resourceLibrary;
  TsurfaceArray* m_surfaces;
  CStringArray m_layerNames;
  CToolTipCtrl m_tips;
  CBitmap m_bitmaps[6];
};

namespace reb {
// The leading number of a text (0.0 when it does not start with one).
double leadingNumber(const CString& text);
}  // namespace reb
