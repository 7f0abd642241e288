// DA066: cross-section points, one record a line. The field table of the record, and
// the line-level reading and writing of the cross-section exchange's dialect of it.
//
// columns  content
// 1-2      "66"
// 3-9      code of the surface line, right-aligned
// 10-18    station, metres with three implied decimals
// 19-20    running number of the record, read and not used
// 22-81    up to four pairs of 15 columns: offset (7 columns), elevation (7 columns),
//          one column; both in metres with three implied decimals
//
// The two users of the record read and write it in two dialects on the same columns:
//   SectionLines     (the volume procedures) the code is the last two characters of the
//                    token in columns 3-9; the running number counts the records of one
//                    surface line ("%2d"); each pair is written as a blank and two
//                    values, a blank value is the no-value mark.
//   CrossSections    (the cross-section exchange) the code is an integer read from
//                    columns 5-9, up to 99999; the running number counts the records
//                    of the file, two digits with a leading zero, then a blank; each
//                    pair is two values and a blank; a blank offset ends the surface
//                    line.
#pragma once

#include <string_view>

#include "common/core/reb_fields.h"
#include "mfc/cstring.h"

namespace reb::da066 {

enum class Dialect { SectionLines, CrossSections };

inline constexpr int kRecordType = 66;
inline constexpr int kPairsPerRecord = 4;
// A line whose first 35 characters hold nothing above blank is no record.
inline constexpr int kBlankTestColumns = 35;
inline constexpr int kMaxCrossSectionCode = 99999;

inline constexpr Field kTypeField{L"data type", 1, 2};
inline constexpr Field kCodeField{L"code", 3, 9};
// The cross sections' code, written in columns 3-9 and read from 5-9.
inline constexpr Field kIntegerCodeField{L"code", 3, 9, -1, 5, 9};
inline constexpr Field kStationField{L"station", 10, 18, 3};
inline constexpr Field kRunningField{L"running number", 19, 20};
inline constexpr Field kOffsetFields[kPairsPerRecord] = {
    {L"offset", 22, 28, 3}, {L"offset", 37, 43, 3}, {L"offset", 52, 58, 3}, {L"offset", 67, 73, 3}};
inline constexpr Field kElevationFields[kPairsPerRecord] = {
    {L"elevation", 29, 35, 3}, {L"elevation", 44, 50, 3}, {L"elevation", 59, 65, 3}, {L"elevation", 74, 80, 3}};

// One value field of a record.
struct Slot {
  bool blank = true;   // nothing above blank (or the line ends before it)
  bool valid = false;  // one token that is a number
  double value = 0;
};

// True when the line is a DA066 record: not blank in its first 35 columns and 66 in
// columns 1-2.
bool isRecord(std::wstring_view line);

// The code by the dialect: SectionLines gives the last two characters of the token in
// columns 3-9; CrossSections needs columns 5-9 present and holding one integer. False
// (code unchanged) when the field does not hold what the dialect reads.
bool readCode(std::wstring_view line, Dialect dialect, CString& code);
bool readIntegerCode(std::wstring_view line, int& code);
// Columns 10-18 by the number rule; CrossSections needs all nine columns present.
bool readStation(std::wstring_view line, Dialect dialect, double& station);
// The value fields of pair k.
Slot readSlot(std::wstring_view line, const Field& f);
inline Slot readOffset(std::wstring_view line, int k) { return readSlot(line, kOffsetFields[k]); }
inline Slot readElevation(std::wstring_view line, int k) { return readSlot(line, kElevationFields[k]); }

// Columns 1-21 of a CrossSections record: "66", the code right-aligned to column 9, the
// station in columns 10-18, the running number (modulo 100, two digits) and a blank.
// False when the code is outside 0 to 99999 or the station does not fit its columns.
bool startCrossSectionRecord(RecordLine& line, int code, double station, int running);
// Pair k of a CrossSections record: offset, elevation and a blank. False when a value
// does not fit.
bool addCrossSectionPair(RecordLine& line, int k, double offset, double elevation);

// A value as the record writes it: three decimals, the point left out, right-aligned to
// the width; a longer text is not cut.
CString formatValue(double value, int width);

}  // namespace reb::da066
