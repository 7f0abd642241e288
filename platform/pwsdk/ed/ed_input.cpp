/*
 * Runs the prompts for points, numbers, texts and keywords through one shared loop, askAnswer. A
 * request takes the pending pwedInitGet settings, passes a check that parses the answer into a
 * local variable, and copies that to the caller only on RTNORM. Two pieces of state outlive a
 * request: the settings waiting for the next one, and the last keyword or free text, which
 * pwedGetInput reads. All of it is global to the session and has no locking.
 */
#include "pwsdk/ed/ed_input.h"

#include <cmath>

#include "pwsdk/ed/ed_parse.h"
#include "pwsdk/ed/ed_prompt.h"
#include "pwsdk/ed/ed_sysvar.h"
#include "pwsdk/db/rb_chain.h"
#include "win/console.h"

namespace pwed {
namespace {

InitGetState& initGet() {
  static InitGetState state;
  return state;
}

std::wstring& lastInputText() {
  static std::wstring text;
  return text;
}

constexpr long kShortMin = -32768;
constexpr long kShortMax = 32767;

// What the keywords add to the description of what fits.
std::wstring withKeywords(std::wstring what, const InitGetState& init) {
  if (!init.keywords.empty()) what += L" (or one of the keywords " + init.keywords + L")";
  return what;
}

std::wstring checkNumber(double value, const InitGetState& init) {
  // Both flags may be set together; with RSG_NOZERO and RSG_NONEG only numbers above 0 pass.
  if ((init.flags & RSG_NOZERO) && value == 0) return L"expected a number other than 0";
  if ((init.flags & RSG_NONEG) && value < 0) return L"expected a number that is not negative";
  return {};
}

}  // namespace

InitGetState takeInitGet() {
  InitGetState state = std::move(initGet());
  // The reset is what makes the settings serve one request only; a moved-from state alone is not
  // sure to be empty.
  initGet() = InitGetState{};
  return state;
}

void setInitGet(InitGetState state) { initGet() = std::move(state); }
void setLastInput(std::wstring text) { lastInputText() = std::move(text); }
const std::wstring& lastInput() { return lastInputText(); }

bool copyOut(std::wstring_view text, wchar_t* out, size_t outLength) {
  if (out == nullptr || outLength == 0) return false;
  // A text that does not fit gives an empty buffer, never a cut one. Text of 9 characters needs an
  // outLength of at least 10.
  if (text.size() >= outLength) {
    out[0] = 0;
    return false;
  }
  text.copy(out, text.size());
  out[text.size()] = 0;
  return true;
}

// The check returns an empty string when the answer fits and has stored its value by then;
// otherwise it returns what was expected, for the mismatch message. The loop ends with an answer,
// a cancel, or a console that will not ask again.
int askAnswer(const wchar_t* prompt, const InitGetState& init, const AnswerCheck& check, bool emptyIsNormal) {
  pwin::Console& console = pwin::Console::instance();
  for (;;) {
    const auto line = console.ask(prompt ? prompt : L"");
    if (!line) return RTCAN;
    const std::wstring_view answer = Trimmed(*line);
    if (isCancelAnswer(answer)) return RTCAN;
    std::wstring fits;
    if (answer.empty()) {
      if (!(init.flags & RSG_NONULL)) {
        if (emptyIsNormal) {
          // Even an empty text goes through the check, since that is where the caller's variable
          // is set.
          const std::wstring taken = check(answer);
          if (taken.empty()) return RTNORM;
          fits = taken;
        } else {
          return RTNONE;
        }
      } else {
        fits = L"an empty line is not allowed here";
      }
    } else if (auto keyword = init.keywords.empty() ? std::nullopt : matchKeyword(init.keywords, answer)) {
      // Keywords are tried before the check, so an answer that is both a keyword and a valid value
      // counts as the keyword.
      setLastInput(*keyword);
      return RTKWORD;
    } else {
      fits = check(answer);
      if (fits.empty()) return RTNORM;
      // Reached only after the check refused the answer: with RSG_OTHER set, "12" still answers
      // pwedGetReal as a number, while "abc" comes back as RTKWORD.
      if (init.flags & RSG_OTHER) {
        setLastInput(std::wstring(answer));
        return RTKWORD;
      }
    }
    const std::wstring problem =
        L"the answer \"" + std::wstring(answer) + L"\" does not fit: " + withKeywords(fits, init);
    if (!console.mismatch(problem)) return RTCAN;
  }
}

}  // namespace pwed

int pwedInitGet(int flags, const wchar_t* keywords) {
  pwed::setInitGet({flags, keywords ? keywords : L""});
  return RTNORM;
}

int pwedGetPoint(const double* basePoint, const wchar_t* prompt, double* result) {
  // Taken before the argument is checked, so a request that fails with RTERROR uses the settings
  // up as well and they cannot leak into the next one.
  const pwed::InitGetState init = pwed::takeInitGet();
  if (result == nullptr) return RTERROR;
  double base[3] = {0, 0, 0};
  if (basePoint) {
    for (int i = 0; i < 3; ++i) base[i] = basePoint[i];
  } else {
    // Without a base point or a readable LASTPOINT, relative input counts from the origin.
    resbuf last{};
    if (pwedGetVar(L"LASTPOINT", &last) == RTNORM)
      for (int i = 0; i < 3; ++i) base[i] = last.resval.rpoint[i];
  }
  double point[3] = {0, 0, 0};
  const int status = pwed::askAnswer(prompt, init, [&](std::wstring_view answer) -> std::wstring {
    const auto p = pwed::parsePoint(answer);
    if (!p) return L"expected a point x,y[,z]";
    // From a base of 10,5,0 the answer "@2,3,1" gives 12,8,1.
    if (p->relative) {
      point[0] = base[0] + p->x;
      point[1] = base[1] + p->y;
      point[2] = base[2] + p->z;
    } else {
      point[0] = p->x;
      point[1] = p->y;
      point[2] = p->z;
    }
    return {};
  });
  if (status == RTNORM) {
    for (int i = 0; i < 3; ++i) result[i] = point[i];
    // Storing the point lets the next request without a base point take "@" input from here. A
    // keyword, empty line or cancel leaves LASTPOINT and the caller's result as they were.
    resbuf last{};
    last.restype = RT3DPOINT;
    for (int i = 0; i < 3; ++i) last.resval.rpoint[i] = point[i];
    pwedSetVar(L"LASTPOINT", &last);
  }
  return status;
}

int pwedGetReal(const wchar_t* prompt, double* result) {
  const pwed::InitGetState init = pwed::takeInitGet();
  if (result == nullptr) return RTERROR;
  double value = 0;
  const int status = pwed::askAnswer(prompt, init, [&](std::wstring_view answer) -> std::wstring {
    const auto r = pwed::parseReal(answer);
    if (!r) return L"expected a number";
    value = *r;
    return pwed::checkNumber(value, init);
  });
  if (status == RTNORM) *result = value;
  return status;
}

int pwedGetInt(const wchar_t* prompt, int* result) {
  const pwed::InitGetState init = pwed::takeInitGet();
  if (result == nullptr) return RTERROR;
  long value = 0;
  const int status = pwed::askAnswer(prompt, init, [&](std::wstring_view answer) -> std::wstring {
    const auto i = pwed::parseInteger(answer);
    // Checked while the value is still a long, so 40000 is refused with a message instead of being
    // cut to the range.
    if (!i || *i < pwed::kShortMin || *i > pwed::kShortMax) return L"expected a whole number from -32768 to 32767";
    value = *i;
    return pwed::checkNumber(static_cast<double>(value), init);
  });
  if (status == RTNORM) *result = static_cast<int>(value);
  return status;
}

int pwedGetString(int allowBlanks, const wchar_t* prompt, wchar_t* result, size_t resultLength) {
  // Keywords and the empty-line rule do not apply to texts.
  pwed::takeInitGet();
  // The pending settings were still taken, so they do not wait for a later request; this one runs
  // with none.
  const pwed::InitGetState init;
  if (result == nullptr || resultLength == 0) return RTERROR;
  std::wstring text;
  const int status = pwed::askAnswer(prompt, init, [&](std::wstring_view answer) -> std::wstring {
    if (!allowBlanks && answer.find_first_of(L" \t") != std::wstring_view::npos) return L"expected a text without blanks";
    // Checking the length here lets the user answer again, and means the copy below cannot fail.
    if (answer.size() >= resultLength)
      return L"expected a text of at most " + std::to_wstring(resultLength - 1) + L" characters";
    text = answer;
    return {};
  }, true);
  if (status == RTNORM) pwed::copyOut(text, result, resultLength);
  return status;
}

int pwedGetKword(const wchar_t* prompt, wchar_t* result, size_t resultLength) {
  pwed::InitGetState init = pwed::takeInitGet();
  if (result == nullptr || resultLength == 0) return RTERROR;
  // The keywords are what this request asks for, not an alternative to it.
  const std::wstring keywords = init.keywords;
  // If they stayed in init, askAnswer would match them itself and return RTKWORD, passing by the
  // length check below.
  init.keywords.clear();
  std::wstring keyword;
  const int status = pwed::askAnswer(prompt, init, [&](std::wstring_view answer) -> std::wstring {
    const auto k = pwed::matchKeyword(keywords, answer);
    if (!k) return L"expected one of the keywords " + keywords;
    if (k->size() >= resultLength) return L"expected a keyword of at most " + std::to_wstring(resultLength - 1) + L" characters";
    keyword = *k;
    return {};
  });
  if (status == RTNORM) {
    pwed::copyOut(keyword, result, resultLength);
    pwed::setLastInput(keyword);
  } else if (status == RTKWORD) {
    // Only RSG_OTHER gets here: the text as typed.
    if (!pwed::copyOut(pwed::lastInput(), result, resultLength)) return RTERROR;
    // The caller sees the same status as for a keyword and tells the two apart by the text.
    return RTNORM;
  }
  return status;
}

int pwedGetInput(wchar_t* result, size_t resultLength) {
  if (!pwed::copyOut(pwed::lastInput(), result, resultLength)) return RTERROR;
  return RTNORM;
}
