// DA054: the section polygons of every position at every station.
//
// columns  content
// 1-2      "54"
// 3-9      position name, right-aligned
// 10-18    station, %9.0f of station x 1000
// 19-20    line number within the station's values (%2d), read and not used
// 21-80    four pairs: a blank, offset and elevation in 7 columns each (%7.0f of
//          value x 1000, seven blanks for the no-value mark)
// A station's values continue on further lines that repeat name and station. Every
// line reads as four pairs, its empty slots as no-value pairs, so the last line of a
// station ends in no-value pairs.
#include "volume/core/creb_file.h"
#include "volume/core/section_value_lines.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

namespace {
constexpr reb::Field kStationField{L"station", 10, 18, 3};

void closeGroup(ValueGroup& group, tVolumeData& data) {
  auto prof = std::make_unique<tProf>();
  prof->station = group.station;
  prof->values = std::move(group.values);
  const bool known = findPosition(data, group.name) >= 0;
  tPosition& position = positionNamed(data, group.name);
  // The files carry one layer thickness (DA051 of 21.033) for all their positions.
  if (!known) position.thickness = data.layerThickness;
  position.sections.push_back(std::move(prof));
  group = ValueGroup();
}
}  // namespace

reb::LineNumber readDA054(LineSource& lines, tVolumeData& data) {
  ValueGroup group;
  CString name;
  double station = 0;
  bool haveName = false, haveStation = false;
  const reb::LineNumber count = readRecords(lines, 54, [&](std::wstring_view line) {
    if (reb::readToken(line, kNameField, name)) haveName = true;
    if (reb::readNumber(line, kStationField, station)) haveStation = true;
    // Lines before the first name and station belong to no group.
    if (!haveName || !haveStation) return;
    if (group.open && (station != group.station || name != group.name)) closeGroup(group, data);
    if (!group.open) {
      group.open = true;
      group.name = name;
      group.station = station;
      addStation(data, station);
    }
    appendLineValues(line, true, group.values);
  });
  if (group.open) closeGroup(group, data);
  return count;
}

reb::LineNumber readDA054(const CString& fileName, tVolumeData& data) {
  return readFile(fileName, [&](LineSource& s) { return readDA054(s, data); });
}

bool CRebFile::formatDA054(const tVolumeData& data, std::vector<CString>& lines) {
  const reb::ShortNames forms = positionForms(data);
  for (const auto& p : data.positions) {
    for (const auto& prof : p->sections) {
      const CString context = recordContext(kMsgContextPosition, p->name, prof->station);
      if (!putValueLines(L"54", forms.formOf(p->name), prof->station, prof->values, true, context, lines)) return false;
    }
  }
  return true;
}

bool CRebFile::writeDA054(RebFileMode mode, const tVolumeData* data) {
  startWrite();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA054(*data, lines) && writeLines(mode, lines);
}

}  // namespace vol
