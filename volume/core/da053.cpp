// DA053: text and preset quantity of each position, one line per position.
//
// columns  content
// 1-2      "53"
// 3-9      position name, right-aligned
// 10-18    |preset quantity|, %9.0f of value x 1000 (also when 0)
// 19-20    two blanks
// 21-      the text as it stands; read from column 19 with its blanks made single
#include <cmath>

#include "common/core/reb_fields.h"
#include "common/core/station_text.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

int readDA053(LineSource& lines, tVolumeData& data) {
  int count = 0;
  CString name;
  for (CString line; lines.next(line);) {
    if (isBlankLine(line) || lineType(line) != 53) continue;
    ++count;
    readNameField(line, name);
    const double preset = readVolumeNumberOr0(line, 10, 18);
    CString text = line.Mid(18);
    normalizeBlanks(text);
    for (auto& p : data.positions) {
      if (p->name == name) {
        p->text = text;
        p->presetQuantity = preset;
      }
    }
  }
  return count;
}

int readDA053(const CString& fileName, tVolumeData& data) {
  FileLineSource source(fileName);
  return source.isOpen() ? readDA053(source, data) : 0;
}

bool CRebFile::formatDA053(const tVolumeData& data, std::vector<CString>& lines) {
  for (const auto& p : data.positions) {
    CString line = L"53";
    if (!putName(line, p->name)) return false;
    const CString context = recordContext(kMsgContextPosition, p->name);
    if (!putNumber(line, std::fabs(p->presetQuantity), 9, false, context)) return false;
    line += L"  ";
    line += p->text;
    lines.push_back(line);
  }
  return true;
}

bool CRebFile::writeDA053(RebFileMode mode, const tVolumeData* data) {
  m_error.Empty();
  std::vector<CString> lines;
  if (!data) {
    writeLines(mode, lines);
    return false;
  }
  return formatDA053(*data, lines) && writeLines(mode, lines);
}

}  // namespace vol
