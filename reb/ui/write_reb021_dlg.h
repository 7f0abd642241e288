// reb021wDlg: the dialog of the profile export. The user chooses the output file, the
// site, the alignment and one of its layout profiles; the pick button closes the
// dialog (action 2) so that the command can let the user pick in the drawing and show
// it again with the names the pick set.
#pragma once

#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/plugin/object_tree.h"

namespace reb {
inline constexpr UINT kWriteReb021Template = 207;
}

class reb021wDlg : public CDialog {
 public:
  enum : int { kActionNone = 0, kActionRun = 1, kActionPick = 2 };

  reb021wDlg(TrebsiteArray* sites, const CString& site, const CString& alignment, const CString& profile,
             CWnd* parent = nullptr);

  TrebsiteArray* m_sites;
  CString m_site;
  CString m_alignment;
  CString m_profile;
  CString m_file;
  int m_action = kActionNone;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSiteChange();
  void OnAlignmentChange();
  void OnProfileChange();
  void OnChooseFile();
  void OnView();
  void OnPick();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void storeEntries();
  trebsite* selectedSite() const;
  trebalignment* selectedAlignment() const;
  void fillAlignments();
  void fillProfiles();

  CBitmap m_bitmaps[6];
  CToolTipCtrl m_tooltip;
};
