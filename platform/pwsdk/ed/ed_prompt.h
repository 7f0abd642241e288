// The one road of every prompt: ask, take "cancel" and the empty line, keywords, and
// report a line that does not fit. Used by the input and selection requests.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pwed {

struct InitGetState {
  int flags = 0;
  std::wstring keywords;
};
// The flags and keywords of the last pwedInitGet; the next request takes them away.
InitGetState takeInitGet();
void setInitGet(InitGetState state);

// The keyword (or other text) of the last RTKWORD result.
void setLastInput(std::wstring text);
const std::wstring& lastInput();

// Decides about one non-empty answer that is neither "cancel" nor a keyword: returns an
// empty text when it was taken, else why it does not fit ("expected a point x,y[,z]").
using AnswerCheck = std::function<std::wstring(std::wstring_view answer)>;

// Asks until an answer fits. RTNORM (check took it), RTKWORD (keyword, or any answer
// with RSG_OTHER), RTNONE (empty line, allowed unless RSG_NONULL or emptyIsNormal gives
// RTNORM), RTCAN ("cancel", end of input, stopped run).
int askAnswer(const wchar_t* prompt, const InitGetState& init, const AnswerCheck& check,
              bool emptyIsNormal = false);

// Copies text with its terminator; false when it does not fit (out is emptied when
// it has room for the terminator).
bool copyOut(std::wstring_view text, wchar_t* out, size_t outLength);

}  // namespace pwed
