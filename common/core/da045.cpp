#include "common/core/da045.h"

#include "common/core/civil_records.h"
#include "common/core/point_identifiers.h"
#include "common/core/reb_fields.h"

namespace {

using reb::Field;

constexpr int kTypeWidth = 2;
constexpr int kBlankWidth = 40;
constexpr int kType45 = 45;
constexpr int kType30 = 30;

// One point of a 45 line; the second point of a line stands kSecondPoint columns
// further right.
constexpr Field kHead{L"data type", 1, 2};
constexpr Field kIdentifier{L"point identifier", 3, 9};
constexpr Field kCoordinates[] = {{L"Y", 11, 20, 3}, {L"X", 21, 30, 3}, {L"Z", 31, 40, 3}};
constexpr int kSecondPoint = 40;

// A 30 line: one point.
constexpr Field kIdentifier30{L"point identifier", 11, 20};
constexpr Field kCoordinates30[] = {{L"Y", 51, 60, 3}, {L"X", 61, 70, 3}, {L"Z", 71, 80, 3}};

constexpr double tpoint::*kCoordinateMembers[] = {&tpoint::Y, &tpoint::X, &tpoint::Z};

constexpr Field shifted(const Field& f, int by) { return {f.name, f.first + by, f.last + by, f.decimals}; }

template <class View>
tpoint* appendPoint(TpointArray& points, View identifier) {
  auto* p = new tpoint;
  p->name = reb::textOf(identifier);
  p->description = p->name;
  points.Add(p);
  return p;
}

template <class View>
bool readCoordinates(const reb::LineFields<View>& fields, const Field (&coordinates)[3], int shift, tpoint& p) {
  for (int k = 0; k < 3; ++k) {
    if (!fields.number(shifted(coordinates[k], shift), p.*kCoordinateMembers[k])) return false;
  }
  return true;
}

template <class View>
reb::RecordResult readLine(int type, View line, TpointArray& points) {
  if (type != kType45 && type != kType30) return reb::RecordResult::kSkipped;
  const reb::LineFields<View> fields(line);
  View id;
  if (type == kType45) {
    if (!fields.token(kIdentifier, id)) return reb::RecordResult::kBad;
    if (!readCoordinates(fields, kCoordinates, 0, *appendPoint(points, id))) return reb::RecordResult::kBad;
    // A second point only when its identifier is there; an empty one ends the line.
    if (fields.token(shifted(kIdentifier, kSecondPoint), id) &&
        !readCoordinates(fields, kCoordinates, kSecondPoint, *appendPoint(points, id))) {
      return reb::RecordResult::kBad;
    }
    return reb::RecordResult::kRead;
  }
  if (!fields.token(kIdentifier30, id)) return reb::RecordResult::kBad;
  if (!readCoordinates(fields, kCoordinates30, 0, *appendPoint(points, id))) return reb::RecordResult::kBad;
  return reb::RecordResult::kRead;
}

}  // namespace

CString reb::pointIdentifier045(const tpoint& p, INT_PTR position) {
  if (!p.name.IsEmpty()) return p.name;
  if (!p.description.IsEmpty()) return p.description;
  CString id;
  id.Format(L"%d", p.number >= 0 ? p.number : static_cast<int>(position));
  return id;
}

reb::LineNumber readReb045(reb::RebLineReader& in, TpointArray& points) {
  deleteRecords<tpoint>(points);
  if (!in.isOpen()) return 0;
  // A point takes at least kSecondPoint bytes of a file: room for as many as the file
  // can hold is made at once (pages that no point reaches are never touched).
  points.SetSize(0, static_cast<INT_PTR>(in.byteSize() / kSecondPoint + 1));
  return reb::scanRecordBytes(in, kTypeWidth, kBlankWidth, [&](int type, auto line, reb::LineNumber) {
    return readLine(type, line, points);
  });
}

reb::LineNumber readReb045(const CString& file, TpointArray& points) {
  reb::RebLineReader in(file);
  return readReb045(in, points);
}

namespace {

// What writePoints gives besides the lines written and -1.
constexpr int kShortFormsNeeded = -2;
constexpr int kNotOpened = -3;

// Writes the points with the identifiers ids gives; kShortFormsNeeded, with nothing
// written, when ids finds that the surface needs short forms; kNotOpened (with the
// reason in *error) when the file cannot be opened.
int writePoints(const CString& file, const TpointArray& points, int append, CString* error,
                reb::WrittenIdentifiers& ids) {
  const INT_PTR n = points.GetSize();
  reb::RebFileWriter out(file, append == 1);
  if (!out.isOpen()) {
    reb::cannotWrite(file, error, out.reason());
    return kNotOpened;
  }
  reb::RecordLine line;
  for (INT_PTR j = 0; j < n; ++j) {
    const tpoint& p = *points[j];
    const int shift = (j % 2) * kSecondPoint;
    if (shift == 0) line.clear();
    const std::string_view id = ids.pointBytes(points, j);
    if (ids.mustShorten()) return kShortFormsNeeded;
    // An identifier without bytes goes through the text rule, which refuses it.
    const Field idField = shifted(kIdentifier, shift);
    bool ok = line.text(shifted(kHead, shift), "45") &&
              (id.empty() ? line.word(idField, ids.forPoint(points, j)) : line.word(idField, id));
    for (int k = 0; ok && k < 3; ++k) ok = line.number(shifted(kCoordinates[k], shift), p.*kCoordinateMembers[k]);
    if (!ok) {
      CString record;
      record.Format(L"45 point %d (\"%ls\")", static_cast<int>(j + 1), CString(ids.forPoint(points, j)).GetString());
      return reb::refused(record, line, error);
    }
    if (shift != 0 || j == n - 1) out.writeLine(line.bytes());
  }
  if (!out.commit()) return reb::cannotWrite(file, error, out.reason());
  return out.linesWritten();
}

}  // namespace

int writeReb045(const CString& file, const tsurfacedata& data, int append, CString* error,
                std::vector<reb::RenamedName>* renamed) {
  if (data.points.IsEmpty()) return 0;
  // Most surfaces' identifiers stand as they are: then the points are read once. Only
  // a surface that needs short forms is written again, with them.
  reb::WrittenIdentifiers standing{reb::WrittenIdentifiers::AsTheyStand{}};
  const int lines = writePoints(file, data.points, append, error, standing);
  if (lines == kNotOpened) return -1;
  if (lines != kShortFormsNeeded) {
    // A refused write still lists the short forms the surface needs.
    if (renamed) *renamed = lines < 0 ? reb::WrittenIdentifiers(data.points).renamed() : std::vector<reb::RenamedName>();
    return lines;
  }
  reb::WrittenIdentifiers shortened(data.points);
  if (renamed) *renamed = shortened.renamed();
  const int again = writePoints(file, data.points, append, error, shortened);
  return again == kNotOpened ? -1 : again;
}
