// The import dialog: the DA066 file, the site and the alignment along which its
// sections are placed. OK checks the file name (message 111 + "DA66"), the site (110)
// and the alignment (109) and ends with mode 1; the pick button ends with mode 2 so
// that the command can let the user pick an alignment and show the dialog again.
#pragma once

#include "mfc/ui.h"
#include "reb66/ui/bitmaps.h"
#include "reb66/ui/dialog_support.h"

namespace reb66 {

class reb066Dlg : public CDialog {
 public:
  explicit reb066Dlg(CWnd* parent = nullptr);

  CString m_siteName;
  CString m_alignmentName;
  CString m_fileName;
  int m_mode = 0;  // 1 run, 2 pick an alignment

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  void OnView();
  void OnPick();
  void OnHelp();
  void OnSiteChanged();
  void OnComboChanged();

  DECLARE_MESSAGE_MAP()

 private:
  ComboTips m_tips;
  DialogBitmaps m_bitmaps;
  void fillCombos();
  CComboBox* sites();
  CComboBox* alignments();
};

}  // namespace reb66
