/*
 * Writes point rows as fixed-width text, an HTML page and spreadsheet cells, and sorts such rows
 * by station. The three writers begin with the shared header block and take the strings of a row
 * from one helper, so column order and rounding agree between the forms. They list the rows in the
 * order given, so any sorting has to come before writing.
 */
#include "report/core/point_report.h"

#include <algorithm>

#include "common/core/station_text.h"

namespace report {

namespace {

// Column c is headed by message kFirstHeading + c, so the messages must stand in the order in
// which rowValues lists the values.
constexpr int kFirstHeading = 210;
constexpr int kColumns = 10;

// The ten values of a row as the text and spreadsheet forms show them.
std::vector<CString> rowValues(const tpointrow& r) {
  CString number;
  number.Format(L"%ld", r.number);
  return {number,           fixed(r.easting, 3), fixed(r.northing, 3), fixed(r.elevation, 3),    r.name,
          r.rawDescription, r.fullDescription,   r.alignment,          formatStation(r.station), fixed(r.offset, 3)};
}

// The blanks go in front, so the columns line up on their right edge: "12.500" in a width of 14
// gets eight of them. A longer value is added whole and shifts the rest of its line.
void padRight(CString& line, const CString& value, int width) {
  if (width > value.GetLength()) line += CString(L' ', width - value.GetLength());
  line += value;
}

}  // namespace

void sortPointsByStation(std::vector<tpointrow>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const tpointrow& a, const tpointrow& b) { return a.station < b.station; });
}

void quickSortPointsByStation(std::vector<tpointrow>& rows, int first, int last) {
  // The passes below also hand over empty ranges, such as first to first - 1 when the pivot has
  // the smallest station; they end here.
  if (first < 0 || last < first || static_cast<size_t>(last) >= rows.size()) return;
  while (first < last) {
    // The first row is the pivot; the rows move round the hole it leaves.
    tpointrow pivot = std::move(rows[static_cast<size_t>(first)]);
    // The hole starts at the left end, so the scan from the right must run first.
    int left = first, right = last;
    while (left < right) {
      while (left < right && rows[static_cast<size_t>(right)].station >= pivot.station) --right;
      if (left < right) rows[static_cast<size_t>(left++)] = std::move(rows[static_cast<size_t>(right)]);
      while (left < right && rows[static_cast<size_t>(left)].station <= pivot.station) ++left;
      if (left < right) rows[static_cast<size_t>(right--)] = std::move(rows[static_cast<size_t>(left)]);
    }
    // left and right have met on the hole: stations before it are not larger than the pivot's,
    // those after it not smaller.
    rows[static_cast<size_t>(left)] = std::move(pivot);
    // The smaller part by a call of its own, the larger by the next pass: however the
    // stations lie, the calls nest no deeper than the logarithm of the rows.
    if (left - first < last - left) {
      quickSortPointsByStation(rows, first, left - 1);
      first = left + 1;
    } else {
      quickSortPointsByStation(rows, left + 1, last);
      last = left - 1;
    }
  }
}

CString pointsText(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts) {
  CString out = headerText(header, texts);
  int widths[kColumns];
  CString line;
  for (int c = 0; c < kColumns; ++c) {
    const CString heading = texts(kFirstHeading + c);
    // A heading has at least two blanks before it: 12 characters give a width of 14, 15 give 17.
    widths[c] = heading.GetLength() <= 12 ? 14 : heading.GetLength() + 2;
    padRight(line, heading, widths[c]);
  }
  out += line + L"\r\n";
  for (const tpointrow& r : rows) {
    line.Empty();
    const std::vector<CString> values = rowValues(r);
    for (int c = 0; c < kColumns; ++c) padRight(line, values[c], widths[c]);
    out += line + L"\r\n";
  }
  return out;
}

CString pointsHtml(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts) {
  CString out = headerHtml(header, texts);
  out += L"<table border=\"1\" width=\"50%\" cellpadding=\"2\" rules=\"all\" id=\"table1\">\n<tr>";
  for (int c = 0; c < kColumns; ++c)
    out += (c ? L" <th>" : L"<th>") + escapeMarkup(texts(kFirstHeading + c)) + L"</th>";
  out += L"</tr>\n";
  for (const tpointrow& r : rows) {
    const std::vector<CString> values = rowValues(r);
    out += L"<tr>";
    for (int c = 0; c < kColumns; ++c) out += (c ? L" <td>" : L"<td>") + escapeMarkup(values[c]) + L"</td>";
    out += L"</tr>\n";
  }
  out += L"</table>\n<br />\n" + htmlPageEnd();
  return out;
}

SheetCells pointsCells(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts) {
  SheetCells cells;
  headerCells(header, texts, cells);
  for (int c = 0; c < kColumns; ++c) cells.text(c + 1, 10, texts(kFirstHeading + c));
  int row = 11;
  for (const tpointrow& r : rows) {
    const std::vector<CString> values = rowValues(r);
    for (int c = 0; c < kColumns; ++c) {
      // Easting, northing, elevation and offset; these indices must follow the order in rowValues.
      // The point number and the station stay text.
      const bool number = c == 1 || c == 2 || c == 3 || c == 9;
      if (number)
        cells.number(c + 1, row, values[c]);
      else
        cells.text(c + 1, row, values[c]);
    }
    ++row;
  }
  return cells;
}

}  // namespace report
