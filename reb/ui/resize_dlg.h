// CResizeDlg: a modal dialog whose chosen controls follow the dialog's edges when it
// is resized, with a size grip in the bottom-right corner and a minimum size equal to
// the size it opened with.
//
// A derived dialog calls CResizeDlg::OnInitDialog first, then anchors its controls with
// AddAnchor, and chains its message map to this class's. The right-edge mode decides
// the horizontal placement and the bottom-edge mode the vertical one:
//   0 stay: the control keeps its edges (when the left/top mode is 4 or 5 the control's
//     current place is kept as it is);
//   1 stretch: the right/bottom edge follows the change of the client size;
//   2 move: the control keeps its size and moves with the right/bottom edge;
//   3 centre: the control keeps its size, its centre at the first ratio of the client
//     size (AddAnchor puts the control's own centre fraction there when the left/right or
//     top/bottom mode is 3 or 4);
//   4 scale: both edges scale with the client size against the size at the start;
//   5 ratio: the edge moves by the first ratio of the change since the start and the
//     size grows by the second ratio of it;
//   6 to 15: the control keeps its edges.
// Modes 1, 2 and 3 work on from the control's last placement; modes 4 and 5 always from
// the rectangle it was anchored with. Each axis keeps its own last placement, so a
// control that scales in one direction and stretches in the other does both right.
// A minimized dialog moves nothing, and its restoring starts from the size before.
// Flags: bit 0 keeps the control out of background erasing, bit 1 repaints it and the
// place it left when it moves. Pixels throughout; conversions to int truncate.
#pragma once

#include <vector>

#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/geometry.h"
#include "mfc/static_ctrl.h"

class CResizeDlg : public CDialog {
  DECLARE_DYNAMIC(CResizeDlg)

 public:
  enum AnchorMode : unsigned { kStay = 0, kStretch = 1, kMove = 2, kCentre = 3, kScale = 4, kRatio = 5 };
  static constexpr unsigned kExcludeFromErase = 1;
  static constexpr unsigned kRepaintOnMove = 2;
  static constexpr int kSizeGripId = 50;

  CResizeDlg();
  explicit CResizeDlg(UINT templateId, CWnd* parent = nullptr);
  ~CResizeDlg() override;

  // Anchors an existing child control (ids of no control are ignored); anchoring an id
  // again replaces its record in its place. Only the low 4 bits of a mode count.
  void AddAnchor(int id, unsigned left, unsigned right, unsigned top, unsigned bottom, unsigned flags,
                 double horizontal1, double horizontal2, double vertical1, double vertical2);
  // Whether the width and the height may change (nonzero: yes); width only by default.
  void SetResizable(int horizontal, int vertical);
  // Hides the size grip; its visibility before.
  BOOL HideSizeGrip();
  // Takes the rectangle (null: the control's current one) as the control's anchored
  // rectangle. 0, or -1 when the id is not anchored.
  int SetAnchorRect(int id, const RECT* rect);

 protected:
  BOOL OnInitDialog() override;
  void OnSize(UINT type, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  BOOL OnEraseBkgnd(CDC* dc);

  DECLARE_MESSAGE_MAP()

 private:
  struct Anchor {
    int id = 0;
    unsigned left : 4 = 0;
    unsigned right : 4 = 0;
    unsigned top : 4 = 0;
    unsigned bottom : 4 = 0;
    unsigned exclude : 1 = 0;
    unsigned repaint : 1 = 0;
    CRect rect;
    double horizontal1 = -1.0;
    double horizontal2 = -1.0;
    double vertical1 = -1.0;
    double vertical2 = -1.0;
  };

  CRect controlRect(int id) const;
  void place(Anchor& anchor, const CRect& client, HDWP& batch);

  std::vector<Anchor> m_anchors;
  CRect m_lastClient;
  CRect m_initialClient;
  int m_minWidth = 0;
  int m_minHeight = 0;
  int m_horizontal = 1;
  int m_vertical = 0;
  CStatic m_grip;
  CBitmap m_gripBitmap;
};
