// VolumeDlg2: the dialog of GWX_VOLUMES2 (template 215 of the resource library): the
// report file, the input as one REB file or as DA045, DA058, DA057 and DA059 files
// (the two ways exclude each other), and the null contours.
#pragma once

#include "mfc/coll.h"
#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "reb/plugin/prism_labels.h"
#include "win/module.h"

class VolumeDlg2 : public CDialog {
 public:
  // The template and the label settings' template come from the resource library (the
  // one the shell loaded; null when none was).
  VolumeDlg2(const CStringArray& layerNames, HMODULE resourceLibrary, CWnd* parent);

  // False when the resource library or its template is missing (the box was shown).
  bool ready() const { return m_ready; }

  CString reportFile;
  CString da45File;
  CString da58File;
  CString da57File;
  CString da59File;
  CString rebFile;
  CString contourLayer;
  int drawContours = 0;
  reb::LabelSettings labels;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnInputChanged();
  void OnContourCheck();
  void OnBrowseReport();
  void OnBrowse045();
  void OnBrowse058();
  void OnBrowse057();
  void OnBrowse059();
  void OnBrowseReb();
  void OnView045();
  void OnView058();
  void OnView057();
  void OnView059();
  void OnViewReb();
  void OnHelp();
  void OnLayerChanged();
  void OnLabels();

  DECLARE_MESSAGE_MAP()

 private:
  void updateInputControls();
  void view(int editId);

  bool m_ready = false;
  HMODULE m_resourceLibrary;
  bool m_reactToEdits = true;
  CStringArray m_layerNames;
  CToolTipCtrl m_tips;
  CBitmap m_bitmaps[12];
};
