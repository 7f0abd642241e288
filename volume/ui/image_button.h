// A push button that carries a bitmap or an icon, drawn with the system's visual styles
// when they are on; otherwise (and always where the styles library is missing) the
// system draws it. CThemeApi reaches the styles library at run time, with a fallback
// for every function it cannot find.
#pragma once

#include "mfc/button.h"
#include "com/hresult.h"
#include "mfc/list_ctrl_defs.h"
#include "win/module.h"

namespace vol {

using HTHEME = void*;

class CThemeApi {
 public:
  CThemeApi();
  ~CThemeApi();
  CThemeApi(const CThemeApi&) = delete;
  CThemeApi& operator=(const CThemeApi&) = delete;

  bool loaded() const { return m_library != nullptr; }
  // Fallbacks: null handle, false, E_FAIL.
  HTHEME OpenThemeData(HWND window, LPCWSTR classes) const;
  HRESULT CloseThemeData(HTHEME theme) const;
  HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) const;
  HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                        RECT* content) const;
  HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) const;
  BOOL IsThemeActive() const;
  BOOL IsAppThemed() const;

 private:
  FARPROC find(const char* name) const;
  HMODULE m_library = nullptr;
};

// The one wrapper of the module.
const CThemeApi& themeApi();

// Where a picture of this size goes in the content rectangle, by the button's
// alignment styles: a picture wider than the content starts at its left, uncut.
CPoint placePicture(const CRect& content, CSize picture, DWORD style);

class CImageButtonWithStyle : public CButton {
  DECLARE_DYNAMIC(CImageButtonWithStyle)

 protected:
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

}  // namespace vol
