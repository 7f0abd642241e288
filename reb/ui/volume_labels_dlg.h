// VolumeLabelsDlg: the label settings of one surface (template 216 of the resource
// library), opened from the prism-volume dialogs.
#pragma once

#include "mfc/coll.h"
#include "mfc/tooltip_ctrl.h"
#include "reb/plugin/prism_labels.h"
#include "reb/ui/resize_dlg.h"
#include "win/module.h"

class VolumeLabelsDlg : public CResizeDlg {
 public:
  // The template comes from the resource library (null: a box says it is missing).
  VolumeLabelsDlg(const CString& surfaceName, const CStringArray& layerNames, const reb::LabelSettings& settings,
                  HMODULE resourceLibrary, CWnd* parent);

  // False when the resource library or its template is missing (the box was shown).
  bool ready() const { return m_ready; }

  reb::LabelSettings settings;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChecks();
  void OnHelp();
  void OnComboChanged();

  DECLARE_MESSAGE_MAP()

 private:
  bool m_ready = false;
  CString m_surfaceName;
  CStringArray m_layerNames;
  CToolTipCtrl m_tips;
};

namespace reb {
// Opens the label settings with the plug-in's own module as resource source and the
// template from the resource library; true when the user confirmed them (the settings
// are then changed).
bool editLabelSettings(const CString& surfaceName, const CStringArray& layerNames, LabelSettings& settings,
                       HMODULE resourceLibrary, CWnd* parent);
}  // namespace reb
