// CResizeDlg: where anchored controls go when the dialog is resized, for every mode.
#include "reb/ui/resize_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "mfc/ui.h"
#include "win/console.h"

namespace {

// Pixels of the 8-point dialog font: 3/2 per horizontal and 13/8 per vertical unit.
struct Anchoring {
  // The ratios come in pairs, h1 and h2 across, v1 and v2 down: the first is the share of the size
  // change that shifts the control, the second the share by which it grows. -1 stands where a case
  // gives none.
  int id;
  unsigned left, right, top, bottom;
  double h1, h2, v1, v2;
};

using Snapshot = std::map<int, CRect>;

// A modal dialog built in memory with one label for each anchoring. It photographs the labels once
// they are anchored and again after every size message, so a test can compare positions after
// DoModal has returned.
class AnchorDialog : public CResizeDlg {
 public:
  AnchorDialog(std::vector<Anchoring> anchors, bool tall) : m_anchors(std::move(anchors)) {
    pwin::DialogTemplate t;
    t.caption = L"Anker";
    t.cx = 200;  // 300 pixels
    t.cy = 96;   // 156 pixels
    t.style |= WS_THICKFRAME;
    for (const Anchoring& a : m_anchors) {
      // The last two digits of the id choose the place, so they must differ within a dialog. In
      // the tall form, 101 starts at 28 units across and 8 down, which is pixel 42, 13.
      const int slot = a.id % 100;
      t.controls.push_back(tall ? pwin::ctl::label(a.id, L"x", 8 + 20 * slot, 8, 16, 16)
                                : pwin::ctl::label(a.id, L"x", xOf(a.id), 8 * slot, 40, 8));
    }
    t.controls.push_back(pwin::ctl::defPushButton(IDOK, L"OK", 150, 80, 40, 12));
    InitModalIndirect(t);
    // Without this call the dialog refuses changes of height, so the vertical tests need the tall
    // form.
    if (tall) SetResizable(1, 1);
  }

  std::function<void(AnchorDialog&)> afterInit;
  std::vector<Snapshot> sizes;  // the controls after each size message
  Snapshot opened;
  CRect openedWindow;

  // Window rectangles are in screen coordinates; converted to client ones, they do not depend on
  // where the dialog opened.
  CRect rectOf(int id) const {
    CRect r;
    GetDlgItem(id)->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  }
  void anchorAgain(int id, unsigned right) { AddAnchor(id, 0, right, 0, 0, 0, -1, -1, -1, -1); }

 protected:
  // In dialog units: 152 becomes pixel 228, 80 becomes 120, 40 becomes 60 and 8 becomes 12. Label
  // 104, 40 units wide, thus has its centre at half the width of 300.
  static int xOf(int id) {
    switch (id) {
      case 103:
        return 152;
      case 104:
        return 80;
      case 105:
        return 40;
      default:
        return 8;
    }
  }
  BOOL OnInitDialog() override {
    CResizeDlg::OnInitDialog();
    // afterInit runs after the anchors are set so that it can replace one, and the opening
    // snapshot comes last to show the final state.
    for (const Anchoring& a : m_anchors) AddAnchor(a.id, a.left, a.right, a.top, a.bottom, 0, a.h1, a.h2, a.v1, a.v2);
    if (afterInit) afterInit(*this);
    opened = snapshot();
    GetWindowRect(&openedWindow);
    return TRUE;
  }
  void OnSize(UINT type, int cx, int cy) {
    CResizeDlg::OnSize(type, cx, cy);
    // A size message can arrive before the controls exist. OK is last in the template, so once it
    // is there the labels can be measured too.
    if (GetDlgItem(IDOK)) sizes.push_back(snapshot());
  }
  Snapshot snapshot() const {
    Snapshot s;
    for (const Anchoring& a : m_anchors) s[a.id] = rectOf(a.id);
    // The grip is kept under its own id and the client area under 0, so no label may use either.
    s[kSizeGripId] = rectOf(kSizeGripId);
    CRect client;
    GetClientRect(&client);
    s[0] = client;
    return s;
  }
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<Anchoring> m_anchors;
};

// OnSize is not virtual: without this entry the message would go to the base class alone and no
// snapshot would be taken.
BEGIN_MESSAGE_MAP(AnchorDialog, CResizeDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

class ScriptedDialog {
 public:
  // The console is shared by the whole process, so only one script can be in place at a time. The
  // destructor removes it, which is why a measuring dialog and its script sit in a block of their
  // own.
  explicit ScriptedDialog(const std::wstring& lines) {
    pwin::Console::instance().setSource(pwin::textSource(lines, L"t.scr"));
  }
  ~ScriptedDialog() { pwin::Console::instance().setSource(nullptr); }
  pwin::TranscriptCapture capture;
};

// The line holds an absolute outer size, and the changes count from the size at opening, not from
// the previous step: {60, 0} followed by {0, 0} leads back to the start.
std::wstring sizeLine(const CRect& window, int dw, int dh) {
  return L"dlg size " + std::to_wstring(window.Width() + dw) + L" " + std::to_wstring(window.Height() + dh) + L"\n";
}

// Opens the dialog, then resizes it by the changes of outer size given, one after the
// other, and closes it with OK.
void run(AnchorDialog& dlg, const std::vector<std::pair<int, int>>& changes) {
  // The outer size is known only once the dialog is open: the first line measures it.
  CRect window;
  {
    AnchorDialog probe({}, false);
    ScriptedDialog s(L"dlg click 1\n");
    probe.DoModal();
    window = probe.openedWindow;
  }
  std::wstring lines;
  for (const auto& [dw, dh] : changes) lines += sizeLine(window, dw, dh);
  ScriptedDialog s(lines + L"dlg click 1\n");
  ASSERT_EQ(dlg.DoModal(), IDOK) << s.capture.text();
}

// 107 sets a mode for its left edge only, and 108 passes a bare 6; both are expected to stay where
// they are.
const Anchoring kHorizontal[] = {
    {101, 0, CResizeDlg::kStay, 0, 0, -1, -1, -1, -1},
    {102, 0, CResizeDlg::kStretch, 0, 0, -1, -1, -1, -1},
    {103, 0, CResizeDlg::kMove, 0, 0, -1, -1, -1, -1},
    {104, 0, CResizeDlg::kCentre, 0, 0, -1, -1, -1, -1},
    {105, 0, CResizeDlg::kScale, 0, 0, -1, -1, -1, -1},
    {106, 0, CResizeDlg::kRatio, 0, 0, 0.25, 0.5, -1, -1},
    {107, CResizeDlg::kScale, CResizeDlg::kStay, 0, 0, -1, -1, -1, -1},
    {108, 0, 6, 0, 0, -1, -1, -1, -1},
    {109, CResizeDlg::kCentre, CResizeDlg::kRatio, 0, 0, 0.9, 0.5, -1, -1},
};

}  // namespace

TEST(ResizeDialog, EachHorizontalModePlacesItsControl) {
  AnchorDialog dlg(std::vector<Anchoring>(std::begin(kHorizontal), std::end(kHorizontal)), false);
  run(dlg, {{60, 0}, {0, 0}, {101, 0}});
  ASSERT_EQ(dlg.sizes.size(), 3u);
  // The client is 300 pixels wide at first, then 360, 300 and 401. Fractions are cut: the left
  // edge of 105 goes to 60 * 401 / 300 = 80.2, so 80. For 109 the shift is 101 * 42 / 300 = 14.14
  // and the growth 50.5, which puts the right edge at 136.
  struct Expect {
    int id;
    int left[4];  // opened, +60, back, +101
    int right[4];
  } expected[] = {
      {101, {12, 12, 12, 12}, {72, 72, 72, 72}},
      {102, {12, 12, 12, 12}, {72, 132, 72, 173}},
      {103, {228, 288, 228, 329}, {288, 348, 288, 389}},
      {104, {120, 150, 120, 170}, {180, 210, 180, 230}},  // centre at 150/300 of the width
      {105, {60, 72, 60, 80}, {120, 144, 120, 160}},      // scaled, truncated
      {106, {12, 27, 12, 37}, {72, 117, 72, 147}},        // a quarter of the change, plus half of it
      {107, {12, 12, 12, 12}, {72, 72, 72, 72}},
      {108, {12, 12, 12, 12}, {72, 72, 72, 72}},
      {109, {12, 20, 12, 26}, {72, 110, 72, 136}},  // the first ratio became 42/300
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.id);
    const Snapshot* shots[] = {&dlg.opened, &dlg.sizes[0], &dlg.sizes[1], &dlg.sizes[2]};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(shots[k]->at(e.id).left, e.left[k]);
      EXPECT_EQ(shots[k]->at(e.id).right, e.right[k]);
      EXPECT_EQ(shots[k]->at(e.id).Height(), dlg.opened.at(e.id).Height());
    }
  }
  // Controls whose place did not change were never moved.
  for (int id : {101, 107, 108}) EXPECT_EQ(pwui::windowCounts(dlg.GetDlgItem(id)).moves, 0) << id;
}

TEST(ResizeDialog, EachVerticalModePlacesItsControl) {
  AnchorDialog dlg({{101, 0, 0, 0, CResizeDlg::kStretch, -1, -1, -1, -1},
                    {102, 0, 0, 0, CResizeDlg::kMove, -1, -1, -1, -1},
                    {103, 0, 0, 0, CResizeDlg::kCentre, -1, -1, -1, -1},
                    {104, 0, 0, 0, CResizeDlg::kScale, -1, -1, -1, -1},
                    {105, 0, 0, 0, CResizeDlg::kRatio, -1, -1, 0.5, 0.25}},
                   true);
  // The height goes from 156 to 196 pixels. The scaled control runs from 13 * 196 / 156 = 16 to
  // 49, and the one with ratios moves its top by 20 and its bottom by 20 + 10.
  run(dlg, {{0, 40}});
  ASSERT_EQ(dlg.sizes.size(), 1u);
  const Snapshot& s = dlg.sizes[0];
  EXPECT_EQ(dlg.opened.at(101), CRect(42, 13, 66, 39));
  EXPECT_EQ(s.at(101).top, 13);
  EXPECT_EQ(s.at(101).bottom, 79);
  EXPECT_EQ(s.at(102).top, 53);
  EXPECT_EQ(s.at(102).bottom, 79);
  EXPECT_EQ(s.at(103).top, 19);  // centre at 26/156 of the height
  EXPECT_EQ(s.at(103).bottom, 45);
  EXPECT_EQ(s.at(104).top, 16);
  EXPECT_EQ(s.at(104).bottom, 49);
  EXPECT_EQ(s.at(105).top, 33);
  EXPECT_EQ(s.at(105).bottom, 69);
}

TEST(ResizeDialog, AControlThatScalesOneWayAndStretchesTheOtherKeepsBoth) {
  AnchorDialog dlg({{101, 0, CResizeDlg::kStretch, 0, CResizeDlg::kScale, -1, -1, -1, -1}}, true);
  run(dlg, {{60, 0}, {60, 40}});
  ASSERT_EQ(dlg.sizes.size(), 2u);
  EXPECT_EQ(dlg.sizes[0].at(101), CRect(42, 13, 126, 39));
  // The second message changes only the height; the widening stays.
  EXPECT_EQ(dlg.sizes[1].at(101), CRect(42, 16, 126, 49));
}

TEST(ResizeDialog, KeepsItsMinimumSizeItsGripAndItsControlsWhenMinimized) {
  AnchorDialog dlg({{102, 0, CResizeDlg::kStretch, 0, 0, -1, -1, -1, -1}}, false);
  CRect window;
  {
    AnchorDialog p({}, false);
    ScriptedDialog s(L"dlg click 1\n");
    p.DoModal();
    window = p.openedWindow;
  }
  // The refused first line leaves no snapshot, whereas minimizing and restoring leave one each.
  ScriptedDialog s(sizeLine(window, -50, 50) + sizeLine(window, 80, 30) + L"dlg size min\n" + L"dlg size restore\n" +
                   sizeLine(window, 20, 0) + L"dlg click 1\n");
  ASSERT_EQ(dlg.DoModal(), IDOK) << s.capture.text();
  // Narrower than it opened and any height change are refused: the first line changes nothing.
  ASSERT_EQ(dlg.sizes.size(), 4u);  // +80, minimized, restored (no change), +20
  EXPECT_EQ(dlg.sizes[0].at(0).Width(), dlg.opened.at(0).Width() + 80);
  EXPECT_EQ(dlg.sizes[0].at(0).Height(), dlg.opened.at(0).Height());
  // Minimizing empties the client area; the label has to keep its place instead of being squeezed
  // to fit.
  EXPECT_EQ(dlg.sizes[1].at(102), dlg.sizes[0].at(102));
  EXPECT_EQ(dlg.sizes[2].at(102), dlg.sizes[0].at(102));  // restored where it was
  EXPECT_EQ(dlg.sizes[3].at(102).right, dlg.opened.at(102).right + 20);
  for (const Snapshot& shot : dlg.sizes) {
    if (shot.at(0).IsRectEmpty()) continue;  // minimized
    const CRect grip = shot.at(CResizeDlg::kSizeGripId);
    EXPECT_EQ(grip.right, shot.at(0).right);
    EXPECT_EQ(grip.bottom, shot.at(0).bottom);
    EXPECT_EQ(grip.Size(), CSize(13, 13));
  }
}

TEST(ResizeDialog, AnchoringAgainReplacesTheRecord) {
  AnchorDialog dlg({{103, 0, CResizeDlg::kMove, 0, 0, -1, -1, -1, -1}}, false);
  // The constructor's kMove is already in force when this runs. If it still applied, the left edge
  // would go to 288; with stretching alone it stays at 228 while the right edge goes from 288 to
  // 348.
  dlg.afterInit = [](AnchorDialog& d) { d.anchorAgain(103, CResizeDlg::kStretch); };
  run(dlg, {{60, 0}});
  ASSERT_EQ(dlg.sizes.size(), 1u);
  EXPECT_EQ(dlg.sizes[0].at(103), CRect(228, 39, 348, 52));
}
