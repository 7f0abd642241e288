// The themed image button and its visual-styles wrapper: the fallback of every method
// without the library, the calls passed through to the platform's stand-in library,
// and what a button draws with it in each state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ui/image_button.h"
#include "mfc/dialog.h"
#include "mfc/recording_dc.h"
#include "mfc/wnd.h"
#include "win/console.h"
#include "win/system_metrics.h"

using namespace velm;

namespace {

using Lines = std::vector<std::wstring>;

TEST(ImageButton, PicturePlacementByStyle) {
  const CRect content(10, 20, 50, 40);  // 40 x 20
  struct Case {
    DWORD style;
    CSize picture;
    CPoint at;
  };
  // Centring halves the spare room and rounds down: 40 - 16 leaves 24, so x is 10 + 12 = 22, and a
  // 15 wide picture with 12.5 to spare lands on 22 as well. Right and bottom subtract the size
  // from the far edge: 50 - 16 = 34 and 40 - 16 = 24. Without alignment bits the picture is
  // centred.
  const Case cases[] = {
      {BS_BITMAP, {16, 16}, {22, 22}},                        // centred both ways
      {BS_BITMAP | BS_LEFT | BS_TOP, {16, 16}, {10, 20}},
      {BS_BITMAP | BS_RIGHT | BS_BOTTOM, {16, 16}, {34, 24}},
      {BS_BITMAP | BS_CENTER | BS_VCENTER, {15, 15}, {22, 22}},
      // Wider than the content: at its left, whatever the alignment.
      {BS_BITMAP | BS_RIGHT, {60, 16}, {10, 22}},
      // Taller than the content: the content's height counts.
      {BS_BITMAP | BS_BOTTOM, {16, 30}, {22, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // BS_CENTER consists of the bits of BS_LEFT and BS_RIGHT, and BS_VCENTER of BS_TOP and
    // BS_BOTTOM, so both bits of a pair have to be looked at together; one bit alone would take
    // centred for left or right.
    const CPoint at = placePicture(content, c.picture, c.style);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
  }
}

TEST(ImageButton, WithoutTheStylesLibraryEveryCallFallsBack) {
  // Made without a library name, so no function is bound and each method must answer by itself.
  CThemeApi api;
  ASSERT_FALSE(api.loaded());
  EXPECT_FALSE(themeApi().loaded()) << "no program finds a visual-styles library by itself";
  RECT r{0, 0, 1, 1};
  RECT out{};
  SIZE size{};
  TEXTMETRIC metrics;
  HRGN region = nullptr;
  WORD code = 0;
  COLORREF colour = 0;
  int value = 0;
  BOOL flag = FALSE;
  POINT point{};
  LOGFONT font;
  MARGINS margins;
  INTLIST list;
  PROPERTYORIGIN origin = PO_NOTFOUND;
  wchar_t text[8] = {};
  HTHEME t = nullptr;
  // No handle, false, 0.
  EXPECT_EQ(api.OpenThemeData(nullptr, L"BUTTON"), nullptr);
  EXPECT_EQ(api.GetWindowTheme(nullptr), nullptr);
  EXPECT_EQ(api.GetThemeSysColorBrush(t, COLOR_BTNFACE), nullptr);
  for (const BOOL b : {api.IsThemePartDefined(t, 1, 1), api.IsThemeBackgroundPartiallyTransparent(t, 1, 1),
                       api.GetThemeSysBool(t, 0), api.IsThemeActive(), api.IsAppThemed(),
                       api.IsThemeDialogTextureEnabled(nullptr)})
    EXPECT_FALSE(b);
  EXPECT_EQ(api.GetThemeSysSize(t, 0), 0);
  EXPECT_EQ(api.GetThemeAppProperties(), 0u);
  // White; nothing.
  EXPECT_EQ(api.GetThemeSysColor(t, COLOR_BTNFACE), RGB(255, 255, 255));
  // Has no result to check; the call only has to return when there is no library behind it.
  api.SetThemeAppProperties(STAP_ALLOW_CONTROLS);
  // E_FAIL for every other one.
  const HRESULT failed[] = {
      api.CloseThemeData(t),
      api.DrawThemeBackground(t, nullptr, 1, 1, &r, nullptr),
      api.DrawThemeText(t, nullptr, 1, 1, L"x", 1, 0, 0, &r),
      api.GetThemeBackgroundContentRect(t, nullptr, 1, 1, &r, &out),
      api.GetThemeBackgroundExtent(t, nullptr, 1, 1, &r, &out),
      api.GetThemePartSize(t, nullptr, 1, 1, &r, TS_TRUE, &size),
      api.GetThemeTextExtent(t, nullptr, 1, 1, L"x", 1, 0, &r, &out),
      api.GetThemeTextMetrics(t, nullptr, 1, 1, &metrics),
      api.GetThemeBackgroundRegion(t, nullptr, 1, 1, &r, &region),
      api.HitTestThemeBackground(t, nullptr, 1, 1, 0, &r, region, point, &code),
      api.DrawThemeEdge(t, nullptr, 1, 1, &r, 0, 0, &out),
      api.DrawThemeIcon(t, nullptr, 1, 1, &r, nullptr, 0),
      api.GetThemeColor(t, 1, 1, 0, &colour),
      api.GetThemeMetric(t, nullptr, 1, 1, 0, &value),
      api.GetThemeString(t, 1, 1, 0, text, 8),
      api.GetThemeBool(t, 1, 1, 0, &flag),
      api.GetThemeInt(t, 1, 1, 0, &value),
      api.GetThemeEnumValue(t, 1, 1, 0, &value),
      api.GetThemePosition(t, 1, 1, 0, &point),
      api.GetThemeFont(t, nullptr, 1, 1, 0, &font),
      api.GetThemeRect(t, 1, 1, 0, &out),
      api.GetThemeMargins(t, nullptr, 1, 1, 0, &r, &margins),
      api.GetThemeIntList(t, 1, 1, 0, &list),
      api.GetThemePropertyOrigin(t, 1, 1, 0, &origin),
      api.SetWindowTheme(nullptr, L"", L""),
      api.GetThemeFilename(t, 1, 1, 0, text, 8),
      api.GetThemeSysFont(t, 0, &font),
      api.GetThemeSysString(t, 0, text, 8),
      api.GetThemeSysInt(t, 0, &value),
      api.EnableThemeDialogTexture(nullptr, ETDT_ENABLE),
      api.GetCurrentThemeName(text, 8, text, 8, text, 8),
      api.GetThemeDocumentationProperty(L"", L"", text, 8),
      api.DrawThemeParentBackground(nullptr, nullptr, &r),
      api.EnableTheming(TRUE),
  };
  // The number in the message is the position in the list above, counted from 0, since the results
  // carry no names.
  for (size_t i = 0; i < std::size(failed); ++i) EXPECT_EQ(failed[i], E_FAIL) << "call " << i;
}

TEST(ImageButton, TheStandInLibraryIsCalledThroughAndAFunctionItLacksFallsBack) {
  CThemeApi api(Utf8ToWide(VELM_STANDIN_THEME).c_str());
  ASSERT_TRUE(api.loaded());
  EXPECT_TRUE(api.IsAppThemed());
  EXPECT_TRUE(api.IsThemeActive());
  EXPECT_EQ(api.GetThemeSysColor(nullptr, COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
  HTHEME button = api.OpenThemeData(nullptr, L"Edit; button");
  EXPECT_NE(button, nullptr);
  EXPECT_EQ(api.OpenThemeData(nullptr, L"EDIT"), nullptr);
  const RECT bounds{0, 0, 24, 26};
  RECT content{};
  EXPECT_EQ(api.GetThemeBackgroundContentRect(button, nullptr, BP_PUSHBUTTON, PBS_NORMAL, &bounds, &content), S_OK);
  EXPECT_EQ(CRect(content), CRect(3, 3, 21, 23));
  EXPECT_EQ(api.CloseThemeData(button), S_OK);
  COLORREF colour = 0;
  // The library is loaded but lacks this function, so the fallback is chosen for each function and
  // not for the library as a whole.
  EXPECT_EQ(api.GetThemeColor(button, BP_PUSHBUTTON, PBS_NORMAL, 0, &colour), E_FAIL);
  // A value set through the wrapper comes back through it.
  api.SetThemeAppProperties(STAP_ALLOW_NONCLIENT);
  EXPECT_EQ(api.GetThemeAppProperties(), STAP_ALLOW_NONCLIENT);
  // Without the bit for controls the application does not count as themed, even with the library
  // bound.
  EXPECT_FALSE(api.IsAppThemed());
  // All three bits are put back so that later tests find controls allowed again.
  api.SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT);
  // A bind that fails also lets go of the library bound before, instead of keeping it.
  EXPECT_TRUE(api.bind(L"UxTheme.dll") == false && !api.loaded());
}

// The module's wrapper bound to the stand-in for one test, then back to the system's.
class StandInTheme {
 public:
  // A constructor cannot use ASSERT to stop the test, so the outcome is kept for the test to check
  // through bound().
  StandInTheme() { m_bound = themeApi().bind(Utf8ToWide(VELM_STANDIN_THEME).c_str()); }
  ~StandInTheme() {
    themeApi().EnableTheming(TRUE);
    themeApi().bind(L"UxTheme.dll");
  }
  // A copy would undo the binding a second time when destroyed, possibly in the middle of a test.
  StandInTheme(const StandInTheme&) = delete;
  StandInTheme& operator=(const StandInTheme&) = delete;
  bool bound() const { return m_bound; }

 private:
  bool m_bound = false;
};

constexpr int kPick = 126;
constexpr int kText = 127;

// A dialog with a 16 x 16 unit bitmap button (24 x 26 pixels) and a text button.
pwin::DialogTemplate buttonTemplate() {
  pwin::DialogTemplate t;
  t.caption = L"Buttons";
  t.cx = 120;
  t.cy = 60;
  t.style |= WS_VISIBLE;
  t.controls = {pwin::ctl::bitmapButton(kPick, 10, 10, 16, 16, L"*").named(L"IDC_PICK"),
                pwin::ctl::pushButton(kText, L"Text", 40, 10, 40, 14).named(L"IDC_TEXT"),
                pwin::ctl::pushButton(IDCANCEL, L"Cancel", 60, 40, 50, 14)};
  return t;
}

// Four bytes for each pixel, so the rows need no padding. The caller has to delete the bitmap.
HBITMAP solidBitmap(int width, int height) {
  const std::vector<std::uint32_t> pixels(static_cast<size_t>(width * height), 0x202020u);
  return CreateBitmap(width, height, 1, 32, pixels.data());
}

TEST(ImageButton, ThemedDrawingByStateStyleAndPicture) {
  StandInTheme theme;
  ASSERT_TRUE(theme.bound());
  const std::wstring whole = L" 0,0-24,26";
  struct Case {
    const char* what;
    std::function<void(CDialog&, CImageButtonWithStyle&)> prepare;
    Lines stage;  // what each of the two stages draws after the button's background
  };
  // The content is the button 3 pixels in: 3,3-21,23, 18 x 20 pixels.
  HBITMAP picture = solidBitmap(14, 14);
  HBITMAP wide = solidBitmap(30, 10);
  HBITMAP mask = solidBitmap(16, 32);
  ICONINFO made;
  // An icon without a colour bitmap keeps two masks in one bitmap, one above the other, so a mask
  // of 16 x 32 makes an icon of 16 x 16.
  made.hbmMask = mask;
  // The icon gets its own copy of the mask. The test therefore deletes both at the end, the icon
  // and the bitmap.
  HICON icon = CreateIconIndirect(&made);
  // Part 1 is the push button, with state 1 normal, 3 pressed, 4 disabled and 5 default. A 14 x 14
  // picture centred in the content lands at 3 + (18 - 14) / 2 = 5 and 3 + (20 - 14) / 2 = 6; at
  // the right and bottom it lands at 21 - 14 = 7 and 23 - 14 = 9.
  const Case cases[] = {
      {"normal, centred", [&](CDialog&, CImageButtonWithStyle& b) { b.SetBitmap(picture); },
       {L"theme BUTTON part 1 state 1" + whole, L"state bitmap 14x14 at 5,6"}},
      {"default", [&](CDialog&, CImageButtonWithStyle& b) {
         b.SetBitmap(picture);
         b.SetButtonStyle(BS_DEFPUSHBUTTON | BS_BITMAP);
       },
       {L"theme BUTTON part 1 state 5" + whole, L"state bitmap 14x14 at 5,6"}},
      {"disabled default: disabled, greyed", [&](CDialog&, CImageButtonWithStyle& b) {
         b.SetBitmap(picture);
         b.SetButtonStyle(BS_DEFPUSHBUTTON | BS_BITMAP);
         // The button is default and disabled at once, and disabled has to win: state 4 instead of
         // 5.
         b.EnableWindow(FALSE);
       },
       {L"theme BUTTON part 1 state 4" + whole, L"state bitmap 14x14 at 5,6 disabled"}},
      {"pressed", [&](CDialog&, CImageButtonWithStyle& b) {
         b.SetBitmap(picture);
         b.SetState(TRUE);
       },
       {L"theme BUTTON part 1 state 3" + whole, L"state bitmap 14x14 at 5,6"}},
      {"left and top", [&](CDialog&, CImageButtonWithStyle& b) {
         b.SetBitmap(picture);
         b.ModifyStyle(0, BS_LEFT | BS_TOP);
       },
       {L"theme BUTTON part 1 state 1" + whole, L"state bitmap 14x14 at 3,3"}},
      {"right and bottom", [&](CDialog&, CImageButtonWithStyle& b) {
         b.SetBitmap(picture);
         b.ModifyStyle(0, BS_RIGHT | BS_BOTTOM);
       },
       {L"theme BUTTON part 1 state 1" + whole, L"state bitmap 14x14 at 7,9"}},
      {"wider than the content: at its left, uncut", [&](CDialog&, CImageButtonWithStyle& b) { b.SetBitmap(wide); },
       {L"theme BUTTON part 1 state 1" + whole, L"state bitmap 30x10 at 3,8"}},
      {"with the focus", [&](CDialog&, CImageButtonWithStyle& b) {
         b.SetBitmap(picture);
         // The focus rectangle follows the content, 3 pixels inside the button, and is drawn after
         // the picture.
         b.SetFocus();
       },
       {L"theme BUTTON part 1 state 1" + whole, L"state bitmap 14x14 at 5,6", L"focus 3,3-21,23"}},
      {"an icon without colour: half its mask high", [&](CDialog&, CImageButtonWithStyle& b) {
         // The style has to change from BS_BITMAP to BS_ICON, as it decides which kind of picture
         // the button shows.
         b.SetButtonStyle(BS_PUSHBUTTON | BS_ICON);
         b.SetIcon(icon);
       },
       {L"theme BUTTON part 1 state 1" + whole, L"state icon 16x16 at 4,5"}},
      {"no picture: background only", [&](CDialog&, CImageButtonWithStyle&) {},
       {L"theme BUTTON part 1 state 1" + whole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog and button for each case, so that no style, state or picture carries over.
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(buttonTemplate(), nullptr));
    CImageButtonWithStyle button;
    // The button object must be attached to the control before prepare runs, because prepare acts
    // on the window through it.
    ASSERT_TRUE(button.SubclassDlgItem(kPick, &dialog));
    c.prepare(dialog, button);
    button.RedrawWindow();
    // The parent's background is drawn once and the case's lines twice. The first case therefore
    // expects five lines: parent, background, bitmap, background, bitmap.
    Lines expected = {L"theme parent" + whole};
    for (int stage = 0; stage < 2; ++stage) expected.insert(expected.end(), c.stage.begin(), c.stage.end());
    EXPECT_EQ(pwui::recordedDrawing(&button), expected);
    // Ends the window while the button object still exists; button is declared after dialog and so
    // would be destroyed before it.
    dialog.DestroyWindow();
  }
  DestroyIcon(icon);
  for (HBITMAP b : {picture, wide, mask}) DeleteObject(b);
}

TEST(ImageButton, TheSystemDrawsWhenStylesAreOffMissingOrNotAskedFor) {
  HBITMAP picture = solidBitmap(14, 14);
  struct Case {
    const char* what;
    bool standIn;
    std::function<void()> setUp;
    int control;
  };
  // Each case takes away one condition for themed drawing: the library, theming as a whole,
  // theming of controls, or the picture style of the button.
  const Case cases[] = {
      {"no library", false, [] {}, kPick},
      {"theming switched off", true, [] { themeApi().EnableTheming(FALSE); }, kPick},
      {"the application not themed", true, [] { themeApi().SetThemeAppProperties(STAP_ALLOW_NONCLIENT); }, kPick},
      {"a button without the bitmap or icon style", true, [] {}, kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<StandInTheme> theme;
    // Bound only for the cases that ask for it, and released at the end of each pass, so the next
    // case starts without a library.
    if (c.standIn) theme = std::make_unique<StandInTheme>();
    c.setUp();
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(buttonTemplate(), nullptr));
    CImageButtonWithStyle button;
    ASSERT_TRUE(button.SubclassDlgItem(static_cast<UINT>(c.control), &dialog));
    button.SetBitmap(picture);
    button.RedrawWindow();
    // It is enough that no recorded line speaks of a theme; what the system draws instead is not
    // compared.
    for (const std::wstring& line : pwui::recordedDrawing(&button)) EXPECT_EQ(line.find(L"theme"), std::wstring::npos) << WideToUtf8(line);
    themeApi().SetThemeAppProperties(STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT);
    dialog.DestroyWindow();
  }
  DeleteObject(picture);
}

// The table dialog with its picture button, for a mouse over it.
class HoverDialog : public CDialog {
 public:
  // The template is handed over here, but the controls exist only once DoModal has created the
  // window.
  HoverDialog() { InitModalIndirect(buttonTemplate()); }
  CImageButtonWithStyle pick;
  HBITMAP picture = solidBitmap(14, 14);
  // The button only uses the bitmap; the dialog owns it and deletes it after the modal loop has
  // ended.
  ~HoverDialog() override { DeleteObject(picture); }

 protected:
  BOOL OnInitDialog() override {
    // The base class goes first, and the button is attached after it, at a time when the control
    // already exists.
    CDialog::OnInitDialog();
    pick.SubclassDlgItem(kPick, this);
    pick.SetBitmap(picture);
    return TRUE;
  }
};

TEST(ImageButton, AButtonUnderTheMouseIsDrawnHot) {
  StandInTheme theme;
  ASSERT_TRUE(theme.bound());
  // The script plays the user: the mouse moves over the picture button, then to the text button,
  // and cancel ends DoModal, which would otherwise have no way to return.
  pwin::Console::instance().setSource(pwin::textSource(L"dlg hover IDC_PICK\ndlg hover IDC_TEXT\ncancel\n", L"t.scr"));
  pwin::TranscriptCapture capture;
  // Collects the paints of all windows while it lives, so it has to exist before the dialog is
  // shown.
  pwui::DrawingLog log;
  HoverDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The console is shared by the whole program, so the script is removed before another test can
  // read from it.
  pwin::Console::instance().setSource(nullptr);
  std::vector<std::wstring> states;
  for (const auto& paint : log.paints())
    if (paint.id == kPick && paint.lines.size() > 1) states.push_back(paint.lines[1]);
  EXPECT_EQ(states, (Lines{L"theme BUTTON part 1 state 1 0,0-24,26", L"theme BUTTON part 1 state 2 0,0-24,26",
                           L"theme BUTTON part 1 state 1 0,0-24,26"}));
}

}  // namespace
