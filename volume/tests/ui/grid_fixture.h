// A modeless dialog of the test process with a tree grid over most of it, as the
// drawing tabs place theirs.
#pragma once

#include "../test_support.h"
#include "mfc/dialog.h"
#include "volume/ui/super_grid_ctrl.h"
#include "win/dialog_template.h"

namespace gridtest {

// The grid's rectangle in dialog units; with the 8-point font a unit across is 1.5
// pixels and one down 13/8 pixels.
constexpr int kGridLeft = 10;
constexpr int kGridTop = 10;
constexpr int kGridWidth = 200;
constexpr int kGridHeight = 120;

inline pwin::DialogTemplate gridTemplate() {
  pwin::DialogTemplate t;
  t.caption = L"Grid";
  t.cx = 220;
  t.cy = 160;
  t.style |= WS_VISIBLE;
  t.controls = {pwin::ctl::edit(101, 10, 140, 60, 12).named(L"IDC_NAME")};
  return t;
}

class GridDialog {
 public:
  GridDialog() {
    m_dialog.CreateIndirect(gridTemplate(), nullptr);
    CRect area(kGridLeft, kGridTop, kGridLeft + kGridWidth, kGridTop + kGridHeight);
    m_dialog.MapDialogRect(&area);
    grid.create(area, &m_dialog, vol::CSuperGridCtrl::kGridId);
  }
  ~GridDialog() { m_dialog.DestroyWindow(); }
  GridDialog(const GridDialog&) = delete;
  GridDialog& operator=(const GridDialog&) = delete;

  CDialog& dialog() { return m_dialog; }
  vol::CSuperGridCtrl grid;

 private:
  CDialog m_dialog;
};

}  // namespace gridtest
