/*
 * Reads the positions of a volume calculation, each a name with an upper and a lower limit. The
 * file overload opens a reader, the other empties the list and scans it, and readLine appends one
 * position per line of type 59. The table kLimits lets one loop fill both limits through member
 * pointers.
 */
#include "reb/core/da059.h"

#include "common/core/civil_records.h"
#include "common/core/reb_fields.h"

namespace {

using reb::Field;

constexpr int kType = 59;
constexpr int kTypeWidth = 2;
constexpr int kBlankWidth = 35;
constexpr int kKennzahlLength = 2;

constexpr Field kPositionNumber{L"position number", 3, 8};
constexpr Field kSuffix{L"position suffix", 9, 9};

// Ties the columns of one limit to the members of tcalcorder that receive them.
struct Limit {
  Field kennzahl;
  Field value;
  bool tcalcorder::*isKz;
  CString tcalcorder::*kz;
  double tcalcorder::*height;
};
const Limit kLimits[] = {
    {{L"upper Kennzahl", 41, 42}, {L"upper Z or DZ", 43, 50, 3}, &tcalcorder::upperIsKz, &tcalcorder::upperKz,
     &tcalcorder::upperValue},
    {{L"lower Kennzahl", 51, 52}, {L"lower Z or DZ", 53, 60, 3}, &tcalcorder::lowerIsKz, &tcalcorder::lowerKz,
     &tcalcorder::lowerValue},
};

// Position number text: leading control characters skipped, leading blanks kept,
// trailing blanks cut.
std::wstring_view positionNumber(std::wstring_view field) {
  size_t start = 0;
  while (start < field.size() && field[start] >= 0 && field[start] < L' ') ++start;
  size_t end = field.size();
  while (end > start && reb::isBlankCode(field[end - 1])) --end;
  return field.substr(start, end - start);
}

reb::RecordResult readLine(int type, std::wstring_view line, TcalcorderArray& positions) {
  if (type != kType) return reb::RecordResult::kSkipped;
  if (line.size() < static_cast<size_t>(kSuffix.last)) return reb::RecordResult::kBad;
  auto* pos = new tcalcorder;
  // In the list before its limits are parsed, so the list owns it at once and a line with a bad
  // value leaves a partly filled position behind.
  positions.Add(pos);
  // The point is added even without a suffix: "    12" with suffix a gives "    12.a", and with a
  // blank suffix "    12.".
  pos->name = CString(positionNumber(reb::columns(line, kPositionNumber))) + L'.';
  const wchar_t suffix = line[static_cast<size_t>(kSuffix.first - 1)];
  if (!reb::isBlankCode(suffix)) pos->name += suffix;
  for (const Limit& limit : kLimits) {
    std::wstring_view token;
    if (reb::singleToken(reb::columns(line, limit.kennzahl), token)) {
      pos->*limit.kz = CString(token.substr(0, kKennzahlLength));
      pos->*limit.isKz = true;
    }
    // A field that is not exactly one word is no error and leaves the height at its initial value;
    // one word that is no number makes the line bad.
    if (reb::singleToken(reb::columns(line, limit.value), token) &&
        !reb::parseNumber(token, limit.value.decimals, pos->*limit.height)) {
      return reb::RecordResult::kBad;
    }
  }
  return reb::RecordResult::kRead;
}

}  // namespace

reb::LineNumber readReb059(reb::RebLineReader& in, TcalcorderArray& positions) {
  deleteRecords<tcalcorder>(positions);
  if (!in.isOpen()) return 0;
  return reb::scanRecords(in, kTypeWidth, kBlankWidth, [&](int type, std::wstring_view line, reb::LineNumber) {
    return readLine(type, line, positions);
  });
}

reb::LineNumber readReb059(const CString& file, TcalcorderArray& positions) {
  reb::RebLineReader in(file);
  return readReb059(in, positions);
}
