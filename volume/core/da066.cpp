// DA066: section lines, one list of (offset, elevation) points per line and station, in
// the SectionLines dialect of the system's DA066 record (common/core/da066_record.h).
//
// columns  content
// 1-2      "66"
// 3-9      identifier of the section line, right-aligned; read as the last two
//          characters of the field's token
// 10-18    station, %9.0f of station x 1000
// 19-20    line number within the station's values (%2d), read and not used
// 21-80    four pairs: a blank, offset and elevation in 7 columns each (%7.0f of
//          value x 1000, seven blanks for the no-value mark)
// A line's values end with its last slot that holds anything, so a line need not be
// filled with blanks; a blank value inside the line is the no-value mark.
#include "common/core/da066_record.h"
#include "volume/core/creb_file.h"
#include "volume/core/section_value_lines.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

namespace {
namespace da066 = reb::da066;

void closeGroup(ValueGroup& group, tVolumeData& data) {
  tKZ* line = nullptr;
  for (auto& l : data.lines) {
    if (l->number == group.name) {
      line = l.get();
      break;
    }
  }
  if (!line) {
    data.lines.push_back(std::make_unique<tKZ>());
    line = data.lines.back().get();
    line->number = group.name;
  }
  auto section = std::make_unique<tProfKZ>();
  section->station = group.station;
  section->values = std::move(group.values);
  line->sections.push_back(std::move(section));
  group = ValueGroup();
}
}  // namespace

reb::LineNumber readDA066(LineSource& lines, tVolumeData& data) {
  ValueGroup group;
  CString id;
  double station = 0;
  bool haveId = false, haveStation = false;
  const reb::LineNumber count = readRecords(lines, 66, [&](std::wstring_view line) {
    if (da066::readCode(line, da066::Dialect::SectionLines, id)) haveId = true;
    if (da066::readStation(line, da066::Dialect::SectionLines, station)) haveStation = true;
    if (!haveId || !haveStation) return;
    if (group.open && (station != group.station || id != group.name)) closeGroup(group, data);
    if (!group.open) {
      group.open = true;
      group.name = id;
      group.station = station;
      addStation(data, station);
    }
    appendLineValues(line, false, group.values);
  });
  if (group.open) closeGroup(group, data);
  return count;
}

reb::LineNumber readDA066(const CString& fileName, tVolumeData& data) {
  return readFile(fileName, [&](LineSource& s) { return readDA066(s, data); });
}

bool CRebFile::formatDA066(const tVolumeData& data, std::vector<CString>& lines) {
  const reb::ShortNames forms = lineForms(data);
  for (const auto& l : data.lines) {
    const CString id = forms.formOf(l->number);
    if (id.GetLength() > kLineIdentifierWidth) {
      return refuse(formatMessage(kMsgIdentifierTooLong, {m_fileName, l->number}));
    }
    for (const auto& section : l->sections) {
      const CString context = recordContext(kMsgContextLine, l->number, section->station);
      if (!putValueLines(L"66", id, section->station, section->values, false, context, lines)) {
        return false;
      }
    }
  }
  return true;
}

bool CRebFile::writeDA066(RebFileMode mode, const tVolumeData* data) {
  startWrite();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA066(*data, lines) && writeLines(mode, lines);
}

}  // namespace vol
