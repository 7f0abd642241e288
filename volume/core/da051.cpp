// DA051: the control values of REB 21.003 and 21.033, one record.
//
// columns  written                     read          field
// 1-2      "51", then seven blanks     type          -
// 10-18    %9.0f, blanks for 0         3-18          kwx
// 19-28    %10.0f, blanks for 0        19-28         kwy
// 29-35    %7.0f, blanks for 0         29-35         kwz
// 36-43    %8.0f, blanks for 0         36-43         kwf (KWS for 21.033)
// 44-50    %7.0f, blanks for 0         44-50         koay
// 51       %d, one digit               51            kwrw
// 52-59    %8.0f, blanks for 0; 21.033 only          layerThickness (control-file code 1)
#include "volume/core/creb_file.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

int readDA051(LineSource& lines, tVolumeData& data, int code) {
  int count = 0;
  for (CString line; lines.next(line);) {
    if (isBlankLine(line) || lineType(line) != 51) continue;
    ++count;
    data.kwx = readVolumeNumberOr0(line, 3, 18);
    data.kwy = readVolumeNumberOr0(line, 19, 28);
    data.kwz = readVolumeNumberOr0(line, 29, 35);
    data.kwf = readVolumeNumberOr0(line, 36, 43);
    data.koay = readVolumeNumberOr0(line, 44, 50);
    int kwrw = 0;
    data.kwrw = readVolumeInteger(line, 51, 51, kwrw) ? kwrw : 0;
    data.layerThickness = code == kControl21033 ? readVolumeNumberOr0(line, 52, 59) : 0.0;
  }
  return count;
}

int readDA051(const CString& fileName, tVolumeData& data, int code) {
  FileLineSource source(fileName);
  return source.isOpen() ? readDA051(source, data, code) : 0;
}

bool CRebFile::formatDA051(const tVolumeData& data, int procedure, std::vector<CString>& lines) {
  const CString context = getMessageText(kMsgContextControl);
  CString line = L"51       ";
  if (!putNumber(line, data.kwx, 9, true, context) || !putNumber(line, data.kwy, 10, true, context) ||
      !putNumber(line, data.kwz, 7, true, context) || !putNumber(line, data.kwf, 8, true, context) ||
      !putNumber(line, data.koay, 7, true, context)) {
    return false;
  }
  if (data.kwrw < 0 || data.kwrw > 9) {
    CString value;
    value.Format(L"%d", data.kwrw);
    return refuse(formatMessage(kMsgValueDoesNotFit, {m_fileName, value, L"51-51", context}));
  }
  line.AppendFormat(L"%d", data.kwrw);
  if (procedure == kReb21033 && !putNumber(line, data.layerThickness, 8, true, context)) return false;
  lines.push_back(line);
  return true;
}

bool CRebFile::writeDA051(RebFileMode mode, const tVolumeData* data, int procedure) {
  m_error.Empty();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA051(*data, procedure, lines) && writeLines(mode, lines);
}

}  // namespace vol
