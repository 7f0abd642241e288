/*
 * Builds, edits, writes and reads a grid of three levels: one root, materials under it, and
 * corridor shapes or surfaces under each material. An item's image number doubles as its kind, and
 * the procedure number decides which cells exist and how they are edited. parseMaterialTree
 * rebuilds the grid through addMaterial and addMaterialChild, so stored data passes the same
 * refusals as data entered by hand. serializeMaterialTree goes the other way and turns role texts
 * into list indexes. Both work on the first root item, so fillMaterialTree has to run before them.
 */
#include "volume/ui/material_tree.h"

#include "mfc/afx_message_box.h"
#include "volume/core/material_defs.h"
#include "volume/core/volume_messages.h"

namespace vol {

namespace {

constexpr COLORREF kLockedColour = RGB(192, 192, 192);
// Role i has its text in message 150 + i, so the role messages must stay consecutive and in the
// order of the stored indexes.
constexpr int kRoleMessage = 150;

std::vector<CString> roleChoices() {
  std::vector<CString> c;
  for (int i = 0; i < kRoleCount; ++i) c.push_back(getMessageText(kRoleMessage + i));
  return c;
}

void box(int message, UINT icon) { AfxMessageBox(getMessageText(message), MB_OK | icon); }

// Null until fillMaterialTree has inserted the root; the callers treat that as an empty grid.
TreeItem* rootOf(CSuperGridCtrl& grid) {
  return grid.rootItems().empty() ? nullptr : grid.rootItems().front().get();
}

// The image number is also what the definition string stores as an element's kind, so changing an
// image changes the data.
int kindOf(const TreeItem* item) { return item->data->image; }

// A role cell's text as its index in the choice list; -1 when it is not in the list.
int choiceIndex(const CItemInfo& info, int key, const CString& text) {
  const auto list = info.choiceLists.find(key);
  if (list == info.choiceLists.end()) return -1;
  for (size_t i = 0; i < list->second.size(); ++i)
    if (list->second[i] == text) return static_cast<int>(i);
  // Reached when the text matches no choice exactly; the comparison minds upper and lower case.
  return -1;
}

}  // namespace

TreeItem* fillMaterialTree(CSuperGridCtrl& grid, int procedure) {
  grid.SetExtendedStyle(LVS_EX_GRIDLINES);
  grid.InsertColumn(0, getMessageText(136), LVCFMT_LEFT, 220);
  grid.InsertColumn(1, getMessageText(procedure == kReb21033 ? 138 : 137), LVCFMT_LEFT, 100);
  auto info = std::make_unique<CItemInfo>();
  info->itemText = getMessageText(200);
  info->image = kKindMaterial;
  // Editors are keyed by column - 1, so -1 is the tree column and 0 the first column after it.
  info->controlTypes[-1] = CItemInfo::CT_EDIT;
  return grid.insertRootItem(std::move(info));
}

int addMaterial(CSuperGridCtrl& grid, const CString& name, int procedure) {
  TreeItem* root = rootOf(grid);
  if (root == nullptr) return -1;
  // Names are compared before anything is created, so a refusal leaves the grid as it was.
  for (const auto& c : root->children)
    if (c->data->itemText == name) return -1;
  auto info = std::make_unique<CItemInfo>();
  info->itemText = name;
  info->image = kKindMaterial;
  if (procedure == kReb21033) {
    // Both branches add one cell, which parseMaterialTree relies on when it puts a stored
    // attribute back. Here a click edits the number but not the name; in the other branch it edits
    // the name but not the cell.
    info->subItems.push_back(L"0.000");
    info->controlTypes[0] = CItemInfo::CT_NUMERIC;
  } else {
    info->subItems.push_back(L"");
    info->controlTypes[-1] = CItemInfo::CT_EDIT;
  }
  // The root has to be open first: under a closed one the new item would get no row, and the
  // selection below needs one.
  if (root->collapsed) grid.expandItem(root);
  TreeItem* item = grid.insertItem(root, std::move(info), true);
  const int row = grid.rowOfItem(item);
  grid.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  grid.EnsureVisible(row, FALSE);
  return row;
}

int addMaterialChild(CSuperGridCtrl& grid, TreeItem* selected, const CString& name, int kind, int procedure) {
  if (selected == nullptr || selected == rootOf(grid)) return -2;
  // A row deeper than indent 2 is a shape or surface, so the new element becomes its sibling; a
  // material row takes the element itself.
  TreeItem* material = selected->indent > 2 && selected->parent != nullptr ? selected->parent : selected;
  for (const auto& c : material->children) {
    if (c->data->itemText == name) {
      box(kind == kKindCorridorShape ? 9 : 10, 0);
      return -2;
    }
  }
  // The first child speaks for all of them, because this test keeps a second kind from joining.
  if (!material->children.empty() && kindOf(material->children.front().get()) != kind) {
    box(kind == kKindCorridorShape ? 11 : 8, 0);
    return -2;
  }
  // The eighth shape would make a material the files cannot hold: refused, not added.
  if (kind == kKindCorridorShape && material->children.size() >= static_cast<size_t>(kMaxCorridorShapes)) {
    box(kMsgTooManyShapes, MB_ICONERROR);
    return -2;
  }
  auto info = std::make_unique<CItemInfo>();
  info->itemText = name;
  info->image = kind;
  if (kind == kKindSurface && procedure != kReb21033) {
    // A new surface starts with the first role, which is index 0 when written.
    info->subItems.push_back(getMessageText(kRoleMessage));
    info->controlTypes[0] = CItemInfo::CT_COMBO;
    info->choiceLists[0] = roleChoices();
  }
  TreeItem* item = grid.insertItem(material, std::move(info), !material->collapsed);
  // This is -1 when the material is closed and the new child has no row. The child was added all
  // the same, so callers must compare with -2 to detect a refusal.
  return grid.rowOfItem(item);
}

int serializeMaterialTree(CSuperGridCtrl& grid, CString& text, int procedure) {
  TreeItem* root = rootOf(grid);
  if (root == nullptr) return 0;
  std::vector<CString> names;
  for (const auto& m : root->children) {
    const CItemInfo& info = *m->data;
    for (const CString& n : names)
      if (n == info.itemText) return -8;
    // Recorded before the test for children, so a material that is left out below still blocks a
    // second one of its name.
    names.push_back(info.itemText);
    // A material without elements is reported and skipped; the others are still written.
    if (m->children.empty()) {
      AfxMessageBox(formatMessage(19, {info.itemText}), MB_OK | MB_ICONWARNING);
      continue;
    }
    MaterialRecord r;
    r.head.name = info.itemText;
    r.head.kind = L"0";
    if (!info.subItems.empty() && !info.subItems.front().IsEmpty()) r.head.attributes.push_back(info.subItems.front());
    for (const auto& c : m->children) {
      MaterialElement e;
      e.name = c->data->itemText;
      e.kind.Format(L"%d", kindOf(c.get()));
      for (size_t col = 0; col < c->data->subItems.size(); ++col) {
        const int key = static_cast<int>(col);
        const CString& cell = c->data->subItems[col];
        // A cell with a choice list is stored as its index, which keeps the string independent of
        // the wording of the choices. The third choice becomes 2.
        if (c->data->choiceLists.count(key) != 0) {
          const int index = choiceIndex(*c->data, key, cell);
          // A choice outside its list has no index to store.
          if (index < 0) {
            AfxMessageBox(formatMessage(kMsgChoiceNotInList, {cell}), MB_OK | MB_ICONERROR);
            return -6;
          }
          CString a;
          a.Format(L"%d", index);
          e.attributes.push_back(a);
        } else if (!cell.IsEmpty()) {
          e.attributes.push_back(cell);
        }
      }
      r.children.push_back(e);
    }
    const int check = checkMaterialRecord(r, procedure);
    // Records appended before this point stay in the text, so a caller must not use it after a
    // negative result.
    if (check != 0) return check;
    text += formatMaterialRecord(r);
  }
  return text.IsEmpty() ? 0 : 1;
}

// Result 1 also ends in the default branch and shows nothing.
void showMaterialRefusal(int result) {
  switch (result) {
    case 0: return box(18, MB_ICONERROR);
    case -1: return box(21, MB_ICONERROR);
    case -2: return box(22, MB_ICONERROR);
    case -3: return box(23, MB_ICONERROR);
    case -4: return box(24, MB_ICONERROR);
    case -5: return box(25, MB_ICONERROR);
    case -7: return box(kMsgTooManyShapes, MB_ICONERROR);
    case -8: return box(kMsgNameTaken, MB_ICONERROR);
    default: return;  // -6 showed its own box
  }
}

CString parseMaterialTree(CSuperGridCtrl& grid, const CString& text, int procedure) {
  CString unreadable;
  TreeItem* root = rootOf(grid);
  if (root == nullptr) return unreadable;
  for (const MaterialRecord& r : readMaterialDefinitions(text)) {
    if (!r.fault.IsEmpty()) {
      unreadable += r.source + L";";
      continue;
    }
    const int row = addMaterial(grid, r.head.name, procedure);
    // A repeated name is dropped here and is not counted among the unreadable records.
    if (row < 0) continue;
    TreeItem* material = grid.itemOfRow(row);
    if (!r.head.attributes.empty() && !material->data->subItems.empty()) {
      material->data->subItems[0] = r.head.attributes.front();
      grid.refreshRow(material);
    }
    bool broken = false;
    for (const MaterialElement& e : r.children) {
      // Elements of any other kind are passed over without spoiling the material.
      const int kind = e.kind == L"1" ? kKindCorridorShape : e.kind == L"2" ? kKindSurface : -1;
      if (kind < 0) continue;
      const int childRow = addMaterialChild(grid, material, e.name, kind, procedure);
      if (childRow == -2) continue;
      // insertItem appends, so the last child is the one just added; its row number would not do,
      // as it can be -1.
      TreeItem* child = material->children.back().get();
      for (size_t i = 0; i < e.attributes.size() && i < child->data->subItems.size(); ++i) {
        const int key = static_cast<int>(i);
        const auto list = child->data->choiceLists.find(key);
        if (list == child->data->choiceLists.end()) {
          child->data->subItems[i] = e.attributes[i];
          continue;
        }
        const int index = readUserInteger(e.attributes[i]);
        // An index must be one digit inside the list: 2 picks the third choice, while 02 or 12
        // breaks the record.
        if (index < 0 || static_cast<size_t>(index) >= list->second.size() || e.attributes[i].GetLength() != 1) {
          broken = true;
          break;
        }
        child->data->subItems[i] = list->second[static_cast<size_t>(index)];
      }
      grid.refreshRow(child);
      if (broken) break;
    }
    if (broken) {
      // One bad role discards the whole material, including elements already added, and its source
      // text is handed back instead.
      grid.deleteRow(material);
      unreadable += r.source + L";";
      continue;
    }
    if (material->children.empty()) {
      grid.deleteRow(material);
      continue;
    }
    // With this procedure a material whose last element is a corridor shape is closed, locked
    // against selecting and editing by click, and greyed in both columns.
    if (procedure == kReb21013 && !r.children.empty() && r.children.back().kind == L"1") {
      grid.collapseItem(material);
      material->data->locked = 1;
      material->data->rowColor = kLockedColour;
      material->data->cellColors[0] = kLockedColour;
    }
  }
  for (const auto& m : root->children)
    if (!m->data->locked) grid.expandItem(m.get());
  if (!unreadable.IsEmpty()) AfxMessageBox(formatMessage(kMsgDefinitionBroken, {unreadable}), MB_OK | MB_ICONWARNING);
  // addMaterial selects each row it adds, so the selection is cleared once at the end.
  for (int row = 0; row < grid.GetItemCount(); ++row) grid.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
  return unreadable;
}

bool storeMaterialEdit(CSuperGridCtrl& grid, int row, int column, const CString* text) {
  TreeItem* item = grid.itemOfRow(row);
  // Empty text is refused without a box and the cell keeps what it had.
  if (item == nullptr || text == nullptr || text->IsEmpty()) return false;
  CItemInfo& info = *item->data;
  // The root has the material image too, so its name gets the character test; without a parent it
  // skips the comparison with siblings.
  if (kindOf(item) == kKindMaterial && column == 0) {
    if (text->FindOneOf(kForbiddenNameCharacters) >= 0) {
      box(29, MB_ICONWARNING);
      return false;
    }
    // A second material of the same name would be lost when the string is read back.
    if (item->parent != nullptr) {
      for (const auto& s : item->parent->children) {
        if (s.get() != item && s->data->itemText == *text) {
          box(kMsgNameTaken, MB_ICONWARNING);
          return false;
        }
      }
    }
  }
  if (kindOf(item) == kKindSurface && column >= 1 && item->parent != nullptr && info.choiceLists.count(column - 1) != 0) {
    const int index = choiceIndex(info, column - 1, *text);
    if (index < 0) {
      AfxMessageBox(formatMessage(kMsgChoiceNotInList, {*text}), MB_OK | MB_ICONERROR);
      return false;
    }
    // The row itself counts with its new text, not with the one it shows now.
    const auto& own = info.subItems;
    const bool showsIt = static_cast<size_t>(column - 1) < own.size() && own[static_cast<size_t>(column - 1)] == *text;
    const int same = grid.countSameChoice(item, column, *text) - (showsIt ? 1 : 0);
    // With a limit of 2 and two other surfaces in that role, same is 2 and 2 + 1 exceeds the
    // limit. The message follows the role: index 0 shows 22, the box for result -2.
    if (same + 1 > kRoleLimit[index]) {
      box(22 + index, MB_ICONERROR);
      return false;
    }
  }
  CString stored(*text);
  // A number cell holds a number, also when Return edited it as plain text.
  const auto type = info.controlTypes.find(column - 1);
  if (type != info.controlTypes.end() && type->second == CItemInfo::CT_NUMERIC) {
    double value = 0;
    if (!isUserNumber(stored, &value)) return false;
    // Three decimals, like the 0.000 a new material starts with: a value of 2.5 is kept as 2.500.
    stored.Format(L"%.3f", value);
  }
  grid.storeEditedText(item, column, stored);
  return true;
}

}  // namespace vol
