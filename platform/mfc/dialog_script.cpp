// The input stream's lines for an open dialog (dialog.h lists them).
#include "mfc/dialog_script.h"

#include <algorithm>
#include <charconv>

#include "mfc/keyboard.h"
#include "mfc/wnd.h"
#include "win/clipboard.h"
#include "win/console.h"
#include "win/system_metrics.h"

namespace pwui {
namespace {

struct Known {
  const wchar_t* name;
  int id;
};
constexpr Known kKnownIds[] = {{L"IDOK", IDOK},   {L"IDCANCEL", IDCANCEL}, {L"IDHELP", IDHELP},
                               {L"IDYES", IDYES}, {L"IDNO", IDNO},         {L"IDC_STATIC", -1}};

std::wstring trim(const std::wstring& s) {
  const auto first = s.find_first_not_of(L" \t\r");
  if (first == std::wstring::npos) return {};
  const auto last = s.find_last_not_of(L" \t\r");
  return s.substr(first, last - first + 1);
}

// The next blank-separated word of text from pos; pos moves past it and one blank.
std::wstring nextWord(const std::wstring& text, size_t& pos) {
  while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t')) ++pos;
  const size_t start = pos;
  while (pos < text.size() && text[pos] != L' ' && text[pos] != L'\t') ++pos;
  std::wstring word = text.substr(start, pos - start);
  if (pos < text.size()) ++pos;
  return word;
}

bool sameNoCase(const std::wstring& a, const wchar_t* b) { return CString(a.c_str()).CompareNoCase(b) == 0; }

bool parseInt(const std::wstring& text, int& value) {
  const std::string narrow = WideToAnsi(text);
  const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return !narrow.empty() && r.ec == std::errc() && r.ptr == narrow.data() + narrow.size();
}

std::wstring label(const WindowState* c) { return L"control " + std::to_wstring(c->id) + L" (" + kindName(c) + L")"; }

// A control of the dialog or of its visible pages, by id or template name; the dialog's
// own controls first, then visible pages, then hidden ones (to say that they are hidden).
WindowState* findControl(WindowState* dialog, const std::wstring& token, bool shownPagesOnly) {
  int id = 0;
  const bool byNumber = parseInt(token, id);
  if (!byNumber) {
    bool known = false;
    for (const Known& k : kKnownIds)
      if (sameNoCase(token, k.name)) {
        id = k.id;
        known = true;
      }
    for (const auto& c : dialog->children)
      if (c->kind != Kind::Dialog && !c->symbol.empty() && c->symbol == token) return c.get();
    if (!known) {
      for (const auto& c : dialog->children)
        if (c->kind == Kind::Dialog && (!shownPagesOnly || isShown(c.get())))
          if (WindowState* w = findControl(c.get(), token, shownPagesOnly)) return w;
      return nullptr;
    }
  }
  for (const auto& c : dialog->children)
    if (c->kind != Kind::Dialog && c->id == id) return c.get();
  for (const auto& c : dialog->children)
    if (c->kind == Kind::Dialog && (!shownPagesOnly || isShown(c.get())))
      if (WindowState* w = findControl(c.get(), token, shownPagesOnly)) return w;
  // Windows a control made over itself (the editor of a list cell).
  for (const auto& c : dialog->children)
    if (c->kind != Kind::Dialog)
      for (const auto& inner : c->children)
        if (inner->id == id) return inner.get();
  return nullptr;
}

bool inside(const WindowState* w, const WindowState* dialog) {
  for (; w; w = w->parent)
    if (w == dialog) return true;
  return false;
}

// The index of an item given as "#n" or by its text (exact first, then ignoring case).
int itemIndex(const WindowState* c, const std::wstring& item, std::wstring& refusal) {
  const int count = static_cast<int>(c->items.size());
  int index = -1;
  if (item.size() > 1 && item[0] == L'#' && parseInt(item.substr(1), index)) {
    if (index < 0 || index >= count) {
      refusal = label(c) + L" has no item #" + item.substr(1) + L" (it has " + std::to_wstring(count) + L")";
      return -1;
    }
    return index;
  }
  for (int i = 0; i < count; ++i)
    if (c->items[static_cast<size_t>(i)].text == item) return i;
  index = findItem(c, -1, item, true);
  if (index < 0) refusal = label(c) + L" has no item \"" + item + L"\"";
  return index;
}

bool isMultiple(const WindowState* s) { return (s->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

bool typeText(WindowState* c, const std::wstring& text, std::wstring& refusal) {
  const bool comboEdit = c->kind == Kind::ComboBox && (c->style & 0x3) != CBS_DROPDOWNLIST;
  if (c->kind != Kind::Edit && !comboEdit) {
    refusal = label(c) + L" takes no typed text";
    if (c->kind == Kind::ComboBox || c->kind == Kind::ListBox) refusal += L"; choose with dlg select";
    return false;
  }
  if (c->kind == Kind::Edit && (c->style & ES_READONLY)) {
    refusal = label(c) + L" is read-only";
    return false;
  }
  if (c->kind == Kind::Edit && (c->style & ES_NUMBER) && text.find_first_not_of(L"0123456789") != std::wstring::npos) {
    refusal = label(c) + L" takes digits only";
    return false;
  }
  setFocus(c);
  if (!stateOf(c)) return true;
  // As pasted over the whole text: one change, cut to the limit.
  std::wstring t = text;
  if (c->style & ES_UPPERCASE) for (wchar_t& ch : t) ch = FoldUpper(ch);
  if (c->style & ES_LOWERCASE) for (wchar_t& ch : t) ch = FoldLower(ch);
  const bool cut = c->limit > 0 && static_cast<int>(t.size()) > c->limit;
  if (cut) t.resize(static_cast<size_t>(c->limit));
  c->text = t;
  c->selStart = c->selEnd = static_cast<int>(t.size());
  c->modified = true;
  invalidate(c, true);
  if (comboEdit) {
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

bool selectItem(WindowState* c, const std::wstring& item, std::wstring& refusal) {
  switch (c->kind) {
    case Kind::ComboBox: {
      setFocus(c);
      if (!stateOf(c)) return true;
      // The list opens first: a handler may fill it then.
      const bool opens = (c->style & 0x3) != CBS_SIMPLE;
      if (opens) {
        c->dropped = true;
        notifyParent(c, CBN_DROPDOWN);
        if (!stateOf(c)) return true;
      }
      const int index = itemIndex(c, item, refusal);
      if (index < 0) {
        if (opens) {
          c->dropped = false;
          notifyParent(c, CBN_CLOSEUP);
          notifyParent(c, CBN_SELENDCANCEL);
        }
        return false;
      }
      setCurSel(c, index);
      notifyParent(c, CBN_SELCHANGE);
      if (opens && stateOf(c)) {
        c->dropped = false;
        notifyParent(c, CBN_CLOSEUP);
      }
      notifyParent(c, CBN_SELENDOK);
      return true;
    }
    case Kind::ListBox: {
      const int index = itemIndex(c, item, refusal);
      if (index < 0) return false;
      setFocus(c);
      if (!stateOf(c)) return true;
      if (c->style & LBS_NOSEL) return true;
      if (isMultiple(c)) {
        c->items[static_cast<size_t>(index)].selected = true;
        c->caret = c->anchor = index;
        invalidate(c, true);
      } else {
        setCurSel(c, index);
      }
      if (c->style & LBS_NOTIFY) notifyParent(c, LBN_SELCHANGE);
      return true;
    }
    case Kind::TabControl: {
      const int index = itemIndex(c, item, refusal);
      if (index < 0) return false;
      if (index == c->curSel || !c->parent) return true;
      NMHDR changing{handleOf(c), static_cast<UINT_PTR>(c->id), TCN_SELCHANGING};
      if (send(c->parent, WM_NOTIFY, static_cast<WPARAM>(c->id), reinterpret_cast<LPARAM>(&changing)) != 0)
        return true;  // the program keeps the tab
      if (!stateOf(c)) return true;
      c->curSel = index;
      invalidate(c, true);
      NMHDR changed{handleOf(c), static_cast<UINT_PTR>(c->id), TCN_SELCHANGE};
      send(c->parent, WM_NOTIFY, static_cast<WPARAM>(c->id), reinterpret_cast<LPARAM>(&changed));
      return true;
    }
    default:
      refusal = label(c) + L" has no items to select";
      return false;
  }
}

bool unselectItem(WindowState* c, const std::wstring& item, std::wstring& refusal) {
  if (c->kind != Kind::ListBox || !isMultiple(c)) {
    refusal = label(c) + L" has no multiple selection";
    return false;
  }
  int index = -1;
  if (!sameNoCase(item, L"#all")) {
    index = itemIndex(c, item, refusal);
    if (index < 0) return false;
  }
  setFocus(c);
  if (!stateOf(c)) return true;
  for (size_t i = 0; i < c->items.size(); ++i)
    if (index < 0 || static_cast<int>(i) == index) c->items[i].selected = false;
  invalidate(c, true);
  if (c->style & LBS_NOTIFY) notifyParent(c, LBN_SELCHANGE);
  return true;
}

bool clickControl(WindowState* c, std::wstring& refusal) {
  if (c->kind == Kind::Button && buttonType(c) != static_cast<int>(BS_GROUPBOX)) {
    setFocus(c);
    if (stateOf(c)) clickButton(c);
    return true;
  }
  if (c->kind == Kind::Static && (c->style & SS_NOTIFY)) {
    notifyParent(c, STN_CLICKED);
    return true;
  }
  refusal = label(c) + L" cannot be clicked";
  return false;
}

bool checkControl(WindowState* c, const std::wstring& value, std::wstring& refusal) {
  const int type = c->kind == Kind::Button ? buttonType(c) : -1;
  const bool check = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
  const bool three = type == BS_3STATE || type == BS_AUTO3STATE;
  const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  if (!check && !three && !radio) {
    refusal = label(c) + L" is not a check box or radio button";
    return false;
  }
  int wanted = 0;
  if (!parseInt(value, wanted) || wanted < 0 || wanted > (three ? 2 : 1)) {
    refusal = L"dlg check takes 0 or 1" + std::wstring(three ? L" or 2" : L"") + L", not: " + value;
    return false;
  }
  if (c->check == wanted) return true;
  if (radio && wanted == 0) {
    refusal = label(c) + L" is cleared by choosing another radio button, not by a click";
    return false;
  }
  const bool automatic = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON;
  // An automatic box changes by itself; a plain one leaves it to its handler.
  for (int clicks = 0; clicks < (automatic ? 3 : 1) && stateOf(c) && c->check != wanted; ++clicks) {
    setFocus(c);
    if (stateOf(c)) clickButton(c);
  }
  return true;
}

bool resizeDialog(WindowState* dialog, const std::wstring& argument, std::wstring& refusal) {
  if (!(dialog->style & WS_THICKFRAME)) {
    refusal = L"the dialog \"" + dialog->text + L"\" cannot be resized";
    return false;
  }
  size_t pos = 0;
  const std::wstring first = nextWord(argument, pos);
  const std::wstring second = nextWord(argument, pos);
  MINMAXINFO mmi;
  mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  mmi.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXSIZEFRAME), -GetSystemMetrics(SM_CYSIZEFRAME)};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  if (sameNoCase(first, L"min")) {
    if (dialog->sizeType == SIZE_RESTORED) dialog->restoreRect = dialog->rect;
    dialog->sizeType = SIZE_MINIMIZED;
    send(dialog, WM_SIZE, SIZE_MINIMIZED, 0);
    return true;
  }
  if (sameNoCase(first, L"max")) {
    send(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (dialog->sizeType == SIZE_RESTORED) dialog->restoreRect = dialog->rect;
    dialog->sizeType = SIZE_MAXIMIZED;
    const RECT r{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
                 mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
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
  if (!parseInt(first, width) || !parseInt(second, height)) {
    refusal = L"dlg size takes a width and a height in pixels, or min, max or restore";
    return false;
  }
  send(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  width = std::clamp<int>(width, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
  height = std::clamp<int>(height, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
  dialog->sizeType = SIZE_RESTORED;
  RECT r = dialog->rect;
  r.right = r.left + width;
  r.bottom = r.top + height;
  placeWindow(dialog, r, true);
  return true;
}

}  // namespace

bool runDialogLine(WindowState* dialog, const std::wstring& rawLine, std::wstring& refusal) {
  const std::wstring line = trim(rawLine);
  if (sameNoCase(line, L"cancel")) {
    WindowState* cancel = findControl(dialog, L"2", true);
    if (cancel && (!isShown(cancel) || !isEnabledUpward(cancel))) {
      refusal = L"the Cancel button of \"" + dialog->text + L"\" is not available";
      return false;
    }
    send(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(handleOf(cancel)));
    return true;
  }
  if (sameNoCase(line, L"clipboard")) {
    std::wstring shown;
    for (wchar_t c : pwin::clipboardText()) {
      if (c == L'\n') shown += L"\\n";
      else if (c != L'\r') shown += c;
    }
    pwin::Console::instance().writeLine(L"Clipboard: \"" + shown + L"\"");
    return true;
  }
  size_t pos = 0;
  const std::wstring head = nextWord(line, pos);
  if (!sameNoCase(head, L"dlg")) {
    refusal = L"the dialog \"" + dialog->text + L"\" is open and takes dlg lines or cancel, not: " + line;
    return false;
  }
  const std::wstring verb = nextWord(line, pos);
  if (sameNoCase(verb, L"size")) return resizeDialog(dialog, line.substr(pos), refusal);
  const std::wstring token = nextWord(line, pos);
  if (verb.empty() || token.empty()) {
    refusal = L"a dlg line names what to do and a control: " + line;
    return false;
  }
  const std::wstring argument = line.substr(std::min(pos, line.size()));
  WindowState* control = nullptr;
  if (sameNoCase(token, L"focus")) {
    control = focus();
    if (!control || !inside(control, dialog)) {
      refusal = L"no control of the dialog \"" + dialog->text + L"\" has the focus";
      return false;
    }
  }
  if (!control) control = findControl(dialog, token, true);
  if (!control) control = findControl(dialog, token, false);
  if (!control) {
    refusal = L"the dialog \"" + dialog->text + L"\" has no control " + token;
    return false;
  }
  if (!isShown(control)) {
    refusal = label(control) + L" is hidden";
    return false;
  }
  if (!isEnabledUpward(control)) {
    refusal = label(control) + L" is disabled";
    return false;
  }
  const std::wstring lowerVerb = CString(verb.c_str()).MakeLower().str();
  if (lowerVerb == L"key" || lowerVerb == L"keydown" || lowerVerb == L"keyup") {
    const std::wstring keys = trim(argument);
    if (keys.empty()) {
      refusal = L"dlg " + lowerVerb + L" names the keys: dlg " + lowerVerb + L" ID Ctrl+C";
      return false;
    }
    if (focus() != control && lowerVerb != L"keyup") setFocus(control);
    if (!stateOf(control)) return true;
    // Several chords in a row: "Down Down Return".
    size_t at = 0;
    for (std::wstring chord = nextWord(keys, at); !chord.empty(); chord = nextWord(keys, at)) {
      const KeyAction action = lowerVerb == L"key" ? KeyAction::Press
                               : lowerVerb == L"keydown" ? KeyAction::Down
                                                         : KeyAction::Up;
      WindowState* target = focus() && inside(focus(), dialog) ? focus() : control;
      if (!strokeKeys(target, chord, action, refusal)) return false;
      if (!stateOf(dialog) || dialog->ended) return true;
    }
    return true;
  }
  if (lowerVerb == L"type") {
    if (focus() != control) setFocus(control);
    for (wchar_t ch : argument) {
      WindowState* target = focus() && inside(focus(), dialog) ? focus() : nullptr;
      if (!target || !stateOf(dialog) || dialog->ended) break;
      typeCharacter(target, ch);
      deliverPosted();
    }
    return true;
  }
  if (lowerVerb == L"focus") {
    setFocus(control);
    return true;
  }
  if (!control->wnd) attachDefaultWrapper(control);
  return control->wnd->ScriptAction(CString(verb.c_str()).MakeLower().str(), argument, refusal);
}

bool defaultScriptAction(WindowState* c, const std::wstring& verb, const std::wstring& argument,
                         std::wstring& refusal) {
  if (c->control) {
    bool handled = false;
    const bool fits = c->control->scriptAction(c, verb, argument, refusal, handled);
    if (handled) return fits;
  }
  if (verb == L"click") return clickControl(c, refusal);
  if (verb == L"set") return typeText(c, argument, refusal);
  if (verb == L"select") return selectItem(c, argument, refusal);
  if (verb == L"unselect") return unselectItem(c, argument, refusal);
  if (verb == L"check") return checkControl(c, trim(argument), refusal);
  refusal = label(c) + L" does not take dlg " + verb;
  return false;
}

}  // namespace pwui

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
