#include "volume/core/creb_file.h"

#include <algorithm>

#include "common/core/reb_file.h"
#include "common/core/station_text.h"
#include "volume/core/volume_fields.h"
#include "volume/core/volume_messages.h"

namespace vol {

namespace {
constexpr int kValueWidth = 7;
constexpr int kValuesPerLine = 8;

CString columnsText(int first, int width) {
  CString s;
  s.Format(L"%d-%d", first, first + width - 1);
  return s;
}
}  // namespace

bool CRebFile::refuse(const CString& message) {
  m_error = message;
  return false;
}

bool CRebFile::writeLines(RebFileMode mode, const std::vector<CString>& lines) {
  reb::RebFileWriter writer(m_fileName, mode == RebFileMode::Append);
  if (!writer.isOpen()) return refuse(formatMessage(kMsgFileNotWritten, {m_fileName}));
  for (const CString& line : lines) writer.writeLine(line);
  if (!writer.commit()) return refuse(formatMessage(kMsgFileNotWritten, {m_fileName}));
  m_error.Empty();
  return true;
}

bool CRebFile::putNumber(CString& line, double value, int width, bool blankWhenZero,
                         const CString& context) {
  CString field;
  if (!formatThousandths(value, width, blankWhenZero, field)) {
    return refuse(formatMessage(kMsgValueDoesNotFit, {m_fileName, valueText(value),
                                                      columnsText(line.GetLength() + 1, width), context}));
  }
  line += field;
  return true;
}

bool CRebFile::putName(CString& line, const CString& name) {
  CString field;
  if (!formatNameField(name, field)) return refuse(formatMessage(kMsgNameDoesNotFit, {m_fileName, name}));
  line += field;
  return true;
}

bool CRebFile::putValueLines(const CString& type, const CString& name, double station,
                             const SectionValues& values, bool keepEmptyPairsAtLineEnd,
                             const CString& context, std::vector<CString>& lines) {
  size_t count = values.size();
  if (count % 2 == 1) {
    // A lone value at the end is no point. The drawing's lists carry a 0 there as
    // filler, which is left out; any other value would be lost, so it is refused.
    if (values.back() != 0.0) {
      return refuse(formatMessage(kMsgLoneValue, {m_fileName, context, valueText(values.back())}));
    }
    --count;
  }
  CString head = type;
  if (!putName(head, name)) return false;
  if (!putNumber(head, station, 9, false, context)) return false;
  if (count == 0) {
    lines.push_back(head);
    return true;
  }
  for (size_t start = 0, lineNumber = 1; start < count; start += kValuesPerLine, ++lineNumber) {
    CString line = head;
    CString number;
    // The line number is read and not used; two digits keep the columns.
    number.Format(L"%2d", static_cast<int>(lineNumber % 100));
    line += number;
    const size_t end = std::min(count, start + kValuesPerLine);
    for (size_t i = start; i < end; ++i) {
      if (i % 2 == 0) line += L' ';
      if (values[i] == kNoValue) {
        line += CString(L' ', kValueWidth);
      } else if (!putNumber(line, values[i], kValueWidth, false, context)) {
        return false;
      }
    }
    if (!keepEmptyPairsAtLineEnd && values[end - 2] == kNoValue && values[end - 1] == kNoValue) {
      return refuse(formatMessage(kMsgEmptyPairAtLineEnd, {m_fileName, context}));
    }
    lines.push_back(line);
  }
  return true;
}

bool CRebFile::writeControlLine(const CString& text) {
  m_error.Empty();
  const RebFileMode mode = text.Left(2) == L"00" ? RebFileMode::Create : RebFileMode::Append;
  return writeLines(mode, {text});
}

}  // namespace vol
