/*
 * Keeps one process-wide meter that is set up first, then moved; restoring only clears the active
 * flag, after which moves are refused until the next setup.
 */
#include "pwsdk/ed/ed_progress.h"

#include <algorithm>
#include <string>

#include "win/console.h"

namespace {

struct Meter {
  bool active = false;
  std::wstring label;
  int minPos = 0;
  int maxPos = 0;
  int quartersShown = 0;
};

Meter& meter() {
  static Meter m;
  return m;
}

}  // namespace

int pwedSetStatusBarProgressMeter(const wchar_t* label, int minPos, int maxPos) {
  if (maxPos < minPos) return -1;
  Meter& m = meter();
  m = Meter{true, label ? label : L"", minPos, maxPos, 0};
  pwin::Console::instance().writeLine(m.label + L" ...");
  return 0;
}

int pwedSetStatusBarProgressMeterPos(int pos) {
  Meter& m = meter();
  if (!m.active) return -1;
  pos = std::clamp(pos, m.minPos, m.maxPos);
  const long long span = static_cast<long long>(m.maxPos) - m.minPos;
  // For a range of 10 to 30, position 20 gives 10 * 4 / 20 = 2 quarters, shown as 50%. An empty
  // range counts as complete, which also avoids dividing by zero.
  const int quarters = span == 0 ? 4 : static_cast<int>((static_cast<long long>(pos - m.minPos) * 4) / span);
  if (quarters > m.quartersShown) {
    m.quartersShown = quarters;
    pwin::Console::instance().writeLine(m.label + L" " + std::to_wstring(quarters * 25) + L"%");
  }
  return 0;
}

void pwedRestoreStatusBar() { meter().active = false; }
