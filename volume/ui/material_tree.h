// The materials grid of a drawing tab and the definition string it is kept as.
#pragma once

#include "volume/ui/super_grid_ctrl.h"

namespace vol {

using TreeItem = CSuperGridCtrl::CTreeItem;

// The characters a material name must not hold.
inline constexpr wchar_t kForbiddenNameCharacters[] = L"<>/\\\":;=|,*?`";

// Columns and the root row (message 200).
TreeItem* fillMaterialTree(CSuperGridCtrl& grid, int procedure);
// The new material's row, or -1 when there is no root or the name is taken.
int addMaterial(CSuperGridCtrl& grid, const CString& name, int procedure);
// A corridor shape (kind 1) or surface (kind 2) under the selected row's material; the
// row, or -2 when refused with its box.
int addMaterialChild(CSuperGridCtrl& grid, TreeItem* selected, const CString& name, int kind, int procedure);
// Appends the grid's definitions: 1 written, 0 nothing written, -1 .. -7 a material
// breaks a rule (checkMaterialRecord); -8 two materials share a name.
int serializeMaterialTree(CSuperGridCtrl& grid, CString& text, int procedure);
// Adds the materials of a stored string to a grid that holds only its root. Records
// that cannot be read are shown in one box and returned unchanged, to be written back.
CString parseMaterialTree(CSuperGridCtrl& grid, const CString& text, int procedure);
// The box for a result of serializeMaterialTree other than 1.
void showMaterialRefusal(int result);
// The end of an in-place edit on the grid: the text is checked and stored. False when
// it was refused (with its box).
bool storeMaterialEdit(CSuperGridCtrl& grid, int row, int column, const CString* text);

}  // namespace vol
