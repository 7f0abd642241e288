// reb045wDlg: the dialog of GWX_REB045EXPORT (template 212): the output DA045 file, the
// point group whose points are written, and whether the file names the points by their
// names or their numbers.
#pragma once

#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "reb/plugin/point_groups.h"
#include "win/dialog_template.h"

inline constexpr UINT IDD_REB045W = 212;

// The identifier choice of the export dialogs.
inline constexpr int kUsePointNames = 0;
inline constexpr int kUsePointNumbers = 1;

class reb045wDlg : public CDialog {
 public:
  reb045wDlg(TpointgroupArray* groups, const CString& groupName, CWnd* parent);

  CString m_groupName;
  CString m_outputPath;
  int m_action = 0;      // 1 after an accepted OK
  int m_identifiers = kUsePointNames;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  void OnGroupChanged();
  void OnHelp();

  DECLARE_MESSAGE_MAP()

 private:
  TpointgroupArray* m_groups;
  CToolTipCtrl m_tips;
  CBitmap m_bitmaps[2];
};

// Template 212 as the plug-in carries it.
pwin::DialogTemplate reb045wDlgTemplate();

namespace reb {
// Fills an identifier list with "Names" and "Numbers" (messages 222, 223), each carrying
// its choice, and selects the choice. The list may be sorted: the choice is read back
// from the item, never from its position.
void fillIdentifierChoice(CWnd* dialog, int comboId, int choice);
// The choice of the selected item; the given one when nothing is selected.
int identifierChoice(CWnd* dialog, int comboId, int otherwise);
}  // namespace reb
