/*
 * Connects the wrapper classes to the global graphics functions of the same names. A newly made
 * handle goes through Attach into the wrapper, which then owns it until Detach, a delete call or
 * its destructor. Handles that come back from selecting an object belong to someone else, so they
 * are returned in shared wrappers from temporaryWrapper, which keeps one table for each wrapper
 * type.
 */
#include "mfc/gdi_objects.h"

#include <map>
#include <memory>

#include "mfc/resource_module.h"
#include "win/system_metrics.h"

namespace {

// Wrappers of handles that nobody owns here. They live as long as the process and are
// never destroyed, since destroying one would delete the object it wraps.
template <typename Wrapper, typename Handle>
Wrapper* temporaryWrapper(Handle handle) {
  static auto* wrappers = new std::map<Handle, Wrapper*>;
  if (!handle) return nullptr;
  // A reference to the table's slot: a first lookup creates it as null, and the assignment below
  // fills it. Later calls with the same handle give the same wrapper.
  Wrapper*& w = (*wrappers)[handle];
  if (!w) {
    w = new Wrapper;
    // CDC is no CGdiObject and keeps its handle in another field, so the choice has to be made at
    // compile time.
    if constexpr (std::is_base_of_v<CGdiObject, Wrapper>)
      w->m_hObject = handle;
    else
      w->m_hDC = handle;
  }
  return w;
}

}  // namespace

// Refuses a null handle, which is how a failed creation turns into FALSE in the Create methods. It
// also refuses when an object is already held, so empty the wrapper with DeleteObject or Detach
// before creating another.
BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (m_hObject || !object) return FALSE;
  m_hObject = object;
  return TRUE;
}

// From here on the caller has to delete the object; the destructor finds nothing left to do.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  const BOOL ok = ::DeleteObject(m_hObject);
  // Cleared even if the deletion failed, so the destructor does not try again.
  m_hObject = nullptr;
  return ok;
}

CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return temporaryWrapper<CBitmap>(bitmap); }

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }

BOOL CBitmap::LoadBitmap(LPCWSTR name) {
  HBITMAP b = ::LoadBitmap(AfxFindResourceHandle(name, RT_BITMAP), name);
  return b ? Attach(b) : FALSE;
}

// The null module stands for the system's own bitmaps, so the resource modules are not searched.
BOOL CBitmap::LoadOEMBitmap(UINT id) {
  HBITMAP b = ::LoadBitmap(nullptr, MAKEINTRESOURCE(id));
  return b ? Attach(b) : FALSE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

// Without a context a null handle is passed on.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const {
  return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(count), bits));
}

DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
  return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), count, bits));
}

CFont* CFont::FromHandle(HFONT font) { return temporaryWrapper<CFont>(font); }

BOOL CFont::CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }

BOOL CFont::CreatePointFont(int pointSizeTenths, LPCWSTR face, CDC*) {
  LOGFONT lf = pwin::pointFont(face ? face : L"", 8);
  // Converts tenths of a point to pixels at 96 per inch, whatever the context: 80 gives 10.67,
  // which MulDiv rounds to 11, so the height is -11. Negative means character height rather than
  // cell height. This replaces the height that came from the 8 above.
  lf.lfHeight = -MulDiv(pointSizeTenths, 96, 720);
  return CreateFontIndirect(&lf);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR face) {
  return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                             outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

CBrush* CBrush::FromHandle(HBRUSH brush) { return temporaryWrapper<CBrush>(brush); }
BOOL CBrush::CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
// The colour is read once; the brush does not follow a later change of the system colours.
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(GetSysColor(index))); }

CPen* CPen::FromHandle(HPEN pen) { return temporaryWrapper<CPen>(pen); }
BOOL CPen::CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }

// A context that must outlive the wrapper, or is released in another way, has to be detached
// first.
CDC::~CDC() { DeleteDC(); }

CDC* CDC::FromHandle(HDC dc) { return temporaryWrapper<CDC>(dc); }

BOOL CDC::Attach(HDC dc) {
  if (m_hDC || !dc) return FALSE;
  m_hDC = dc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  const BOOL ok = ::DeleteDC(m_hDC);
  m_hDC = nullptr;
  return ok;
}

// For callers that know only the base class: the kind is found at run time. Null means that
// nothing was given or the selection failed, or that the kind is unknown.
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object) return nullptr;
  HGDIOBJ old = ::SelectObject(m_hDC, object->m_hObject);
  if (!old) return nullptr;
  // The previous object's kind is the new one's.
  if (dynamic_cast<CFont*>(object)) return CFont::FromHandle(static_cast<HFONT>(old));
  if (dynamic_cast<CBitmap*>(object)) return CBitmap::FromHandle(static_cast<HBITMAP>(old));
  if (dynamic_cast<CBrush*>(object)) return CBrush::FromHandle(static_cast<HBRUSH>(old));
  if (dynamic_cast<CPen*>(object)) return CPen::FromHandle(static_cast<HPEN>(old));
  // The new object is already selected at this point; only the previous one cannot be wrapped.
  return nullptr;
}

// The result is the font selected before, to be selected again when drawing is done. A null
// argument changes nothing, and a failed selection gives null through FromHandle. The three
// overloads below work alike.
CFont* CDC::SelectObject(CFont* font) {
  return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject))) : nullptr;
}
CPen* CDC::SelectObject(CPen* pen) {
  return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject))) : nullptr;
}

// Stock objects come without a wrapper to look at, so the kind of the previous object is taken
// from the number asked for.
CGdiObject* CDC::SelectStockObject(int which) {
  HGDIOBJ stock = GetStockObject(which);
  HGDIOBJ old = ::SelectObject(m_hDC, stock);
  if (!old) return nullptr;
  if (which == DEFAULT_GUI_FONT || which == SYSTEM_FONT || which == ANSI_VAR_FONT)
    return CFont::FromHandle(static_cast<HFONT>(old));
  // The range test relies on the pen numbers lying next to each other.
  if (which >= WHITE_PEN && which <= NULL_PEN) return CPen::FromHandle(static_cast<HPEN>(old));
  return CBrush::FromHandle(static_cast<HBRUSH>(old));
}

// The size starts at zero, so a measurement that fills in nothing gives 0x0.
CSize CDC::GetTextExtent(LPCWSTR text, int count) const {
  SIZE size{};
  ::GetTextExtentPoint32(m_hDC, text, count, &size);
  return CSize(size);
}
