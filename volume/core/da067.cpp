// DA067: the control values of REB 21.013, one record.
//
// columns  written                     read          field
// 1-9      "67" and seven blanks       type
// 10-18    %9.0f, blanks for 0         3-18          kwx
// 19-28    %10.0f, blanks for 0        19-28         kwy
// 29-35    %7.0f, blanks for 0         29-35         kwz
// 36-42    %7.0f, blanks for 0         36-43         koay
// 44-50    %7.0f, blanks for 0         44-50         koaz
// 52-58    %7.0f, blanks for 0         51-58         koel
// 66-73    %8.0f, blanks for 0         59-73         kwf
#include "volume/core/creb_file.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

int readDA067(LineSource& lines, tVolumeData& data) {
  int count = 0;
  for (CString line; lines.next(line);) {
    if (isBlankLine(line) || lineType(line) != 67) continue;
    ++count;
    data.kwx = readVolumeNumberOr0(line, 3, 18);
    data.kwy = readVolumeNumberOr0(line, 19, 28);
    data.kwz = readVolumeNumberOr0(line, 29, 35);
    data.koay = readVolumeNumberOr0(line, 36, 43);
    data.koaz = readVolumeNumberOr0(line, 44, 50);
    data.koel = readVolumeNumberOr0(line, 51, 58);
    data.kwf = readVolumeNumberOr0(line, 59, 73);
  }
  return count;
}

int readDA067(const CString& fileName, tVolumeData& data) {
  FileLineSource source(fileName);
  return source.isOpen() ? readDA067(source, data) : 0;
}

bool CRebFile::formatDA067(const tVolumeData& data, std::vector<CString>& lines) {
  const CString context = getMessageText(kMsgContextControl);
  CString line = L"67       ";
  if (!putNumber(line, data.kwx, 9, true, context) || !putNumber(line, data.kwy, 10, true, context) ||
      !putNumber(line, data.kwz, 7, true, context) || !putNumber(line, data.koay, 7, true, context)) {
    return false;
  }
  line += L' ';
  if (!putNumber(line, data.koaz, 7, true, context)) return false;
  line += L' ';
  if (!putNumber(line, data.koel, 7, true, context)) return false;
  line += CString(L' ', 7);
  if (!putNumber(line, data.kwf, 8, true, context)) return false;
  lines.push_back(line);
  return true;
}

bool CRebFile::writeDA067(RebFileMode mode, const tVolumeData* data) {
  m_error.Empty();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA067(*data, lines) && writeLines(mode, lines);
}

}  // namespace vol
