/*
 * Fills a grid with a small material tree and lets a modal dialog record what happens to it. Rows
 * are built as item records and handed to the grid parent first, because each child needs the item
 * returned for its parent. While the dialog runs, finished edits are logged and stored, and a
 * click on the label calls the test's check.
 */
#include "grid_fixture.h"

namespace gridtest {

void fillSample(vol::CSuperGridCtrl& grid) {
  using vol::CItemInfo;
  grid.InsertColumn(0, L"Name", LVCFMT_LEFT, 150);
  grid.InsertColumn(1, L"Rolle", LVCFMT_RIGHT, 100);
  // Index 0 of the sub-items and their settings belongs to grid column 1; key -1 addresses the
  // tree column.
  auto row = [](const wchar_t* text, const wchar_t* cell) {
    auto info = std::make_unique<CItemInfo>();
    info->itemText = text;
    info->subItems.push_back(cell);
    return info;
  };
  auto root = row(L"Materialien", L"");
  root->controlTypes[-1] = CItemInfo::CT_EDIT;
  auto* top = grid.insertRootItem(std::move(root));
  auto damm = row(L"Damm", L"");
  damm->controlTypes[-1] = CItemInfo::CT_EDIT;
  auto* material = grid.insertItem(top, std::move(damm), true);
  for (const auto& [name, role] : {std::pair{L"Boden", L"Untere"}, std::pair{L"Schuettung", L"Obere"}}) {
    auto surface = row(name, role);
    surface->controlTypes[0] = CItemInfo::CT_COMBO;
    surface->choiceLists[0] = {L"Untere", L"Obere", L"Links", L"Rechts"};
    grid.insertItem(material, std::move(surface), true);
  }
  auto kies = row(L"Kies", L"0.000");
  kies->controlTypes[0] = CItemInfo::CT_NUMERIC;
  grid.insertItem(top, std::move(kies), true);
  auto decke = row(L"Decke", L"");
  decke->locked = 1;
  decke->rowColor = RGB(192, 192, 192);
  decke->cellColors[0] = RGB(192, 192, 192);
  auto* locked = grid.insertItem(top, std::move(decke), true);
  // Inserted with false, unlike the other children, so Decke stays collapsed and Belag gets no
  // visible row.
  grid.insertItem(locked, row(L"Belag", L""), false);
}

BEGIN_MESSAGE_MAP(ScriptedGridDialog, CDialog)
  ON_STN_CLICKED(kCheckLabel, OnCheck)
  ON_NOTIFY(LVN_ENDLABELEDIT, vol::CSuperGridCtrl::kGridId, OnEndEdit)
END_MESSAGE_MAP()

BOOL ScriptedGridDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  createGrid(*this, grid);
  fillSample(grid);
  return TRUE;
}

void ScriptedGridDialog::OnCheck() {
  // Calling an empty std::function would throw, and a test may leave check unset.
  if (check) check(grid);
}

void ScriptedGridDialog::OnEndEdit(NMHDR* header, LRESULT* result) {
  const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
  const std::wstring place = std::to_wstring(info->item.iItem) + L"," + std::to_wstring(info->item.iSubItem);
  // A null text means the edit was cancelled, so nothing is stored.
  if (info->item.pszText == nullptr) {
    edits.push_back(place + L" cancelled");
  } else {
    edits.push_back(place + L"=" + info->item.pszText);
    grid.storeEditedText(grid.itemOfRow(info->item.iItem), info->item.iSubItem, info->item.pszText);
  }
  *result = 0;
}

}  // namespace gridtest
