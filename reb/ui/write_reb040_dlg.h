// reb040wDlg: the dialog of the axis export. The user chooses the output file and moves
// alignments from the left list (not chosen) into the right list (chosen), giving each
// a Kennzahl; the pick button closes the dialog (action 2) so that the command can let
// the user pick an alignment and show it again.
//
// A chosen alignment is kept with its site and its Kennzahl, so that alignments of the
// same name in different sites stay apart and "<" always gives back the pair it shows.
#pragma once

#include <vector>

#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "common/plugin/object_tree.h"

namespace reb {
inline constexpr UINT kWriteReb040Template = 205;

struct AxisChoice {
  CString site;  // empty for the alignments of no site
  CString alignment;
  CString kennzahl;
};
}  // namespace reb

class reb040wDlg : public CDialog {
 public:
  enum : int { kActionNone = 0, kActionRun = 1, kActionPick = 2 };

  reb040wDlg(int format, TrebsiteArray* sites, const CString& alignment, CWnd* parent = nullptr);

  int m_format;  // 0 data type 040, 1 data type 050
  TrebsiteArray* m_sites;
  CString m_file;
  // The alignment selected in the left list (after a pick: the picked one).
  CString m_currentSite;
  CString m_current;
  std::vector<reb::AxisChoice> m_chosen;
  int m_action = kActionNone;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChooseFile();
  void OnChoose();
  void OnGiveBack();
  void OnPick();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  struct Entry {
    CString site;
    CString alignment;
  };
  void storeCurrent();
  bool isChosen(const CString& site, const CString& alignment) const;
  static CString rightText(const reb::AxisChoice& choice);

  std::vector<Entry> m_left;  // beside the left list's entries
  CBitmap m_bitmaps[4];
};
