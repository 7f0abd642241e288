// picDlg: a picture of a national guideline, the country's cross section or a
// category picture.
#pragma once

#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"

namespace lanes {
inline constexpr UINT kPicTemplate = 230;
// The bitmap resource of a picture kind and country code; null for none.
const wchar_t* pictureBitmapName(int pictureKind, const CString& countryCode);
}

class picDlg : public CDialog {
 public:
  picDlg(int pictureKind, const CString& countryCode, const CString& text, CWnd* parent = nullptr);

  int pictureKind;
  CString countryCode;
  CString text;  // kept, not shown

 protected:
  BOOL OnInitDialog() override;

 private:
  CBitmap m_bitmap;
};
