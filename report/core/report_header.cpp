/*
 * Builds the parts the report writers share: the header block in its text, HTML and cell forms,
 * the list of spreadsheet cells, and the formatting of numbers and markup. The three header forms
 * use the same date and time helpers and messages 118 to 120, but each lays out its own lines, so
 * a change of content has to be made in all three. SheetCells collects cells in call order and
 * neither sorts them nor looks for an address used twice.
 */
#include <cstdio>

#include "report/core/report_texts.h"
#include "text/markup_escape.h"

namespace report {

namespace {

const CString kStars(L'*', 55);

CString dateText(const ReportHeader& h) {
  CString text;
  text.Format(L"%02d.%02d.%04d", h.day, h.month, h.year);
  return text;
}

CString timeText(const ReportHeader& h) {
  CString text;
  text.Format(L"%02d:%02d:%02d", h.hour, h.minute, h.second);
  return text;
}

}  // namespace

void SheetCells::text(int column, int row, const CString& value) {
  CString address;
  address.Format(L"%s%d", columnName(column).GetString(), row);
  m_cells.push_back({address, value, false});
}

void SheetCells::number(int column, int row, const CString& value) {
  CString address;
  address.Format(L"%s%d", columnName(column).GetString(), row);
  m_cells.push_back({address, value, true});
}

CString SheetCells::listing() const {
  CString out;
  for (const SheetCell& c : m_cells) out += c.address + (c.numberFormat ? L" # " : L" = ") + c.value + L"\n";
  return out;
}

// The letters are found from last to first, and c - 1 is used because there is no zero digit.
// Column 28 gives "B" from 27 % 26 = 1, then 27 / 26 = 1 puts "A" before it: "AB". Zero or less
// gives an empty name.
CString columnName(int column) {
  CString name;
  for (int c = column; c > 0; c = (c - 1) / 26) name.Insert(0, static_cast<wchar_t>(L'A' + (c - 1) % 26));
  return name;
}

// "R19.0" loses its "R" before the comparisons and gives "2013"; "R20.0" matches none of them and
// gives "20.0".
CString releaseToYear(CString release) {
  release.TrimLeft(L'R');
  if (release == L"18.1") return L"2011";
  if (release == L"18.2") return L"2012";
  if (release == L"19.0") return L"2013";
  if (release == L"19.1") return L"2014";
  return release.Trim();
}

CString headerText(const ReportHeader& h, const ReportTexts& texts) {
  CString out;
  out += kStars + L"\r\n";
  out += L"* " + h.title + L"\r\n";
  out += L"* Plotwyn Gradewell " + h.release + L"\r\n";
  out += L"* " + texts(118) + L"  : " + h.fileName + L"\r\n";
  out += L"* " + texts(119) + L"  : " + dateText(h) + L"\r\n";
  out += L"* " + texts(120) + L"   : " + timeText(h) + L"\r\n";
  out += kStars + L"\r\n";
  out += L"\r\n\r\n";
  return out;
}

CString headerHtml(const ReportHeader& h, const ReportTexts& texts) {
  CString out = L"<html><body>\n<table border=\"0\">\n";
  // Label and value are both escaped here, so the calls below pass plain text.
  auto row = [&](const CString& label, const CString& value) {
    out += L"<tr><td align=\"left\"><b>" + escapeMarkup(label) + L":</b></td> <td>" + escapeMarkup(value) +
           L"</td></tr>\n";
  };
  out += L"<tr><td align=\"left\"><b>" + escapeMarkup(h.title) + L"</b></td></tr>\n";
  out += L"<tr><td><b>Plotwyn Gradewell " + escapeMarkup(h.release) + L"</b></td></tr>\n";
  row(texts(118), h.fileName);
  row(texts(119), dateText(h));
  row(texts(120), timeText(h));
  out += L"</table> <br /> <br />\n";
  return out;
}

CString htmlPageEnd() { return L"</body></html>\n"; }

// One cell for each line of the text header, so a writer's own cells have to start below row 7.
void headerCells(const ReportHeader& h, const ReportTexts& texts, SheetCells& cells) {
  cells.text(1, 1, kStars);
  cells.text(1, 2, L"* " + h.title);
  cells.text(1, 3, L"* Plotwyn Gradewell " + h.release + L"\r\n");
  cells.text(1, 4, L"* " + texts(118) + L"  : " + h.fileName);
  cells.text(1, 5, L"* " + texts(119) + L"  : " + dateText(h));
  cells.text(1, 6, L"* " + texts(120) + L"   : " + timeText(h));
  cells.text(1, 7, kStars);
}

CString escapeMarkup(const CString& text) {
  return CString(EscapeMarkup(text.view(), MarkupPlace::kText, MarkupCharacters::kAscii));
}

CString fixed(double value, int decimals) {
  CString text;
  text.Format(L"%.*f", decimals, value);
  return text;
}

}  // namespace report
