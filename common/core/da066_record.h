// DA066: cross-section points, one record a line. The field table and the line-level
// reading and writing that both users of the record share: the volume procedures (their
// section lines) and the cross-section exchange plug-in (surface lines along an
// alignment).
//
// columns  content
// 1-2      "66"
// 3-9      code of the surface line, right-aligned
// 10-18    station, metres with three implied decimals
// 19-20    running number of the record, read and not used
// 22-81    up to four pairs of 15 columns: offset (7 columns), elevation (7 columns),
//          one column; both in metres with three implied decimals
//
// The two users write and read the record in two dialects:
//   SectionLines     the code is the last two characters of the token in columns 3-9;
//                    the running number counts the records of one surface line ("%2d");
//                    each pair is written as a blank and two 7-column values, a blank
//                    value is the no-value mark.
//   CrossSections    the code is an integer read from columns 5-9 (up to 99999); the
//                    running number counts the records of the file, two digits with a
//                    leading zero, then a blank; each pair is two 7-column values and a
//                    blank; a blank offset ends the surface line.
// The columns of every field are the same in both.
#pragma once

#include "mfc/cstring.h"

namespace reb::da066 {

enum class Dialect { SectionLines, CrossSections };

inline constexpr int kRecordType = 66;
inline constexpr int kTypeFirst = 1, kTypeLast = 2;
inline constexpr int kCodeFirst = 3, kCodeLast = 9;
inline constexpr int kIntegerCodeFirst = 5;  // CrossSections reads the code from here
inline constexpr int kStationFirst = 10, kStationLast = 18;
inline constexpr int kRunningFirst = 19, kRunningLast = 20;
inline constexpr int kFirstPairColumn = 22;
inline constexpr int kPairColumns = 15;
inline constexpr int kValueWidth = 7;
inline constexpr int kPairsPerRecord = 4;
// A line whose first 35 characters hold nothing above blank is no record.
inline constexpr int kBlankTestColumns = 35;
inline constexpr int kMaxCrossSectionCode = 99999;

// First column of the offset of pair k (0..3); the elevation follows it.
constexpr int offsetColumn(int k) { return kFirstPairColumn + k * kPairColumns; }
constexpr int elevationColumn(int k) { return offsetColumn(k) + kValueWidth; }

// One value field of a record.
struct Slot {
  bool blank = true;   // nothing above blank (or the line ends before it)
  bool valid = false;  // one token that is a number
  double value = 0;
};

// True when the line is a DA066 record: not blank in its first 35 columns and 66 in
// columns 1-2.
bool isRecord(const CString& line);

// The code field by the dialect: SectionLines gives the last two characters of the
// token in columns 3-9; CrossSections needs columns 5-9 present and holding one integer.
// False (code unchanged) when the field does not hold what the dialect reads.
bool readCode(const CString& line, Dialect dialect, CString& code);
bool readIntegerCode(const CString& line, int& code);
// Columns 10-18 by the number rule; CrossSections needs all nine columns present.
bool readStation(const CString& line, Dialect dialect, double& station);
// The value fields of pair k.
Slot readOffset(const CString& line, int k);
Slot readElevation(const CString& line, int k);

// A value as the record writes it: rounded to three decimals (half away from zero),
// the point left out, right-aligned to the width. False, with the text unpadded, when
// it needs more columns than the width.
bool formatValue(double value, int width, CString& text);

// Columns 1-21 of a CrossSections record: "66", the code right-aligned to column 9,
// the station in columns 10-18, the running number (modulo 100, two digits) and a
// blank. False when the code or the station do not fit their columns.
bool formatCrossSectionHead(int code, double station, int running, CString& head);
// One CrossSections pair: offset and elevation in 7 columns each and a blank. False
// when a value does not fit.
bool formatCrossSectionPair(double offset, double elevation, CString& pair);

}  // namespace reb::da066
