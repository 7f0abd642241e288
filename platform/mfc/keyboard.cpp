/*
 * Turns key names and characters into key messages and carries them to a window, with one shared
 * table of key states behind it. A chord is parsed in full first; then keyMessage updates the
 * table, builds the message and offers it to preTranslate, then to dialogKey for key-downs without
 * Alt, and last to TranslateMessage and DispatchMessage. TranslateMessage posts the character, so
 * it arrives when deliverPosted runs, after the key-down was handled. Handlers may destroy windows
 * on the way, so windows are remembered by handle and looked up again with stateOf between steps.
 */
#include "mfc/keyboard.h"

#include <array>
#include <vector>

#include "mfc/window_state.h"
#include "mfc/wnd.h"

namespace pwui {
namespace {

struct Named {
  const wchar_t* name;
  KeyInfo key;
};

// Scan codes of the standard keyboard (set 1).
const Named kNamed[] = {
    {L"Return", {VK_RETURN, 0x1C, false, L'\r'}},  {L"Enter", {VK_RETURN, 0x1C, false, L'\r'}},
    {L"Escape", {VK_ESCAPE, 0x01, false, 0x1B}},   {L"Esc", {VK_ESCAPE, 0x01, false, 0x1B}},
    {L"Tab", {VK_TAB, 0x0F, false, L'\t'}},        {L"Space", {VK_SPACE, 0x39, false, L' '}},
    {L"Back", {VK_BACK, 0x0E, false, 0x08}},       {L"Delete", {VK_DELETE, 0x53, true, 0}},
    {L"Del", {VK_DELETE, 0x53, true, 0}},          {L"Insert", {VK_INSERT, 0x52, true, 0}},
    {L"Ins", {VK_INSERT, 0x52, true, 0}},          {L"Home", {VK_HOME, 0x47, true, 0}},
    {L"End", {VK_END, 0x4F, true, 0}},             {L"PageUp", {VK_PRIOR, 0x49, true, 0}},
    {L"PageDown", {VK_NEXT, 0x51, true, 0}},       {L"Left", {VK_LEFT, 0x4B, true, 0}},
    {L"Right", {VK_RIGHT, 0x4D, true, 0}},         {L"Up", {VK_UP, 0x48, true, 0}},
    {L"Down", {VK_DOWN, 0x50, true, 0}},           {L"Multiply", {VK_MULTIPLY, 0x37, false, L'*'}},
    {L"Add", {VK_ADD, 0x4E, false, L'+'}},         {L"Subtract", {VK_SUBTRACT, 0x4A, false, L'-'}},
    {L"Ctrl", {VK_CONTROL, 0x1D, false, 0}},       {L"Shift", {VK_SHIFT, 0x2A, false, 0}},
    {L"Alt", {VK_MENU, 0x38, false, 0}},
};

// Scan codes of the letters A to Z and the digits 0 to 9.
constexpr UINT kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                  0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Indexed by the digit itself: 0 comes first here although its scan code follows that of 9.
constexpr UINT kDigitScan[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};
// The codes run on from F1 to F10; F11 and F12 break the sequence, so a table is used and not a
// sum.
constexpr UINT kF1Scan[12] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58};

// Indexed by virtual-key code; users mask the code with 0xFF to stay inside the table. In each
// byte 0x80 means held and 0x01 is the toggle.
std::array<BYTE, 256>& keyStates() {
  static std::array<BYTE, 256> states{};
  return states;
}

bool down(UINT vk) { return (keyStates()[vk & 0xFF] & 0x80) != 0; }

bool sameNoCase(const std::wstring& a, const wchar_t* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }

// Packs lParam: repeat count 1, scan code from bit 16, extended flag in bit 24, previous state in
// bit 30, release in bit 31. Delete (scan 0x53, extended) gives 0x01530001 on a first press and
// 0xC1530001 on release.
LPARAM keyParam(const KeyInfo& key, bool up, bool wasDown) {
  DWORD p = 1 | (key.scan << 16) | (key.extended ? (1u << 24) : 0);
  if (wasDown || up) p |= 1u << 30;
  if (up) p |= 1u << 31;
  return static_cast<LPARAM>(p);
}

// Climbs past child dialogs to the first dialog without WS_CHILD. If there is none, the result is
// the topmost window, so the caller must still check its kind.
WindowState* dialogOf(WindowState* w) {
  WindowState* top = w;
  while (top && top->parent && !(top->kind == Kind::Dialog && !(top->style & WS_CHILD))) top = top->parent;
  return top;
}

}  // namespace

bool preTranslate(WindowState* w, MSG& msg) {
  // The path is collected as handles before the first call, because a PreTranslateMessage may
  // destroy windows further up; those are then skipped.
  std::vector<HWND> chain;
  for (WindowState* c = w; c; c = c->parent) {
    chain.push_back(handleOf(c));
    if (c->kind == Kind::Dialog && !(c->style & WS_CHILD)) break;
  }
  for (HWND h : chain) {
    WindowState* c = stateOf(h);
    if (c && c->wnd && c->wnd->PreTranslateMessage(&msg)) return true;
  }
  return false;
}

void moveMouse(WindowState* w, POINT at) {
  if (!stateOf(w)) return;
  setHovered(w);
  MSG msg;
  msg.hwnd = handleOf(w);
  msg.message = WM_MOUSEMOVE;
  msg.wParam = 0;
  msg.lParam = MAKELPARAM(at.x, at.y);
  // Stops when the message was taken or when the window was destroyed while it was being offered.
  if (preTranslate(w, msg) || !stateOf(msg.hwnd)) return;
  ::DispatchMessage(&msg);
}

namespace {

// What the dialog does with a key its control did not ask for; true when it acted.
bool dialogKey(WindowState* w, UINT vk) {
  if (vk != VK_RETURN && vk != VK_ESCAPE && vk != VK_TAB) return false;
  const LRESULT code = send(w, WM_GETDLGCODE, vk, 0);
  // The control's answer comes first: with DLGC_WANTALLKEYS it keeps Return, Escape and Tab, with
  // DLGC_WANTTAB just Tab.
  if (code & DLGC_WANTALLKEYS) return false;
  if (vk == VK_TAB && (code & DLGC_WANTTAB)) return false;
  WindowState* dialog = dialogOf(w);
  if (!dialog || dialog->kind != Kind::Dialog) return false;
  if (vk == VK_TAB) {
    if (dialog->wnd) {
      CWnd* next = dialog->wnd->GetNextDlgTabItem(CWnd::FromHandle(handleOf(w)), GetKeyState(VK_SHIFT) < 0);
      if (next) next->SetFocus();
    }
    // Tab counts as used even when there is no next control, so it does not reach the control as a
    // key.
    return true;
  }
  const int id = vk == VK_RETURN ? dialog->defaultId : IDCANCEL;
  WindowState* button = nullptr;
  for (const auto& c : dialog->children)
    if (c->id == id) button = c.get();
  // A hidden or disabled button swallows the key without a command. When no direct child has the
  // id, the command is still sent, so a dialog can handle Escape without a Cancel button.
  if (button && (!isShown(button) || !isEnabledUpward(button))) return true;
  send(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(handleOf(button)));
  return true;
}

void keyMessage(WindowState* w, const KeyInfo& key, bool up) {
  // Both flags are read before the table changes. Alt itself travels as an ordinary key; other
  // keys pressed while it is held become WM_SYSKEY messages.
  const bool system = down(VK_MENU) && key.vk != VK_MENU;
  const bool wasDown = down(key.vk);
  BYTE& state = keyStates()[key.vk & 0xFF];
  if (up) {
    state &= static_cast<BYTE>(~0x80);
  } else {
    // The toggle flips on a fresh press, not on a repeat: 0x00 becomes 0x81, release leaves 0x01,
    // and the next press gives 0x80. The table is updated before the message goes out, so handlers
    // already see the new state.
    state = static_cast<BYTE>((state | 0x80) ^ (wasDown ? 0 : 1));
  }
  MSG msg;
  msg.hwnd = handleOf(w);
  msg.message = up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
  msg.wParam = key.vk;
  msg.lParam = keyParam(key, up, wasDown);
  if (preTranslate(w, msg)) return;
  if (!stateOf(msg.hwnd)) return;
  if (!up && !system && dialogKey(w, key.vk)) return;
  // Asking the control for its dialog code may have run a handler that destroyed it.
  if (!stateOf(msg.hwnd)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessage(&msg);
}

// The character a key types with the modifiers held.
wchar_t typedChar(const KeyInfo& key) {
  // Ctrl is tested before Shift and turns letters into control codes, so c gives 3 with or without
  // Shift; other keys type nothing with Ctrl. Shift changes letters alone: 1 stays 1.
  if (down(VK_CONTROL)) {
    if (key.ch >= L'a' && key.ch <= L'z') return static_cast<wchar_t>(key.ch - L'a' + 1);
    return 0;
  }
  if (down(VK_SHIFT) && key.ch >= L'a' && key.ch <= L'z') return static_cast<wchar_t>(key.ch - L'a' + L'A');
  return key.ch;
}

}  // namespace

bool keyByName(const std::wstring& name, KeyInfo& key) {
  if (name.size() == 1) {
    const wchar_t c = name[0];
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) {
      const wchar_t lower = c >= L'a' ? c : static_cast<wchar_t>(c - L'A' + L'a');
      key = KeyInfo{static_cast<UINT>(lower - L'a' + L'A'), kLetterScan[lower - L'a'], false, lower};
      return true;
    }
    if (c >= L'0' && c <= L'9') {
      key = KeyInfo{static_cast<UINT>(c), kDigitScan[c - L'0'], false, c};
      return true;
    }
  }
  if (name.size() >= 2 && (name[0] == L'F' || name[0] == L'f')) {
    int n = 0;
    // Stopping once n passes 12 keeps long numbers from overflowing: F123 ends at 123 and is
    // refused. A character that is no digit resets n to 0, which also fails the range check.
    for (size_t i = 1; i < name.size() && n <= 12; ++i) {
      if (name[i] < L'0' || name[i] > L'9') {
        n = 0;
        break;
      }
      n = n * 10 + (name[i] - L'0');
    }
    if (n >= 1 && n <= 12) {
      key = KeyInfo{VK_F1 + static_cast<UINT>(n - 1), kF1Scan[n - 1], false, 0};
      return true;
    }
  }
  for (const Named& k : kNamed)
    if (sameNoCase(name, k.name)) {
      key = k.key;
      return true;
    }
  return false;
}

bool strokeKeys(WindowState* w, const std::wstring& chord, KeyAction action, std::wstring& refusal) {
  std::vector<KeyInfo> keys;
  // The comparison includes the end of the string, so an empty chord or a trailing plus, as in
  // "Ctrl+", yields an empty name and is refused. Nothing is pressed until the whole chord has
  // been parsed.
  for (size_t start = 0; start <= chord.size();) {
    size_t end = chord.find(L'+', start);
    // "Ctrl++" and a lone "+" name the plus key of the keypad.
    if (end == start) end = chord.find(L'+', start + 1);
    const std::wstring name = chord.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    KeyInfo key;
    if (name == L"+") key = KeyInfo{VK_ADD, 0x4E, false, L'+'};
    else if (!keyByName(name, key)) {
      refusal = L"unknown key \"" + name + L"\" in " + chord;
      return false;
    }
    keys.push_back(key);
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  HWND h = handleOf(w);
  if (action != KeyAction::Up)
    for (const KeyInfo& k : keys) {
      // Looked up for each key, since the previous one may have moved the focus. Once the window
      // the stroke was meant for is gone, the stroke ends here and still counts as done.
      WindowState* target = focus() && stateOf(h) ? focus() : stateOf(h);
      if (!target) return true;
      keyMessage(target, k, false);
      deliverPosted();  // the character before the key goes up
    }
  // Reverse order: in Ctrl+C the C goes up while Ctrl is still held.
  if (action != KeyAction::Down)
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
      // The keys go up to whichever window has the focus now.
      WindowState* target = focus() ? focus() : stateOf(h);
      if (!target) {
        // With no window left to tell, the key is still marked as up, or it would stay held for
        // later strokes.
        keyStates()[it->vk & 0xFF] &= static_cast<BYTE>(~0x80);
        continue;
      }
      keyMessage(target, *it, true);
    }
  deliverPosted();
  return true;
}

void typeCharacter(WindowState* w, wchar_t ch) {
  KeyInfo key;
  const std::wstring name(1, ch);
  // Capitals are excluded because TranslateMessage would find the lower-case letter while Shift is
  // up. So a travels as a key stroke, while A gets vk 0 and is sent as WM_CHAR alone.
  if (!(keyByName(name, key) && (ch < L'A' || ch > L'Z'))) key = KeyInfo{0, 0, false, ch};
  key.ch = ch;
  if (key.vk == 0) {
    // A character no key of ours types: it arrives as the character alone.
    MSG msg;
    msg.hwnd = handleOf(w);
    msg.message = WM_CHAR;
    msg.wParam = ch;
    msg.lParam = 1;
    if (!preTranslate(w, msg)) ::DispatchMessage(&msg);
    return;
  }
  HWND h = handleOf(w);
  keyMessage(w, key, false);
  deliverPosted();
  // The character may have moved the focus or closed the window, so the release goes to the
  // focused window, or to nobody if none is left.
  if (WindowState* target = focus() ? focus() : stateOf(h)) keyMessage(target, key, true);
}

// Clears the toggle bits too, not just the held ones.
void releaseAllKeys() { keyStates().fill(0); }

}  // namespace pwui

SHORT GetKeyState(int key) {
  const BYTE state = pwui::keyStates()[static_cast<size_t>(key) & 0xFF];
  return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 1));
}

// Same table as GetKeyState, with the toggle bit masked off.
SHORT GetAsyncKeyState(int key) { return static_cast<SHORT>(GetKeyState(key) & 0x8000); }

BOOL TranslateMessage(const MSG* message) {
  if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) return FALSE;
  pwui::KeyInfo key;
  key.vk = static_cast<UINT>(message->wParam);
  // The character of the key: found again by its virtual-key code.
  bool found = false;
  // For letters and digits the virtual-key code equals the character, so it can serve as the key's
  // name. Other keys take the first table entry with their code; function keys are not in that
  // table and so type nothing.
  if ((key.vk >= 'A' && key.vk <= 'Z') || (key.vk >= '0' && key.vk <= '9')) {
    found = pwui::keyByName(std::wstring(1, static_cast<wchar_t>(key.vk)), key);
  } else {
    for (const auto& k : pwui::kNamed)
      if (k.key.vk == key.vk) {
        key = k.key;
        found = true;
        break;
      }
  }
  const wchar_t ch = found ? pwui::typedChar(key) : 0;
  // With Alt held, or for a key without a character such as an arrow, nothing is posted and the
  // result is FALSE.
  if (!ch || message->message == WM_SYSKEYDOWN) return FALSE;
  pwui::post(pwui::stateOf(message->hwnd), WM_CHAR, ch, message->lParam);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* message) {
  if (!message) return 0;
  return pwui::send(pwui::stateOf(message->hwnd), message->message, message->wParam, message->lParam);
}
