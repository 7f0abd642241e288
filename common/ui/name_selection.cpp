/*
 * Finds the entry that equals a name by comparing texts one after the other, then makes it the
 * selection; combo and list boxes share one search loop.
 */
#include "common/ui/name_selection.h"

namespace velm {

namespace {

bool sameName(const CString& entry, const CString& name, NameMatch match) {
  return match == NameMatch::Exact ? entry == name : entry.CompareNoCase(name) == 0;
}

// textOf covers the one difference between the controls, GetLBText against GetText. Of two equal
// entries the one with the lower index is returned.
template <typename List, typename TextOf>
int findIn(const List& list, const CString& name, NameMatch match, TextOf textOf) {
  if (name.IsEmpty()) return -1;
  const int count = list.GetCount();
  for (int i = 0; i < count; ++i) {
    CString entry;
    textOf(list, i, entry);
    if (sameName(entry, name, match)) return i;
  }
  return -1;
}

}  // namespace

int findName(const CComboBox& list, const CString& name, NameMatch match) {
  return findIn(list, name, match, [](const CComboBox& l, int i, CString& t) { l.GetLBText(i, t); });
}

int findName(const CListBox& list, const CString& name, NameMatch match) {
  return findIn(list, name, match, [](const CListBox& l, int i, CString& t) { l.GetText(i, t); });
}

bool selectName(CComboBox& list, const CString& name, NameMatch match) {
  const int at = findName(list, name, match);
  if (at < 0) return false;
  list.SetCurSel(at);
  return true;
}

bool selectName(CListBox& list, const CString& name, NameMatch match) {
  const int at = findName(list, name, match);
  if (at < 0) return false;
  // SetCurSel works only on a single-selection list box and SetSel only on a multiple-selection
  // one, so the style decides.
  if ((list.GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0) {
    list.SetSel(at, TRUE);
  } else {
    list.SetCurSel(at);
  }
  return true;
}

}  // namespace velm
