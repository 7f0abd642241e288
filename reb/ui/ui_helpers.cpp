/*
 * Provides three independent helpers without shared state: sizing a combo's drop-down list,
 * reading a registry string and locating the help file.
 */
#include "reb/ui/ui_helpers.h"

#include <algorithm>
#include <vector>

#include "mfc/combo_box.h"
#include "pwsdk/ed_host.h"
#include "pwsdk/rb_chain.h"
#include "win/system_metrics.h"

namespace reb {

void fitComboDroppedWidth(CComboBox* combo) {
  if (combo == nullptr || combo->GetSafeHwnd() == nullptr) return;
  CDC* dc = combo->GetDC();
  int widest = 0;
  if (dc) {
    CFont* font = combo->GetFont();
    // Text is measured in whatever font the device context holds, so the combo's own font is
    // selected first and the previous one is put back before the context is released.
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
  // An empty list, or a missing device context, leaves widest at 0, so just the edges and the
  // scroll bar count.
  combo->SetDroppedWidth(static_cast<UINT>(widest + 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL)));
}

int readRegistryString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, CString& text) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
  DWORD type = REG_NONE;
  DWORD size = 0;
  int found = 0;
  if (RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    found = 1;
    if (type == REG_SZ) {
      // The first query gives the size in bytes. The extra element leaves room for a terminator,
      // since registry strings may be stored without one; the last element is zeroed again after
      // the read for the same reason.
      std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
      DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
      if (RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &bytes) ==
          ERROR_SUCCESS) {
        buffer.back() = L'\0';
        text = buffer.data();
      }
    }
  }
  RegCloseKey(key);
  return found;
}

CString findHelpFile() {
  wchar_t path[kHelpPathChars];
  if (pwedFindFile(kHelpFileName, path, kHelpPathChars) == RTNORM) return CString(path);
  return CString(kHelpFileName);
}

}  // namespace reb
