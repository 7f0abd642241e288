// The keyboard: key names of the input stream, the state of every key, and the way a
// key stroke travels (keys the window system does not list elsewhere are here too).
//
// A key stroke on a control of a dialog goes as the real one does: the key-down message
// (with the key's scan code in bits 16 to 23 of lParam) is offered to PreTranslateMessage
// of the control and of each window above it up to the dialog; when none takes it, the
// dialog acts on Return (the default button), Escape (Cancel) and Tab (the next control)
// unless the control asks for all keys (WM_GETDLGCODE: DLGC_WANTALLKEYS); otherwise the
// message goes to the control and TranslateMessage adds the character (WM_CHAR). Key-up
// follows the same way.
//
// Key names (case ignored): a letter or digit, Return (Enter), Escape (Esc), Tab, Space,
// Back, Delete (Del), Insert (Ins), Home, End, PageUp, PageDown, Left, Right, Up, Down,
// F1 to F12, Multiply, Add, Subtract (the keypad's), Ctrl, Shift, Alt. "Ctrl+C" holds the
// modifiers while the key is pressed.
#pragma once

#include <string>

#include "win/window_defs.h"

using SHORT = short;

constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_F2 = 0x71;

// Dialog codes (WM_GETDLGCODE): what keys a control wants for itself.
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT DLGC_WANTARROWS = 0x0001;
constexpr UINT DLGC_WANTTAB = 0x0002;
constexpr UINT DLGC_WANTALLKEYS = 0x0004;
constexpr UINT DLGC_WANTMESSAGE = 0x0004;
constexpr UINT DLGC_HASSETSEL = 0x0008;
constexpr UINT DLGC_WANTCHARS = 0x0080;

// Negative (high bit set) while the key is down; bit 0 toggles with every press.
SHORT GetKeyState(int key);
SHORT GetAsyncKeyState(int key);
// Adds the character of a key-down message (WM_CHAR, posted to its window).
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessage(const MSG* message);

namespace pwui {

struct WindowState;

struct KeyInfo {
  UINT vk = 0;
  UINT scan = 0;
  bool extended = false;
  wchar_t ch = 0;  // the character the key types without modifiers (0: none)
};
// False for an unknown name.
bool keyByName(const std::wstring& name, KeyInfo& key);

// Presses (down and up), holds (down only) or releases (up only) the keys of a chord
// such as "Ctrl+Shift+F5" on the window. False with the reason for an unknown key.
enum class KeyAction { Press, Down, Up };
bool strokeKeys(WindowState* window, const std::wstring& chord, KeyAction action, std::wstring& refusal);
// Types one character as a key press (through the same path).
void typeCharacter(WindowState* window, wchar_t ch);
// Releases every key held down (a dialog that opens starts with none held).
void releaseAllKeys();

// The path of a message: PreTranslateMessage from the window up to its dialog; true
// when one of them took it.
bool preTranslate(WindowState* window, MSG& message);
// The mouse moved to a point of the window (client pixels): it becomes the hovered
// window (window_state.h) and WM_MOUSEMOVE travels as a key stroke does.
void moveMouse(WindowState* window, POINT at);

}  // namespace pwui
