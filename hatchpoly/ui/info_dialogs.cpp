#include "hatchpoly/ui/info_dialogs.h"

#include "hatchpoly/plugin/messages.h"

namespace hatchpoly {

using namespace pwin::ctl;

namespace {

class CMyDialog3 : public CDialog {
 public:
  CMyDialog3(CWnd* parent, const CString& title, const CString& image) : m_title(title), m_picture(image) {
    pwin::DialogTemplate t;
    t.id = 220;
    t.caption = L"Info";
    t.cx = 220;
    t.cy = 170;
    t.controls = {defPushButton(IDOK, L"OK", 85, 150, 50, 14), picture(1000, m_picture.GetString(), 7, 7, 206, 136)};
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

class CMyDialog2 : public CDialog {
 public:
  CMyDialog2(CWnd* parent, const CString& title, const CString& on, const CString& off) : m_title(title) {
    pwin::DialogTemplate t;
    t.id = 204;
    t.caption = L"Info";
    t.cx = 330;
    t.cy = 170;
    t.controls = {defPushButton(IDOK, L"OK", 140, 150, 50, 14), picture(1000, on.GetString(), 7, 7, 154, 120),
                  picture(1001, off.GetString(), 169, 7, 154, 120), label(1002, L"", 7, 132, 154, 11),
                  label(1003, L"", 169, 132, 154, 11)};
    InitModalIndirect(t, parent);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    SetDlgItemText(1002, getMessageText(10035));
    SetDlgItemText(1003, getMessageText(10036));
    return TRUE;
  }
  CString m_title;
};

}  // namespace

void showInfoDialog(CWnd* parent, int buttonId) {
  switch (buttonId) {
    case 214: CMyDialog3(parent, getMessageText(10007), L"HATCH_DENSITY").DoModal(); break;
    case 215: CMyDialog3(parent, getMessageText(10008), L"HATCH_LONG").DoModal(); break;
    case 216: CMyDialog3(parent, getMessageText(10009), L"HATCH_SHORT").DoModal(); break;
    case 217: CMyDialog2(parent, getMessageText(10030), L"BISECTORS_ON", L"BISECTORS_OFF").DoModal(); break;
    case 236: CMyDialog2(parent, getMessageText(10031), L"PERPENDICULAR_ON", L"PERPENDICULAR_OFF").DoModal(); break;
    case 237: CMyDialog2(parent, getMessageText(10032), L"VARIABLE_ON", L"VARIABLE_OFF").DoModal(); break;
    default: break;
  }
}

}  // namespace hatchpoly
