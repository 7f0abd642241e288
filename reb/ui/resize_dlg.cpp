/*
 * Moves and sizes anchored child controls whenever the dialog's client area changes. AddAnchor
 * records a rectangle and modes for a control, OnSize runs place over all records, and place lets
 * placeAxis work out the horizontal and vertical edges separately. The results depend on two
 * reference sizes: m_initialClient, fixed in OnInitDialog, and m_lastClient, updated after each
 * pass. OnInitDialog has to run before controls are anchored, since it sets both sizes and creates
 * the grip.
 */
#include "reb/ui/resize_dlg.h"

#include <cmath>

#include "win/gdi.h"
#include "win/resources.h"

IMPLEMENT_DYNAMIC(CResizeDlg, CDialog)

BEGIN_MESSAGE_MAP(CResizeDlg, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr unsigned kModeBits = 0xF;

int truncated(double value) { return static_cast<int>(std::trunc(value)); }

// One axis of a placement: the edges lo and hi (left/right or top/bottom) of the
// rectangle being placed, from the record's edges of that axis.
struct AxisSizes {
  int size;     // client size now
  int last;     // at the last size message
  int initial;  // when the dialog opened
};

// Places one axis by its deciding mode. False when the axis does not carry its
// placement forward (it works from the anchored rectangle or the control's own place).
bool placeAxis(unsigned mode, unsigned leadingMode, const AxisSizes& s, double ratio1, double ratio2, int currentLo,
               int currentHi, int& lo, int& hi) {
  // Two differences, because the modes build on different rectangles: change is added to the last
  // placement, total to the anchored one. For a client that opened at 200, was last 250 and is now
  // 260, change is 10 and total is 60.
  const int change = s.size - s.last;
  const int total = s.size - s.initial;
  switch (mode) {
    case CResizeDlg::kStretch:
      hi += change;
      return true;
    case CResizeDlg::kMove:
      lo += change;
      hi += change;
      return true;
    case CResizeDlg::kCentre: {
      const int extent = hi - lo;
      // With size 401, ratio 0.5 and extent 100, lo is 150.5 truncated to 150 and hi is 250.
      // Deriving hi from lo keeps the extent exact whatever the rounding.
      lo = truncated(s.size * ratio1 - extent * 0.5);
      hi = lo + extent;
      return true;
    }
    case CResizeDlg::kScale:
      // A start size of 0 cannot be divided by, so the edges then stay as anchored. The product is
      // formed in 64 bits so that it cannot overflow an int: edge 50 at start size 200 and size
      // 300 gives 15000 / 200 = 75.
      if (s.initial != 0) {
        lo = static_cast<int>(static_cast<long long>(lo) * s.size / s.initial);
        hi = static_cast<int>(static_cast<long long>(hi) * s.size / s.initial);
      }
      return false;
    case CResizeDlg::kRatio: {
      const int start = lo;
      const int extent = hi - lo;
      lo = start + truncated(total * ratio1);
      // The far edge is truncated once, as a whole sum, so it can gain a pixel that separate
      // truncation would lose. From edges 0 and 50 with total 5 and both ratios 0.5, lo becomes 2
      // and hi becomes 55.
      hi = truncated(start + total * ratio1 + extent + total * ratio2);
      return false;
    }
    case CResizeDlg::kStay:
      // lo and hi arrive holding the anchored edges. Handing back the current ones makes the later
      // comparison see no change on this axis.
      if (leadingMode == CResizeDlg::kScale || leadingMode == CResizeDlg::kRatio) {
        lo = currentLo;
        hi = currentHi;
        return false;
      }
      return true;
    default:
      return true;
  }
}

}  // namespace

CResizeDlg::CResizeDlg() = default;

CResizeDlg::CResizeDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CResizeDlg::~CResizeDlg() = default;

CRect CResizeDlg::controlRect(int id) const {
  CRect r;
  if (CWnd* control = GetDlgItem(id)) {
    control->GetWindowRect(&r);
    ScreenToClient(&r);
  }
  return r;
}

BOOL CResizeDlg::OnInitDialog() {
  const BOOL result = CDialog::OnInitDialog();
  GetClientRect(&m_initialClient);
  // Both sizes start equal, so the first size message measures its change from the opening size.
  m_lastClient = m_initialClient;

  // A null module asks for one of the system's own bitmaps; its measured size becomes the size of
  // the grip control.
  m_gripBitmap.Attach(LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_SIZE)));
  BITMAP info{};
  m_gripBitmap.GetBitmap(&info);
  const int w = static_cast<int>(info.bmWidth);
  const int h = static_cast<int>(info.bmHeight);
  m_grip.Create(nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(0, 0, w, h), this, kSizeGripId);
  m_grip.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_gripBitmap)));
  m_grip.SetWindowPos(nullptr, m_initialClient.Width() - w, m_initialClient.Height() - h, 0, 0, SWP_NOSIZE);
  // The grip is an ordinary anchored control that moves with both edges. It must exist by now,
  // because AddAnchor ignores an id without a control.
  AddAnchor(kSizeGripId, kMove, kMove, kMove, kMove, 0, -1.0, -1.0, -1.0, -1.0);

  CRect outer;
  GetWindowRect(&outer);
  // The outer size is taken, frame and caption included, because the tracking limits in MINMAXINFO
  // are window sizes and not client sizes.
  m_minWidth = outer.Width();
  m_minHeight = outer.Height();
  return result;
}

void CResizeDlg::AddAnchor(int id, unsigned left, unsigned right, unsigned top, unsigned bottom, unsigned flags,
                           double horizontal1, double horizontal2, double vertical1, double vertical2) {
  if (GetDlgItem(id) == nullptr) return;
  Anchor a;
  a.id = id;
  a.left = left & kModeBits;
  a.right = right & kModeBits;
  a.top = top & kModeBits;
  a.bottom = bottom & kModeBits;
  a.exclude = flags & kExcludeFromErase ? 1 : 0;
  a.repaint = flags & kRepaintOnMove ? 1 : 0;
  a.rect = controlRect(id);
  a.horizontal1 = horizontal1;
  a.horizontal2 = horizontal2;
  a.vertical1 = vertical1;
  a.vertical2 = vertical2;
  CRect client;
  GetClientRect(&client);
  auto centring = [](unsigned mode) { return mode == kCentre || mode == kScale; };
  // Overrides the ratio passed in. A control from 100 to 200 in a client 400 wide gets 300 * 0.5 /
  // 400 = 0.375. With a client width of 0 the passed ratio stays.
  if ((centring(a.left) || centring(a.right)) && client.Width() != 0)
    a.horizontal1 = (a.rect.left + a.rect.right) * 0.5 / client.Width();
  if ((centring(a.top) || centring(a.bottom)) && client.Height() != 0)
    a.vertical1 = (a.rect.top + a.rect.bottom) * 0.5 / client.Height();
  for (Anchor& existing : m_anchors) {
    if (existing.id == id) {
      existing = a;
      return;
    }
  }
  m_anchors.push_back(a);
}

void CResizeDlg::SetResizable(int horizontal, int vertical) {
  m_horizontal = horizontal;
  m_vertical = vertical;
}

BOOL CResizeDlg::HideSizeGrip() { return m_grip.ShowWindow(SW_HIDE); }

int CResizeDlg::SetAnchorRect(int id, const RECT* rect) {
  for (Anchor& a : m_anchors) {
    if (a.id != id) continue;
    // Only the rectangle changes; the modes and the ratios worked out by AddAnchor remain.
    a.rect = rect ? CRect(*rect) : controlRect(id);
    return 0;
  }
  return -1;
}

void CResizeDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  // This message already arrives while the window is being created, before OnInitDialog has stored
  // the minimum size. The missing grip window marks that time.
  if (m_grip.GetSafeHwnd() == nullptr || info == nullptr) return;
  info->ptMinTrackSize = POINT{m_minWidth, m_minHeight};
  // A fixed axis gets the same lower and upper limit, which leaves no room for dragging or
  // maximizing on it.
  if (!m_horizontal) {
    info->ptMaxSize.x = m_minWidth;
    info->ptMaxTrackSize.x = m_minWidth;
  }
  if (!m_vertical) {
    info->ptMaxSize.y = m_minHeight;
    info->ptMaxTrackSize.y = m_minHeight;
  }
}

void CResizeDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  // A minimized dialog has no client area; taking that as the last size would push
  // every control by the whole dialog size when it is restored.
  if (m_anchors.empty() || (type != SIZE_RESTORED && type != SIZE_MAXIMIZED)) return;
  CRect client;
  GetClientRect(&client);
  HDWP batch = BeginDeferWindowPos(static_cast<int>(m_anchors.size()));
  for (Anchor& a : m_anchors) place(a, client, batch);
  EndDeferWindowPos(batch);
  // Updated after the loop, since every record in the pass has to measure its change from the same
  // previous size.
  m_lastClient = client;
}

// The batch handle is passed by reference because DeferWindowPos may return a different one, which
// the next control has to use.
void CResizeDlg::place(Anchor& a, const CRect& client, HDWP& batch) {
  CWnd* control = GetDlgItem(a.id);
  if (control == nullptr) return;
  const CRect current = controlRect(a.id);
  CRect r = a.rect;
  const bool carryH = placeAxis(a.right, a.left, {client.Width(), m_lastClient.Width(), m_initialClient.Width()},
                                a.horizontal1, a.horizontal2, current.left, current.right, r.left, r.right);
  const bool carryV = placeAxis(a.bottom, a.top, {client.Height(), m_lastClient.Height(), m_initialClient.Height()},
                                a.vertical1, a.vertical2, current.top, current.bottom, r.top, r.bottom);
  // The record holds the last placement only if both axes carry it forward; otherwise the
  // control's actual position is the one to compare with.
  const CRect compared = carryH && carryV ? a.rect : current;
  if (r == compared) return;
  if (a.repaint) control->Invalidate(TRUE);
  batch = DeferWindowPos(batch, control->GetSafeHwnd(), nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER);
  if (a.repaint) {
    InvalidateRect(&compared, TRUE);
    UpdateWindow();
  }
  // An axis that does not carry keeps its anchored edges. Storing a scaled result would scale it
  // again: 50 becomes 75 at 300 against 200, and the next pass at that same size would make it
  // 112.
  if (carryH) {
    a.rect.left = r.left;
    a.rect.right = r.right;
  }
  if (carryV) {
    a.rect.top = r.top;
    a.rect.bottom = r.bottom;
  }
}

BOOL CResizeDlg::OnEraseBkgnd(CDC* dc) {
  // With WS_CLIPCHILDREN the system already leaves the children out. Otherwise the marked visible
  // controls are cut from the clip region before Default erases through the same device context,
  // which avoids flicker.
  if (dc && !(GetStyle() & WS_CLIPCHILDREN)) {
    for (const Anchor& a : m_anchors) {
      if (!a.exclude) continue;
      CWnd* control = GetDlgItem(a.id);
      if (control && control->IsWindowVisible()) dc->ExcludeClipRect(&a.rect);
    }
  }
  Default();
  return FALSE;
}
