// Choosing a list entry by a whole name.
#include "common/ui/name_selection.h"

#include <gtest/gtest.h>

#include <functional>

#include "mfc/ui.h"
#include "win/console.h"

namespace {

using velm::NameMatch;

// A dialog with a drop-down list and a multiple-selection list box, both holding the
// entries; the check runs at initialisation, while the controls exist.
class ListsDialog : public CDialog {
 public:
  // Only the pointers are copied into m_entries, so the strings must outlive the dialog. The tests
  // pass literals.
  ListsDialog(std::initializer_list<const wchar_t*> entries, std::function<void(CComboBox&, CListBox&)> check)
      : m_entries(entries), m_check(std::move(check)) {
    pwin::DialogTemplate t;
    t.caption = L"Listen";
    t.cx = 160;
    t.cy = 80;
    t.controls.push_back(pwin::ctl::dropDownList(201, 4, 4, 60, 60));
    pwin::ControlTemplate list = pwin::ctl::listBox(202, 70, 4, 60, 60);
    // SetSel and the test of adding to a selection need a list that can hold several selected
    // entries.
    list.style |= LBS_MULTIPLESEL;
    t.controls.push_back(list);
    t.controls.push_back(pwin::ctl::defPushButton(IDOK, L"OK", 110, 64, 40, 12));
    InitModalIndirect(t);
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(201));
    auto* list = static_cast<CListBox*>(GetDlgItem(202));
    // Both controls get the entries in the same order, so one expected index serves for the combo
    // box and the list box.
    for (const wchar_t* e : m_entries) {
      combo->AddString(e);
      list->AddString(e);
    }
    m_check(*combo, *list);
    return TRUE;
  }

 private:
  std::vector<const wchar_t*> m_entries;
  std::function<void(CComboBox&, CListBox&)> m_check;
};

// The scripted input clicks button 1, which is IDOK, so the modal loop ends without a user. The
// check has already run by then, inside OnInitDialog.
void withLists(std::initializer_list<const wchar_t*> entries, std::function<void(CComboBox&, CListBox&)> check) {
  pwin::Console::instance().setSource(pwin::textSource(L"dlg click 1\n", L"t.scr"));
  pwin::TranscriptCapture quiet;
  // Without this flag a dialog that failed to open would pass unnoticed, as none of the
  // expectations in the check would have run.
  bool ran = false;
  ListsDialog dlg(entries, [&](CComboBox& combo, CListBox& list) {
    ran = true;
    check(combo, list);
  });
  dlg.DoModal();
  pwin::Console::instance().setSource(nullptr);
  EXPECT_TRUE(ran);
}

// Exact respects case and blanks: "planum" gives 2, and "Planum " with a blank at the end gives
// -1. SymbolName ignores case but still wants the whole name: "PLANUM" gives 1, the first of the
// two entries that differ only in case, and "dam" does not find "Damm". An empty name finds
// nothing in either mode.
TEST(NameSelection, OnlyTheWholeNameChoosesAnEntry) {
  struct Case {
    const wchar_t* name;
    NameMatch match;
    int expected;
  };
  // "Planum2" comes first: a search by beginning would take it for "Planum".
  const Case cases[] = {
      {L"Planum", NameMatch::Exact, 1},      {L"Planum2", NameMatch::Exact, 0},
      {L"planum", NameMatch::Exact, 2},      {L"PLANUM", NameMatch::Exact, -1},
      {L"Plan", NameMatch::Exact, -1},       {L"Planum22", NameMatch::Exact, -1},
      {L"", NameMatch::Exact, -1},           {L"PLANUM", NameMatch::SymbolName, 1},
      {L"damm", NameMatch::SymbolName, 3},   {L"dam", NameMatch::SymbolName, -1},
      {L"Planum ", NameMatch::Exact, -1},    {L"", NameMatch::SymbolName, -1},
  };
  withLists({L"Planum2", L"Planum", L"planum", L"Damm"}, [&](CComboBox& combo, CListBox& list) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "name \"" << CStringA(c.name).GetString() << "\"");
      EXPECT_EQ(velm::findName(combo, c.name, c.match), c.expected);
      EXPECT_EQ(velm::findName(list, c.name, c.match), c.expected);
    }
  });
}

TEST(NameSelection, SelectsTheFoundEntryAndKeepsTheSelectionOtherwise) {
  withLists({L"Planum2", L"Planum", L"Boden"}, [](CComboBox& combo, CListBox& list) {
    combo.SetCurSel(2);
    // "Plan" begins two of the entries but equals neither, so the call fails and index 2 stays
    // selected.
    EXPECT_FALSE(velm::selectName(combo, L"Plan"));
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_TRUE(velm::selectName(combo, L"Planum"));
    EXPECT_EQ(combo.GetCurSel(), 1);

    // A multiple-selection list adds the entry to what is selected.
    list.SetSel(2, TRUE);
    EXPECT_TRUE(velm::selectName(list, L"Planum"));
    // Without a match argument case counts, so "planum" is not taken for "Planum".
    EXPECT_FALSE(velm::selectName(list, L"planum"));
    EXPECT_EQ(list.GetSel(0), 0);
    // GetSel answers a positive value for a selected entry and 0 for one that is not.
    EXPECT_GT(list.GetSel(1), 0);
    EXPECT_GT(list.GetSel(2), 0);
  });
}

}  // namespace
