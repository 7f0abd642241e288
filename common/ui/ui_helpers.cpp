/*
 * Fits combo lists to their texts, puts recoloured bitmaps on controls, opens help topics and
 * keeps tooltips in step with what a control shows. The functions keep no state between calls: the
 * caller owns the bitmaps and the tooltip control and passes them in. createListTooltips has to
 * run before updateTooltip, which does nothing until the tooltip window exists.
 */
#include "common/ui/ui_helpers.h"

#include <algorithm>
#include <vector>

#include "common/plugin/search_path.h"
#include "mfc/button.h"
#include "mfc/combo_box.h"
#include "mfc/dialog.h"
#include "mfc/static_ctrl.h"
#include "win/shell.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/db/rb_chain.h"
#include "win/system_metrics.h"

namespace reb {

namespace {

// Bytes of a bitmap's pixels whose white turns into the button face.
constexpr DWORD kRecolouredBytes = 2048;

}  // namespace

void fitComboDroppedWidth(CComboBox* combo) {
  if (combo == nullptr || combo->GetSafeHwnd() == nullptr) return;
  CDC* dc = combo->GetDC();
  int widest = 0;
  if (dc) {
    CFont* font = combo->GetFont();
    CFont* previous = font ? dc->SelectObject(font) : nullptr;
    TEXTMETRIC metrics;
    dc->GetTextMetrics(&metrics);
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString item;
      combo->GetLBText(i, item);
      widest = std::max(widest, static_cast<int>(dc->GetTextExtent(item).cx + metrics.tmAveCharWidth));
    }
    if (previous) dc->SelectObject(previous);
    combo->ReleaseDC(dc);
  }
  // With a widest text of 100 pixels, an average character of 7, an edge of 2 and a scroll bar of
  // 17, widest is 107 and the list becomes 107 + 4 + 17 = 128 wide. An empty combo gets 21.
  combo->SetDroppedWidth(static_cast<UINT>(widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL)));
}

CString findHelpFile() {
  return CString(findFileOnSearchPath(kHelpFileName, kHelpPathChars).value_or(kHelpFileName));
}

bool loadButtonBitmap(CBitmap& bitmap, const wchar_t* name) {
  // A dialog shown again loads its pictures anew: its old windows, which showed the
  // bitmap held, are gone.
  bitmap.DeleteObject();
  if (!bitmap.LoadBitmap(name)) return false;
  std::vector<unsigned char> bytes(kRecolouredBytes);
  const DWORD got = bitmap.GetBitmapBits(kRecolouredBytes, bytes.data());
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // Four bytes are taken as one pixel, blue first, which is the layout of a 32-bit bitmap. The
  // test i + 3 < got leaves out an incomplete last pixel and ends the loop at once when no bytes
  // were read.
  for (DWORD i = 0; i + 3 < got; i += 4) {
    if (bytes[i] == 255 && bytes[i + 1] == 255 && bytes[i + 2] == 255) {
      bytes[i] = GetBValue(face);
      bytes[i + 1] = GetGValue(face);
      bytes[i + 2] = GetRValue(face);
    }
  }
  bitmap.SetBitmapBits(got, bytes.data());
  return true;
}

// bitmaps needs one element per picture, and they must outlive the controls, because SetBitmap
// does not take over the handle.
void setDialogPictures(CDialog* dialog, std::span<const DialogPicture> pictures, CBitmap* bitmaps) {
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (!loadButtonBitmap(bitmaps[i], pictures[i].bitmap)) continue;
    CWnd* control = dialog->GetDlgItem(pictures[i].control);
    if (control == nullptr) continue;
    if (pictures[i].button)
      static_cast<CButton*>(control)->SetBitmap(bitmaps[i]);
    else
      static_cast<CStatic*>(control)->SetBitmap(bitmaps[i]);
  }
}

void showHelpTopic(const wchar_t* topic) {
  CString data;
  data.Format(L"::/project-resources/GWX_%s.html", topic);
  HtmlHelp(nullptr, findHelpFile(), HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>(data.GetString()));
}

void createListTooltips(CToolTipCtrl& tooltip, CDialog* dialog, std::initializer_list<int> controls) {
  tooltip.Create(dialog, TTS_ALWAYSTIP | TTS_NOPREFIX);
  tooltip.Activate(TRUE);
  for (int id : controls)
    if (CWnd* control = dialog->GetDlgItem(id)) tooltip.AddTool(control, L"");
}

void updateTooltip(CToolTipCtrl& tooltip, CDialog* dialog, int control) {
  CWnd* window = dialog->GetDlgItem(control);
  if (window == nullptr || tooltip.GetSafeHwnd() == nullptr) return;
  CString text;
  // A combo's chosen entry is read from its list, since during CBN_SELCHANGE the edit part still
  // holds the old text. Without a selection the window text is used.
  if (auto* list = dynamic_cast<CComboBox*>(window); list && list->GetCurSel() >= 0)
    list->GetLBText(list->GetCurSel(), text);
  else
    window->GetWindowText(text);
  tooltip.UpdateTipText(text, window);
}

}  // namespace reb
