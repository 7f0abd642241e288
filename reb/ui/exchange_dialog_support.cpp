/*
 * Gives dialogs their common behaviour: pictures, site lists, file choice, help, error boxes and
 * tooltips, with texts from the numbered message table. The functions keep no state and work on
 * what the caller passes, so the dialog's window must exist first. createListTooltips has to run
 * before updateTooltip has any effect, and the bitmaps given to setDialogPictures must outlive the
 * controls that show them.
 */
#include "reb/ui/exchange_dialog_support.h"

#include <cstdio>
#include <vector>

#include "common/core/reb_file.h"
#include "mfc/afx_message_box.h"
#include "mfc/button.h"
#include "mfc/static_ctrl.h"
#include "mfc/dialog.h"
#include "mfc/file_dialog.h"
#include "reb/plugin/message_table.h"
#include "reb/ui/ui_helpers.h"
#include "win/shell.h"
#include "win/system_metrics.h"

namespace reb {
namespace {

// Bytes of a bitmap's pixels whose white turns into the button face.
constexpr DWORD kRecolouredBytes = 2048;

}  // namespace

// Reads the bits as four-byte pixels in blue, green, red order: 2048 bytes cover 512 pixels,
// enough for a 16 by 16 picture (1024 bytes). Pixels after that keep their white.
bool loadButtonBitmap(CBitmap& bitmap, const wchar_t* name) {
  if (!bitmap.LoadBitmap(name)) return false;
  std::vector<unsigned char> bytes(kRecolouredBytes);
  const DWORD got = bitmap.GetBitmapBits(kRecolouredBytes, bytes.data());
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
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

// An empty remembered name stays empty although the first entry gets selected. A name that is not
// in the list is cleared, so the caller does not go on with a stale one.
void selectRemembered(CComboBox& list, CString& remembered) {
  if (list.GetCount() == 0) {
    remembered.Empty();
    return;
  }
  if (remembered.IsEmpty()) {
    list.SetCurSel(0);
    return;
  }
  const int found = list.FindStringExact(-1, remembered);
  if (found >= 0) {
    list.SetCurSel(found);
  } else {
    list.SetCurSel(0);
    remembered.Empty();
  }
}

// Slot i of bitmaps belongs to picture i, even when an earlier picture was skipped for a missing
// bitmap or control.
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

// Nameless sites get an entry too, so in an unsorted list entry i stays sites[i].
void fillSiteList(CComboBox& list, const TrebsiteArray& sites) {
  for (INT_PTR i = 0; i < sites.GetSize(); ++i) {
    const CString& name = sites[i]->name;
    list.AddString(name.IsEmpty() ? getMessageTableText(9) : name);
  }
}

CString selectedText(const CComboBox& list) {
  CString text;
  const int selected = list.GetCurSel();
  if (selected >= 0) list.GetLBText(selected, text);
  return text;
}

CString rebFileFilter(const wchar_t* first, const wchar_t* second) {
  const CString files = getMessageTableText(3);
  const CString all = getMessageTableText(4);
  CString filter;
  // For 021 and K21, with "files" and "All" as messages 3 and 4: "021 files (*.021); K21 files
  // (*.K21)|*.021; *.K21|All files (*.*)|*.*||".
  filter.Format(L"%s %s (*.%s); %s %s (*.%s)|*.%s; *.%s|%s %s (*.*)|*.*||", first, files.GetString(), first, second,
                files.GetString(), second, first, second, all.GetString(), files.GetString());
  return filter;
}

bool canReadFile(const CString& path) {
  if (path.IsEmpty()) return false;
  FILE* f = std::fopen(pathToNative(path).c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

void viewFileInEditor(const CString& path) {
  if (canReadFile(path)) ShellExecute(nullptr, L"open", L"notepad.exe", path, L"C:\\", SW_SHOWNORMAL);
}

// Cancelling returns an empty path and leaves the edit field as it was.
CString browseIntoEdit(CDialog* dialog, int edit, bool open, const wchar_t* first, const wchar_t* second) {
  CFileDialog files(open ? TRUE : FALSE, first, nullptr, open ? OFN_HIDEREADONLY : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    rebFileFilter(first, second), dialog);
  if (files.DoModal() != IDOK) return CString();
  dialog->SetDlgItemText(edit, files.GetPathName());
  return files.GetPathName();
}

void viewFileOfEdit(CDialog* dialog, int edit) {
  CString path;
  dialog->GetDlgItemText(edit, path);
  viewFileInEditor(path);
}

void showHelpTopic(const wchar_t* topic) {
  CString data;
  data.Format(L"::/project-resources/GWX_%s.html", topic);
  HtmlHelp(nullptr, findHelpFile(), HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>(data.GetString()));
}

// Only shows the box; the caller has to return before EndDialog to keep the dialog open.
void refuseEntry(int message, const CString& detail) {
  AfxMessageBox(getMessageTableText(message) + detail, MB_OK | MB_ICONERROR);
}

// The texts stay empty until updateTooltip sets them. TTS_NOPREFIX keeps an ampersand in a name
// visible.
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
  // The selected entry is read from the list because, during a selection change, the edit field of
  // a drop-down can still hold the old text.
  if (auto* list = dynamic_cast<CComboBox*>(window); list && list->GetCurSel() >= 0)
    list->GetLBText(list->GetCurSel(), text);
  else
    window->GetWindowText(text);
  tooltip.UpdateTipText(text, window);
}

}  // namespace reb
