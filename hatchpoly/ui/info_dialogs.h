// The info buttons of the main dialog: a title and a picture, or two pictures with
// the setting switched on at the left and off at the right.
#pragma once

#include "mfc/ui.h"

namespace hatchpoly {

// Opens the info dialog of the info button with this id.
void showInfoDialog(CWnd* parent, int buttonId);

}  // namespace hatchpoly
