#include "reb/core/da021.h"

#include <cmath>

#include "common/core/civil_records.h"
#include "common/core/reb_fields.h"

namespace {

using reb::Field;

constexpr int kType = 21;
constexpr int kTypeWidth = 3;
constexpr int kBlankWidth = 35;
constexpr const wchar_t* kHead = L"021 1";

constexpr Field kHeadField{L"data type", 1, 5};
constexpr Field kStation{L"station", 6, 15, 3};
constexpr Field kElevation{L"elevation", 16, 23, 3};
// The radius is written with five decimals in twelve columns; readers take the first
// ten of them with three implied decimals, which drops the last two decimals.
constexpr Field kRadiusWritten{L"curve radius", 24, 35, 5};
constexpr Field kRadiusRead{L"curve radius", 24, 33, 3};

// Vertical-curve radii below this are read as no curve, m.
constexpr double kMinCurveRadius = 2.5;

struct NumberSlot {
  const Field& field;
  double tvertREB::*member;
};
constexpr NumberSlot kRequired[] = {{kStation, &tvertREB::x}, {kElevation, &tvertREB::y}};

reb::RecordResult readLine(int type, std::wstring_view line, TvertRebArray& records) {
  if (type != kType) return reb::RecordResult::kSkipped;
  auto* v = new tvertREB;
  records.Add(v);
  for (const NumberSlot& slot : kRequired) {
    if (!reb::readNumber(line, slot.field, v->*slot.member)) return reb::RecordResult::kBad;
    // The numbers stand right-justified in their columns: a number that runs into the
    // end of a line ending inside its columns lost its last digits (a file cut short),
    // and what is left is another number.
    const size_t end = line.size();
    if (end >= static_cast<size_t>(slot.field.first) && end < static_cast<size_t>(slot.field.last) &&
        !reb::isBlankCode(line[end - 1]))
      return reb::RecordResult::kBad;
  }
  std::wstring_view token;
  if (reb::singleToken(reb::columns(line, kRadiusRead), token)) {
    double r = 0;
    if (!reb::parseNumber(token, kRadiusRead.decimals, r)) return reb::RecordResult::kBad;
    r = std::fabs(r);
    v->vradius = r < kMinCurveRadius ? 0.0 : r;
  }
  return reb::RecordResult::kRead;
}

// Positions and end flags are settled once the whole list is known.
void finishList(TvertRebArray& records) {
  const INT_PTR n = records.GetSize();
  for (INT_PTR i = 0; i < n; ++i) {
    tvertREB* v = records[i];
    v->entityid = static_cast<std::int32_t>(i);
    const bool end = i == 0 || i == n - 1;
    v->endflag = end ? -1 : 0;
    if (end) v->vradius = 0;
  }
}

}  // namespace

reb::LineNumber readReb021(reb::RebLineReader& in, TvertRebArray& records) {
  deleteRecords<tvertREB>(records);
  if (!in.isOpen()) return 0;
  const reb::LineNumber result =
      reb::scanRecords(in, kTypeWidth, kBlankWidth,
                       [&](int type, std::wstring_view line, reb::LineNumber) { return readLine(type, line, records); });
  finishList(records);
  return result;
}

reb::LineNumber readReb021(const CString& file, TvertRebArray& records) {
  reb::RebLineReader in(file);
  return readReb021(in, records);
}

int dropRepeatedStations(TvertRebArray& records, std::vector<tvertREB>* dropped) {
  int left = 0;
  INT_PTR kept = 0;
  for (INT_PTR i = 0; i < records.GetSize(); ++i) {
    tvertREB* v = records[i];
    if (kept > 0 && std::fabs(records[kept - 1]->x - v->x) < kVertexSameStation) {
      if (dropped) dropped->push_back(*v);
      delete v;
      ++left;
      continue;
    }
    records.SetAt(kept++, v);
  }
  if (left == 0) return 0;
  records.SetSize(kept);
  finishList(records);
  return left;
}

int writeReb021(const CString& file, const TvertRebArray& records, int append, CString* error) {
  const INT_PTR n = records.GetSize();
  if (n == 0) return 0;
  reb::RebFileWriter out(file, append == 1);
  if (!out.isOpen()) return reb::cannotWrite(file, error, out.reason());
  reb::RecordLine line;
  for (INT_PTR i = 0; i < n; ++i) {
    const tvertREB& v = *records[i];
    const double radius = (i > 0 && i < n - 1) ? v.vradius : 0.0;
    line.clear();
    if (!line.text(kHeadField, kHead, false) || !line.number(kStation, v.x) ||
        !line.number(kElevation, v.y) || !line.number(kRadiusWritten, radius)) {
      CString record;
      record.Format(L"021 vertex %d", static_cast<int>(i + 1));
      return reb::refused(record, line, error);
    }
    out.writeLine(line.bytes());
  }
  if (!out.commit()) return reb::cannotWrite(file, error, out.reason());
  return out.linesWritten();
}
