// Combo drop-down width and the help file.
#include "common/ui/ui_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "mfc/ui.h"
#include "pwsdk/ed/ed_host.h"
#include "testing/scratch_folder.h"
#include "win/console.h"

namespace fs = std::filesystem;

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
