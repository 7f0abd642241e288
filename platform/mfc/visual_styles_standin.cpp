// A stand-in for the system's visual-styles library, for tests: built as UxTheme.so in
// a folder of its own (never beside the programs), so that only a test that asks for
// it by path, or puts that folder on the library search path, finds it.
//
// It themes the application and is active until told otherwise (SetThemeAppProperties
// without STAP_ALLOW_CONTROLS, EnableTheming(FALSE)). It knows one class, "BUTTON"
// (in a class list, case ignored), and records what it draws on a context's drawing
// record (recording_dc.h):
//   "theme BUTTON part 1 state 4 0,0-24,26"   DrawThemeBackground
//   "theme parent 0,0-24,26"                  DrawThemeParentBackground
// The content rectangle of every part is its bounds 3 pixels in on each side. Its
// system colours are the platform's (GetThemeSysColor). It has no other functions: a
// caller's look-up of them fails.
#include <string>

#include "com/hresult.h"
#include "mfc/cstring.h"
#include "mfc/recording_dc.h"
#include "win/rect.h"
#include "win/system_metrics.h"
#include "win/visual_styles.h"

namespace {

constexpr int kContentInset = 3;  // pixels

struct Theme {
  const wchar_t* name;
};
Theme g_button{L"BUTTON"};

DWORD g_appProperties = STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT;
BOOL g_theming = TRUE;

const Theme* themeOf(HTHEME h) { return h == &g_button ? &g_button : nullptr; }

}  // namespace

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

STANDIN_EXPORT BOOL IsAppThemed() { return (g_appProperties & STAP_ALLOW_CONTROLS) ? TRUE : FALSE; }

STANDIN_EXPORT BOOL IsThemeActive() { return g_theming; }

STANDIN_EXPORT HRESULT EnableTheming(BOOL enable) {
  g_theming = enable ? TRUE : FALSE;
  return S_OK;
}

STANDIN_EXPORT DWORD GetThemeAppProperties() { return g_appProperties; }

STANDIN_EXPORT void SetThemeAppProperties(DWORD flags) { g_appProperties = flags; }

STANDIN_EXPORT HTHEME OpenThemeData(HWND, LPCWSTR classList) {
  if (!classList || !g_theming) return nullptr;
  const CString list(classList);
  for (int start = 0; start <= list.GetLength();) {
    int end = list.Find(L';', start);
    if (end < 0) end = list.GetLength();
    CString name = list.Mid(start, end - start);
    name.Trim();
    if (name.CompareNoCase(g_button.name) == 0) return &g_button;
    start = end + 1;
  }
  return nullptr;
}

STANDIN_EXPORT HRESULT CloseThemeData(HTHEME theme) { return themeOf(theme) ? S_OK : E_INVALIDARG; }

STANDIN_EXPORT HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                           const RECT*) {
  const Theme* t = themeOf(theme);
  if (!t || !rect) return E_INVALIDARG;
  pwui::record(dc, std::wstring(L"theme ") + t->name + L" part " + std::to_wstring(part) + L" state " +
                       std::to_wstring(state) + L" " + pwui::rectText(*rect));
  return S_OK;
}

STANDIN_EXPORT HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC, int, int, const RECT* bounds,
                                                     RECT* content) {
  if (!themeOf(theme) || !bounds || !content) return E_INVALIDARG;
  *content = *bounds;
  InflateRect(content, -kContentInset, -kContentInset);
  return S_OK;
}

STANDIN_EXPORT HRESULT DrawThemeParentBackground(HWND, HDC dc, const RECT* rect) {
  if (!rect) return E_INVALIDARG;
  pwui::record(dc, L"theme parent " + pwui::rectText(*rect));
  return S_OK;
}

STANDIN_EXPORT COLORREF GetThemeSysColor(HTHEME, int colour) { return GetSysColor(colour); }
