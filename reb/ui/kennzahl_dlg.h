// KZdefDlg: gives an alignment its Kennzahl, the axis code of the axis files: one or two
// characters, upper case, not yet given to another alignment of the export.
#pragma once

#include "mfc/coll.h"
#include "mfc/dialog.h"

namespace reb {
inline constexpr UINT kKennzahlTemplate = 236;
}

class KZdefDlg : public CDialog {
  DECLARE_DYNAMIC(KZdefDlg)

 public:
  KZdefDlg(const CString& alignment, const CStringArray* given, CWnd* parent = nullptr);

  CString m_alignment;
  const CStringArray* m_given;
  CString m_kennzahl;  // after OK: the new Kennzahl, upper case

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnKennzahlChange();
  DECLARE_MESSAGE_MAP()

 private:
  void setTexts();
};
