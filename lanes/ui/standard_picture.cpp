#include "lanes/plugin/module_state.h"
#include "lanes/ui/lane_dlg.h"
#include "lanes/ui/pic_dlg.h"

namespace lanes {

// The lane dialog shows the cross-section picture of the country's guideline.
void showStandardPicture(CWnd* parent) {
  picDlg dialog(0, countryCode(standardInForce.country), L"0", parent);
  dialog.DoModal();
}

}  // namespace lanes
