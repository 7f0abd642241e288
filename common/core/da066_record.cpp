/*
 * Reads and writes single DA066 lines by fixed columns; the dialect decides how code and station
 * are read. A reader tests a line with isRecord, then takes code, station and value slots
 * separately. A writer begins with startCrossSectionRecord and appends pairs with
 * addCrossSectionPair on the same RecordLine.
 */
#include "common/core/da066_record.h"

namespace reb::da066 {

bool isRecord(std::wstring_view line) {
  return !line.empty() && !isBlankStart(line, kBlankTestColumns) && recordTypeOf(line, kTypeField.last) == kRecordType;
}

bool readIntegerCode(std::wstring_view line, int& code) {
  if (line.size() < static_cast<size_t>(kIntegerCodeField.readEnd())) return false;
  std::wstring_view token;
  int value = 0;
  if (!singleToken(columns(line, kIntegerCodeField), token) || !parseInteger(token, value)) return false;
  code = value;
  return true;
}

bool readCode(std::wstring_view line, Dialect dialect, CString& code) {
  if (dialect == Dialect::CrossSections) {
    int value = 0;
    if (!readIntegerCode(line, value)) return false;
    code.Format(L"%d", value);
    return true;
  }
  CString token;
  if (!readToken(line, kCodeField, token)) return false;
  // A token 1205 gives 05; a single character is kept whole.
  code = token.Right(2);
  return true;
}

bool readStation(std::wstring_view line, Dialect dialect, double& station) {
  if (dialect == Dialect::CrossSections && line.size() < static_cast<size_t>(kStationField.last)) return false;
  return readNumber(line, kStationField, station);
}

Slot readSlot(std::wstring_view line, const Field& f) {
  Slot slot;
  if (countTokens(columns(line, f)) == 0) return slot;
  // Blank and unreadable stay distinct: text that is no number leaves both blank and valid false.
  slot.blank = false;
  slot.valid = readNumber(line, f, slot.value);
  return slot;
}

bool startCrossSectionRecord(RecordLine& line, int code, double station, int running) {
  line.clear();
  CString codeText, runningText;
  codeText.Format(L"%d", code);
  // Adding 100 before the second modulo brings negative numbers into range: -3 gives 97, and 205
  // gives 05.
  runningText.Format(L"%02d", ((running % 100) + 100) % 100);
  // The reader takes the code from five columns only.
  if (code < 0 || code > kMaxCrossSectionCode) return false;
  if (!line.text(kTypeField, L"66") || !line.word(kCodeField, codeText.view()) || !line.number(kStationField, station) ||
      !line.text(kRunningField, runningText.view()))
    return false;
  line.padTo(kOffsetFields[0].first - 1);
  return true;
}

bool addCrossSectionPair(RecordLine& line, int k, double offset, double elevation) {
  if (!line.number(kOffsetFields[k], offset) || !line.number(kElevationFields[k], elevation)) return false;
  // Pads over the blank after the pair: pair 0 ends at column 35, so the line reaches 36 and the
  // next offset starts at 37.
  line.padTo(kElevationFields[k].last + 1);
  return true;
}

CString formatValue(double value, int width) {
  std::wstring digits;
  if (!numberDigits(value, 3, digits)) return CString();
  // 12.345 in width 7 becomes two blanks and 12345.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), L' ');
  return CString(digits);
}

}  // namespace reb::da066
