/*
 * Implements a rich edit control that keeps its text in the window state and a colour per
 * character, a selection and a default format in attached data. Messages, script commands and
 * CRichEditCtrl calls work on this same state. Line ends are stored as a single \n, so that
 * positions, selection and colours share one index; the clipboard copy turns them back into \r\n.
 * Text and colours can differ in length for a time, so edits and formatting first bring them into
 * step with fit.
 */
#include "mfc/rich_edit_ctrl.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "mfc/keyboard.h"
#include "mfc/recording_dc.h"
#include "mfc/window_state.h"
#include "win/clipboard.h"

using pwui::stateOf;
using pwui::WindowState;

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {

// Lies outside the 24 bits of an RGB colour, so it cannot be mistaken for a real one.
constexpr COLORREF kDefault = 0xFFFFFFFF;  // a character in the default colour
constexpr size_t kMaxSpansShown = 40;

struct RichData : pwui::ControlData {
  std::wstring face;
  COLORREF colour = 0;
  std::vector<COLORREF> colours;  // per character; kDefault: the default colour
  long selStart = 0;
  long selEnd = 0;
};

RichData* richOf(HWND h) { return pwui::dataOf<RichData>(stateOf(h)); }

// Both \r\n and a lone \r become \n: "a\r\nb\rc" shrinks from 6 characters to 5, "a\nb\nc".
std::wstring oneCharLineEnds(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r') {
      out += L'\n';
      if (i + 1 < text.size() && text[i + 1] == L'\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Makes colours as long as the text and pulls the selection inside it. The selection is used as an
// offset into both, so this has to run before such use.
void fit(const WindowState* s, RichData* d) {
  d->colours.resize(s->text.size(), kDefault);
  const long n = static_cast<long>(s->text.size());
  d->selStart = std::clamp(d->selStart, 0L, n);
  d->selEnd = std::clamp(d->selEnd, 0L, n);
}

// In a text of 10 characters, 3 and -1 select 3 to 10, and 2 and 50 select 2 to 10. A start of -1
// puts the caret at 10, and a reversed 7 and 4 gives an empty selection at 7.
void select(WindowState* s, RichData* d, long start, long end) {
  const long n = static_cast<long>(s->text.size());
  if (start < 0) {
    d->selStart = d->selEnd = n;
    return;
  }
  if (end < 0 || end > n) end = n;
  d->selStart = std::min(start, n);
  d->selEnd = std::max(end, d->selStart);
}

void copySelection(WindowState* s, RichData* d) {
  fit(s, d);
  if (d->selEnd <= d->selStart) return;
  std::wstring text;
  for (wchar_t c : s->text.substr(static_cast<size_t>(d->selStart), static_cast<size_t>(d->selEnd - d->selStart))) {
    // The clipboard's text format expects \r\n, so the copy can be longer than the selection; the
    // memory is sized from the converted text.
    if (c == L'\n') text += L'\r';
    text += c;
  }
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (!memory) return;
  std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  // Until SetClipboardData takes it over, the memory belongs to this function, so a failed open
  // has to free it.
  if (!OpenClipboard(pwui::handleOf(s))) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  // From here the clipboard owns the memory, which must not be freed or written any more.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Does not look at ES_READONLY, so ReplaceSel also changes a read-only control; typing is stopped
// earlier, in WM_CHAR.
void replaceSelection(WindowState* s, RichData* d, const std::wstring& given) {
  fit(s, d);
  const std::wstring text = oneCharLineEnds(given);
  const auto a = static_cast<size_t>(d->selStart);
  const auto b = static_cast<size_t>(d->selEnd);
  s->text.replace(a, b - a, text);
  const auto at = d->colours.begin() + static_cast<std::ptrdiff_t>(a);
  // Makes the same cut and insertion as in the text. Replacing 2 to 5 of 10 characters by "xy"
  // leaves 9 in both and the caret at 4. New characters get the default colour even inside a
  // coloured stretch.
  d->colours.insert(d->colours.erase(at, at + static_cast<std::ptrdiff_t>(b - a)), text.size(), kDefault);
  d->selStart = d->selEnd = static_cast<long>(a + text.size());
  pwui::invalidate(s, true);
  pwui::notifyParent(s, EN_CHANGE);
}

// The whole text must be a number: "-1" passes, while an empty text, "5x" or " 5" fails.
bool parseLong(const std::wstring& text, long& value) {
  const std::string narrow = WideToAnsi(text);
  const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
  return !narrow.empty() && r.ec == std::errc() && r.ptr == narrow.data() + narrow.size();
}

std::wstring shown(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) out += c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
  return out;
}

class RichEditKind : public pwui::ControlKind {
 public:
  // CRichEditCtrl::Create passes the same class name, so the two must be changed together.
  std::wstring_view className() const override { return L"RichEdit20W"; }
  std::wstring kindName(const WindowState*) const override { return L"rich edit"; }
  std::unique_ptr<pwui::ControlData> makeData() const override { return std::make_unique<RichData>(); }
  std::unique_ptr<CWnd> makeWrapper() const override { return std::make_unique<CRichEditCtrl>(); }

  bool handle(WindowState* s, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const override {
    RichData* d = pwui::dataOf<RichData>(s);
    if (!d) return false;
    switch (message) {
      case WM_SETTEXT:
        s->text = oneCharLineEnds(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
        // New text loses all earlier character colours, and the caret returns to the start.
        d->colours.assign(s->text.size(), kDefault);
        d->selStart = d->selEnd = 0;
        pwui::invalidate(s, true);
        result = TRUE;
        return true;
      case WM_COPY: copySelection(s, d); return true;
      case WM_CHAR:
        if (s->style & ES_READONLY) return true;
        if (wParam == VK_BACK) {
          fit(s, d);
          // With nothing selected, Backspace selects the character before the caret, and the
          // replacement by an empty text then deletes it.
          if (d->selStart == d->selEnd && d->selStart > 0) --d->selStart;
          replaceSelection(s, d, L"");
        } else if (wParam == L'\r' || wParam >= L' ') {
          // Enter arrives as \r and is stored as \n by replaceSelection. Other control characters
          // are swallowed without being inserted.
          replaceSelection(s, d, std::wstring(1, static_cast<wchar_t>(wParam)));
        }
        return true;
      case WM_KEYDOWN:
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'C') copySelection(s, d);
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'A') select(s, d, 0, -1);
        return true;
      case WM_GETDLGCODE:
        result = DLGC_WANTCHARS | DLGC_WANTARROWS | ((s->style & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
        return true;
      default: return false;
    }
  }

  bool scriptAction(WindowState* s, const std::wstring& verb, const std::wstring& argument, std::wstring& refusal,
                    bool& handled) const override {
    // Tells the caller whether the verb belongs to this control; if it does and the result is
    // false, refusal holds the reason.
    handled = verb == L"select";
    if (!handled) return false;
    // Splits at the first blank, so a second blank makes the end fail to parse. "0 -1" selects the
    // whole text.
    const size_t blank = argument.find(L' ');
    long start = 0;
    long end = 0;
    if (blank == std::wstring::npos || !parseLong(argument.substr(0, blank), start) ||
        !parseLong(argument.substr(blank + 1), end)) {
      refusal = L"dlg select on a rich edit takes the first and the last-plus-one character: dlg select ID 0 5";
      return false;
    }
    pwui::setFocus(s);
    if (RichData* d = pwui::dataOf<RichData>(s)) select(s, d, start, end);
    return true;
  }

  std::wstring description(const WindowState* s) const override {
    const RichData* d = pwui::dataOf<RichData>(s);
    std::wstring line = L" \"" + d->face + L"\" \"" + shown(s->text) + L"\"";
    std::wstring spans;
    size_t count = 0;
    for (size_t i = 0; i < s->text.size();) {
      // Colours may still be shorter than the text here, and characters beyond them count as
      // default. In "abcdef" with c and d red, the span reads "2-4 #FF0000", the end not included.
      const COLORREF c = i < d->colours.size() ? d->colours[i] : kDefault;
      size_t j = i + 1;
      while (j < s->text.size() && (j < d->colours.size() ? d->colours[j] : kDefault) == c) ++j;
      // Counting goes on past the limit, so that 43 spans show 40 and then "... 3 more".
      if (c != kDefault && ++count <= kMaxSpansShown)
        spans += (spans.empty() ? L"" : L" | ") + std::to_wstring(i) + L"-" + std::to_wstring(j) + L" " +
                 pwui::colourText(c);
      i = j;
    }
    if (count > kMaxSpansShown) spans += L" | ... " + std::to_wstring(count - kMaxSpansShown) + L" more";
    if (!spans.empty()) line += L" colours [" + spans + L"]";
    if (s->style & ES_READONLY) line += L" [read-only]";
    return line;
  }
};

const pwui::ControlKindRegistration<RichEditKind> kRichEditKind;

}  // namespace

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"RichEdit20W", L"", style, rect, parent, id);
}

BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& format) {
  RichData* d = richOf(m_hWnd);
  if (!d) return FALSE;
  if (format.dwMask & CFM_FACE) d->face = format.szFaceName;
  // Characters marked kDefault hold no colour of their own, so they follow this change without
  // being rewritten. Automatic colour is stored as 0, black.
  if (format.dwMask & CFM_COLOR) d->colour = (format.dwEffects & CFE_AUTOCOLOR) ? 0 : format.crTextColor;
  pwui::invalidate(stateOf(m_hWnd), true);
  return TRUE;
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& format) const {
  const RichData* d = richOf(m_hWnd);
  if (!d) return 0;
  format.dwMask = CFM_FACE | CFM_COLOR;
  std::fill(std::begin(format.szFaceName), std::end(format.szFaceName), L'\0');
  // The array was zeroed just before, so a name cut to 31 characters still ends in a terminator.
  std::copy_n(d->face.begin(), std::min<size_t>(d->face.size(), 31), format.szFaceName);
  format.crTextColor = d->colour;
  format.dwEffects = 0;
  return format.dwMask;
}

BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& format) {
  WindowState* s = stateOf(m_hWnd);
  RichData* d = richOf(m_hWnd);
  if (!d) return FALSE;
  fit(s, d);
  // Colour is the one attribute kept per character, so other fields of the format have no effect
  // here. An empty selection changes nothing.
  if (format.dwMask & CFM_COLOR) {
    const COLORREF c = (format.dwEffects & CFE_AUTOCOLOR) ? kDefault : format.crTextColor;
    std::fill(d->colours.begin() + d->selStart, d->colours.begin() + d->selEnd, c);
  }
  pwui::invalidate(s, true);
  return TRUE;
}

DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& format) const {
  const RichData* d = richOf(m_hWnd);
  if (!d) return 0;
  GetDefaultCharFormat(format);
  // Must follow GetDefaultCharFormat, which writes the default colour into the same field. A
  // selection of mixed colours reports that of its first character.
  format.crTextColor = colourAt(d->selStart);
  return format.dwMask;
}

void CRichEditCtrl::SetSel(long start, long end) {
  if (RichData* d = richOf(m_hWnd)) {
    fit(stateOf(m_hWnd), d);
    select(stateOf(m_hWnd), d, start, end);
  }
}

void CRichEditCtrl::GetSel(long& start, long& end) const {
  const RichData* d = richOf(m_hWnd);
  start = d ? d->selStart : 0;
  end = d ? d->selEnd : 0;
}

void CRichEditCtrl::GetSel(CHARRANGE& range) const {
  long a = 0;
  long b = 0;
  GetSel(a, b);
  range.cpMin = a;
  range.cpMax = b;
}

CString CRichEditCtrl::GetSelText() const {
  const WindowState* s = stateOf(m_hWnd);
  const RichData* d = richOf(m_hWnd);
  if (!s || !d || d->selEnd <= d->selStart) return CString();
  // Line ends stay a single \n here, unlike in the text that Copy puts on the clipboard.
  return CString(s->text.substr(static_cast<size_t>(d->selStart), static_cast<size_t>(d->selEnd - d->selStart)));
}

void CRichEditCtrl::ReplaceSel(LPCWSTR text, BOOL) {
  if (RichData* d = richOf(m_hWnd)) replaceSelection(stateOf(m_hWnd), d, text ? text : L"");
}

long CRichEditCtrl::GetTextLength() const {
  const WindowState* s = stateOf(m_hWnd);
  return s ? static_cast<long>(s->text.size()) : 0;
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly) {
  if (!stateOf(m_hWnd)) return FALSE;
  // Sets the style bit that WM_CHAR tests before it accepts typing.
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

void CRichEditCtrl::Copy() { SendMessage(WM_COPY); }

COLORREF CRichEditCtrl::colourAt(long position) const {
  const RichData* d = richOf(m_hWnd);
  if (!d) return 0;
  // A position at or past the end, such as a caret after the last character, has the default
  // colour.
  if (position < 0 || position >= static_cast<long>(d->colours.size())) return d->colour;
  const COLORREF c = d->colours[static_cast<size_t>(position)];
  return c == kDefault ? d->colour : c;
}
