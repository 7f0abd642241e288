// Dialogs of the test process with a tree grid over most of it, as the drawing tabs
// place theirs: a modeless one for tests through the grid's operations and a modal one
// that a script (the platform's DlgSession) drives with clicks and keys.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../test_support.h"
#include "mfc/dialog.h"
#include "volume/ui/super_grid_ctrl.h"
#include "win/dialog_template.h"

namespace gridtest {

// The grid's rectangle in dialog units; with the 8-point font a unit across is 1.5
// pixels and one down 13/8 pixels: 300 x 195 pixels.
constexpr int kGridLeft = 10;
constexpr int kGridTop = 10;
constexpr int kGridWidth = 200;
constexpr int kGridHeight = 120;
constexpr int kNameEdit = 101;
constexpr int kCheckLabel = 102;

inline pwin::DialogTemplate gridTemplate() {
  pwin::DialogTemplate t;
  t.caption = L"Grid";
  t.cx = 220;
  t.cy = 160;
  t.style |= WS_VISIBLE;
  t.controls = {pwin::ctl::edit(kNameEdit, 10, 140, 60, 12).named(L"IDC_NAME"),
                pwin::ctl::label(kCheckLabel, L"Check", 80, 140, 40, 14).withStyle(SS_NOTIFY).named(L"IDC_CHECK"),
                pwin::ctl::pushButton(IDCANCEL, L"Cancel", 160, 140, 50, 14)};
  return t;
}

inline void createGrid(CDialog& dialog, vol::CSuperGridCtrl& grid) {
  CRect area(kGridLeft, kGridTop, kGridLeft + kGridWidth, kGridTop + kGridHeight);
  dialog.MapDialogRect(&area);
  grid.create(area, &dialog, vol::CSuperGridCtrl::kGridId);
}

class GridDialog {
 public:
  GridDialog() {
    m_dialog.CreateIndirect(gridTemplate(), nullptr);
    createGrid(m_dialog, grid);
  }
  ~GridDialog() { m_dialog.DestroyWindow(); }
  GridDialog(const GridDialog&) = delete;
  GridDialog& operator=(const GridDialog&) = delete;

  CDialog& dialog() { return m_dialog; }
  vol::CSuperGridCtrl grid;

 private:
  CDialog m_dialog;
};

// A grid with two columns: the tree column "Name" 150 pixels wide and "Rolle" 100
// pixels, right-aligned:
//   Materialien        (text editor)
//     Damm             (text editor)
//       Boden          Untere (choice)
//       Schuettung     Obere  (choice)
//     Kies             0.000  (number)
//     Decke            locked, collapsed, grey
//       Belag
void fillSample(vol::CSuperGridCtrl& grid);

// The modal dialog: the sample grid; an accepted edit is stored in the grid; a click on
// the check label runs the test's check while the dialog is open (a label, so that the
// focus stays where it is).
class ScriptedGridDialog : public CDialog {
 public:
  ScriptedGridDialog() { InitModalIndirect(gridTemplate()); }
  vol::CSuperGridCtrl grid;
  std::function<void(vol::CSuperGridCtrl&)> check;
  std::vector<std::wstring> edits;  // "row,column=text" or "row,column cancelled"

 protected:
  BOOL OnInitDialog() override;
  void OnCheck();
  void OnEndEdit(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};

}  // namespace gridtest
