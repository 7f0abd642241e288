// What the exchange dialogs of the plug-ins share: button bitmaps on the button face, the rule that
// selects a remembered name in a list, the file filter of a data type, the view and
// help buttons, and the error box of a refused entry.
#pragma once

#include <span>

#include "mfc/combo_box.h"
#include "mfc/cstring.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/plugin/object_tree.h"
#include "common/ui/name_selection.h"
#include "common/ui/ui_helpers.h"

class CDialog;

namespace reb {


// The site list: each site record's name, message 9 "*None*" for the pseudo-site.
void fillSiteList(CComboBox& list, const TrebsiteArray& sites);


// Selects the remembered text in the list: the first entry when it is empty, else the
// entry that is the name as a whole (see velm::selectName); when there is none, the
// first entry, and the remembered text is cleared.
void selectRemembered(CComboBox& list, CString& remembered, velm::NameMatch match = velm::NameMatch::Exact);
// The selected entry's text; empty when nothing is selected.
CString selectedText(const CComboBox& list);

// The file dialog filter of a data type with two extensions, e.g. "021" and "K21":
// both together, then all files. Texts of messages 3 and 4.
CString rebFileFilter(const wchar_t* first, const wchar_t* second);

// Browse button: a file dialog (open, or save as with the overwrite question) with the
// filter of the data type; the chosen path goes into the edit control and is returned
// (empty when the user cancelled).
CString browseIntoEdit(CDialog* dialog, int edit, bool open, const wchar_t* first, const wchar_t* second);
// View button: the file named in the edit control in the system's text editor.
void viewFileOfEdit(CDialog* dialog, int edit);

// True when the file can be opened for reading.
bool canReadFile(const CString& path);
// Shows the file in the system's text editor when it can be read.
void viewFileInEditor(const CString& path);

// The error box of a refused entry: the message's text followed by the detail.
void refuseEntry(int message, const CString& detail = CString());


}  // namespace reb
