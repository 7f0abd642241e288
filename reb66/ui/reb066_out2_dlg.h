// The surface-code dialog of the export: one code, digits only. OK refuses an empty
// code (message 315) and a code that another entry of the chosen list uses (message
// 319); codes compare by their value, as the file holds them. The entry whose code is
// being changed does not count against itself.
#pragma once

#include <vector>

#include "mfc/ui.h"

namespace reb66 {

class reb066Out2Dlg : public CDialog {
 public:
  // ownEntry: position in entries of the entry being changed, -1 for a new one.
  reb066Out2Dlg(const CString& code, std::vector<CString> entries, int ownEntry = -1, CWnd* parent = nullptr);

  CString m_code;
  std::vector<CString> m_entries;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnHelp();

  DECLARE_MESSAGE_MAP()

 private:
  int m_ownEntry;
};

}  // namespace reb66
