// The tree grid's rows as the tree changes: collapsing, expanding and removing nodes
// with several shown children, nested, on their own and in the materials grid of each
// procedure.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "grid_fixture.h"
#include "volume/core/material_defs.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_records.h"
#include "volume/ui/material_tree.h"
#include "win/resources.h"

// The dialogs' templates and pictures are the test program's own resources.
PWIN_RESOURCE_MODULE()

using namespace vol;
using gridtest::GridDialog;

namespace {

// Materialien
//   A
//     a1
//       x1
//       x2
//     a2
//   B
//     b1
//     b2
//     b3
//   C
struct Tree {
  // Raw pointers into the tree that the grid holds. A case must not use one after it has removed
  // that item or an item above it.
  TreeItem* root = nullptr;
  TreeItem* a = nullptr;
  TreeItem* a1 = nullptr;
  TreeItem* b = nullptr;
  TreeItem* c = nullptr;
};

// Hands the item's data over to the grid and returns the new node, so that the caller can hang
// further children below it.
TreeItem* add(CSuperGridCtrl& grid, TreeItem* parent, const wchar_t* text) {
  auto info = std::make_unique<CItemInfo>();
  info->itemText = text;
  return grid.insertItem(parent, std::move(info), true);
}

// Inserts the column before the rows, because shownRows reads each row's text from column 0. The
// final expandAll gives every case the same start: all 11 items shown, one row each.
Tree buildTree(CSuperGridCtrl& grid) {
  Tree t;
  grid.InsertColumn(0, L"Name", LVCFMT_LEFT, 200);
  auto info = std::make_unique<CItemInfo>();
  info->itemText = L"Materialien";
  t.root = grid.insertRootItem(std::move(info));
  t.a = add(grid, t.root, L"A");
  t.a1 = add(grid, t.a, L"a1");
  add(grid, t.a1, L"x1");
  add(grid, t.a1, L"x2");
  add(grid, t.a, L"a2");
  t.b = add(grid, t.root, L"B");
  for (const wchar_t* n : {L"b1", L"b2", L"b3"}) add(grid, t.b, n);
  t.c = add(grid, t.root, L"C");
  grid.expandAll(t.root);
  return t;
}

// Gathers the item and all its descendants, including those below a collapsed node that have no
// row at the moment.
void collectItems(const TreeItem* item, std::set<const TreeItem*>& items) {
  items.insert(item);
  for (const auto& c : item->children) collectItems(c.get(), items);
}

// The rows' texts, after checking that every row holds a live item of the tree whose
// row number and text it shows.
std::vector<std::wstring> shownRows(CSuperGridCtrl& grid) {
  // The live items come from the tree and not from the rows, so a row's pointer can be looked up
  // here before anything reads through it.
  std::set<const TreeItem*> live;
  for (const auto& r : grid.rootItems()) collectItems(r.get(), live);
  std::vector<std::wstring> rows;
  for (int row = 0; row < grid.GetItemCount(); ++row) {
    const TreeItem* item = grid.itemOfRow(row);
    // A pointer that is not in the tree must not be followed. The row leaves a marker text
    // instead, so the comparison in the test fails and names the row.
    if (live.count(item) == 0) {
      rows.push_back(L"<row " + std::to_wstring(row) + L" of a removed item>");
      continue;
    }
    // Both directions have to agree: the row number stored in the item and the one looked up for
    // it. An insertion or removal that forgets to renumber the rows below it shows up here.
    EXPECT_EQ(item->rowIndex, row);
    EXPECT_EQ(grid.rowOfItem(item), row);
    EXPECT_EQ(grid.GetItemText(row, 0), item->data->itemText);
    rows.push_back(item->data->itemText.str());
  }
  return rows;
}

using Rows = std::vector<std::wstring>;

class SuperGrid : public ::testing::Test {
 protected:
  GridDialog m_dialog;
  CSuperGridCtrl& grid() { return m_dialog.grid; }
};

TEST_F(SuperGrid, CollapsingExpandingAndRemovingKeepRowsAndItemsTogether) {
  struct Case {
    const char* what;
    std::function<void(CSuperGridCtrl&, const Tree&)> change;
    Rows rows;
  };
  // Each case names its change and the rows expected from top to bottom. The first case changes
  // nothing and so checks the starting tree itself.
  const Case cases[] = {
      {"all expanded", [](CSuperGridCtrl&, const Tree&) {},
       {L"Materialien", L"A", L"a1", L"x1", L"x2", L"a2", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"collapse a node with a nested node", [](CSuperGridCtrl& g, const Tree& t) { g.collapseItem(t.a); },
       {L"Materialien", L"A", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"collapse a node of three", [](CSuperGridCtrl& g, const Tree& t) { g.collapseItem(t.b); },
       {L"Materialien", L"A", L"a1", L"x1", L"x2", L"a2", L"B", L"C"}},
      {"collapse the nested node of two", [](CSuperGridCtrl& g, const Tree& t) { g.collapseItem(t.a1); },
       {L"Materialien", L"A", L"a1", L"a2", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"collapse the root", [](CSuperGridCtrl& g, const Tree& t) { g.collapseItem(t.root); }, {L"Materialien"}},
      {"expanding again shows the children collapsed",
       [](CSuperGridCtrl& g, const Tree& t) {
         // Folding A also folds a1 inside it. After A opens again x1 and x2 stay hidden, which
         // leaves 9 of the 11 rows.
         g.collapseItem(t.a);
         g.expandItem(t.a);
       },
       {L"Materialien", L"A", L"a1", L"a2", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"collapse inside out, expand outside in",
       [](CSuperGridCtrl& g, const Tree& t) {
         // A has to open before a1, since a1 has no row while A is folded. Opening both by hand
         // brings back all 11 rows.
         g.collapseItem(t.a1);
         g.collapseItem(t.a);
         g.expandItem(t.a);
         g.expandItem(t.a1);
       },
       {L"Materialien", L"A", L"a1", L"x1", L"x2", L"a2", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"collapse and expand twice", [](CSuperGridCtrl& g, const Tree& t) {
         // The second round would show rows that the first one left behind or inserted twice.
         for (int i = 0; i < 2; ++i) {
           g.collapseItem(t.b);
           g.expandItem(t.b);
         }
       },
       {L"Materialien", L"A", L"a1", L"x1", L"x2", L"a2", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"remove a node with a nested node", [](CSuperGridCtrl& g, const Tree& t) { g.deleteRow(t.a); },
       {L"Materialien", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"remove a node of three", [](CSuperGridCtrl& g, const Tree& t) { g.deleteRow(t.b); },
       {L"Materialien", L"A", L"a1", L"x1", L"x2", L"a2", L"C"}},
      {"remove the nested node of two", [](CSuperGridCtrl& g, const Tree& t) { g.deleteRow(t.a1); },
       {L"Materialien", L"A", L"a2", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"remove a node whose nested node is collapsed",
       [](CSuperGridCtrl& g, const Tree& t) {
         // With a1 folded the grid shows 9 rows. Removing A may take only the rows of A, a1 and
         // a2, which leaves 6; counting the hidden x1 and x2 as well would eat into B.
         g.collapseItem(t.a1);
         g.deleteRow(t.a);
       },
       {L"Materialien", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"remove a collapsed node", [](CSuperGridCtrl& g, const Tree& t) {
         // The three children of B have no rows here, so the removal takes a single row, from 8 to
         // 7, and C below it must survive.
         g.collapseItem(t.b);
         g.deleteRow(t.b);
       },
       {L"Materialien", L"A", L"a1", L"x1", L"x2", L"a2", L"C"}},
      {"reveal a node below two collapsed ones",
       [](CSuperGridCtrl& g, const Tree& t) {
         // The target is x2, the last child of a1. Folding A has folded a1 too, so revealing x2
         // must open both of them.
         g.collapseItem(t.a);
         g.revealItem(t.root, t.a1->children.back().get());
       },
       {L"Materialien", L"A", L"a1", L"x1", L"x2", L"a2", L"B", L"b1", L"b2", L"b3", L"C"}},
      {"remove the top item", [](CSuperGridCtrl& g, const Tree& t) { g.deleteRow(t.root); }, {}},
      {"remove two nodes one after the other", [](CSuperGridCtrl& g, const Tree& t) {
         // Removing A moves B from row 6 to row 1. The pointer to B stays good, but the second
         // removal has to work with the new row number.
         g.deleteRow(t.a);
         g.deleteRow(t.b);
       },
       {L"Materialien", L"C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh dialog and tree for each case, so that no change carries over into the next one.
    GridDialog dialog;
    const Tree t = buildTree(dialog.grid);
    c.change(dialog.grid, t);
    EXPECT_EQ(shownRows(dialog.grid), c.rows);
  }
}

// The materials grid of each procedure: a material of two surfaces removed leaves the
// next material with its three surfaces; collapsing and expanding a material twice
// shows each row once.
class MaterialsGrid : public ::testing::TestWithParam<int> {};

TEST_P(MaterialsGrid, RemovingAndFoldingAMaterialTouchesOnlyItsRows) {
  const int procedure = GetParam();
  GridDialog dialog;
  CSuperGridCtrl& grid = dialog.grid;
  fillMaterialTree(grid, procedure);
  // The result is the row of the new material. Damm takes row 1 and its two surfaces rows 2 and 3,
  // so Kies must land on row 4.
  ASSERT_EQ(addMaterial(grid, L"Damm", procedure), 1);
  for (const wchar_t* s : {L"Boden", L"Schuettung"}) addMaterialChild(grid, grid.itemOfRow(1), s, kKindSurface, procedure);
  const int kies = addMaterial(grid, L"Kies", procedure);
  ASSERT_EQ(kies, 4);
  for (const wchar_t* s : {L"Unten", L"Mitte", L"Oben"}) addMaterialChild(grid, grid.itemOfRow(kies), s, kKindSurface, procedure);
  if (procedure != kReb21033) {
    // Two lower bounds and an upper one: roles the definitions allow.
    const CString upper = getMessageText(151);
    // Row 7 is Oben, the last of the three surfaces of Kies in rows 5 to 7, and column 1 holds its
    // role.
    ASSERT_TRUE(storeMaterialEdit(grid, 7, 1, &upper));
  }
  ASSERT_EQ(shownRows(grid), (Rows{L"Materialien", L"Damm", L"Boden", L"Schuettung", L"Kies", L"Unten", L"Mitte", L"Oben"}));

  // Both items are fetched while their row numbers are known. Later steps use the pointers,
  // because removing Damm shifts the rows.
  TreeItem* damm = grid.itemOfRow(1);
  TreeItem* kiesItem = grid.itemOfRow(4);
  for (int i = 0; i < 2; ++i) {
    grid.collapseItem(kiesItem);
    EXPECT_EQ(shownRows(grid), (Rows{L"Materialien", L"Damm", L"Boden", L"Schuettung", L"Kies"}));
    grid.expandItem(kiesItem);
    EXPECT_EQ(shownRows(grid), (Rows{L"Materialien", L"Damm", L"Boden", L"Schuettung", L"Kies", L"Unten", L"Mitte", L"Oben"}));
  }
  // Takes rows 1 to 3, so Kies moves up from row 4 to row 1 with its surfaces behind it.
  grid.deleteRow(damm);
  EXPECT_EQ(shownRows(grid), (Rows{L"Materialien", L"Kies", L"Unten", L"Mitte", L"Oben"}));
  // The next material keeps its surfaces and its place in the definitions.
  CString text;
  ASSERT_EQ(serializeMaterialTree(grid, text, procedure), 1);
  EXPECT_EQ(text.Find(L"Damm"), -1) << text.str();
  EXPECT_NE(text.Find(L"Kies *t 0"), -1) << text.str();
  EXPECT_NE(text.Find(L"=Oben *t 2"), -1) << text.str();
  grid.deleteRow(kiesItem);
  EXPECT_EQ(shownRows(grid), (Rows{L"Materialien"}));
}

// Adding 1000 and dropping the first digit pads the number to three digits: 3 gives 1003, then
// 003, and the test is called Reb21003. The names must be unique and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Procedures, MaterialsGrid, ::testing::Values(kReb21003, kReb21013, kReb21033),
                         [](const auto& info) { return "Reb21" + std::to_string(1000 + info.param).substr(1); });

TEST(MaterialsGrid21013, AStoredMaterialOfCorridorShapesShowsCollapsedWithoutStaleRows) {
  GridDialog dialog;
  CSuperGridCtrl& grid = dialog.grid;
  fillMaterialTree(grid, kReb21013);
  // In the stored text a leading = makes an entry a child of the material before it, and a
  // semicolon ends the material.
  parseMaterialTree(grid,
                    L"Decke *t 0 *attr =Belag *t 1 *attr =Bord *t 1 *attr =Rinne *t 1 *attr ;"
                    L"Damm *t 0 *attr =Boden *t 2 *attr 0=Schuettung *t 2 *attr 1;",
                    kReb21013);
  EXPECT_EQ(shownRows(grid), (Rows{L"Materialien", L"Decke", L"Damm", L"Boden", L"Schuettung"}));
  // The three children of Decke exist in the tree but have no rows, so Damm follows directly on
  // row 2.
  TreeItem* decke = grid.itemOfRow(1);
  ASSERT_NE(decke, nullptr);
  EXPECT_EQ(decke->data->locked, 1);
  EXPECT_EQ(decke->collapsed, 1);
  // Removes Damm, right below the folded material. Its three rows go, and no hidden child of Decke
  // may appear in their place.
  grid.deleteRow(grid.itemOfRow(2));
  EXPECT_EQ(shownRows(grid), (Rows{L"Materialien", L"Decke"}));
}

}  // namespace
