// Statics: labels, pictures (SS_BITMAP, SS_ICON) and frames.
#include "mfc/dialog_script.h"
#include "mfc/static_ctrl.h"
#include "mfc/window_state.h"

// IMPLEMENT_DYNAMIC supplies the runtime class information that DECLARE_DYNAMIC in the header
// announces.
IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace pwui {
namespace {

// The mask strips flags such as SS_NOTIFY, which share the style word with the type; comparing the
// whole style would miss a clickable picture.
bool isPicture(const WindowState* s) {
  const DWORD type = s->style & SS_TYPEMASK;
  return type == SS_BITMAP || type == SS_ICON;
}

bool isFrame(const WindowState* s) {
  const DWORD type = s->style & SS_TYPEMASK;
  // The types form two ranges with SS_BITMAP lying between them, hence the two tests. Whatever
  // matches neither range nor a picture type counts as a label.
  return (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type >= SS_ETCHEDHORZ;
}

class StaticKind : public ControlKind {
 public:
  std::wstring_view className() const override { return L"STATIC"; }
  std::wstring kindName(const WindowState* s) const override {
    if (isPicture(s)) return L"picture";
    if (isFrame(s)) return L"frame";
    return L"label";
  }
  // No extra data is needed, because the image and its type are kept in WindowState itself.
  std::unique_ptr<ControlData> makeData() const override { return nullptr; }
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CStatic>(); }

  bool handle(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const override {
    switch (message) {
      case STM_SETIMAGE: result = setImage(s, wParam, lParam); return true;
      // The handle is given only if the stored kind is the one asked for, so that GetBitmap never
      // receives an icon cast to HBITMAP; a mismatch gives 0.
      case STM_GETIMAGE: result = s->imageType == wParam ? reinterpret_cast<LRESULT>(s->image) : 0; return true;
      // STM_SETICON carries its handle in wParam, so it moves to the lParam place that setImage
      // reads.
      case STM_SETICON: result = setImage(s, IMAGE_ICON, static_cast<LPARAM>(wParam)); return true;
      case STM_GETICON: result = s->imageType == IMAGE_ICON ? reinterpret_cast<LRESULT>(s->image) : 0; return true;
      default: return false;
    }
  }

  bool scriptAction(WindowState* s, const std::wstring& verb, const std::wstring&, std::wstring&,
                    bool& handled) const override {
    // A click counts only on a static with SS_NOTIFY; otherwise handled stays false and the parent
    // hears nothing.
    handled = verb == L"click" && (s->style & SS_NOTIFY);
    if (handled) notifyParent(s, STN_CLICKED);
    return handled;
  }

  std::wstring description(const WindowState* s) const override {
    if (isPicture(s)) return s->image ? L" " + imageSize(s->image) : std::wstring(L" (empty)");
    if (isFrame(s)) return {};
    return L" " + quoted(s->text);
  }
};

const ControlKindRegistration<StaticKind> kStaticKind;

}  // namespace
}  // namespace pwui

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"STATIC", text, style, rect, parent, id);
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CStatic::GetBitmap() const {
  return reinterpret_cast<HBITMAP>(::SendMessage(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP));
}
HICON CStatic::SetIcon(HICON icon) {
  // This sends STM_SETIMAGE and not STM_SETICON; both end in the same setImage call with
  // IMAGE_ICON.
  return reinterpret_cast<HICON>(SendMessage(STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(::SendMessage(m_hWnd, STM_GETIMAGE, IMAGE_ICON)); }
