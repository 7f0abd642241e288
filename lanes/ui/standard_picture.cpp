#include "lanes/ui/lane_dlg.h"

namespace lanes {

// The country's standard picture belongs to the standards dialogs; until they are here
// the button shows nothing.
void showStandardPicture(CWnd*) {}

}  // namespace lanes
