// What the report writers share: the catalogue texts by number, the header block that
// opens every report file, and the spreadsheet cells a writer lays out.
#pragma once

#include <functional>
#include <vector>

#include "mfc/cstring.h"

namespace report {

// The text of a numbered message of the report catalogue.
using ReportTexts = std::function<CString(int number)>;

// The fields of the header block; computed by the command when a writer starts.
struct ReportHeader {
  CString title;
  CString release;   // the host release as a year, or empty
  CString fileName;  // the file being written, extension included
  int day = 1, month = 1, year = 2000;
  int hour = 0, minute = 0, second = 0;
};

// One cell as the spreadsheet role receives it: an A1 address, the value as text, and
// whether the local three-decimal number format is set before the value.
struct SheetCell {
  CString address;
  CString value;
  bool numberFormat = false;
};

class SheetCells {
 public:
  // Columns and rows count from 1 (column 1 is A).
  void text(int column, int row, const CString& value);
  void number(int column, int row, const CString& value);
  const std::vector<SheetCell>& cells() const { return m_cells; }
  // One line a cell, "A1 = value" or "B11 # value" for a number cell: for golden files.
  CString listing() const;

 private:
  std::vector<SheetCell> m_cells;
};

CString columnName(int column);

// The release text as a year: leading "R"s dropped, 18.1 to 19.1 named by their year,
// anything else trimmed.
CString releaseToYear(CString release);

// The seven header lines, each ending CR LF, and the two empty lines after them.
CString headerText(const ReportHeader& header, const ReportTexts& texts);
// The page head: "<html><body>" and the header table with the two breaks after it.
CString headerHtml(const ReportHeader& header, const ReportTexts& texts);
// "</body></html>".
CString htmlPageEnd();
// Cells A1 to A7.
void headerCells(const ReportHeader& header, const ReportTexts& texts, SheetCells& cells);

// A text for an HTML page or an XML file: markup characters as entities, characters
// outside ASCII as character references, so the page reads the same in any encoding.
CString escapeMarkup(const CString& text);

// A number as "%.<decimals>f".
CString fixed(double value, int decimals);

}  // namespace report
