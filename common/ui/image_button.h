// A push button that carries a bitmap or an icon, drawn with the system's visual styles
// when they are on; otherwise (and always where the styles library is missing) the
// system draws it. CThemeApi reaches the styles library at run time, with a fallback
// for every function it cannot find.
#pragma once

#include "mfc/button.h"
#include "mfc/image_list.h"
#include "win/gdi.h"
#include "win/module.h"
#include "win/visual_styles.h"

namespace velm {

// One method per function of the visual-styles library, with the function's name,
// arguments and result. Each looks its function up by name at every call; without the
// library, or without the function in it, it gives its fallback instead: 0 (no handle,
// false) for OpenThemeData, IsThemePartDefined, IsThemeBackgroundPartiallyTransparent,
// GetThemeSysColorBrush, GetThemeSysBool, GetThemeSysSize, IsThemeActive, IsAppThemed,
// GetWindowTheme, IsThemeDialogTextureEnabled and GetThemeAppProperties; white for
// GetThemeSysColor; nothing for SetThemeAppProperties; E_FAIL for the others.
class CThemeApi {
 public:
  // Loads the library by the name given: the system's by default.
  explicit CThemeApi(LPCWSTR library = L"UxTheme.dll");
  ~CThemeApi();
  CThemeApi(const CThemeApi&) = delete;
  CThemeApi& operator=(const CThemeApi&) = delete;

  // Frees the library held and loads the one named (a test binds a stand-in); false
  // when it does not load, and the methods then fall back.
  bool bind(LPCWSTR library);
  bool loaded() const { return m_library != nullptr; }

  HTHEME OpenThemeData(HWND window, LPCWSTR classList) const;
  HRESULT CloseThemeData(HTHEME theme) const;
  HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip) const;
  HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                        DWORD flags2, const RECT* rect) const;
  HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                        RECT* content) const;
  HRESULT GetThemeBackgroundExtent(HTHEME theme, HDC dc, int part, int state, const RECT* content,
                                   RECT* extent) const;
  HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, THEMESIZE kind,
                           SIZE* size) const;
  HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                             const RECT* bounds, RECT* extent) const;
  HRESULT GetThemeTextMetrics(HTHEME theme, HDC dc, int part, int state, TEXTMETRIC* metrics) const;
  HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT* rect, HRGN* region) const;
  HRESULT HitTestThemeBackground(HTHEME theme, HDC dc, int part, int state, DWORD options, const RECT* rect,
                                 HRGN region, POINT test, WORD* code) const;
  HRESULT DrawThemeEdge(HTHEME theme, HDC dc, int part, int state, const RECT* destination, UINT edge, UINT flags,
                        RECT* content) const;
  HRESULT DrawThemeIcon(HTHEME theme, HDC dc, int part, int state, const RECT* rect, HIMAGELIST images,
                        int image) const;
  BOOL IsThemePartDefined(HTHEME theme, int part, int state) const;
  BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) const;
  HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* colour) const;
  HRESULT GetThemeMetric(HTHEME theme, HDC dc, int part, int state, int property, int* value) const;
  HRESULT GetThemeString(HTHEME theme, int part, int state, int property, LPWSTR buffer, int size) const;
  HRESULT GetThemeBool(HTHEME theme, int part, int state, int property, BOOL* value) const;
  HRESULT GetThemeInt(HTHEME theme, int part, int state, int property, int* value) const;
  HRESULT GetThemeEnumValue(HTHEME theme, int part, int state, int property, int* value) const;
  HRESULT GetThemePosition(HTHEME theme, int part, int state, int property, POINT* point) const;
  HRESULT GetThemeFont(HTHEME theme, HDC dc, int part, int state, int property, LOGFONT* font) const;
  HRESULT GetThemeRect(HTHEME theme, int part, int state, int property, RECT* rect) const;
  HRESULT GetThemeMargins(HTHEME theme, HDC dc, int part, int state, int property, RECT* rect,
                          MARGINS* margins) const;
  HRESULT GetThemeIntList(HTHEME theme, int part, int state, int property, INTLIST* list) const;
  HRESULT GetThemePropertyOrigin(HTHEME theme, int part, int state, int property, PROPERTYORIGIN* origin) const;
  HRESULT SetWindowTheme(HWND window, LPCWSTR subAppName, LPCWSTR subIdList) const;
  HRESULT GetThemeFilename(HTHEME theme, int part, int state, int property, LPWSTR buffer, int size) const;
  COLORREF GetThemeSysColor(HTHEME theme, int colour) const;
  HBRUSH GetThemeSysColorBrush(HTHEME theme, int colour) const;
  BOOL GetThemeSysBool(HTHEME theme, int which) const;
  int GetThemeSysSize(HTHEME theme, int which) const;
  HRESULT GetThemeSysFont(HTHEME theme, int which, LOGFONT* font) const;
  HRESULT GetThemeSysString(HTHEME theme, int which, LPWSTR buffer, int size) const;
  HRESULT GetThemeSysInt(HTHEME theme, int which, int* value) const;
  BOOL IsThemeActive() const;
  BOOL IsAppThemed() const;
  HTHEME GetWindowTheme(HWND window) const;
  HRESULT EnableThemeDialogTexture(HWND window, DWORD flags) const;
  BOOL IsThemeDialogTextureEnabled(HWND window) const;
  DWORD GetThemeAppProperties() const;
  void SetThemeAppProperties(DWORD flags) const;
  HRESULT GetCurrentThemeName(LPWSTR fileName, int fileNameSize, LPWSTR colour, int colourSize, LPWSTR size,
                              int sizeSize) const;
  HRESULT GetThemeDocumentationProperty(LPCWSTR themeName, LPCWSTR property, LPWSTR value, int size) const;
  HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) const;
  HRESULT EnableTheming(BOOL enable) const;

 private:
  // The function of the library, or the fallback when it is not there.
  template <typename Result, typename... Args>
  Result call(const char* name, Result fallback, Args... args) const;

  HMODULE m_library = nullptr;
};

// The one wrapper of the module: made when the module loads, the library freed when it
// unloads.
CThemeApi& themeApi();

// Where a picture of this size goes in the content rectangle, by the button's
// alignment styles: a picture wider than the content starts at its left, uncut.
CPoint placePicture(const CRect& content, CSize picture, DWORD style);

// The size of an icon: its colour bitmap's, or for an icon without one the width and
// half the height of its mask; empty for no icon.
CSize iconSize(HICON icon);

// Draws itself only with the bitmap or icon style, when the application and the system
// are themed; otherwise the system draws it. It keeps no data of its own: the picture
// is the button's image, the layout its style.
class CImageButtonWithStyle : public CButton {
  DECLARE_DYNAMIC(CImageButtonWithStyle)

 protected:
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

}  // namespace velm
