// The module-wide state the lane build, the reactors, the standards check and the
// dialogs share.
#pragma once

#include "lanes/core/country_standard.h"

namespace lanes {

// The country standard of the regional settings, set by GWX_LANES and GWX_CHECKSTANDARD
// before they run, and the German guideline set of the alignment being built (the lane
// build sets it, the lane dialog's guideline choice changes it).
extern NationalStandard standardInForce;
// The switch of the persistent lane reactors: a notification does nothing while it is
// off. The reactors clear it around their own work so that it starts no more.
extern bool lanesReactorEnabled;

// Clears the reactor switch for a scope and restores what it was.
class ReactorPause {
 public:
  ReactorPause() : m_was(lanesReactorEnabled) { lanesReactorEnabled = false; }
  ~ReactorPause() { lanesReactorEnabled = m_was; }
  ReactorPause(const ReactorPause&) = delete;
  ReactorPause& operator=(const ReactorPause&) = delete;

 private:
  bool m_was;
};

}  // namespace lanes
