// The REB message table: every user text of the REB plug-ins, looked up by number.
//
// The table holds 1024 rows (0 to 1023) of at most 255 characters. The plug-in fills
// it once at load, from the string table of its resource library, or from the
// built-in English defaults when there is none. Rows that the resource library lacks
// (an absent string, an absent block) keep the built-in default of that number, so a
// library that is missing a text never blanks a text that the plug-in knows. A second
// way to fill it is a message file: one text between double quotes per line, line k
// for number k.
//
// Each module that compiles this file holds its own table (one per plug-in).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mfc/cstring.h"
#include "win/module.h"

namespace reb {

inline constexpr int kMessageRows = 1024;
inline constexpr int kMessageRowChars = 255;  // characters a row holds, without terminator
inline constexpr int kDefaultMessageRows = 300;
// A message file of GWX_REB fills at most this many rows.
inline constexpr int kMessageFileLines = 256;

struct MessageText {
  int number = 0;
  const wchar_t* text = L"";
};

// The built-in English defaults (numbers below kDefaultMessageRows), in number order.
std::span<const MessageText> defaultMessageTexts();

class RebMessageTable {
 public:
  RebMessageTable();

  // Every row empty.
  void clear();
  // Rows 0 to 299 from the defaults, the others empty.
  void fillDefaults();
  // The defaults, then every string of the module's string table over them (blocks 1
  // to 64, number = (block - 1) * 16 + place). False, with the defaults alone, when
  // the module has no string-table block 1.
  bool fillFromModule(HMODULE module);
  // Line k of the file fills row k (k < maxLines): the text after the opening quote up
  // to the next quote, at most 254 characters; a line without a closing quote gives its
  // rest, line end included. A line that is only a line end gives an empty text. Rows
  // after the last line keep what they held. Returns the number of lines read, or -1
  // (and the defaults) when the file cannot be opened.
  int fillFromFile(const CString& fileName, int maxLines = kMessageFileLines);

  // A copy of the row; empty for an empty row or a number outside 0 to 1023.
  CString text(int number) const;
  // Sets one row, cut to 255 characters; numbers outside the table are ignored.
  void set(int number, std::wstring_view text);

 private:
  std::vector<std::wstring> m_rows;
};

// The table of this module.
RebMessageTable& messageTable();

// Fills this module's table from the resource library (null: none) as described above.
void loadMessageTable(HMODULE resourceLibrary);
// A copy of the text of a number (empty for an empty row or a number outside the table).
CString getMessageTableText(int number);
// Fills this module's table from a message file; the number of lines read, or -1.
int loadMessageFile(const wchar_t* fileName);

}  // namespace reb
