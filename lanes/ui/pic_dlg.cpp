/*
 * Maps a picture kind and country code to a bitmap resource name and shows that bitmap in a
 * dialog. The dialog does the lookup once, while opening, and still opens when there is no
 * picture.
 */
#include "lanes/ui/pic_dlg.h"

#include "mfc/static_ctrl.h"

namespace lanes {

const wchar_t* pictureBitmapName(int pictureKind, const CString& countryCode) {
  // Kind 1 has one bitmap shared by ENG and SLO; other countries get null.
  if (pictureKind == 1) return countryCode == L"ENG" || countryCode == L"SLO" ? L"IDB_ZRKGWX_CATSLO" : nullptr;
  if (pictureKind != 0) return nullptr;
  static constexpr std::pair<const wchar_t*, const wchar_t*> kCountries[] = {
      {L"A", L"IDB_ZRKGWX_A"},     {L"DEU", L"IDB_ZRKGWX_DEU"}, {L"ENG", L"IDB_ZRKGWX_ENG"},
      {L"HRV", L"IDB_ZRKGWX_HRV"}, {L"HUN", L"IDB_ZRKGWX_HUN"}, {L"POL", L"IDB_ZRKGWX_POL"},
      {L"RU", L"IDB_ZRKGWX_RU"},   {L"SCG", L"IDB_ZRKGWX_SCG"}, {L"SLO", L"IDB_ZRKGWX_SLO"},
      {L"CH", L"IDB_ZRKGWX_CH"}};
  for (const auto& [code, name] : kCountries)
    if (countryCode == code) return name;
  return nullptr;
}

}  // namespace lanes

picDlg::picDlg(int pictureKind, const CString& countryCode, const CString& text, CWnd* parent)
    : CDialog(lanes::kPicTemplate, parent), pictureKind(pictureKind), countryCode(countryCode), text(text) {}

BOOL picDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const wchar_t* name = lanes::pictureBitmapName(pictureKind, countryCode);
  // The static control does not take ownership of the bitmap, so the member must hold it while the
  // dialog is open.
  if (name && m_bitmap.LoadBitmap(name))
    if (auto* picture = static_cast<CStatic*>(GetDlgItem(216))) picture->SetBitmap(m_bitmap);
  return TRUE;
}
