// Small user-interface and environment routines of the plug-ins' dialogs: combo
// drop-down width, the help file, button bitmaps and list tooltips.
#pragma once

#include <initializer_list>
#include <span>

#include "mfc/cstring.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"

class CComboBox;
class CDialog;

namespace reb {

inline constexpr wchar_t kHelpFileName[] = L"Plotwyn Gradewell Extension.chm";
// A help file path must be shorter than this (characters, terminator included).
inline constexpr int kHelpPathChars = 1024;

// Makes the drop-down list wide enough for its widest item in the combo's font, plus
// the font's average character width, twice the window-edge width and a vertical
// scroll bar.
void fitComboDroppedWidth(CComboBox* combo);

// The full path of the help file as the host's file search finds it; the bare file
// name when it is not found or its path would be 1024 characters or longer.
CString findHelpFile();

// A bitmap of the resource modules on a button or a picture of a dialog.
struct DialogPicture {
  int control;
  const wchar_t* bitmap;
  bool button;
};
// Loads each picture's bitmap into bitmaps[i] (as loadButtonBitmap does) and puts it on
// its control; pictures whose bitmap or control is missing stay empty.
void setDialogPictures(CDialog* dialog, std::span<const DialogPicture> pictures, CBitmap* bitmaps);

// Loads a bitmap of the resource modules in place of the one held; its pure white
// pixels among the first 2048 bytes (512 pixels) take the button-face colour. False
// when it is not found.
bool loadButtonBitmap(CBitmap& bitmap, const wchar_t* name);

// Shows "::/project-resources/GWX_<topic>.html" of the kit's help file.
void showHelpTopic(const wchar_t* topic);

// A tooltip that always shows, over the given controls of the dialog.
void createListTooltips(CToolTipCtrl& tooltip, CDialog* dialog, std::initializer_list<int> controls);
// Sets the control's tooltip to its current text.
void updateTooltip(CToolTipCtrl& tooltip, CDialog* dialog, int control);

}  // namespace reb
