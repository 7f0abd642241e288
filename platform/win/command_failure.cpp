#include "win/command_failure.h"

namespace pwin {
namespace {

struct State {
  bool running = false;
  std::optional<CommandFailure> failure;
};

// An explicit report counts over a reason shown, which counts over a failed write.
int rank(FailureSource source) {
  switch (source) {
    case FailureSource::kExplicit: return 2;
    case FailureSource::kShown: return 1;
    default: return 0;
  }
}

State& state() {
  static State s;
  return s;
}

}  // namespace

void setCommandRunning(bool running) {
  state().running = running;
  if (running) state().failure.reset();
}

bool commandRunning() { return state().running; }

bool markCommandFailed(std::wstring_view reason, FailureSource source) {
  State& s = state();
  if (!s.running) return false;
  // The command's own words say more than what a layer below it noticed.
  const bool replace = !s.failure || rank(source) > rank(s.failure->source);
  if (replace) s.failure = CommandFailure{std::wstring(reason.empty() ? L"the command failed." : reason), source};
  return true;
}

std::optional<CommandFailure> takeCommandFailure() {
  auto failure = std::move(state().failure);
  state().failure.reset();
  return failure;
}

}  // namespace pwin
