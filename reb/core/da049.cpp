/*
 * Reads breaklines of data type 49 into lists of point indices and writes such lists back as
 * records. For reading, scanRecords hands the lines to one Reader, which collects vertices in an
 * open breakline and passes it to the surface when the next one starts; a last finish() after the
 * scan delivers the one still open. The points must be in the surface beforehand, because
 * identifiers are resolved against them as each line is read. Writing splits a vertex list into
 * lines of seven identifiers, numbered from 1 within each breakline.
 */
#include "reb/core/da049.h"

#include <memory>

#include "common/core/reb_fields.h"
#include "common/core/civil_records.h"
#include "common/core/point_identifiers.h"
#include "reb/core/point_index.h"

namespace {

using reb::Field;

constexpr int kType = 49;
constexpr int kTypeWidth = 2;
constexpr int kBlankWidth = 40;
constexpr int kCodeLength = 2;
// Columns 3 to 5, which the reader takes as the number, hold 1 on each written line, so written
// breaklines are told apart by their line number alone.
constexpr const wchar_t* kHeadText = L"49  1R";

constexpr Field kHead{L"data type", 1, 6};
constexpr Field kNumber{L"number", 3, 5};
constexpr Field kCode{L"breakline code", 7, 9};
constexpr Field kLineNumber{L"line number", 10, 12};
constexpr Field kIdentifiers[] = {
    {L"point identifier 1", 13, 20}, {L"point identifier 2", 21, 30}, {L"point identifier 3", 31, 40},
    {L"point identifier 4", 41, 50}, {L"point identifier 5", 51, 60}, {L"point identifier 6", 61, 70},
    {L"point identifier 7", 71, 80},
};
constexpr int kPerLine = static_cast<int>(std::size(kIdentifiers));
constexpr int kMinVertices = 2;

// Carries the state from line to line: the open breakline and the last number seen. It keeps
// references to the surface and the sink, so both must outlive it.
class Reader {
 public:
  // Only the lowest bit of quiet silences the messages: 1 and 3 do, 2 does not.
  Reader(tsurfacedata& data, int quiet, const reb::ReaderMessageSink& sink)
      : m_data(data), m_points(data.points), m_quiet((quiet & 1) != 0), m_sink(sink) {}

  reb::RecordResult line(int type, std::wstring_view line, reb::LineNumber lineNumber) {
    if (type != kType) return reb::RecordResult::kSkipped;
    std::wstring_view token;
    const bool hasNumber = reb::singleToken(reb::columns(line, kNumber), token);
    const int n = hasNumber ? reb::leadingInteger(token) : -1;
    std::wstring_view code;
    // Checked before any state changes, so a bad line leaves the open breakline as it was. A
    // continuation line needs a code too, though only the starting line's code is kept.
    if (!reb::singleToken(reb::columns(line, kCode), code)) return reb::RecordResult::kBad;
    const bool oneNumber = reb::singleToken(reb::columns(line, kLineNumber), token);
    // A higher number starts a breakline even when the line number is not 1: after number 5, a
    // line with number 6 and line number 2 opens a new one, while number 5 with line number 2
    // continues.
    const bool starts = !oneNumber || reb::leadingInteger(token) == 1 || (n >= 0 && n > m_previous) ||
                        !m_current;  // a continuation with nothing to continue starts one
    if (starts) {
      finish();
      m_current = std::make_unique<tbreakline>();
      m_current->code = CString(code.substr(0, kCodeLength));
    }
    for (const Field& f : kIdentifiers) {
      if (!reb::singleToken(reb::columns(line, f), token)) continue;
      // An unknown identifier drops only that vertex; the breakline goes on, joining its
      // neighbours directly.
      const int index = m_points.find(token);
      if (index >= 0) {
        m_current->vertices.Add(static_cast<UINT>(index));
      } else if (!m_quiet && m_sink) {
        m_sink({reb::kMsgUnknownBreaklinePoint, lineNumber, CString(token)});
      }
    }
    // A line without a number leaves the last one standing for the next comparison.
    if (hasNumber) m_previous = n;
    return reb::RecordResult::kRead;
  }

  // The breakline being built joins the list when it has at least two vertices.
  void finish() {
    // release() hands ownership to the surface's list; a shorter breakline is deleted by the
    // reset, which also makes a second call harmless.
    if (m_current && m_current->vertices.GetSize() >= kMinVertices) m_data.breaklines.Add(m_current.release());
    m_current.reset();
  }

 private:
  tsurfacedata& m_data;
  reb::PointIndex m_points;
  bool m_quiet;
  const reb::ReaderMessageSink& m_sink;
  std::unique_ptr<tbreakline> m_current;
  int m_previous = -1;
};

}  // namespace

reb::LineNumber readReb049(reb::RebLineReader& in, tsurfacedata& data, int quiet, const reb::ReaderMessageSink& sink) {
  // Comes before the open check, so a file that cannot be opened leaves the surface without
  // breaklines.
  data.clearBreaklines();
  if (!in.isOpen()) return 0;
  Reader reader(data, quiet, sink);
  const reb::LineNumber result = reb::scanRecords(
      in, kTypeWidth, kBlankWidth,
      [&](int type, std::wstring_view line, reb::LineNumber number) { return reader.line(type, line, number); });
  // Runs after a bad line as well, so the vertices collected up to there are kept.
  reader.finish();
  return result;
}

reb::LineNumber readReb049(const CString& file, tsurfacedata& data, int quiet, const reb::ReaderMessageSink& sink) {
  reb::RebLineReader in(file);
  return readReb049(in, data, quiet, sink);
}

int writeReb049(const CString& file, const tsurfacedata& data, int append, CString* error,
                std::vector<reb::RenamedName>* renamed) {
  const TbreaklineArray& lines = data.breaklines;
  bool anything = false;
  // Breaklines without vertices give no lines; when all are empty, the function returns before the
  // file is opened.
  for (INT_PTR b = 0; b < lines.GetSize(); ++b) anything = anything || !lines[b]->vertices.IsEmpty();
  if (!anything) return 0;
  reb::RebFileWriter out(file, append == 1);
  if (!out.isOpen()) return reb::cannotWrite(file, error, out.reason());
  const INT_PTR pointCount = data.points.GetSize();
  reb::WrittenIdentifiers ids(data.points);
  // Filled before the first line is composed, so the caller gets the list even when a later record
  // is refused.
  if (renamed) *renamed = ids.renamed();
  reb::RecordLine line;
  for (INT_PTR b = 0; b < lines.GetSize(); ++b) {
    const tbreakline& bl = *lines[b];
    const INT_PTR count = bl.vertices.GetSize();
    // Nine vertices give two lines: group 1 with seven identifiers and group 2, from first = 7,
    // with two.
    for (INT_PTR first = 0; first < count; first += kPerLine) {
      const INT_PTR group = first / kPerLine + 1;
      const auto record = [&] {
        CString name;
        name.Format(L"49 breakline %d, line %d", static_cast<int>(b + 1), static_cast<int>(group));
        return name;
      };
      line.clear();
      // The chain stops at the first field that fails, so line goes to refused() with that failure
      // as its latest.
      bool ok = line.text(kHead, kHeadText, false) && line.word(kCode, bl.code.view()) &&
                line.text(kLineNumber, std::to_wstring(group));
      for (int k = 0; ok && k < kPerLine && first + k < count; ++k) {
        const UINT index = bl.vertices[first + k];
        if (index >= static_cast<UINT>(pointCount)) {
          CString detail;
          detail.Format(L"point index %u is not a point of the surface", index);
          return reb::refused(record(), detail, error);
        }
        // An identifier without bytes goes through the text rule, which refuses it.
        const std::string_view id = ids.referenceBytes(index);
        ok = id.empty() ? line.word(kIdentifiers[k], ids.forReference(data.points, index)) : line.word(kIdentifiers[k], id);
      }
      if (!ok) return reb::refused(record(), line, error);
      out.writeLine(line.bytes());
    }
  }
  // The refusals above return without reaching this commit.
  if (!out.commit()) return reb::cannotWrite(file, error, out.reason());
  return out.linesWritten();
}
