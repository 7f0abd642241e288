// The lines that show a dialog in the transcript.
#include <map>

#include "mfc/dialog_script.h"
#include "mfc/wnd.h"
#include "win/console.h"
#include "win/gdi.h"

namespace pwui {
namespace {

// Turns the state of a dialog into transcript lines and writes either all of them or only what
// changed. describeDialog takes a snapshot by walking the shown windows, each line coming from the
// control's object or, without one, from its kind. writeDialog prints a snapshot whole, while
// writeChanges compares two of them, so the caller must take one before a script line runs and one
// after it.
constexpr size_t kMaxItemsShown = 20;

}  // namespace

std::wstring shownText(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    if (c == L'\n')
      out += L"\\n";
    else if (c != L'\r')
      out += c;
  }
  return out;
}

std::wstring quoted(const std::wstring& text) { return L"\"" + shownText(text) + L"\""; }

std::wstring itemList(const WindowState* s) {
  std::wstring out = L"[";
  // With 23 items the first 20 are listed, followed by "... 3 more".
  for (size_t i = 0; i < s->items.size() && i < kMaxItemsShown; ++i)
    out += (i ? L" | " : L"") + shownText(s->items[i].text);
  if (s->items.size() > kMaxItemsShown)
    out += L" | ... " + std::to_wstring(s->items.size() - kMaxItemsShown) + L" more";
  return out + L"]";
}

bool isMultipleList(const WindowState* s) { return (s->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

std::wstring imageSize(HANDLE image) {
  BITMAP bm;
  // No image, or a handle that GetObject does not accept, gives an empty text.
  if (!image || !::GetObject(image, sizeof bm, &bm)) return {};
  return std::to_wstring(bm.bmWidth) + L"x" + std::to_wstring(bm.bmHeight);
}

namespace {

std::wstring describe(const WindowState* s) {
  // The object goes first so that a class overriding ScriptDescription can word its own line.
  if (s->wnd) return s->wnd->ScriptDescription();
  return defaultDescription(s);
}

// Adds the shown windows in child order, a page's line before the lines of its controls. page is
// the child dialog being walked, or null at the top, and each page indents its controls by two
// more blanks.
void collect(const WindowState* dialog, const WindowState* page, const std::wstring& indent,
             std::vector<DescribedLine>& lines) {
  for (const auto& child : dialog->children) {
    const WindowState* c = child.get();
    // A hidden page is left out together with its controls, so their lines vanish from the
    // snapshot at the same time.
    if (!isShown(c)) continue;
    if (c->kind == Kind::Dialog) {
      const UINT tid = c->dialogTemplate ? c->dialogTemplate->id : 0;
      lines.push_back({c, page, indent + L"page " + std::to_wstring(tid) + L" " + quoted(c->text),
                       indent + L"page " + std::to_wstring(tid) + L" hidden"});
      collect(c, c, indent + L"  ", lines);
    } else {
      lines.push_back({c, page, indent + describe(c), indent + std::to_wstring(c->id) + L" hidden"});
      // Child windows a control made over itself (a cell editor) show beneath it.
      for (const auto& inner : c->children)
        if (isShown(inner.get()) && inner->kind != Kind::Dialog)
          lines.push_back({inner.get(), page, indent + L"  " + describe(inner.get()),
                           indent + L"  " + std::to_wstring(inner->id) + L" closed"});
    }
  }
}

}  // namespace

std::wstring kindName(const WindowState* s) {
  if (s->control) return s->control->kindName(s);
  return s->kind == Kind::Dialog ? L"page" : L"control";
}

std::wstring defaultDescription(const WindowState* s) {
  std::wstring line = std::to_wstring(s->id) + L" " + kindName(s);
  if (s->control)
    line += s->control->description(s);
  else if (!s->text.empty())
    line += L" " + quoted(s->text);
  if (s->style & WS_DISABLED) line += L" [disabled]";
  return line;
}

std::vector<DescribedLine> describeDialog(WindowState* dialog) {
  std::vector<DescribedLine> lines;
  if (!stateOf(dialog)) return lines;
  // The caption is always entry 0, and its goneLine is empty because a caption is never reported
  // as hidden.
  lines.push_back({dialog, nullptr, L"  caption " + quoted(dialog->text), std::wstring()});
  collect(dialog, nullptr, L"  ", lines);
  return lines;
}

void writeDialog(WindowState* dialog) {
  pwin::Console& console = pwin::Console::instance();
  const std::vector<DescribedLine> lines = describeDialog(dialog);
  std::wstring head = L"Dialog";
  if (dialog->dialogTemplate && dialog->dialogTemplate->id) head += L" " + std::to_wstring(dialog->dialogTemplate->id);
  else if (dialog->dialogTemplate && !dialog->dialogTemplate->name.empty()) head += L" " + dialog->dialogTemplate->name;
  console.writeLine(head + L" " + quoted(dialog->text));
  // Starts at 1 because the head line already shows the caption.
  for (size_t i = 1; i < lines.size(); ++i) console.writeLine(lines[i].line);
}

void writeChanges(const std::vector<DescribedLine>& before, const std::vector<DescribedLine>& after) {
  pwin::Console& console = pwin::Console::instance();
  // Windows serve only as keys here and are never followed, since those in the older snapshot may
  // have been destroyed by now.
  std::map<const WindowState*, const DescribedLine*> old;
  std::map<const WindowState*, bool> present;
  for (const DescribedLine& l : before) old[l.window] = &l;
  for (const DescribedLine& l : after) {
    present[l.window] = true;
    auto it = old.find(l.window);
    // A window that has just come into view has no old line and is written like a changed one.
    if (it == old.end() || it->second->line != l.line) console.writeLine(l.line);
  }
  for (const DescribedLine& l : before) {
    if (present.count(l.window)) continue;
    // When a page disappears, its own "hidden" line stands for all its controls; a control gone
    // from a page still in view gets its own line.
    if (l.page && !present.count(l.page)) continue;  // its page went as a whole
    if (!l.goneLine.empty()) console.writeLine(l.goneLine);
  }
}

}  // namespace pwui
