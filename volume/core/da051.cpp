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

namespace {
constexpr reb::Field kHead{L"data type", 1, 2};
constexpr reb::Field kValues[] = {
    {L"KWX", 10, 18, 3, 3, 0, true}, {L"KWY", 19, 28, 3, 0, 0, true}, {L"KWZ", 29, 35, 3, 0, 0, true},
    {L"KWF", 36, 43, 3, 0, 0, true}, {L"KOAY", 44, 50, 3, 0, 0, true},
};
constexpr double tVolumeData::*kMembers[] = {&tVolumeData::kwx, &tVolumeData::kwy, &tVolumeData::kwz,
                                             &tVolumeData::kwf, &tVolumeData::koay};
static_assert(std::size(kValues) == std::size(kMembers));
constexpr reb::Field kKwrw{L"KWRW", 51, 51, 0};
constexpr reb::Field kThickness{L"layer thickness", 52, 59, 3, 0, 0, true};
}  // namespace

reb::LineNumber readDA051(LineSource& lines, tVolumeData& data, int code) {
  return readRecords(lines, 51, [&](std::wstring_view line) {
    for (size_t i = 0; i < std::size(kValues); ++i) data.*kMembers[i] = reb::readNumberOr0(line, kValues[i]);
    int kwrw = 0;
    data.kwrw = readInteger(line, kKwrw, kwrw) ? kwrw : 0;
    data.layerThickness = code == kControl21033 ? reb::readNumberOr0(line, kThickness) : 0.0;
  });
}

reb::LineNumber readDA051(const CString& fileName, tVolumeData& data, int code) {
  return readFile(fileName, [&](LineSource& s) { return readDA051(s, data, code); });
}

bool CRebFile::formatDA051(const tVolumeData& data, int procedure, std::vector<CString>& lines) {
  const CString context = getMessageText(kMsgContextControl);
  reb::RecordLine line;
  line.text(kHead, L"51");
  for (size_t i = 0; i < std::size(kValues); ++i) {
    if (!line.number(kValues[i], data.*kMembers[i])) return refuseField(line, context);
  }
  if (!line.number(kKwrw, data.kwrw)) return refuseField(line, context);
  if (procedure == kReb21033 && !line.number(kThickness, data.layerThickness)) return refuseField(line, context);
  lines.emplace_back(line.line());
  return true;
}

bool CRebFile::writeDA051(RebFileMode mode, const tVolumeData* data, int procedure) {
  startWrite();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA051(*data, procedure, lines) && writeLines(mode, lines);
}

}  // namespace vol
