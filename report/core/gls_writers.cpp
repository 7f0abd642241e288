/*
 * Writes the finished table as fixed-width text, as sheet cells and as an HTML page. All three
 * take even rows as stations and odd rows as intervals, as the builder leaves them. Text and HTML
 * share one function for the cell contents and use the boundary lists to merge the vertical texts
 * and the element columns into blocks. The sheet form reads the rows itself and puts each value in
 * its own row without merging.
 */
#include "report/core/gls_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "common/core/station_text.h"

namespace report {

namespace {

constexpr int kColumns = 20;
// Counted from 0; the sheet form adds 1, so E is 4 here and column 5 there.
enum Column { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T };
// Alignment modes of padText, where -1 stands for left.
constexpr int kRight = 1;
constexpr int kCentre = 0;
constexpr std::array<int, kColumns> kHeadings = {310, 311, 312, 313, 343, 344, 314, 315, 318, 319,
                                                 318, 319, 318, 319, 318, 319, 320, 321, 322, 323};
// Groups over column pairs E..P: heading, first column.
constexpr std::array<std::pair<int, int>, 6> kGroups = {{{303, E}, {304, G}, {316, I}, {305, K}, {306, M}, {307, O}}};

// slopeLeft alone decides for all eight corridor columns, as the builder sets them together.
bool hasCorridorValues(const tglsRow& row) { return std::fabs(row.slopeLeft - kNoCorridorValue) > 1e-6; }

CString typeText(int type, const ReportTexts& texts) {
  switch (type) {
    case 0:
      return texts(326);
    case 1:
      return texts(327);
    // Both spiral directions share one text.
    case 2:
    case 3:
      return texts(328);
    default:
      return {};
  }
}

// The cells of a row as the text and HTML forms show them (empty where nothing shows).
std::array<CString, kColumns> rowCells(const tglsRow& row, bool stationRow, const ReportTexts& texts) {
  std::array<CString, kColumns> c;
  if (stationRow) {
    c[A] = row.label;
    c[B] = formatStation(row.station);
    // An exact comparison works because the builder assigns -1.0 as a marker and does not compute
    // it.
    if (row.curveX != -1.0) {
      c[E] = fixed(row.curveX, 2);
      c[F] = fixed(row.curveY, 2);
    }
    c[G] = fixed(row.gradeLineElevation, 3);
    c[H] = fixed(row.profileElevation, 3);
    if (hasCorridorValues(row)) {
      c[I] = fixed(row.slopeLeft, 1);
      c[J] = fixed(row.slopeRight, 1);
      c[K] = fixed(row.widthLeft, 2);
      c[L] = fixed(row.widthRight, 2);
      c[M] = fixed(row.heightLeft, 3);
      c[N] = fixed(row.heightRight, 3);
      c[O] = fixed(row.edgeElevationLeft, 3);
      c[P] = fixed(row.edgeElevationRight, 3);
    } else {
      // A station without corridor values shows the same substitute text in all eight columns,
      // while an interval row leaves them empty.
      for (int col = I; col <= P; ++col) c[col] = texts(346);
    }
  } else {
    c[C] = fixed(row.distance, 3);
  }
  c[D] = row.verticalText;
  const int t = row.elementType;
  c[Q] = typeText(t, texts);
  // Lines have neither value nor deflection and show just type and length; a row with type -1
  // shows none of the four.
  if (t >= 1 && t <= 3) {
    c[R] = fixed(row.elementValue, 3);
    c[T] = fixed(row.elementDeflection, 3);
  }
  if (t != -1) c[S] = fixed(row.elementLength, 2);
  return c;
}

int alignmentOf(int column) { return column == A || column == D || column >= Q ? kCentre : kRight; }

bool listed(const std::vector<int>& list, int at) { return std::find(list.begin(), list.end(), at) != list.end(); }

CString dashes(int n) { return CString(L'-', std::max(n, 0)); }

// Row spans of the blocks that a boundary list cuts the table into: the first row of
// each block and its row count.
std::vector<std::pair<int, int>> blocks(const std::vector<int>& boundaries, int rowCount) {
  std::vector<std::pair<int, int>> out;
  int start = 0;
  for (int b : boundaries) {
    // Boundaries 4 and 10 in 15 rows give blocks of 5 rows from 0, 6 from 5 and 4 from 11. A
    // boundary that is repeated, out of order or past the end is skipped, so blocks never overlap.
    if (b < start || b >= rowCount) continue;
    out.push_back({start, b - start + 1});
    start = b + 1;
  }
  if (start < rowCount) out.push_back({start, rowCount - start});
  return out;
}

}  // namespace

void padText(int mode, int width, const CString& text, CString& target) {
  const int length = text.GetLength();
  if (mode == -1 || mode == 1) {
    // Left and right alignment cut a longer text to its first characters, which keeps the column
    // width and the count of blanks from going below zero.
    const CString cut = length > width ? text.Left(width) : text;
    const CString blanks(L' ', width - cut.GetLength());
    target += mode == -1 ? cut + blanks : blanks + cut;
    return;
  }
  // Centred text is not cut, so a longer one pushes the rest of the line to the right; glsText
  // widens its centred columns beforehand for this reason.
  if (length >= width) {
    target += text;
    return;
  }
  // An odd blank goes to the right: three characters in a width of 8 get 2 before and 3 after.
  const int before = (width - length) / 2;
  target += CString(L' ', before) + text + CString(L' ', width - length - before);
}

CString glsText(const ReportHeader& header, const tglsTable& table, const ReportTexts& texts) {
  std::array<int, kColumns> w = {6, 11, 9, 10, 7, 7, 10, 10, 6, 6, 6, 6, 8, 8, 8, 8, 8, 6, 7, 7};
  // Centred columns grow to their longest cell, so the merged cells stay in line.
  for (size_t at = 0; at < table.rows.size(); ++at) {
    const std::array<CString, kColumns> cells = rowCells(table.rows[at], at % 2 == 0, texts);
    // The remaining columns keep their starting widths, and padText cuts their cells to fit.
    for (int c : {A, D, Q, R, S, T}) w[c] = std::max(w[c], cells[c].GetLength());
  }
  // The 19 separators between the 20 columns count too: with the starting widths that is 154 + 19
  // = 173.
  const int total = std::accumulate(w.begin(), w.end(), 0) + kColumns - 1;
  // A group heading also covers the separator between its two columns, so E and F give 7 + 1 + 7 =
  // 15.
  auto pair = [&](int first) { return w[first] + 1 + w[first + 1]; };

  CString out = headerText(header, texts);
  out += L"/" + dashes(total) + L"\\\r\n";

  CString line = L"|";
  for (int c = A; c <= D; ++c) {
    padText(kCentre, w[c], {}, line);
    line += L"|";
  }
  for (const auto& [heading, first] : kGroups) {
    padText(kCentre, pair(first), texts(heading), line);
    line += L"|";
  }
  padText(kCentre, w[Q], {}, line);
  line += L"|";
  padText(kCentre, w[R], texts(308), line);
  line += L"|";
  padText(kCentre, w[S], {}, line);
  line += L"|";
  padText(kCentre, w[T], texts(309), line);
  line += L"|";
  out += line + L"\r\n";

  line = L"|";
  for (int c = A; c <= D; ++c) {
    padText(kCentre, w[c], {}, line);
    line += L"|";
  }
  // Draws a rule under the group headings alone; the columns on both sides stay open and join the
  // heading line below.
  for (size_t g = 0; g < kGroups.size(); ++g)
    line += dashes(pair(kGroups[g].second)) + (g + 1 < kGroups.size() ? L"+" : L"|");
  for (int c = Q; c <= T; ++c) {
    padText(kCentre, w[c], {}, line);
    line += L"|";
  }
  out += line + L"\r\n";

  line = L"|";
  for (int c = 0; c < kColumns; ++c) {
    padText(kCentre, w[c], texts(kHeadings[c]), line);
    line += L"|";
  }
  out += line + L"\r\n";

  line = L"|";
  for (int c = 0; c < kColumns; ++c) line += dashes(w[c]) + (c + 1 < kColumns ? L"+" : L"|");
  out += line + L"\r\n";

  const int count = static_cast<int>(table.rows.size());
  for (int at = 0; at < count; ++at) {
    const std::array<CString, kColumns> cells = rowCells(table.rows[at], at % 2 == 0, texts);
    line = L"|";
    for (int c = 0; c < kColumns; ++c) {
      padText(alignmentOf(c), w[c], cells[c], line);
      line += L"|";
    }
    out += line + L"\r\n";
    // The closing border follows the last row, so no separator is drawn after it.
    if (at == count - 1) break;
    const bool vertical = listed(table.verBoundaries, at);
    const bool horizontal = listed(table.horBoundaries, at);
    line = L"|" + dashes(w[A]) + L"+" + dashes(w[B]) + L"+" + dashes(w[C]);
    // Column D is ruled only where a vertical block ends. Elsewhere it stays blank, so its texts
    // read as one tall cell.
    line += vertical ? L"+" + dashes(w[D]) + L"+" : L"|" + CString(L' ', w[D]) + L"|";
    // Nothing is added after P, because the element part that follows begins with its own junction
    // sign.
    for (int c = E; c <= P; ++c) line += dashes(w[c]) + (c < P ? L"+" : L"");
    // The four element columns open and close together, at the ends of the horizontal blocks.
    if (horizontal) {
      line += L"+";
      for (int c = Q; c <= T; ++c) line += dashes(w[c]) + (c < T ? L"+" : L"|");
    } else {
      line += L"|";
      for (int c = Q; c <= T; ++c) line += CString(L' ', w[c]) + L"|";
    }
    out += line + L"\r\n";
  }
  out += L"\\" + dashes(total) + L"/\r\n";
  return out;
}

SheetCells glsCells(const ReportHeader& header, const tglsTable& table, const ReportTexts& texts) {
  SheetCells cells;
  headerCells(header, texts, cells);
  // Group headings stand in sheet row 10 over the left column of their pair, column headings in
  // row 11 and table row 0 in row 12.
  for (const auto& [heading, first] : kGroups) cells.text(first + 1, 10, texts(heading));
  cells.text(R + 1, 10, texts(308));
  cells.text(T + 1, 10, texts(309));
  for (int c = 0; c < kColumns; ++c) cells.text(c + 1, 11, texts(kHeadings[c]));
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const tglsRow& row = table.rows[i];
    const int sheetRow = 12 + static_cast<int>(i);
    cells.text(D + 1, sheetRow, row.verticalText);
    // Element data can fall on a station row or an interval row, so it is written before the two
    // kinds part.
    if (row.elementType != -1) {
      cells.text(Q + 1, sheetRow, typeText(row.elementType, texts));
      if (row.elementType >= 1 && row.elementType <= 3) cells.number(R + 1, sheetRow, fixed(row.elementValue, 3));
      cells.number(S + 1, sheetRow, fixed(row.elementLength, 3));
      if (row.elementType >= 1 && row.elementType <= 3) cells.number(T + 1, sheetRow, fixed(row.elementDeflection, 3));
    }
    // An interval row has just its distance besides the texts above.
    if (i % 2 == 1) {
      cells.number(C + 1, sheetRow, fixed(row.distance, 3));
      continue;
    }
    cells.text(A + 1, sheetRow, row.label);
    cells.text(B + 1, sheetRow, formatStation(row.station));
    if (row.curveX != -1.0) {
      cells.number(E + 1, sheetRow, fixed(row.curveX, 3));
      cells.number(F + 1, sheetRow, fixed(row.curveY, 3));
    }
    cells.number(G + 1, sheetRow, fixed(row.gradeLineElevation, 3));
    cells.number(H + 1, sheetRow, fixed(row.profileElevation, 3));
    const bool values = hasCorridorValues(row);
    const double v[8] = {row.slopeLeft,  row.slopeRight,  row.widthLeft,         row.widthRight,
                         row.heightLeft, row.heightRight, row.edgeElevationLeft, row.edgeElevationRight};
    for (int k = 0; k < 8; ++k) cells.number(I + 1 + k, sheetRow, values ? fixed(v[k], 3) : texts(346));
  }
  return cells;
}

CString glsHtml(const ReportHeader& header, const tglsTable& table, const ReportTexts& texts) {
  CString out = headerHtml(header, texts);
  // The content goes in as given, so callers escape catalogue texts themselves and can pass markup
  // such as line breaks. The attributes must begin with a blank.
  auto th = [&](const CString& attributes, const CString& content) {
    out += L"<th" + attributes + L" align=\"center\">" + content + L"</th>";
  };
  out += L"<table border=\"1\" cellpadding=\"2\" rules=\"all\">\n<tr>";
  for (int c = A; c <= D; ++c) th(L" rowspan=\"2\"", escapeMarkup(texts(kHeadings[c])));
  for (const auto& [heading, first] : kGroups) th(L" colspan=\"2\"", escapeMarkup(texts(heading)));
  th(L" rowspan=\"2\"", escapeMarkup(texts(320)));
  th(L" rowspan=\"2\"", escapeMarkup(texts(308)) + L"<br />" + escapeMarkup(texts(321)));
  th(L" rowspan=\"2\"", escapeMarkup(texts(322)));
  th(L" rowspan=\"2\"", L"&#945; [<sup>g</sup>] <br /> &#964; [<sup>g</sup>]");
  out += L"</tr>\n<tr>";
  // The second heading row fills only E to P, since the other headings span both rows.
  for (int c = E; c <= P; ++c) th({}, escapeMarkup(texts(kHeadings[c])));
  out += L"</tr>\n";

  const int count = static_cast<int>(table.rows.size());
  const auto verticalBlocks = blocks(table.verBoundaries, count);
  const auto horizontalBlocks = blocks(table.horBoundaries, count);
  // Gives the row count of a block that begins at this row, and 0 inside a block. There the cell
  // must be left out, because the rowspan from above already covers it.
  auto blockAt = [](const std::vector<std::pair<int, int>>& list, int at) -> int {
    for (const auto& [first, rows] : list)
      if (first == at) return rows;
    return 0;
  };
  auto td = [&](const wchar_t* align, const CString& content) {
    out += CString(L"<td") + align + L">" + escapeMarkup(content) + L"</td>";
  };
  for (int at = 0; at < count; ++at) {
    const bool stationRow = at % 2 == 0;
    const std::array<CString, kColumns> cells = rowCells(table.rows[at], stationRow, texts);
    out += L"<tr>";
    if (stationRow) {
      td(L" align=\"center\"", cells[A]);
      td(L" align=\"right\"", cells[B]);
      td(L"", {});
    } else {
      td(L"", {});
      td(L"", {});
      td(L" align=\"right\"", cells[C]);
    }
    if (const int span = blockAt(verticalBlocks, at)) {
      out.AppendFormat(L"<td align=\"center\" rowspan=\"%d\">", span);
      // All texts of the block go into one cell, one line per table row; rows without text leave
      // an empty line and so keep the others near their height.
      for (int k = at; k < at + span; ++k) out += (k > at ? L"<br />" : L"") + escapeMarkup(table.rows[k].verticalText);
      out += L"</td>";
    }
    for (int c = E; c <= P; ++c) td(stationRow && !cells[c].IsEmpty() ? L" align=\"right\"" : L"", cells[c]);
    if (const int span = blockAt(horizontalBlocks, at)) {
      for (int c = Q; c <= T; ++c) {
        out.AppendFormat(L"<td align=\"center\" rowspan=\"%d\">", span);
        // The cells are worked out again for each row of the block, since the element data sits in
        // a middle row and not in the one where the block begins.
        for (int k = at; k < at + span; ++k)
          out += escapeMarkup(rowCells(table.rows[k], k % 2 == 0, texts)[c]) + L"<br />";
        out += L"</td>";
      }
    }
    out += L"</tr>\n";
  }
  out += L"</table>\n" + htmlPageEnd();
  return out;
}

}  // namespace report
