/*
 * Turns station texts into numbers and uses them to keep the table's rows in order along the
 * owner's direction. An edit of column 0 is clamped between the neighbouring rows, while sorting
 * repairs the order of the whole table. Without an owner, stations are taken as ascending.
 */
#include "lanes/ui/ztable.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace lanes {
namespace {
constexpr double kStationGap = 0.01;  // m between neighbouring stations after an edit
}  // namespace

// "1+250.5" gives 1 * 1000 + 250.5 = 1250.5, and "-1-250" gives -1250. The scan starts at the
// second character to pass a leading sign, and a sign after E belongs to an exponent, as in
// "1e+3".
double stationOfText(const CString& text) {
  if (text.IsEmpty()) return 0;
  const wchar_t* s = text.GetString();
  wchar_t* end = nullptr;
  const double lead = std::wcstod(s, &end);
  for (int i = 1; i < text.GetLength(); ++i) {
    const wchar_t c = s[i];
    if ((c == L'+' || c == L'-') && s[i - 1] != L'E' && s[i - 1] != L'e')
      return lead * 1000 + std::wcstod(s + i, nullptr);
  }
  return lead;
}

bool ZTable::cellEditable(int, int column) const {
  // Without an owner the axis is -1, which matches no valid column.
  const int axis = owner ? owner->leftLaneCount() + 2 : -1;
  return column >= 0 && column != 1 && column != axis;
}

void ZTable::cellEdited(int row, int column, const CString& entered) {
  if (GetItemText(row, column) == entered) return;
  if (owner) owner->setTableEdited();
  SetItemText(row, column, entered);
  if (column != 0) return;
  const double d = owner ? owner->stationDirection() : 1;
  double b = stationOfText(entered);
  CString text;
  if (row > 0) {
    const double p = stationOfText(GetItemText(row - 1, 0));
    // Ascending, with 100 above and 90 entered, the station becomes 100.01. The check against the
    // row below comes second and therefore has the last word.
    if (!(d > 0 ? b > p : b < p)) {
      b = p + kStationGap * d;
      text.Format(L"%.6f", b);
      SetItemText(row, 0, text);
    }
  }
  if (row + 1 < GetItemCount()) {
    const double n = stationOfText(GetItemText(row + 1, 0));
    if (!(d > 0 ? b < n : b > n)) {
      b = n - kStationGap * d;
      text.Format(L"%.6f", b);
      SetItemText(row, 0, text);
    }
  }
}

// Insertion sort: a row out of order moves before the first row lying beyond it, so equal stations
// keep their order. For 10, 30, 20 the last row is inserted at position 1.
void ZTable::sortRowsByStation() {
  const double d = owner ? owner->stationDirection() : 1;
  int mark = GetSelectionMark();
  const int columns = GetHeaderCtrl()->GetItemCount();
  double q = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const double v = stationOfText(GetItemText(i, 0));
    if (i >= 1 && (d > 0 ? q > v : q < v)) {
      const UINT state = GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
      int j = 0;
      while (j < GetItemCount() && !(d > 0 ? stationOfText(GetItemText(j, 0)) > v : stationOfText(GetItemText(j, 0)) < v))
        ++j;
      CStringArray texts;
      for (int c = 0; c < columns; ++c) texts.Add(GetItemText(i, c));
      InsertItem(j, texts[0]);
      SetItemState(j, state, LVIS_SELECTED | LVIS_FOCUSED);
      for (int c = 1; c < columns; ++c) SetItemText(j, c, texts[c]);
      // The insertion above pushed the original row down by one. Row i now holds the furthest
      // station so far, which becomes the next comparison value.
      DeleteItem(i + 1);
      if (mark == i) mark = j;
      q = stationOfText(GetItemText(i, 0));
      continue;
    }
    q = v;
  }
  SetSelectionMark(mark);
}

}  // namespace lanes
