#include "pwsdk/ed/ed_failure.h"

#include "win/console.h"
#include "pwsdk/db/rb_chain.h"

namespace {

struct FailureState {
  bool running = false;
  std::optional<std::wstring> reason;
};

FailureState& state() {
  static FailureState s;
  return s;
}

}  // namespace

int pwedCommandFailed(const wchar_t* reason) {
  const std::wstring text = reason && *reason ? reason : L"the command failed.";
  FailureState& s = state();
  if (!s.running) {
    pwin::Console::instance().writeLine(L"*** " + text);
    return RTNORM;
  }
  if (!s.reason) s.reason = text;
  return RTNORM;
}

namespace pwhost {

void setCommandRunning(bool running) {
  state().running = running;
  if (running) state().reason.reset();
}

std::optional<std::wstring> takeCommandFailure() {
  auto reason = std::move(state().reason);
  state().reason.reset();
  return reason;
}

}  // namespace pwhost
