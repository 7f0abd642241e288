/*
 * Holds the steps the record formatters share, from the columns of a value to the finished file. A
 * write starts with startWrite, lets the formatters collect lines through putHead and
 * putValueLines, and hands the whole list to writeLines. A misfit goes through refuse, whose false
 * travels up the calls before a file is opened. The error and the notices are members that outlast
 * a call, so they describe the latest write.
 */
#include "volume/core/creb_file.h"

#include <algorithm>

#include "common/core/reb_file.h"
#include "common/core/station_text.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

namespace {
constexpr int kValuesPerLine = 8;
constexpr int kPairColumns = 15;
constexpr int kFirstValueColumn = 22;

constexpr reb::Field kHeadField{L"data type", 1, 2};
constexpr reb::Field kStationField{L"station", 10, 18, 3};
// The line number within a station's values: read and not used; two digits keep the
// columns.
constexpr reb::Field kLineNumberField{L"line number", 19, 20, 0};

// Index counts from 0 within a line. Pairs start 15 columns apart but fill 14, which leaves a
// blank before each next pair: index 0 gives 22-28, index 1 gives 29-35, index 2 gives 37-43 and
// index 7 ends at column 80.
constexpr reb::Field valueField(size_t index) {
  const int first = kFirstValueColumn + static_cast<int>(index / 2) * kPairColumns + static_cast<int>(index % 2) * 7;
  return {L"value", first, first + 6, 3};
}
}  // namespace

bool readInteger(std::wstring_view line, const reb::Field& f, int& value) {
  std::wstring_view token;
  return reb::singleToken(reb::columns(line, f), token) && reb::parseInteger(token, value);
}

// The result is false in every case, so a caller can store the message and leave with one return
// statement.
bool CRebFile::refuse(const CString& message) {
  m_error = message;
  return false;
}

bool CRebFile::refuseField(const reb::RecordLine& line, const CString& context) {
  return refuse(formatMessage(kMsgValueDoesNotFit,
                              {m_fileName, line.refusedValue(), reb::columnsText(line.refusedField()), context}));
}

bool CRebFile::writeLines(RebFileMode mode, const std::vector<CString>& lines) {
  reb::RebFileWriter writer(m_fileName, mode == RebFileMode::Append);
  if (!writer.isOpen()) return refuse(formatMessage(kMsgFileNotWritten, {m_fileName}));
  for (const CString& line : lines) writer.writeLine(line.view());
  if (!writer.commit()) return refuse(formatMessage(kMsgFileNotWritten, {m_fileName}));
  // Cleared only after the commit, so an error text stays until lines have really been written.
  m_error.Empty();
  return true;
}

bool CRebFile::putHead(reb::RecordLine& line, const wchar_t* type, const CString& name) {
  line.clear();
  line.text(kHeadField, type);
  if (!line.word(kNameField, name.view())) return refuse(formatMessage(kMsgNameDoesNotFit, {m_fileName, name}));
  return true;
}

// Built from the full position list in its order, so DA053, DA054 and DA068 derive their forms
// from the same input and their names match.
reb::ShortNames CRebFile::positionForms(const tVolumeData& data) {
  std::vector<CString> names;
  names.reserve(data.positions.size());
  for (const auto& p : data.positions) names.push_back(p->name);
  reb::ShortNames forms(names);
  noteShortForms(forms, kMsgNameShortened);
  return forms;
}

reb::ShortNames CRebFile::lineForms(const tVolumeData& data) {
  // Every identifier either record may write, in one order for both: the lines', then
  // those the positions' bounds name.
  std::vector<CString> names;
  for (const auto& l : data.lines) names.push_back(l->number);
  for (const auto& p : data.positions)
    for (const auto& record : p->sections)
      for (const tBound& bound : record->bounds)
        for (CString id : {bound.line1, bound.line2}) {
          // formatDA068 looks up the trimmed identifier, so the list must hold it trimmed too. The
          // loop works on copies, which leaves the bounds unchanged.
          id.Trim();
          if (!id.IsEmpty()) names.push_back(id);
        }
  reb::ShortNames forms(names, kLineIdentifierWidth);
  noteShortForms(forms, kMsgIdentifierShortened);
  return forms;
}

void CRebFile::noteShortForms(const reb::ShortNames& forms, int message) {
  for (const reb::RenamedName& r : forms.renamed()) {
    const CString notice = formatMessage(message, {m_fileName, r.name, r.shortForm});
    // One control file asks for the same forms from several formatters, so a notice already
    // present is skipped.
    if (std::find(m_notices.begin(), m_notices.end(), notice) == m_notices.end()) m_notices.push_back(notice);
  }
}

void CRebFile::startWrite() {
  m_error.Empty();
  m_notices.clear();
}

// Ten values give two lines: eight numbered 1, then two numbered 2. On a refusal, lines already
// appended stay in the list, so the caller must drop it.
bool CRebFile::putValueLines(const wchar_t* type, const CString& name, double station, const SectionValues& values,
                             bool keepEmptyPairsAtLineEnd, const CString& context, std::vector<CString>& lines) {
  size_t count = values.size();
  if (count % 2 == 1) {
    // A lone value at the end is no point. The drawing's lists carry a 0 there as
    // filler, which is left out; any other value would be lost, so it is refused.
    if (values.back() != 0.0) {
      CString shown;
      shown.Format(L"%.3f", values.back());
      return refuse(formatMessage(kMsgLoneValue, {m_fileName, context, shown}));
    }
    --count;
  }
  reb::RecordLine line;
  if (!putHead(line, type, name)) return false;
  if (!line.number(kStationField, station)) return refuseField(line, context);
  // A station without values, or with just the filler 0, still gets a line with name and station,
  // so the station itself is kept.
  if (count == 0) {
    lines.emplace_back(line.line());
    return true;
  }
  const std::wstring head = line.line();
  for (size_t start = 0, lineNumber = 1; start < count; start += kValuesPerLine, ++lineNumber) {
    line.clear();
    line.text(reb::Field{L"head", 1, static_cast<int>(head.size())}, head);
    line.number(kLineNumberField, static_cast<double>(lineNumber % 100));
    const size_t end = std::min(count, start + kValuesPerLine);
    for (size_t i = start; i < end; ++i) {
      const reb::Field f = valueField(i - start);
      if (values[i] == kNoValue) {
        line.text(f, L"");
      } else if (!line.number(f, values[i])) {
        return refuseField(line, context);
      }
    }
    // Count is even and lines start at multiples of eight, so end - 2 never falls before start.
    // Without the flag, a reader that stops at the last filled slot would lose a trailing empty
    // pair, and later points would move up.
    if (!keepEmptyPairsAtLineEnd && values[end - 2] == kNoValue && values[end - 1] == kNoValue) {
      return refuse(formatMessage(kMsgEmptyPairAtLineEnd, {m_fileName, context}));
    }
    lines.emplace_back(line.line());
  }
  return true;
}

bool CRebFile::writeControlLine(const CString& text) {
  startWrite();
  // The first two characters are compared as they stand, so a leading blank before "00" means
  // append.
  const RebFileMode mode = text.Left(2) == L"00" ? RebFileMode::Create : RebFileMode::Append;
  return writeLines(mode, {text});
}

}  // namespace vol
