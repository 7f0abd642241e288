// Combo drop-down width, the help file and the dialogs' pictures.
#include "common/ui/ui_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "mfc/ui.h"
#include "pwsdk/ed/ed_host.h"
#include "testing/scratch_folder.h"
#include "win/console.h"
#include "win/resources.h"

namespace fs = std::filesystem;

// The test program's own resources: a picture with a white corner.
PWIN_RESOURCE_MODULE()

namespace {
void addPictures(pwin::ResourceDirectory& d) {
  d.bitmaps.push_back(pwin::bitmapFromArt(L"IDB_TEST_PICTURE", 0, ". FFFFFF # 202020", {".#", "##"}));
}
}  // namespace
PWIN_RESOURCES(addPictures)

namespace {

// A dialog with one drop-down list; the test fills and fits it at initialisation.
class ComboDialog : public CDialog {
 public:
  explicit ComboDialog(std::function<void(CComboBox&)> fill) : m_fill(std::move(fill)) {
    pwin::DialogTemplate t;
    t.caption = L"Liste";
    t.cx = 120;
    t.cy = 40;
    t.controls.push_back(pwin::ctl::dropDownList(201, 4, 4, 60, 60));
    t.controls.push_back(pwin::ctl::defPushButton(IDOK, L"OK", 70, 20, 40, 12));
    InitModalIndirect(t);
  }
  int dropped = -1;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(201));
    m_fill(*combo);
    reb::fitComboDroppedWidth(combo);
    dropped = combo->GetDroppedWidth();
    return TRUE;
  }

 private:
  std::function<void(CComboBox&)> m_fill;
};

int droppedWidth(std::function<void(CComboBox&)> fill) {
  pwin::Console::instance().setSource(pwin::textSource(L"dlg click 1\n", L"t.scr"));
  pwin::TranscriptCapture quiet;
  ComboDialog dlg(std::move(fill));
  dlg.DoModal();
  pwin::Console::instance().setSource(nullptr);
  return dlg.dropped;
}

}  // namespace

TEST(FitComboDroppedWidth, FitsTheWidestItemPlusEdgesAndScrollBar) {
  // 8-point font: 6 pixels a character and on average; edges 2 pixels, scroll bar 17.
  EXPECT_EQ(droppedWidth([](CComboBox&) {}), 2 * 2 + 17);
  EXPECT_EQ(droppedWidth([](CComboBox& c) {
              c.AddString(L"Achse 1");
              c.AddString(L"Zubringer Nord");
              c.AddString(L"A");
            }),
            14 * 6 + 6 + 2 * 2 + 17);
}

TEST(FindHelpFile, GivesTheFoundPathOrTheBareName) {
  pwhost::setSearchPath({});
  EXPECT_EQ(reb::findHelpFile(), L"Plotwyn Gradewell Extension.chm");

  const velm::testing::ScratchFolder scratch;
  const fs::path& folder = scratch.path();
  std::ofstream(folder / "Plotwyn Gradewell Extension.chm") << "help";
  pwhost::setSearchPath({folder.wstring()});
  EXPECT_EQ(reb::findHelpFile(), CString((folder / "Plotwyn Gradewell Extension.chm").wstring()));

  // A path of 1024 characters or more does not fit: the bare name.
  fs::path deep = folder;
  while (deep.wstring().size() < 1000) deep /= std::string(60, 'd');
  fs::create_directories(deep);
  std::ofstream(deep / "Plotwyn Gradewell Extension.chm") << "help";
  pwhost::setSearchPath({deep.wstring()});
  EXPECT_EQ(reb::findHelpFile(), L"Plotwyn Gradewell Extension.chm");
  pwhost::setSearchPath({});
}

namespace {

// A dialog with a picture button and a picture, both given the test picture (and one
// picture that is not there) at every showing.
class PictureDialog : public CDialog {
 public:
  PictureDialog() {
    pwin::DialogTemplate t;
    t.caption = L"Bilder";
    t.cx = 120;
    t.cy = 40;
    t.controls = {pwin::ctl::bitmapButton(201, 4, 4, 16, 16, L"B"), pwin::ctl::picture(202, L"", 30, 4, 12, 12),
                  pwin::ctl::picture(203, L"", 50, 4, 12, 12), pwin::ctl::defPushButton(IDOK, L"OK", 70, 20, 40, 12)};
    InitModalIndirect(t);
  }
  // Per showing: the corner pixel of the button's and the picture's bitmap, and
  // whether the missing one stayed empty.
  std::vector<COLORREF> corners;
  std::vector<bool> emptyMissing;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    const reb::DialogPicture pictures[] = {
        {201, L"IDB_TEST_PICTURE", true}, {202, L"IDB_TEST_PICTURE", false}, {203, L"IDB_NO_SUCH_PICTURE", false}};
    reb::setDialogPictures(this, pictures, m_bitmaps);
    for (HBITMAP shown : {static_cast<CButton*>(GetDlgItem(201))->GetBitmap(),
                          static_cast<CStatic*>(GetDlgItem(202))->GetBitmap()}) {
      BYTE pixel[4] = {};
      corners.push_back(shown != nullptr && ::GetBitmapBits(shown, 4, pixel) == 4 ? RGB(pixel[2], pixel[1], pixel[0])
                                                                                  : CLR_INVALID);
    }
    emptyMissing.push_back(static_cast<CStatic*>(GetDlgItem(203))->GetBitmap() == nullptr);
    return TRUE;
  }

 private:
  CBitmap m_bitmaps[3];
};

}  // namespace

TEST(DialogPictures, EveryShowingPutsThePicturesWithTheirWhiteInTheFaceColour) {
  pwin::Console::instance().setSource(pwin::textSource(L"dlg click 1\ndlg click 1\n", L"t.scr"));
  pwin::TranscriptCapture quiet;
  PictureDialog dialog;
  // The same object shown twice, as a dialog that comes back after a pick.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  pwin::Console::instance().setSource(nullptr);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(dialog.corners, (std::vector<COLORREF>{face, face, face, face}));
  EXPECT_EQ(dialog.emptyMissing, (std::vector<bool>{true, true}));
}
