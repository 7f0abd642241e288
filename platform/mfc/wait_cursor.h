// CWaitCursor: the hourglass while a long step runs. There is no pointer to show; the
// depth is kept so that nested waits end in order.
#pragma once

class CWaitCursor {
 public:
  CWaitCursor() { ++depth(); }
  ~CWaitCursor() { --depth(); }
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  void Restore() {}
  // How many waits are open.
  static int& depth() {
    static int open = 0;
    return open;
  }
};
