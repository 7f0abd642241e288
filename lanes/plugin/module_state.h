// The module-wide state the lane build, the reactors, the standards check and the
// dialogs share.
#pragma once

#include "mfc/cstring.h"

namespace lanes {

// The country standard of the regional settings ("DEU", "A", "CH", "RU", ...).
extern CString currentCountry;
// The German guideline set of the alignment being built ("0" older, "1" newer).
extern CString currentStdVer;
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
