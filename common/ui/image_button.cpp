/*
 * Draws picture buttons in the current visual style, reaching the theme functions through a
 * library loaded at run time. CThemeApi holds the library handle, and its methods look their
 * function up by name and return a fixed fallback when it cannot be found. The button's
 * custom-draw handler first asks that wrapper whether themes are on; if not, it leaves the drawing
 * to the control. Otherwise it paints the themed face, asks for the content rectangle and places
 * the bitmap or icon there by the button's alignment styles.
 */
#include "common/ui/image_button.h"

#include <algorithm>

#include "mfc/gdi_objects.h"

namespace velm {

namespace {

// The answer of GetThemeSysColor when the library or its function is missing.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The module's wrapper, made when the module is loaded.
CThemeApi g_themeApi;

}  // namespace

// A failed load is no error here: the handle stays null and the methods answer with their
// fallbacks.
CThemeApi::CThemeApi(LPCWSTR library) : m_library(::LoadLibrary(library)) {}

CThemeApi::~CThemeApi() {
  if (m_library != nullptr) ::FreeLibrary(m_library);
  m_library = nullptr;
}

// The old library is released before the new one is loaded, so after a failure the wrapper has
// none at all and its methods return fallbacks until a later bind succeeds.
bool CThemeApi::bind(LPCWSTR library) {
  if (m_library != nullptr) ::FreeLibrary(m_library);
  m_library = ::LoadLibrary(library);
  return m_library != nullptr;
}

// Result is named by the caller and Args is deduced from the arguments, and together they form the
// signature the function is called with. Nothing checks it against the real export, so a wrapper's
// parameter types must match that export exactly.
template <typename Result, typename... Args>
Result CThemeApi::call(const char* name, Result fallback, Args... args) const {
  // Looked up anew at each call, so no address outlives the library it came from when bind changes
  // it.
  FARPROC found = m_library != nullptr ? ::GetProcAddress(m_library, name) : nullptr;
  if (found == nullptr) return fallback;
  return reinterpret_cast<Result (*)(Args...)>(found)(args...);
}

// A null handle stands both for a missing function and for a window without theme data, so callers
// need one test only.
HTHEME CThemeApi::OpenThemeData(HWND window, LPCWSTR classList) const {
  return call<HTHEME>("OpenThemeData", nullptr, window, classList);
}

HRESULT CThemeApi::CloseThemeData(HTHEME theme) const { return call<HRESULT>("CloseThemeData", E_FAIL, theme); }

HRESULT CThemeApi::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                       const RECT* clip) const {
  return call<HRESULT>("DrawThemeBackground", E_FAIL, theme, dc, part, state, rect, clip);
}

HRESULT CThemeApi::DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                                 DWORD flags2, const RECT* rect) const {
  return call<HRESULT>("DrawThemeText", E_FAIL, theme, dc, part, state, text, count, flags, flags2, rect);
}

// On the fallback path `content` is not written; a caller that ignores the result must fill it
// beforehand, as OnCustomDraw does.
HRESULT CThemeApi::GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                                 RECT* content) const {
  return call<HRESULT>("GetThemeBackgroundContentRect", E_FAIL, theme, dc, part, state, bounds, content);
}

HRESULT CThemeApi::GetThemeBackgroundExtent(HTHEME theme, HDC dc, int part, int state, const RECT* content,
                                            RECT* extent) const {
  return call<HRESULT>("GetThemeBackgroundExtent", E_FAIL, theme, dc, part, state, content, extent);
}

HRESULT CThemeApi::GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, THEMESIZE kind,
                                    SIZE* size) const {
  return call<HRESULT>("GetThemePartSize", E_FAIL, theme, dc, part, state, rect, kind, size);
}

HRESULT CThemeApi::GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count,
                                      DWORD flags, const RECT* bounds, RECT* extent) const {
  return call<HRESULT>("GetThemeTextExtent", E_FAIL, theme, dc, part, state, text, count, flags, bounds, extent);
}

HRESULT CThemeApi::GetThemeTextMetrics(HTHEME theme, HDC dc, int part, int state, TEXTMETRIC* metrics) const {
  return call<HRESULT>("GetThemeTextMetrics", E_FAIL, theme, dc, part, state, metrics);
}

HRESULT CThemeApi::GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                            HRGN* region) const {
  return call<HRESULT>("GetThemeBackgroundRegion", E_FAIL, theme, dc, part, state, rect, region);
}

HRESULT CThemeApi::HitTestThemeBackground(HTHEME theme, HDC dc, int part, int state, DWORD options,
                                          const RECT* rect, HRGN region, POINT test, WORD* code) const {
  return call<HRESULT>("HitTestThemeBackground", E_FAIL, theme, dc, part, state, options, rect, region, test, code);
}

HRESULT CThemeApi::DrawThemeEdge(HTHEME theme, HDC dc, int part, int state, const RECT* destination, UINT edge,
                                 UINT flags, RECT* content) const {
  return call<HRESULT>("DrawThemeEdge", E_FAIL, theme, dc, part, state, destination, edge, flags, content);
}

HRESULT CThemeApi::DrawThemeIcon(HTHEME theme, HDC dc, int part, int state, const RECT* rect, HIMAGELIST images,
                                 int image) const {
  return call<HRESULT>("DrawThemeIcon", E_FAIL, theme, dc, part, state, rect, images, image);
}

// FALSE also covers a missing function, so it does not prove that the theme lacks the part.
BOOL CThemeApi::IsThemePartDefined(HTHEME theme, int part, int state) const {
  return call<BOOL>("IsThemePartDefined", FALSE, theme, part, state);
}

BOOL CThemeApi::IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) const {
  return call<BOOL>("IsThemeBackgroundPartiallyTransparent", FALSE, theme, part, state);
}

HRESULT CThemeApi::GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* colour) const {
  return call<HRESULT>("GetThemeColor", E_FAIL, theme, part, state, property, colour);
}

HRESULT CThemeApi::GetThemeMetric(HTHEME theme, HDC dc, int part, int state, int property, int* value) const {
  return call<HRESULT>("GetThemeMetric", E_FAIL, theme, dc, part, state, property, value);
}

HRESULT CThemeApi::GetThemeString(HTHEME theme, int part, int state, int property, LPWSTR buffer, int size) const {
  return call<HRESULT>("GetThemeString", E_FAIL, theme, part, state, property, buffer, size);
}

HRESULT CThemeApi::GetThemeBool(HTHEME theme, int part, int state, int property, BOOL* value) const {
  return call<HRESULT>("GetThemeBool", E_FAIL, theme, part, state, property, value);
}

HRESULT CThemeApi::GetThemeInt(HTHEME theme, int part, int state, int property, int* value) const {
  return call<HRESULT>("GetThemeInt", E_FAIL, theme, part, state, property, value);
}

HRESULT CThemeApi::GetThemeEnumValue(HTHEME theme, int part, int state, int property, int* value) const {
  return call<HRESULT>("GetThemeEnumValue", E_FAIL, theme, part, state, property, value);
}

HRESULT CThemeApi::GetThemePosition(HTHEME theme, int part, int state, int property, POINT* point) const {
  return call<HRESULT>("GetThemePosition", E_FAIL, theme, part, state, property, point);
}

HRESULT CThemeApi::GetThemeFont(HTHEME theme, HDC dc, int part, int state, int property, LOGFONT* font) const {
  return call<HRESULT>("GetThemeFont", E_FAIL, theme, dc, part, state, property, font);
}

HRESULT CThemeApi::GetThemeRect(HTHEME theme, int part, int state, int property, RECT* rect) const {
  return call<HRESULT>("GetThemeRect", E_FAIL, theme, part, state, property, rect);
}

HRESULT CThemeApi::GetThemeMargins(HTHEME theme, HDC dc, int part, int state, int property, RECT* rect,
                                   MARGINS* margins) const {
  return call<HRESULT>("GetThemeMargins", E_FAIL, theme, dc, part, state, property, rect, margins);
}

HRESULT CThemeApi::GetThemeIntList(HTHEME theme, int part, int state, int property, INTLIST* list) const {
  return call<HRESULT>("GetThemeIntList", E_FAIL, theme, part, state, property, list);
}

HRESULT CThemeApi::GetThemePropertyOrigin(HTHEME theme, int part, int state, int property,
                                          PROPERTYORIGIN* origin) const {
  return call<HRESULT>("GetThemePropertyOrigin", E_FAIL, theme, part, state, property, origin);
}

HRESULT CThemeApi::SetWindowTheme(HWND window, LPCWSTR subAppName, LPCWSTR subIdList) const {
  return call<HRESULT>("SetWindowTheme", E_FAIL, window, subAppName, subIdList);
}

HRESULT CThemeApi::GetThemeFilename(HTHEME theme, int part, int state, int property, LPWSTR buffer, int size) const {
  return call<HRESULT>("GetThemeFilename", E_FAIL, theme, part, state, property, buffer, size);
}

// This function has no error result, so white stands in and cannot be told from a theme's real
// white.
COLORREF CThemeApi::GetThemeSysColor(HTHEME theme, int colour) const {
  return call<COLORREF>("GetThemeSysColor", kWhite, theme, colour);
}

HBRUSH CThemeApi::GetThemeSysColorBrush(HTHEME theme, int colour) const {
  return call<HBRUSH>("GetThemeSysColorBrush", nullptr, theme, colour);
}

BOOL CThemeApi::GetThemeSysBool(HTHEME theme, int which) const {
  return call<BOOL>("GetThemeSysBool", FALSE, theme, which);
}

// Zero is the fallback here, not an error code.
int CThemeApi::GetThemeSysSize(HTHEME theme, int which) const { return call<int>("GetThemeSysSize", 0, theme, which); }

HRESULT CThemeApi::GetThemeSysFont(HTHEME theme, int which, LOGFONT* font) const {
  return call<HRESULT>("GetThemeSysFont", E_FAIL, theme, which, font);
}

HRESULT CThemeApi::GetThemeSysString(HTHEME theme, int which, LPWSTR buffer, int size) const {
  return call<HRESULT>("GetThemeSysString", E_FAIL, theme, which, buffer, size);
}

HRESULT CThemeApi::GetThemeSysInt(HTHEME theme, int which, int* value) const {
  return call<HRESULT>("GetThemeSysInt", E_FAIL, theme, which, value);
}

// Without the library this is FALSE, which sends OnCustomDraw back to the control's default
// drawing.
BOOL CThemeApi::IsThemeActive() const { return call<BOOL>("IsThemeActive", FALSE); }

BOOL CThemeApi::IsAppThemed() const { return call<BOOL>("IsAppThemed", FALSE); }

HTHEME CThemeApi::GetWindowTheme(HWND window) const { return call<HTHEME>("GetWindowTheme", nullptr, window); }

HRESULT CThemeApi::EnableThemeDialogTexture(HWND window, DWORD flags) const {
  return call<HRESULT>("EnableThemeDialogTexture", E_FAIL, window, flags);
}

BOOL CThemeApi::IsThemeDialogTextureEnabled(HWND window) const {
  return call<BOOL>("IsThemeDialogTextureEnabled", FALSE, window);
}

DWORD CThemeApi::GetThemeAppProperties() const { return call<DWORD>("GetThemeAppProperties", 0); }

// Written out instead of using call(), whose fallback parameter cannot have the type void. When
// the function is missing, the flags are dropped silently.
void CThemeApi::SetThemeAppProperties(DWORD flags) const {
  FARPROC found = m_library != nullptr ? ::GetProcAddress(m_library, "SetThemeAppProperties") : nullptr;
  if (found != nullptr) reinterpret_cast<void (*)(DWORD)>(found)(flags);
}

HRESULT CThemeApi::GetCurrentThemeName(LPWSTR fileName, int fileNameSize, LPWSTR colour, int colourSize, LPWSTR size,
                                       int sizeSize) const {
  return call<HRESULT>("GetCurrentThemeName", E_FAIL, fileName, fileNameSize, colour, colourSize, size, sizeSize);
}

HRESULT CThemeApi::GetThemeDocumentationProperty(LPCWSTR themeName, LPCWSTR property, LPWSTR value, int size) const {
  return call<HRESULT>("GetThemeDocumentationProperty", E_FAIL, themeName, property, value, size);
}

HRESULT CThemeApi::DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) const {
  return call<HRESULT>("DrawThemeParentBackground", E_FAIL, window, dc, rect);
}

HRESULT CThemeApi::EnableTheming(BOOL enable) const { return call<HRESULT>("EnableTheming", E_FAIL, enable); }

// One wrapper is shared by the whole module, so a bind on it changes the library for every user.
CThemeApi& themeApi() { return g_themeApi; }

// Gives the top left corner for a picture inside the content rectangle. BS_CENTER is BS_LEFT and
// BS_RIGHT together and BS_VCENTER is BS_TOP and BS_BOTTOM together, so each serves as a mask;
// neither bit set means centred, as both do.
CPoint placePicture(const CRect& content, CSize picture, DWORD style) {
  CPoint at(content.left, content.top);
  const DWORD horizontal = style & BS_CENTER;
  // A picture wider than the content keeps the left edge whatever the style, so its start stays
  // visible. With a content from 0 to 100 and a picture 40 wide, right gives 60 and centred gives
  // 30.
  if (content.Width() >= picture.cx) {
    if (horizontal == BS_RIGHT) {
      at.x = content.right - picture.cx;
    } else if (horizontal != BS_LEFT) {
      at.x = content.left + (content.Width() - picture.cx) / 2;
    }
  }
  // Limiting the height keeps a tall picture from starting above the content: 50 in a content of
  // 30 counts as 30 and starts at the top, while 20 in 30 starts 5 lower when centred and 10 lower
  // at the bottom.
  const int height = std::min<int>(content.Height(), picture.cy);
  const DWORD vertical = style & BS_VCENTER;
  if (vertical == BS_BOTTOM) {
    at.y = content.bottom - height;
  } else if (vertical != BS_TOP) {
    at.y = content.top + (content.Height() - height) / 2;
  }
  return at;
}

// A null icon, or one that cannot be queried, gives an empty size.
CSize iconSize(HICON icon) {
  ICONINFO info;
  if (icon == nullptr || !::GetIconInfo(icon, &info)) return CSize();
  BITMAP bm{};
  CSize size;
  if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof bm, &bm)) {
    size = CSize(bm.bmWidth, bm.bmHeight);
  } else if (::GetObject(info.hbmMask, sizeof bm, &bm)) {
    // An icon without a colour bitmap has its two masks stacked in one bitmap of double height: a
    // mask of 32 by 64 means an icon of 32 by 32.
    size = CSize(bm.bmWidth, bm.bmHeight / 2);
  }
  // The bitmaps were made for this question.
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  // GetIconInfo hands over copies that belong to the caller; left undeleted, they would leak two
  // GDI objects at each painting of an icon button.
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  return size;
}

IMPLEMENT_DYNAMIC(CImageButtonWithStyle, CButton)

BEGIN_MESSAGE_MAP(CImageButtonWithStyle, CButton)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CImageButtonWithStyle::OnCustomDraw(NMHDR* header, LRESULT* result) {
  // NMHDR is the first member of NMCUSTOMDRAW, which makes this cast valid for NM_CUSTOMDRAW.
  auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
  *result = CDRF_DODEFAULT;
  const CThemeApi& api = themeApi();
  const DWORD style = GetStyle();
  // Text buttons and unthemed systems leave here with the default result, so the control draws
  // itself.
  if ((style & (BS_BITMAP | BS_ICON)) == 0 || !api.IsAppThemed() || !api.IsThemeActive()) return;
  // The themed face can be transparent at its corners, so the parent's background has to be there
  // first.
  if (draw->dwDrawStage == CDDS_PREERASE) api.DrawThemeParentBackground(m_hWnd, draw->hdc, &draw->rc);
  // The face and picture are drawn in both of these stages; others keep the default result.
  if (draw->dwDrawStage != CDDS_PREERASE && draw->dwDrawStage != CDDS_PREPAINT) return;
  HTHEME theme = api.OpenThemeData(m_hWnd, L"BUTTON");
  if (theme == nullptr) return;
  const bool disabled = !IsWindowEnabled();
  int state = PBS_NORMAL;
  // The first match wins: a disabled button never looks pressed or hot, and the default look shows
  // only when the button is neither.
  if (disabled) {
    state = PBS_DISABLED;
  } else if (draw->uItemState & CDIS_SELECTED) {
    state = PBS_PRESSED;
  } else if (draw->uItemState & CDIS_HOT) {
    state = PBS_HOT;
  } else if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
    state = PBS_DEFAULTED;
  }
  // Starts as the full rectangle, so the picture still has a place if the theme gives no content
  // rectangle.
  CRect content(draw->rc);
  api.DrawThemeBackground(theme, draw->hdc, BP_PUSHBUTTON, state, &draw->rc, nullptr);
  api.GetThemeBackgroundContentRect(theme, draw->hdc, BP_PUSHBUTTON, state, &draw->rc, &content);
  // Nothing returns between opening and closing the theme, and the drawing below needs only
  // `content`, so the handle can go now.
  api.CloseThemeData(theme);
  // A temporary wrapper around the control's device context, which stays the control's own.
  CDC* dc = CDC::FromHandle(draw->hdc);
  const UINT greyed = disabled ? DSS_DISABLED : DSS_NORMAL;
  // BS_BITMAP takes precedence over the icon: with that style and no bitmap set, only the face is
  // drawn.
  if (style & BS_BITMAP) {
    BITMAP info{};
    if (HBITMAP bitmap = GetBitmap(); bitmap != nullptr && ::GetObject(bitmap, sizeof info, &info)) {
      const CSize size(info.bmWidth, info.bmHeight);
      dc->DrawState(placePicture(content, size, style), size, bitmap, greyed);
    }
  } else if (HICON icon = GetIcon(); icon != nullptr) {
    const CSize size = iconSize(icon);
    dc->DrawState(placePicture(content, size, style), size, icon, greyed);
  }
  // Drawn after the picture so that the picture cannot cover it; skipping the default then keeps
  // the control from painting over the result.
  if (draw->uItemState & CDIS_FOCUS) dc->DrawFocusRect(&content);
  *result = CDRF_SKIPDEFAULT;
}

}  // namespace velm
