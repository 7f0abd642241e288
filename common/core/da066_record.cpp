#include "common/core/da066_record.h"

#include <charconv>
#include <cmath>
#include <string>

#include "common/core/reb_fields.h"

namespace reb::da066 {
namespace {

constexpr int kStationWidth = kStationLast - kStationFirst + 1;

Slot readSlot(const CString& line, int first) {
  Slot slot;
  const CString field = fieldText(line, first, first + kValueWidth - 1);
  if (isBlankPrefix(field, kValueWidth)) return slot;
  slot.blank = false;
  slot.valid = parseNumberToken(field, kDefaultImpliedDecimals, slot.value);
  return slot;
}

}  // namespace

bool isRecord(const CString& line) {
  return !isBlankPrefix(line, kBlankTestColumns) && recordType(line, kTypeLast) == kRecordType;
}

bool readIntegerCode(const CString& line, int& code) {
  if (line.GetLength() < kCodeLast) return false;
  CString token;
  if (!readTokenField(line, kIntegerCodeFirst, kCodeLast, token)) return false;
  std::string digits = WideToAnsi(token.str());
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty()) return false;
  code = value;
  return true;
}

bool readCode(const CString& line, Dialect dialect, CString& code) {
  if (dialect == Dialect::CrossSections) {
    int value = 0;
    if (!readIntegerCode(line, value)) return false;
    code.Format(L"%d", value);
    return true;
  }
  CString token;
  if (!readTokenField(line, kCodeFirst, kCodeLast, token)) return false;
  code = token.Right(2);
  return true;
}

bool readStation(const CString& line, Dialect dialect, double& station) {
  if (dialect == Dialect::CrossSections && line.GetLength() < kStationLast) return false;
  return readNumberField(line, kStationFirst, kStationLast, kDefaultImpliedDecimals, station);
}

Slot readOffset(const CString& line, int k) { return readSlot(line, offsetColumn(k)); }
Slot readElevation(const CString& line, int k) { return readSlot(line, elevationColumn(k)); }

bool formatValue(double value, int width, CString& text) {
  if (!std::isfinite(value)) return false;
  // Half away from zero on the decimal value, not on its binary neighbour: 1.0005 is
  // 1001, as a person reading the number expects.
  const double scaled = value * 1000.0;
  double rounded = std::round(scaled + std::copysign(1e-9 + std::fabs(scaled) * 1e-13, scaled));
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  CString digits;
  digits.Format(L"%.0f", rounded);
  if (padField(digits, width, true, text)) return true;
  text = digits;
  return false;
}

bool formatCrossSectionHead(int code, double station, int running, CString& head) {
  if (code < 0 || code > kMaxCrossSectionCode) return false;
  CString stationText;
  if (!formatValue(station, kStationWidth, stationText)) return false;
  CString codeText;
  codeText.Format(L"%d", code);
  CString codeField;
  padField(codeText, kCodeLast - kCodeFirst + 1, true, codeField);
  CString runningText;
  runningText.Format(L"%02d ", ((running % 100) + 100) % 100);
  head = L"66" + codeField + stationText + runningText;
  return true;
}

bool formatCrossSectionPair(double offset, double elevation, CString& pair) {
  CString o, e;
  if (!formatValue(offset, kValueWidth, o) || !formatValue(elevation, kValueWidth, e)) return false;
  pair = o + e + L" ";
  return true;
}

}  // namespace reb::da066
