/*
 * Reads and writes triangle meshes whose corners are given by point identifier in the file and by
 * point index in memory. All the read functions end in readTriangles, which builds one Reader with
 * a point index and feeds it the lines; they differ only in the callback that receives each
 * triangle, which stores it, passes it on or collects its code. The points must therefore be
 * loaded before the triangles. Writing runs the other way, from index to identifier, and commits
 * the file only after the last triangle has been composed.
 */
#include "reb/core/da058.h"

#include <algorithm>
#include <type_traits>

#include "common/core/reb_fields.h"
#include "common/core/civil_records.h"
#include "common/core/point_identifiers.h"
#include "reb/core/point_index.h"

namespace {

using reb::Field;

constexpr int kType = 58;
constexpr int kTypeWidth = 2;
constexpr int kBlankWidth = 40;
constexpr int kKennzahlLength = 2;

constexpr Field kHead{L"data type", 1, 2};
// Written right-justified in columns 3-9; read from columns 8-9 only.
constexpr Field kKennzahl{L"horizon code", 8, 9};
constexpr Field kMeshNumber{L"mesh number", 10, 20};
// Written as a whole number in the same columns.
constexpr Field kMeshNumberWritten{L"mesh number", 10, 20, 0};
// Files of other programs may use columns 10-16 for something else; they keep the
// number in columns 17-20.
constexpr Field kMeshNumberShort{L"mesh number", 17, 20};
// Written right-justified in ten columns each (21-30, 31-40, 41-50); read from the
// last seven.
constexpr Field kIdentifiers[] = {
    {L"first point identifier", 24, 30}, {L"second point identifier", 34, 40}, {L"third point identifier", 44, 50}};
// A quadrilateral mesh: the fourth identifier is everything from this column on.
constexpr int kFourthIdentifierColumn = 54;

// Takes columns 10-20 when they hold an integer, else the leading integer of the word in columns
// 17-20. With other text in columns 10-16 and 12 in columns 19-20, the number is 12. False makes
// the whole line bad.
template <class View>
bool readMeshNumber(const reb::LineFields<View>& fields, int& number) {
  if (fields.integer(kMeshNumber, number)) return true;
  View token;
  if (!fields.token(kMeshNumberShort, token)) return false;
  number = reb::leadingInteger(token);
  return true;
}

// Triangles go to each(number, point1, point2, point3, code): the triangle list of a
// surface, or a caller's callback.
template <class Each>
class Reader {
 public:
  Reader(const TpointArray& points, int quiet, const reb::ReaderMessageSink& sink, Each& each)
      : m_each(each), m_points(points), m_quiet((quiet & 1) != 0), m_sink(sink) {}

  // A template because scanRecordBytes chooses the view type of the line; textOf makes a CString
  // of it where one is needed.
  template <class View>
  reb::RecordResult line(int type, View line) {
    if (type != kType) return reb::RecordResult::kSkipped;
    const reb::LineFields<View> fields(line);
    View kz;
    int number = 0;
    View ids[4];
    if (!fields.token(kKennzahl, kz) || !readMeshNumber(fields, number)) return reb::RecordResult::kBad;
    for (int k = 0; k < 3; ++k) {
      if (!fields.token(kIdentifiers[k], ids[k])) return reb::RecordResult::kBad;
    }
    const int given = fields.tokenFrom(kFourthIdentifierColumn, ids[3]) ? 4 : 3;
    int index[4] = {-1, -1, -1, -1};
    for (int k = 0; k < given; ++k) {
      index[k] = m_points.find(ids[k]);
      // The first unknown identifier ends the line, so a line sends at most one message. All
      // lookups come before the first call of m_each: a quadrilateral whose fourth point is
      // unknown adds neither of its triangles. The line still counts as read.
      if (index[k] < 0) {
        if (!m_quiet && m_sink) m_sink({reb::kMsgUnknownTrianglePoint, number, reb::textOf(ids[k])});
        return reb::RecordResult::kRead;
      }
    }
    // Most files carry few codes, line after line the same: it is made again only when
    // it changes.
    const View code = kz.substr(0, kKennzahlLength);
    if (m_code.view().size() != code.size() || !std::equal(code.begin(), code.end(), m_code.view().begin())) {
      m_code = reb::textOf(code);
    }
    m_each(number, index[0], index[1], index[2], m_code);
    // Corners 5, 6, 7, 8 give triangles 5-6-7 and 6-7-8, both with the same mesh number and code.
    if (given == 4) m_each(number, index[1], index[2], index[3], m_code);
    return reb::RecordResult::kRead;
  }

 private:
  // The callback and the sink are held by reference and must outlive the reader, which lasts for
  // one readTriangles call.
  Each& m_each;
  reb::PointIndex m_points;
  bool m_quiet;
  const reb::ReaderMessageSink& m_sink;
  CString m_code;
};

template <class Each>
reb::LineNumber readTriangles(reb::RebLineReader& in, const TpointArray& points, int quiet,
                              const reb::ReaderMessageSink& sink, Each&& each) {
  if (!in.isOpen()) return 0;
  Reader<std::remove_reference_t<Each>> reader(points, quiet, sink, each);
  return reb::scanRecordBytes(in, kTypeWidth, kBlankWidth, [&](int type, auto line, reb::LineNumber) {
    return reader.line(type, line);
  });
}

}  // namespace

reb::LineNumber readReb058(reb::RebLineReader& in, tsurfacedata& data, int quiet, const reb::ReaderMessageSink& sink) {
  // Happens before the open check in readTriangles, so a file that cannot be opened leaves the
  // surface without triangles. The room made next follows from the file size: 5000 bytes give 5000
  // / 50 + 1 = 101 places.
  data.clearTriangles();
  // A triangle's line holds at least the three identifiers: room for as many as the file
  // can hold is made at once (pages that no triangle reaches are never touched).
  data.triangles.SetSize(0, static_cast<INT_PTR>(in.byteSize() / kIdentifiers[2].last + 1));
  return readTriangles(in, data.points, quiet, sink, [&data](int number, int a, int b, int c, const CString& code) {
    auto* t = new ttriangle;
    t->number = number;
    t->point1 = a;
    t->point2 = b;
    t->point3 = c;
    t->kz = code;
    data.triangles.Add(t);
  });
}

reb::LineNumber readReb058(const CString& file, tsurfacedata& data, int quiet, const reb::ReaderMessageSink& sink) {
  reb::RebLineReader in(file);
  return readReb058(in, data, quiet, sink);
}

reb::LineNumber readReb058Each(reb::RebLineReader& in, const TpointArray& points, int quiet,
                               const reb::ReaderMessageSink& sink, const Reb058Triangle& each) {
  return readTriangles(in, points, quiet, sink, each);
}

reb::LineNumber readReb058Each(const CString& file, const TpointArray& points, int quiet,
                               const reb::ReaderMessageSink& sink, const Reb058Triangle& each) {
  reb::RebLineReader in(file);
  return readReb058Each(in, points, quiet, sink, each);
}

reb::LineNumber readReb058Codes(reb::RebLineReader& in, const TpointArray& points, CStringArray& codes) {
  codes.RemoveAll();
  return readReb058Each(in, points, 1, {}, [&codes](int, int, int, int, const CString& code) {
    // Searches from the newest code backwards, so a run of lines with the same code is found at
    // the first comparison.
    for (INT_PTR i = codes.GetSize(); i-- > 0;)
      if (codes[i] == code) return;
    codes.Add(code);
  });
}

reb::LineNumber readReb058Codes(const CString& file, const TpointArray& points, CStringArray& codes) {
  reb::RebLineReader in(file);
  return readReb058Codes(in, points, codes);
}

int writeReb058(const CString& file, const tsurfacedata& data, int append, CString* error,
                std::vector<reb::RenamedName>* renamed) {
  const INT_PTR n = data.triangles.GetSize();
  // Returns before the file is opened, as opening comes with the intent to replace or extend it.
  if (n == 0) return 0;
  reb::RebFileWriter out(file, append == 1);
  if (!out.isOpen()) return reb::cannotWrite(file, error, out.reason());
  const INT_PTR pointCount = data.points.GetSize();
  reb::WrittenIdentifiers ids(data.points);
  // Filled before the first line is composed, so the caller has the list even when a later
  // triangle is refused. Without triangles it keeps its old content.
  if (renamed) *renamed = ids.renamed();
  reb::RecordLine line;
  for (INT_PTR i = 0; i < n; ++i) {
    const ttriangle& t = *data.triangles[i];
    // Makes the record's name for an error text; called only on refusal, so good triangles cost no
    // formatting.
    const auto record = [i] {
      CString name;
      name.Format(L"58 triangle %d", static_cast<int>(i + 1));
      return name;
    };
    line.clear();
    // The chain stops at the first field that does not fit, and line then holds the reason that
    // refused() reports. The number is the position in the list, not t.number: a first triangle
    // numbered 700 is written as 1.
    bool ok = line.text(kHead, "58") && line.word(kKennzahl, t.kz.view()) &&
              line.number(kMeshNumberWritten, static_cast<double>(i + 1));
    const std::int32_t corners[3] = {t.point1, t.point2, t.point3};
    for (int k = 0; ok && k < 3; ++k) {
      // Checked before the index is used for a lookup. Returning here skips commit(), so lines
      // already composed do not reach the file.
      if (corners[k] < 0 || corners[k] >= pointCount) {
        CString detail;
        detail.Format(L"point index %d is not a point of the surface", corners[k]);
        return reb::refused(record(), detail, error);
      }
      // An identifier without bytes goes through the text rule, which refuses it.
      const std::string_view id = ids.referenceBytes(corners[k]);
      ok = id.empty() ? line.word(kIdentifiers[k], ids.forReference(data.points, corners[k])) : line.word(kIdentifiers[k], id);
    }
    if (!ok) return reb::refused(record(), line, error);
    out.writeLine(line.bytes());
  }
  if (!out.commit()) return reb::cannotWrite(file, error, out.reason());
  return out.linesWritten();
}

bool isWholeKennzahl(const CString& code) {
  const int length = code.GetLength();
  if (length < 1 || length > kKennzahlLength) return false;
  // Refuses blanks and control characters as well as codes above 0xFF: "A1" passes, while "A " and
  // an empty code do not.
  for (int i = 0; i < length; ++i)
    if (code[i] <= L' ' || code[i] > 0xFF) return false;
  return true;
}

void setHorizonCode(tsurfacedata& data, const CString& code) {
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) data.triangles[i]->kz = code;
  for (INT_PTR i = 0; i < data.breaklines.GetSize(); ++i) data.breaklines[i]->code = code;
}
