/*
 * Shows a modal explanation for an info button of the main dialog. showInfoDialog turns the button
 * id into a title and picture names and runs one of two dialog classes, which build their
 * templates in memory. The picture names must match those registered by addInfoPictures.
 */
#include "hatchpoly/ui/info_dialogs.h"

#include "hatchpoly/plugin/messages.h"

namespace hatchpoly {

using namespace pwin::ctl;

namespace {

// Shows one picture. The title is kept in a member because the window does not exist yet in the
// constructor; OnInitDialog then replaces the "Info" caption with it.
class CMyDialog3 : public CDialog {
 public:
  CMyDialog3(CWnd* parent, const CString& title, const CString& image) : m_title(title), m_picture(image) {
    pwin::DialogTemplate t;
    t.id = 220;
    t.caption = L"Info";
    t.cx = 241;
    t.cy = 177;
    t.controls = {defPushButton(IDOK, L"OK", 93, 156, 50, 14), picture(234, m_picture.GetString(), 7, 7, 227, 137)};
    InitModalIndirect(t, parent);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    return TRUE;
  }
  CString m_title;
  CString m_picture;
};

// Shows two pictures side by side, on at x 7 with label 231 and off at x 242 with label 232. Both
// names are CString parameters, so the compiler does not notice if a caller swaps them.
class CMyDialog2 : public CDialog {
 public:
  CMyDialog2(CWnd* parent, const CString& title, const CString& on, const CString& off) : m_title(title) {
    pwin::DialogTemplate t;
    t.id = 204;
    t.caption = L"Info";
    t.cx = 477;
    t.cy = 191;
    t.controls = {defPushButton(IDOK, L"OK", 213, 164, 50, 14), picture(234, off.GetString(), 242, 7, 227, 137),
                  label(231, L"", 7, 152, 229, 13).withStyle(SS_CENTER), picture(235, on.GetString(), 7, 7, 227, 137),
                  label(232, L"", 242, 152, 227, 13).withStyle(SS_CENTER)};
    InitModalIndirect(t, parent);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    SetDlgItemText(231, getMessageText(10035));
    SetDlgItemText(232, getMessageText(10036));
    return TRUE;
  }
  CString m_title;
};

}  // namespace

// Blocks until the user closes the dialog; an id not listed here does nothing. The three
// single-picture titles reuse the messages of the matching field labels, for example 10007 for the
// density.
void showInfoDialog(CWnd* parent, int buttonId) {
  switch (buttonId) {
    case 214: CMyDialog3(parent, getMessageText(10007), L"IDB_ZRK_HATCHDENSITY").DoModal(); break;
    case 215: CMyDialog3(parent, getMessageText(10008), L"IDB_ZRK_LONGLINELENGTH").DoModal(); break;
    case 216: CMyDialog3(parent, getMessageText(10009), L"IDB_ZRK_SHORTLINELENGTH").DoModal(); break;
    case 217:
      CMyDialog2(parent, getMessageText(10030), L"IDB_ZRK_ANGLEBISECTORSYES", L"IDB_ZRK_ANGLEBISECTORSNO").DoModal();
      break;
    case 236:
      CMyDialog2(parent, getMessageText(10031), L"IDB_ZRK_PERPENDICULARLINESYES", L"IDB_ZRK_PERPENDICULARLINESNO")
          .DoModal();
      break;
    // Variable density is the "on" side, so the picture without fixed density goes left.
    case 237:
      CMyDialog2(parent, getMessageText(10032), L"IDB_ZRK_FIXEDHATCHDENSITYNO", L"IDB_ZRK_FIXEDHATCHDENSITYYES")
          .DoModal();
      break;
    default: break;
  }
}

}  // namespace hatchpoly
