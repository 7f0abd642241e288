/*
 * Shows a message box as console text and turns the typed answer into a button id. MessageBox gets
 * its buttons from the type, writes the text, marks the command failed for an error icon, and then
 * asks until an answer fits or the console stops the exchange. Without an answer, unanswered()
 * chooses the result from the same button list.
 */
#include "win/message_box.h"

#include <vector>

#include "text/encoding.h"
#include "text/trim.h"
#include "win/command_failure.h"
#include "win/console.h"

namespace {

struct Button {
  int id;
  const wchar_t* word;
};

std::vector<Button> buttonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, L"ok"}, {IDCANCEL, L"cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, L"abort"}, {IDRETRY, L"retry"}, {IDIGNORE, L"ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, L"yes"}, {IDNO, L"no"}, {IDCANCEL, L"cancel"}};
    case MB_YESNO: return {{IDYES, L"yes"}, {IDNO, L"no"}};
    case MB_RETRYCANCEL: return {{IDRETRY, L"retry"}, {IDCANCEL, L"cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, L"cancel"}, {IDTRYAGAIN, L"try"}, {IDCONTINUE, L"continue"}};
    // Other types get a lone OK, so the list is never empty and unanswered() can rely on front().
    default: return {{IDOK, L"ok"}};
  }
}

// What the box gives when nobody answers it.
int unanswered(const std::vector<Button>& buttons) {
  // Cancel wins wherever it is offered. Otherwise yes/no gives No, and the other sets give their
  // first button, such as Abort for abort/retry/ignore.
  for (const Button& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  switch (buttons.front().id) {
    case IDYES: return IDNO;
    default: return buttons.front().id;
  }
}

}  // namespace

namespace pwin {

std::wstring messageBoxIcon(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return L"error";
    case MB_ICONQUESTION: return L"question";
    case MB_ICONEXCLAMATION: return L"warning";
    case MB_ICONASTERISK: return L"information";
    default: return {};
  }
}

}  // namespace pwin

int MessageBox(HWND, LPCWSTR text, LPCWSTR caption, UINT type) {
  pwin::Console& console = pwin::Console::instance();
  const std::vector<Button> buttons = buttonsOf(type);
  // On an aborted console nothing is written and no failure is marked, even for an error box.
  if (console.aborted()) return unanswered(buttons);

  std::wstring head = L"Message box";
  const std::wstring icon = pwin::messageBoxIcon(type);
  if (!icon.empty()) head += L" (" + icon + L")";
  if (caption && *caption) head += L" \"" + std::wstring(caption) + L"\"";
  std::wstring body = text ? text : L"";
  std::wstring shown;
  // The first line follows the head and later ones are indented: "a\r\nb" shows "a" after the
  // head, then "  b". An empty text still gives the head line.
  for (size_t start = 0;;) {
    const size_t end = body.find(L'\n', start);
    std::wstring line = body.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    shown += start == 0 ? head + L": " + line : L"\n  " + line;
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  console.writeLine(shown);
  // An error box tells the user the command did not do its job: the command has failed.
  if ((type & MB_ICONMASK) == MB_ICONHAND) pwin::markCommandFailed(body, pwin::FailureSource::kRefusal);

  std::wstring choices;
  for (const Button& b : buttons) choices += (choices.empty() ? L"" : L"/") + std::wstring(b.word);
  for (;;) {
    const std::optional<std::wstring> line = console.ask(L"Answer (" + choices + L"): ");
    if (!line) return unanswered(buttons);
    const std::wstring answer(Trimmed(*line));
    // The size test demands a word after the prefix; a bare "msg" goes to the mismatch below. Case
    // does not matter.
    if (answer.size() > 4 && CompareTextNoCase(std::wstring_view(answer).substr(0, 4), L"msg ") == 0) {
      const std::wstring word(Trimmed(std::wstring_view(answer).substr(4)));
      for (const Button& b : buttons)
        if (CompareTextNoCase(word, b.word) == 0) return b.id;
      // The only one-button set is OK, so cancelling such a box answers IDOK.
      if (buttons.size() == 1 && CompareTextNoCase(word, L"cancel") == 0) return IDOK;
    }
    // A true result from mismatch asks again; false ends the box as unanswered.
    if (!console.mismatch(L"the message box takes msg " + choices + L", not: " + answer))
      return unanswered(buttons);
  }
}
