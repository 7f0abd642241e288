// Choosing a list entry by a name: a name the user picked in the drawing, or one the
// drawing remembers from the last run.
//
// Only the entry that is the name as a whole counts: "Planum" must never choose
// "Planum2" (a search by beginning would), or a report computes a surface against
// itself without a word.
#pragma once

#include "mfc/combo_box.h"
#include "mfc/cstring.h"
#include "mfc/list_box.h"

namespace velm {

// How a name is compared with the entries' texts.
enum class NameMatch {
  // Civil objects' names (sites, alignments, groups, surfaces, corridors, styles): the
  // civil host tells "Planum" from "planum", so every character counts.
  Exact,
  // The host's symbol names (layers, text styles, blocks): the host takes "Damm" and
  // "DAMM" for one name, so case is ignored.
  SymbolName,
};

// The first entry whose whole text is the name; -1 when there is none. An empty name
// finds nothing.
int findName(const CComboBox& list, const CString& name, NameMatch match = NameMatch::Exact);
int findName(const CListBox& list, const CString& name, NameMatch match = NameMatch::Exact);

// Selects that entry (in a multiple-selection list box: adds it to the selection) and
// answers true; false when there is none, leaving the selection as it was.
bool selectName(CComboBox& list, const CString& name, NameMatch match = NameMatch::Exact);
bool selectName(CListBox& list, const CString& name, NameMatch match = NameMatch::Exact);

}  // namespace velm
