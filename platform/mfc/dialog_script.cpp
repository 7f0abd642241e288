// The input stream's lines for an open dialog (dialog.h lists them).
#include "mfc/dialog_script.h"

#include <algorithm>
#include <charconv>

#include "mfc/keyboard.h"
#include "text/trim.h"
#include "mfc/wnd.h"
#include "win/clipboard.h"
#include "win/console.h"
#include "win/system_metrics.h"

namespace pwui {
namespace {

// Carries out one script line on an open dialog. runDialogLine cuts the line into words, handles
// the lines that name no control itself, and lets namedControl turn the token into a window that
// is shown and enabled. Keys, typed text, focus and hover are then handled here; other verbs go to
// the control's ScriptAction, whose base form asks the control's kind through defaultScriptAction.
// Focus moves, keys and notifications run the program's handlers, which may end the dialog or
// destroy a window, so stateOf is asked again before the work goes on.
struct Known {
  const wchar_t* name;
  int id;
};
// These names work without the template defining them and are compared ignoring case, whereas a
// template's own symbols must match exactly.
constexpr Known kKnownIds[] = {{L"IDOK", IDOK},   {L"IDCANCEL", IDCANCEL}, {L"IDHELP", IDHELP},
                               {L"IDYES", IDYES}, {L"IDNO", IDNO},         {L"IDC_STATIC", -1}};

}  // namespace

namespace {

// The next blank-separated word of text from pos; pos moves past it and one blank.
std::wstring nextWord(const std::wstring& text, size_t& pos) {
  while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t')) ++pos;
  const size_t start = pos;
  while (pos < text.size() && text[pos] != L' ' && text[pos] != L'\t') ++pos;
  std::wstring word = text.substr(start, pos - start);
  // Just one blank is dropped, so a text to type keeps its further leading blanks: "dlg set 5   a"
  // leaves "  a" as the argument.
  if (pos < text.size()) ++pos;
  return word;
}

bool sameNoCase(const std::wstring& a, const wchar_t* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }

}  // namespace

// The whole text must be a decimal number: "12" passes, while "12a", "+5" and an empty text fail.
// Since "12a" has already stored 12 in value when it fails, callers must go by the result and not
// by value.
bool parseNumber(const std::wstring& text, int& value) {
  const std::string narrow = WideToAnsi(text);
  const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return !narrow.empty() && r.ec == std::errc() && r.ptr == narrow.data() + narrow.size();
}

std::wstring controlLabel(const WindowState* c) {
  return L"control " + std::to_wstring(c->id) + L" (" + kindName(c) + L")";
}

namespace {

// A control of the dialog or of its visible pages, by id or template name; the dialog's
// own controls first, then visible pages, then hidden ones (to say that they are hidden).
WindowState* findControl(WindowState* dialog, const std::wstring& token, bool shownPagesOnly) {
  // Both ways of naming a control end in the search by id below, except that a template symbol
  // returns its control at once.
  int id = 0;
  const bool byNumber = parseNumber(token, id);
  if (!byNumber) {
    bool known = false;
    for (const Known& k : kKnownIds)
      if (sameNoCase(token, k.name)) {
        id = k.id;
        known = true;
      }
    // A template symbol goes before the fixed names: a control whose symbol is "IDOK" is taken
    // even if its id is not the usual one.
    for (const auto& c : dialog->children)
      if (c->kind != Kind::Dialog && !c->symbol.empty() && c->symbol == token) return c.get();
    // A token that is neither a number nor a fixed name has no id to look for, so the pages are
    // searched for the symbol and the search ends here.
    if (!known) {
      for (const auto& c : dialog->children)
        if (c->kind == Kind::Dialog && (!shownPagesOnly || isShown(c.get())))
          if (WindowState* w = findControl(c.get(), token, shownPagesOnly)) return w;
      return nullptr;
    }
  }
  for (const auto& c : dialog->children)
    if (c->kind != Kind::Dialog && c->id == id) return c.get();
  // Each page is searched by the same rules, down to its own nested pages, before the windows laid
  // over this dialog's controls are tried.
  for (const auto& c : dialog->children)
    if (c->kind == Kind::Dialog && (!shownPagesOnly || isShown(c.get())))
      if (WindowState* w = findControl(c.get(), token, shownPagesOnly)) return w;
  // Child windows a control made over itself (the editor of a list cell).
  for (const auto& c : dialog->children)
    if (c->kind != Kind::Dialog)
      for (const auto& inner : c->children)
        if (inner->id == id) return inner.get();
  return nullptr;
}

// The dialog counts as inside itself, and a null window is inside nothing.
bool inside(const WindowState* w, const WindowState* dialog) {
  for (; w; w = w->parent)
    if (w == dialog) return true;
  return false;
}

}  // namespace

int itemIndex(const WindowState* c, const std::wstring& item, std::wstring& refusal) {
  const int count = static_cast<int>(c->items.size());
  int index = -1;
  // Anything after "#" that is not a whole number, as in "#2b", makes the item an ordinary text,
  // so items whose text begins with "#" can still be chosen.
  if (item.size() > 1 && item[0] == L'#' && parseNumber(item.substr(1), index)) {
    if (index < 0 || index >= count) {
      refusal = controlLabel(c) + L" has no item #" + item.substr(1) + L" (it has " + std::to_wstring(count) + L")";
      return -1;
    }
    return index;
  }
  // An exact match goes first so that items differing only in case can be told apart: among "Red"
  // and "red", the text "red" gives index 1.
  for (int i = 0; i < count; ++i)
    if (c->items[static_cast<size_t>(i)].text == item) return i;
  index = findItem(c, -1, item, true);
  if (index < 0) refusal = controlLabel(c) + L" has no item \"" + item + L"\"";
  return index;
}

bool typeText(WindowState* c, const std::wstring& text, std::wstring& refusal) {
  // The read-only and digits-only tests are for edits alone, because on a combo box the same style
  // bits have other meanings.
  const bool comboEdit = isComboEdit(c);
  if (!comboEdit && (c->style & ES_READONLY)) {
    refusal = controlLabel(c) + L" is read-only";
    return false;
  }
  // An empty text passes this test, so a digits-only edit can be cleared.
  if (!comboEdit && (c->style & ES_NUMBER) && text.find_first_not_of(L"0123456789") != std::wstring::npos) {
    refusal = controlLabel(c) + L" takes digits only";
    return false;
  }
  // The focus moves before the text changes, so the control that loses it reacts while the old
  // text is still in place.
  setFocus(c);
  // A handler of the focus change may have destroyed the control; the line still counts as carried
  // out.
  if (!stateOf(c)) return true;
  // As pasted over the whole text: one change, cut to the limit.
  std::wstring t = text;
  if (c->style & ES_UPPERCASE) for (wchar_t& ch : t) ch = FoldUpper(ch);
  if (c->style & ES_LOWERCASE) for (wchar_t& ch : t) ch = FoldLower(ch);
  // A limit of 0 means no limit. With a limit of 5, "abcdefg" becomes "abcde", and an edit then
  // reports EN_MAXTEXT before its other notifications.
  const bool cut = c->limit > 0 && static_cast<int>(t.size()) > c->limit;
  if (cut) t.resize(static_cast<size_t>(c->limit));
  c->text = t;
  c->selStart = c->selEnd = static_cast<int>(t.size());
  c->modified = true;
  invalidate(c, true);
  if (comboEdit) {
    // Typed text does not choose an item, even when it equals one, so the list's selection is
    // dropped before the parent is told.
    c->curSel = -1;
    notifyParent(c, CBN_EDITUPDATE);
    notifyParent(c, CBN_EDITCHANGE);
  } else {
    if (cut) notifyParent(c, EN_MAXTEXT);
    notifyParent(c, EN_UPDATE);
    notifyParent(c, EN_CHANGE);
  }
  return true;
}

namespace {

// Takes min, max, restore or two numbers. sizeType holds the current state, and restoreRect the
// rectangle that a later restore goes back to.
bool resizeDialog(WindowState* dialog, const std::wstring& argument, std::wstring& refusal) {
  if (!(dialog->style & WS_THICKFRAME)) {
    refusal = L"the dialog \"" + dialog->text + L"\" cannot be resized";
    return false;
  }
  size_t pos = 0;
  const std::wstring first = nextWord(argument, pos);
  const std::wstring second = nextWord(argument, pos);
  MINMAXINFO mmi;
  // These are the defaults the dialog gets with WM_GETMINMAXINFO; its handler may change them
  // before they are used.
  mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  mmi.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXSIZEFRAME), -GetSystemMetrics(SM_CYSIZEFRAME)};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  if (sameNoCase(first, L"min")) {
    // The rectangle is saved only when leaving the restored state. After max and then min,
    // restoreRect therefore still holds the size from before max, and restore goes back to that.
    if (dialog->sizeType == SIZE_RESTORED) dialog->restoreRect = dialog->rect;
    dialog->sizeType = SIZE_MINIMIZED;
    // Minimizing leaves the rectangle as it was and only announces the state, which is why restore
    // has to deal with an unchanged rectangle.
    send(dialog, WM_SIZE, SIZE_MINIMIZED, 0);
    return true;
  }
  if (sameNoCase(first, L"max")) {
    send(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (dialog->sizeType == SIZE_RESTORED) dialog->restoreRect = dialog->rect;
    dialog->sizeType = SIZE_MAXIMIZED;
    const RECT r{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                 mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
    // When the dialog already fills the maximized rectangle there is nothing to move, so WM_SIZE
    // is sent directly to announce the new state.
    if (EqualRect(&r, &dialog->rect)) {
      const RECT c = clientRect(dialog);
      send(dialog, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(c.right, c.bottom));
    } else {
      placeWindow(dialog, r, true);
    }
    return true;
  }
  if (sameNoCase(first, L"restore")) {
    if (dialog->sizeType == SIZE_RESTORED) return true;
    const UINT was = dialog->sizeType;
    dialog->sizeType = SIZE_RESTORED;
    // A dialog minimized from its restored state never moved, so WM_SIZE is sent by hand; after a
    // maximized state the rectangles differ and the window is placed again.
    if (was == SIZE_MINIMIZED && EqualRect(&dialog->restoreRect, &dialog->rect)) {
      const RECT c = clientRect(dialog);
      send(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
    } else {
      placeWindow(dialog, dialog->restoreRect, true);
    }
    return true;
  }
  int width = 0;
  int height = 0;
  if (!parseNumber(first, width) || !parseNumber(second, height)) {
    refusal = L"dlg size takes a width and a height in pixels, or min, max or restore";
    return false;
  }
  send(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // std::clamp needs an upper bound that is not below the lower one. If a handler sets a minimum
  // of 200 and a maximum of 150, the minimum wins and a width of 100 becomes 200.
  width = std::clamp<int>(width, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
  height = std::clamp<int>(height, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
  dialog->sizeType = SIZE_RESTORED;
  // The top left corner stays where it is; only the right and bottom edges follow the new size.
  RECT r = dialog->rect;
  r.right = r.left + width;
  r.bottom = r.top + height;
  placeWindow(dialog, r, true);
  return true;
}

}  // namespace

namespace {

// The dialog's Cancel button, as a click on it.
bool cancelDialog(WindowState* dialog, std::wstring& refusal) {
  // "2" is the number of IDCANCEL, so the button is found by id whatever symbol the template gives
  // it.
  WindowState* cancel = findControl(dialog, L"2", true);
  // A hidden or disabled Cancel button blocks the line, but a dialog with no such button still
  // gets the command.
  if (cancel && (!isShown(cancel) || !isEnabledUpward(cancel))) {
    refusal = L"the Cancel button of \"" + dialog->text + L"\" is not available";
    return false;
  }
  send(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(handleOf(cancel)));
  return true;
}

// The clipboard's text on one transcript line.
void showClipboard() {
  std::wstring shown;
  for (wchar_t c : pwin::clipboardText()) {
    if (c == L'\n') shown += L"\\n";
    else if (c != L'\r') shown += c;
  }
  pwin::Console::instance().writeLine(L"Clipboard: \"" + shown + L"\"");
}

// The control a dlg line names (by id, by text, or the one with the focus), when it is
// shown and enabled; null with the refusal otherwise.
WindowState* namedControl(WindowState* dialog, const std::wstring& token, std::wstring& refusal) {
  WindowState* control = nullptr;
  if (sameNoCase(token, L"focus")) {
    control = focus();
    if (!control || !inside(control, dialog)) {
      refusal = L"no control of the dialog \"" + dialog->text + L"\" has the focus";
      return nullptr;
    }
  }
  // The second pass also looks into hidden pages, so that a control there is refused as hidden and
  // not as unknown.
  if (!control) control = findControl(dialog, token, true);
  if (!control) control = findControl(dialog, token, false);
  if (!control) {
    refusal = L"the dialog \"" + dialog->text + L"\" has no control " + token;
    return nullptr;
  }
  if (!isShown(control)) {
    refusal = controlLabel(control) + L" is hidden";
    return nullptr;
  }
  if (!isEnabledUpward(control)) {
    refusal = controlLabel(control) + L" is disabled";
    return nullptr;
  }
  return control;
}

// dlg key, keydown and keyup: chords in a row ("Down Down Return") to the focus, which
// may move between them.
bool strokeKeyLine(WindowState* dialog, WindowState* control, const std::wstring& verb, const std::wstring& argument,
                   std::wstring& refusal) {
  const std::wstring keys(Trimmed(argument));
  if (keys.empty()) {
    refusal = L"dlg " + verb + L" names the keys: dlg " + verb + L" ID Ctrl+C";
    return false;
  }
  // Letting a key go does not move the focus first; pressing a key or holding it down does.
  if (focus() != control && verb != L"keyup") setFocus(control);
  if (!stateOf(control)) return true;
  const KeyAction action = verb == L"key" ? KeyAction::Press : verb == L"keydown" ? KeyAction::Down : KeyAction::Up;
  size_t at = 0;
  for (std::wstring chord = nextWord(keys, at); !chord.empty(); chord = nextWord(keys, at)) {
    // The focus is read anew for each chord, since the one before may have moved it. If it has
    // left the dialog, the named control gets the chord.
    WindowState* target = focus() && inside(focus(), dialog) ? focus() : control;
    if (!strokeKeys(target, chord, action, refusal)) return false;
    // Once a chord has ended the dialog, the chords left over are dropped and the line still
    // succeeds.
    if (!stateOf(dialog) || dialog->ended) return true;
  }
  return true;
}

// dlg type: the characters one by one to the focus, until the dialog ends.
void typeLine(WindowState* dialog, WindowState* control, const std::wstring& argument) {
  if (focus() != control) setFocus(control);
  for (wchar_t ch : argument) {
    // Typing stops when no control of the dialog has the focus; unlike chords, characters do not
    // fall back to the named control.
    WindowState* target = focus() && inside(focus(), dialog) ? focus() : nullptr;
    if (!target || !stateOf(dialog) || dialog->ended) break;
    typeCharacter(target, ch);
    // Messages posted while handling a character are delivered before the next one is typed, so
    // their effects are already in place.
    deliverPosted();
  }
}

// dlg hover: the mouse moves onto the control, to its middle or to "@x,y".
bool hoverLine(WindowState* control, const std::wstring& argument, std::wstring& refusal) {
  const RECT client = clientRect(control);
  // Without a point the middle is used: a client area of 75 x 23 gives 37,11.
  POINT at{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  const std::wstring point(Trimmed(argument));
  if (!point.empty()) {
    const size_t comma = point.find(L',');
    int x = 0;
    int y = 0;
    // In "@10,5" the comma is at 3, so the two characters from 1 on give x = 10 and the rest gives
    // y = 5. A blank after the comma is refused, as parseNumber skips none.
    if (point[0] != L'@' || comma == std::wstring::npos || !parseNumber(point.substr(1, comma - 1), x) ||
        !parseNumber(point.substr(comma + 1), y)) {
      refusal = L"dlg hover takes a point as @x,y in pixels of the control, not: " + point;
      return false;
    }
    at = POINT{x, y};
  }
  moveMouse(control, at);
  return true;
}

}  // namespace

bool runDialogLine(WindowState* dialog, const std::wstring& rawLine, std::wstring& refusal) {
  const std::wstring line(Trimmed(rawLine));
  if (sameNoCase(line, L"cancel")) return cancelDialog(dialog, refusal);
  if (sameNoCase(line, L"clipboard")) {
    showClipboard();
    return true;
  }
  size_t pos = 0;
  const std::wstring head = nextWord(line, pos);
  if (!sameNoCase(head, L"dlg")) {
    refusal = L"the dialog \"" + dialog->text + L"\" is open and takes dlg lines or cancel, not: " + line;
    return false;
  }
  const std::wstring verb = nextWord(line, pos);
  // Resizing names no control, so it must be handled before the next word is read as one.
  if (sameNoCase(verb, L"size")) return resizeDialog(dialog, line.substr(pos), refusal);
  const std::wstring token = nextWord(line, pos);
  if (verb.empty() || token.empty()) {
    refusal = L"a dlg line names what to do and a control: " + line;
    return false;
  }
  const std::wstring argument = line.substr(std::min(pos, line.size()));
  WindowState* control = namedControl(dialog, token, refusal);
  if (!control) return false;
  // Lowered once here, so every ScriptAction can compare the verb with lower-case words.
  const std::wstring lowerVerb = CString(verb.c_str()).MakeLower().str();
  if (lowerVerb == L"key" || lowerVerb == L"keydown" || lowerVerb == L"keyup")
    return strokeKeyLine(dialog, control, lowerVerb, argument, refusal);
  if (lowerVerb == L"type") {
    typeLine(dialog, control, argument);
    return true;
  }
  if (lowerVerb == L"focus") {
    setFocus(control);
    return true;
  }
  if (lowerVerb == L"hover") return hoverLine(control, argument, refusal);
  // A control the program has not attached an object to gets one now, because the verb is passed
  // through the virtual ScriptAction.
  if (!control->wnd) attachDefaultWrapper(control);
  return control->wnd->ScriptAction(lowerVerb, argument, refusal);
}

bool defaultScriptAction(WindowState* c, const std::wstring& verb, const std::wstring& argument,
                         std::wstring& refusal) {
  if (c->control) {
    bool handled = false;
    const bool fits = c->control->scriptAction(c, verb, argument, refusal, handled);
    // handled tells a verb the kind took and refused, whose reason is kept, from one it does not
    // know, which gets a general reason below.
    if (handled) return fits;
  }
  // What no kind took: the reason in the user's words.
  if (verb == L"click") refusal = controlLabel(c) + L" cannot be clicked";
  else if (verb == L"set") refusal = controlLabel(c) + L" takes no typed text";
  else if (verb == L"select") refusal = controlLabel(c) + L" has no items to select";
  else if (verb == L"unselect") refusal = controlLabel(c) + L" has no multiple selection";
  else if (verb == L"check") refusal = controlLabel(c) + L" is not a check box or radio button";
  else refusal = controlLabel(c) + L" does not take dlg " + verb;
  return false;
}

}  // namespace pwui

// The base behaviour for a control class that adds no verbs; an override can call it for the verbs
// it does not take itself.
bool CWnd::ScriptAction(const std::wstring& verb, const std::wstring& argument, std::wstring& refusal) {
  pwui::WindowState* s = pwui::stateOf(m_hWnd);
  if (!s) {
    refusal = L"the control is gone";
    return false;
  }
  return pwui::defaultScriptAction(s, verb, argument, refusal);
}

std::wstring CWnd::ScriptDescription() const {
  const pwui::WindowState* s = pwui::stateOf(m_hWnd);
  return s ? pwui::defaultDescription(s) : std::wstring();
}
