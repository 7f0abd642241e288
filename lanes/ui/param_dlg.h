// paramDlg: the ten design parameters of a design record, read-only or editable.
#pragma once

#include "lanes/core/standards_record.h"
#include "mfc/dialog.h"

namespace lanes {
inline constexpr UINT kParamTemplate = 242;
}

class paramDlg : public CDialog {
 public:
  // record: borrowed; only its fields 9 to 18 are shown and, when editable, written.
  paramDlg(lanes::tdesignstd* record, const CString& note, int editable, CWnd* parent = nullptr);

  lanes::tdesignstd* record;
  CString note;
  int editable;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
