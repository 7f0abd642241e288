#include "win/command_failure.h"

#include <algorithm>
#include <vector>

namespace pwin {
namespace {

struct State {
  bool running = false;
  std::vector<CommandFailure> marks;
};

State& state() {
  static State s;
  return s;
}

// The command's own words say more than what it showed, which says more than what a
// layer below it noticed.
int rank(FailureSource source) {
  switch (source) {
    case FailureSource::kExplicit:
      return 3;
    case FailureSource::kShown:
      return 2;
    case FailureSource::kRefusal:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void setCommandRunning(bool running) {
  state().running = running;
  if (running) state().marks.clear();
}

bool commandRunning() { return state().running; }

bool markCommandFailed(std::wstring_view reason, FailureSource source) {
  State& s = state();
  if (!s.running) return false;
  s.marks.push_back(CommandFailure{std::wstring(reason.empty() ? L"the command failed." : reason), source});
  return true;
}

void settleRefusals() {
  std::erase_if(state().marks, [](const CommandFailure& m) { return m.source == FailureSource::kRefusal; });
}

std::optional<CommandFailure> takeCommandFailure() {
  std::vector<CommandFailure> marks = std::move(state().marks);
  state().marks.clear();
  if (marks.empty()) return std::nullopt;
  // The first of the highest rank.
  const auto best = std::max_element(marks.begin(), marks.end(), [](const CommandFailure& a, const CommandFailure& b) {
    return rank(a.source) < rank(b.source);
  });
  return *best;
}

}  // namespace pwin
