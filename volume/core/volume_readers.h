// Readers of the volume plug-in's REB files. Each reads the lines of its own data type
// and passes over every other line; it returns the number of its lines (0 when the
// file cannot be opened, the working set then unchanged) and reports nothing. A line
// the file cannot give (a NUL byte in it) ends the reading with minus its number.
//
// The fields follow common/core/reb_fields.h: numbers carry three implied decimals,
// names stand right-aligned in columns 3-9 and a name field without a single token
// keeps the name of the line before.
#pragma once

#include <string_view>

#include "common/core/reb_fields.h"
#include "common/core/reb_file.h"
#include "mfc/cstring.h"
#include "volume/core/volume_records.h"

namespace vol {

using reb::LineSource;

constexpr reb::Field kNameField{L"name", 3, 9};
constexpr int kNameWidth = 7;
// Lines whose first kBlankTestColumns characters are blank are passed over.
constexpr int kBlankTestColumns = 35;

// True when the line is empty or its first kBlankTestColumns characters are blank.
inline bool isBlankLine(std::wstring_view line) {
  return line.empty() || reb::isBlankStart(line, kBlankTestColumns);
}

// Walks the lines of one data type: onLine(line) for each, in file order. Returns
// their number, or minus the number of a line the source refused.
template <typename OnLine>
reb::LineNumber readRecords(LineSource& lines, int type, OnLine&& onLine) {
  reb::LineNumber count = 0;
  for (CString line; lines.next(line);) {
    const std::wstring_view v = line.view();
    if (isBlankLine(v) || reb::recordTypeOf(v, 2) != type) continue;
    ++count;
    onLine(v);
  }
  return lines.failedLine() > 0 ? -lines.failedLine() : count;
}

// Runs read(source) over a file; 0 when it cannot be opened.
template <typename Read>
reb::LineNumber readFile(const CString& fileName, Read&& read) {
  reb::RebLineReader source(fileName);
  return source.isOpen() ? read(source) : 0;
}

// An integer field: one token of an optional sign and digits.
bool readInteger(std::wstring_view line, const reb::Field& f, int& value);

// Axes of a DA050 file; the list is emptied first. The number of records when every
// number could be read, otherwise minus the number of lines read. A "99" line ends the
// data.
reb::LineNumber readDA050(const CString& fileName, AxisList& axes);
reb::LineNumber readDA050(LineSource& lines, AxisList& axes);

// Control values; the layer thickness only for control-file code 1 (21.033).
reb::LineNumber readDA051(const CString& fileName, tVolumeData& data, int code);
reb::LineNumber readDA051(LineSource& lines, tVolumeData& data, int code);

// Texts and preset quantities of positions already read (DA054 first).
reb::LineNumber readDA053(const CString& fileName, tVolumeData& data);
reb::LineNumber readDA053(LineSource& lines, tVolumeData& data);

// Section polygons: positions, their station records and stationList.
reb::LineNumber readDA054(const CString& fileName, tVolumeData& data);
reb::LineNumber readDA054(LineSource& lines, tVolumeData& data);

// Section lines and stationList.
reb::LineNumber readDA066(const CString& fileName, tVolumeData& data);
reb::LineNumber readDA066(LineSource& lines, tVolumeData& data);

// Control values of 21.013.
reb::LineNumber readDA067(const CString& fileName, tVolumeData& data);
reb::LineNumber readDA067(LineSource& lines, tVolumeData& data);

// Positions over station ranges; cuts each position's sections out of the section
// lines already read (DA066 first).
reb::LineNumber readDA068(const CString& fileName, tVolumeData& data);
reb::LineNumber readDA068(LineSource& lines, tVolumeData& data);

}  // namespace vol
