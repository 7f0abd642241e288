// The export dialog: the output file, site, alignment and sample line group, and the
// surfaces to export, each with its code. ">" (or a double click in the list of all
// surfaces) adds the selected surface with a code from the surface-code dialog; "<"
// removes the selected entry; a double click on an entry changes its code. OK checks
// the file (message 111 + "DA66"), site (110), alignment (109), group (314) and that a
// surface is chosen (316), and ends with mode 1; the pick button ends with mode 2.
#pragma once

#include <vector>

#include "mfc/ui.h"
#include "reb66/ui/bitmaps.h"
#include "reb66/ui/dialog_support.h"

namespace reb66 {

class reb066OutDlg : public CDialog {
 public:
  explicit reb066OutDlg(CWnd* parent = nullptr);

  CString m_siteName;
  CString m_alignmentName;
  CString m_sampleLineGroupName;
  std::vector<CString> m_entries;  // code, "  [", surface name, "]"
  int m_mode = 0;
  CString m_outputFile;
  CString m_proposedCode;  // message 313 at first
  CString m_selectedSurface;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  void OnView();
  void OnPick();
  void OnHelp();
  void OnSiteChanged();
  void OnComboChanged();
  void OnAlignmentChanged();
  void OnSurfaceSelected();
  void OnAdd();
  void OnRemove();
  void OnChangeCode();

  DECLARE_MESSAGE_MAP()

 private:
  ComboTips m_tips;
  DialogBitmaps m_bitmaps;
  void fillCombos();
  void fillGroupCombo();
  void takeEntriesFromList();
  CComboBox* combo(int id);
  CListBox* chosen();

  CDoubleClickList m_allSurfaces;
  CDoubleClickList m_chosen;
};

}  // namespace reb66
