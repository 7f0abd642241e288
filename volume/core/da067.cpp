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

namespace {
constexpr reb::Field kHead{L"data type", 1, 2};
constexpr reb::Field kValues[] = {
    {L"KWX", 10, 18, 3, 3, 0, true},   {L"KWY", 19, 28, 3, 0, 0, true},  {L"KWZ", 29, 35, 3, 0, 0, true},
    {L"KOAY", 36, 42, 3, 0, 43, true}, {L"KOAZ", 44, 50, 3, 0, 0, true}, {L"KOEL", 52, 58, 3, 51, 0, true},
    {L"KWF", 66, 73, 3, 59, 0, true},
};
constexpr double tVolumeData::*kMembers[] = {&tVolumeData::kwx,  &tVolumeData::kwy,  &tVolumeData::kwz,
                                             &tVolumeData::koay, &tVolumeData::koaz, &tVolumeData::koel,
                                             &tVolumeData::kwf};
static_assert(std::size(kValues) == std::size(kMembers));
}  // namespace

reb::LineNumber readDA067(LineSource& lines, tVolumeData& data) {
  return readRecords(lines, 67, [&](std::wstring_view line) {
    for (size_t i = 0; i < std::size(kValues); ++i) data.*kMembers[i] = reb::readNumberOr0(line, kValues[i]);
  });
}

reb::LineNumber readDA067(const CString& fileName, tVolumeData& data) {
  return readFile(fileName, [&](LineSource& s) { return readDA067(s, data); });
}

bool CRebFile::formatDA067(const tVolumeData& data, std::vector<CString>& lines) {
  const CString context = getMessageText(kMsgContextControl);
  reb::RecordLine line;
  line.text(kHead, L"67");
  for (size_t i = 0; i < std::size(kValues); ++i) {
    if (!line.number(kValues[i], data.*kMembers[i])) return refuseField(line, context);
  }
  lines.emplace_back(line.line());
  return true;
}

bool CRebFile::writeDA067(RebFileMode mode, const tVolumeData* data) {
  startWrite();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA067(*data, lines) && writeLines(mode, lines);
}

}  // namespace vol
