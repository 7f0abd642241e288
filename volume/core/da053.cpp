// DA053: text and preset quantity of each position, one line per position.
//
// columns  content
// 1-2      "53"
// 3-9      position name, right-aligned
// 10-18    |preset quantity|, %9.0f of value x 1000 (also when 0)
// 19-20    two blanks
// 21-      the text as it stands; read from column 19 with its blanks made single
#include <cmath>

#include "volume/core/creb_file.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

namespace {
constexpr reb::Field kPreset{L"preset quantity", 10, 18, 3};
constexpr int kTextReadColumn = 19;
constexpr int kTextColumn = 21;
}  // namespace

reb::LineNumber readDA053(LineSource& lines, tVolumeData& data) {
  CString name;
  return readRecords(lines, 53, [&](std::wstring_view line) {
    reb::readToken(line, kNameField, name);
    const double preset = reb::readNumberOr0(line, kPreset);
    CString text(reb::columnsFrom(line, kTextReadColumn));
    normalizeBlanks(text);
    for (size_t i : positionsNamed(data, name)) {
      data.positions[i]->text = text;
      data.positions[i]->presetQuantity = preset;
    }
  });
}

reb::LineNumber readDA053(const CString& fileName, tVolumeData& data) {
  return readFile(fileName, [&](LineSource& s) { return readDA053(s, data); });
}

bool CRebFile::formatDA053(const tVolumeData& data, std::vector<CString>& lines) {
  reb::RecordLine line;
  const reb::ShortNames forms = positionForms(data);
  for (const auto& p : data.positions) {
    if (!putHead(line, L"53", forms.formOf(p->name))) return false;
    if (!line.number(kPreset, std::fabs(p->presetQuantity))) {
      return refuseField(line, recordContext(kMsgContextPosition, p->name));
    }
    line.padTo(kTextColumn - 1);
    // The text goes as it stands: it is read to the end of the line.
    lines.push_back(CString(line.line()) + p->text);
  }
  return true;
}

bool CRebFile::writeDA053(RebFileMode mode, const tVolumeData* data) {
  startWrite();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA053(*data, lines) && writeLines(mode, lines);
}

}  // namespace vol
