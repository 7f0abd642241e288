/*
 * Paints themed push buttons with functions looked up by name in UxTheme.dll. Painting starts in
 * OnCustomDraw, which picks a state, has the theme draw the background and report the content
 * rectangle, and asks placePicture where the bitmap goes inside it. The theme calls go through the
 * one object behind themeApi(), where a missing library or function shows up as an ordinary
 * failure value, so the drawing code needs no separate case for it. The notification result
 * decides whether the system still paints the button.
 */
#include "volume/ui/image_button.h"

#include <algorithm>

#include "mfc/gdi_objects.h"
#include "win/gdi.h"
#include "win/module.h"

namespace vol {

namespace {

// Parts and states of the push button in the visual styles.
constexpr int kPushButtonPart = 1;
enum : int { kNormal = 1, kHot = 2, kPressed = 3, kDisabled = 4, kDefaulted = 5 };

}  // namespace

CThemeApi::CThemeApi() : m_library(::LoadLibrary(L"UxTheme.dll")) {}

CThemeApi::~CThemeApi() {
  if (m_library != nullptr) ::FreeLibrary(m_library);
  m_library = nullptr;
}

// Looks the name up afresh on each call. Null means either that the library did not load or that
// it lacks the function, so the wrappers test one pointer for both.
FARPROC CThemeApi::find(const char* name) const {
  return m_library != nullptr ? ::GetProcAddress(m_library, name) : nullptr;
}

HTHEME CThemeApi::OpenThemeData(HWND window, LPCWSTR classes) const {
  auto* f = reinterpret_cast<HTHEME (*)(HWND, LPCWSTR)>(find("OpenThemeData"));
  return f != nullptr ? f(window, classes) : nullptr;
}

HRESULT CThemeApi::CloseThemeData(HTHEME theme) const {
  auto* f = reinterpret_cast<HRESULT (*)(HTHEME)>(find("CloseThemeData"));
  return f != nullptr ? f(theme) : E_FAIL;
}

HRESULT CThemeApi::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                       const RECT* clip) const {
  auto* f = reinterpret_cast<HRESULT (*)(HTHEME, HDC, int, int, const RECT*, const RECT*)>(find("DrawThemeBackground"));
  return f != nullptr ? f(theme, dc, part, state, rect, clip) : E_FAIL;
}

HRESULT CThemeApi::GetThemeBackgroundContentRect(HTHEME theme, HDC dc, int part, int state, const RECT* bounds,
                                                 RECT* content) const {
  auto* f = reinterpret_cast<HRESULT (*)(HTHEME, HDC, int, int, const RECT*, RECT*)>(
      find("GetThemeBackgroundContentRect"));
  return f != nullptr ? f(theme, dc, part, state, bounds, content) : E_FAIL;
}

HRESULT CThemeApi::DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect) const {
  auto* f = reinterpret_cast<HRESULT (*)(HWND, HDC, const RECT*)>(find("DrawThemeParentBackground"));
  return f != nullptr ? f(window, dc, rect) : E_FAIL;
}

BOOL CThemeApi::IsThemeActive() const {
  auto* f = reinterpret_cast<BOOL (*)()>(find("IsThemeActive"));
  return f != nullptr ? f() : FALSE;
}

BOOL CThemeApi::IsAppThemed() const {
  auto* f = reinterpret_cast<BOOL (*)()>(find("IsAppThemed"));
  return f != nullptr ? f() : FALSE;
}

// The object is built on the first call and lives until the program ends, so the library is loaded
// once for all buttons.
const CThemeApi& themeApi() {
  static const CThemeApi api;
  return api;
}

CPoint placePicture(const CRect& content, CSize picture, DWORD style) {
  CPoint at(content.left, content.top);
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask; with neither bit set the
  // picture is centred too. Content from 10 to 110 and a picture 40 wide give x = 40 centred and x
  // = 70 at the right.
  const DWORD horizontal = style & BS_CENTER;
  if (content.Width() >= picture.cx) {
    if (horizontal == BS_RIGHT) {
      at.x = content.right - picture.cx;
    } else if (horizontal != BS_LEFT) {
      at.x = content.left + (content.Width() - picture.cx) / 2;
    }
  }
  // With the height capped at the content's, a picture that is too tall gets offset 0 and starts
  // at the top under every vertical style.
  const int height = std::min<int>(content.Height(), picture.cy);
  const DWORD vertical = style & BS_VCENTER;
  if (vertical == BS_BOTTOM) {
    at.y = content.bottom - height;
  } else if (vertical != BS_TOP) {
    at.y = content.top + (content.Height() - height) / 2;
  }
  return at;
}

IMPLEMENT_DYNAMIC(CImageButtonWithStyle, CButton)

BEGIN_MESSAGE_MAP(CImageButtonWithStyle, CButton)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CImageButtonWithStyle::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
  *result = CDRF_DODEFAULT;
  const CThemeApi& api = themeApi();
  const DWORD style = GetStyle();
  // Leaving here keeps CDRF_DODEFAULT, so the system paints the button.
  if ((style & (BS_BITMAP | BS_ICON)) == 0 || !api.IsAppThemed() || !api.IsThemeActive()) return;
  if (draw->dwDrawStage == CDDS_PREERASE) api.DrawThemeParentBackground(m_hWnd, draw->hdc, &draw->rc);
  if (draw->dwDrawStage != CDDS_PREERASE && draw->dwDrawStage != CDDS_PREPAINT) return;
  HTHEME theme = api.OpenThemeData(m_hWnd, L"BUTTON");
  if (theme == nullptr) return;
  // The order is the priority: a disabled button never looks pressed or hot, and the default look
  // shows only when nothing else applies.
  int state = kNormal;
  if (!IsWindowEnabled()) {
    state = kDisabled;
  } else if (draw->uItemState & CDIS_SELECTED) {
    state = kPressed;
  } else if (draw->uItemState & CDIS_HOT) {
    state = kHot;
  } else if (style & BS_DEFPUSHBUTTON) {
    state = kDefaulted;
  }
  // Starts as the whole button, so the picture still has a place if the theme cannot report its
  // content rectangle.
  CRect content(draw->rc);
  api.DrawThemeBackground(theme, draw->hdc, kPushButtonPart, state, &draw->rc, nullptr);
  api.GetThemeBackgroundContentRect(theme, draw->hdc, kPushButtonPart, state, &draw->rc, &content);
  api.CloseThemeData(theme);
  if (HBITMAP bitmap = GetBitmap(); (style & BS_BITMAP) && bitmap != nullptr) {
    BITMAP info{};
    ::GetObject(bitmap, sizeof info, &info);
    const CPoint at = placePicture(content, CSize(info.bmWidth, info.bmHeight), style);
    HDC memory = ::CreateCompatibleDC(draw->hdc);
    // The old bitmap must go back before the memory DC is deleted, as the button's bitmap must not
    // stay selected in it.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    CDC::FromHandle(draw->hdc)->BitBlt(at.x, at.y, info.bmWidth, info.bmHeight, CDC::FromHandle(memory), 0, 0,
                                       SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
  }
  if (draw->uItemState & CDIS_FOCUS) CDC::FromHandle(draw->hdc)->DrawFocusRect(&content);
  *result = CDRF_SKIPDEFAULT;
}

}  // namespace vol
