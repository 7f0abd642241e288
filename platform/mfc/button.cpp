// Buttons: push buttons, check boxes, radio buttons and group boxes.
#include "mfc/button.h"

#include "mfc/dialog_script.h"
#include "text/trim.h"
#include "mfc/window_state.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace pwui {
namespace {

bool isCheck(int type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX; }
bool isThreeState(int type) { return type == BS_3STATE || type == BS_AUTO3STATE; }
bool isRadio(int type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Reaches the wanted state by clicking as a user would, so handlers run. True means the clicks
// were made or none was needed, not that the state was reached: a plain box changes only if its
// handler changes it.
bool checkButton(WindowState* c, const std::wstring& value, std::wstring& refusal) {
  const int type = buttonType(c);
  const bool three = isThreeState(type);
  const bool radio = isRadio(type);
  if (!isCheck(type) && !three && !radio) {
    refusal = controlLabel(c) + L" is not a check box or radio button";
    return false;
  }
  int wanted = 0;
  // Only three-state boxes accept 2: "2" is refused for BS_AUTOCHECKBOX and taken for
  // BS_AUTO3STATE.
  if (!parseNumber(value, wanted) || wanted < 0 || wanted > (three ? 2 : 1)) {
    refusal = L"dlg check takes 0 or 1" + std::wstring(three ? L" or 2" : L"") + L", not: " + value;
    return false;
  }
  if (c->check == wanted) return true;
  // Reached only for a radio button that is chosen now; clearing a cleared one has already
  // returned true.
  if (radio && wanted == 0) {
    refusal = controlLabel(c) + L" is cleared by choosing another radio button, not by a click";
    return false;
  }
  // An automatic three-state box going from 2 to 1 passes through 0, so it needs two clicks. The
  // limit also ends the loop when a handler keeps putting the old state back.
  const bool automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
  // An automatic box changes by itself; a plain one leaves it to its handler.
  for (int clicks = 0; clicks < (automatic ? 3 : 1) && stateOf(c) && c->check != wanted; ++clicks) {
    setFocus(c);
    // setFocus can reach the parent through tellFocus, so the state is looked up again before the
    // click.
    if (stateOf(c)) clickButton(c);
  }
  return true;
}

class ButtonKind : public ControlKind {
 public:
  std::wstring_view className() const override { return L"BUTTON"; }
  std::wstring kindName(const WindowState* s) const override {
    const int type = buttonType(s);
    if (isCheck(type) || isThreeState(type)) return L"check";
    if (isRadio(type)) return L"radio";
    if (type == static_cast<int>(BS_GROUPBOX)) return L"group";
    return L"button";
  }
  // No separate data is needed: check, buttonState and image are fields of WindowState itself.
  std::unique_ptr<ControlData> makeData() const override { return nullptr; }
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CButton>(); }
  void created(WindowState* s) const override { s->defaultId = 0; }
  void tellFocus(WindowState* s, bool gained) const override {
    // Without BS_NOTIFY the parent hears nothing here, so its ON_BN_SETFOCUS and ON_BN_KILLFOCUS
    // entries depend on that style.
    if (s->style & BS_NOTIFY) notifyParent(s, gained ? BN_SETFOCUS : BN_KILLFOCUS);
  }
  UINT ctlColorMessage() const override { return WM_CTLCOLORBTN; }

  bool handle(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const override {
    switch (message) {
      case BM_GETCHECK: result = s->check; return true;
      case BM_SETCHECK:
        s->check = static_cast<int>(wParam);
        invalidate(s, true);
        return true;
      // Check state and pushed bit share one value: checked (1) and pushed (4) give 5.
      case BM_GETSTATE: result = s->check | s->buttonState; return true;
      case BM_SETSTATE: s->buttonState = wParam ? BST_PUSHED : 0; return true;
      case BM_SETSTYLE:
        // Replaces the low word and keeps the window style bits above it: 0x50010003 set to 9
        // becomes 0x50010009.
        s->style = (s->style & ~0xFFFFu) | LOWORD(wParam);
        if (LOWORD(lParam)) invalidate(s, true);
        return true;
      case BM_CLICK: clickButton(s); return true;
      case BM_SETIMAGE: result = setImage(s, wParam, lParam); return true;
      // Answers 0 when the stored picture is of the other type, so GetIcon gives null while a
      // bitmap is set.
      case BM_GETIMAGE: result = s->imageType == wParam ? reinterpret_cast<LRESULT>(s->image) : 0; return true;
      default: return false;
    }
  }

  // handled tells the two kinds of false apart: with handled true the verb was refused and refusal
  // says why; with handled false the verb is not one for buttons.
  bool scriptAction(WindowState* s, const std::wstring& verb, const std::wstring& argument, std::wstring& refusal,
                    bool& handled) const override {
    handled = true;
    if (verb == L"check") return checkButton(s, std::wstring(Trimmed(argument)), refusal);
    if (verb == L"click" && buttonType(s) != static_cast<int>(BS_GROUPBOX)) {
      setFocus(s);
      if (stateOf(s)) clickButton(s);
      return true;
    }
    handled = false;
    return false;
  }

  std::wstring description(const WindowState* s) const override {
    std::wstring line = L" " + quoted(s->text);
    const int type = buttonType(s);
    if (isCheck(type) || isThreeState(type) || isRadio(type)) line += L" = " + std::to_wstring(s->check);
    // Default either by its own style or because the parent's defaultId names it; the second test
    // counts only for plain push buttons.
    if (type == static_cast<int>(BS_DEFPUSHBUTTON) ||
        (s->parent && s->parent->defaultId == s->id && type == static_cast<int>(BS_PUSHBUTTON)))
      line += L" [default]";
    if (s->image) line += L" [picture " + imageSize(s->image) + L"]";
    return line;
  }
};

const ControlKindRegistration<ButtonKind> kButtonKind;

}  // namespace
}  // namespace pwui

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"BUTTON", caption, style, rect, parent, id);
}

// CButton keeps no state of its own: the getters and setters send messages that ButtonKind::handle
// answers from the WindowState.
int CButton::GetCheck() const { return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK)); }
void CButton::SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
UINT CButton::GetState() const { return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE)); }
void CButton::SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight)); }
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT style, BOOL redraw) { SendMessage(BM_SETSTYLE, style, redraw); }

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
HBITMAP CButton::GetBitmap() const {
  return reinterpret_cast<HBITMAP>(::SendMessage(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP));
}
HICON CButton::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(::SendMessage(m_hWnd, BM_GETIMAGE, IMAGE_ICON)); }
void CButton::Click() { SendMessage(BM_CLICK); }

