/*
 * Looks up the host's window handle afresh on each call.
 */
#include "lanes/ui/main_window.h"

#include "pwsdk/ed/ed_host.h"

namespace lanes {

CWnd* mainWindow() { return CWnd::FromHandle(pwsw_pwhostMainWnd()); }

}  // namespace lanes
