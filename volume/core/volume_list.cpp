/*
 * Builds the result table as one string and writes it to a file. The heading comes first, then a
 * block per position with its preset quantity and a row per station record; procedure 21.033 swaps
 * the headings and adds a closing line to the block. The file only counts as written once the
 * writer has been committed.
 */
#include "volume/core/volume_list.h"

#include <cmath>

#include "common/core/reb_fields.h"
#include "common/core/reb_file.h"
#include "common/core/station_text.h"
#include "volume/core/volume_messages.h"

namespace vol {

namespace {
constexpr int kColumnWidth = 8;  // a number column is nine characters wide
constexpr int kNameColumns = 12;

const wchar_t* const kHeading =
    L"POSITION      STATION     FLAECHE       MASSE      RADIUS          YS    K-FAKTOR     K-MASSE  "
    L"GESAMTMASSE";
const wchar_t* const kHeading033 =
    L"POSITION      STATION     STRECKE     FLAECHE      RADIUS          YS    K-FAKTOR   K-FLAECHE  "
    L"GESAMTFLAECHE";

CString column(double value) { return formatNumberColumn(value, kColumnWidth); }

CString row(const tPosition& p, const tProf& r) {
  CString name(p.name);
  name.Trim();
  CString line = name;
  if (p.name.GetLength() < kNameColumns) line += CString(L' ', kNameColumns - p.name.GetLength());
  const CString three(L' ', 3);
  line += column(r.station) + three + column(r.area) + three + column(r.quantity) + three + column(r.radius) +
          three + column(r.ys) + three + column(r.kFactor) + three + column(r.kQuantity) + CString(L' ', 4) +
          column(std::fabs(r.total));
  return line;
}
}  // namespace

CString formatVolumeList(const tVolumeData& data, int procedure) {
  const bool areas = procedure == kReb21033;
  CString text = areas ? kHeading033 : kHeading;
  for (const auto& p : data.positions) {
    text += L"\r\n\r\n";
    text += p->name + CString(L' ', 6) + p->text + CString(L' ', 52);
    text += areas ? L"VORGABEFLAECHE   " : L"VORGABEMASSE   ";
    text += column(std::fabs(p->presetQuantity));
    for (const auto& r : p->sections) text += L"\r\n" + row(*p, *r);
    if (areas) {
      // The last running total is the whole layer's area; a position without records counts as 0.
      // A total of 50 with thickness 0.2 gives a mass of 10.
      const double last = p->sections.empty() ? 0.0 : std::fabs(p->sections.back()->total);
      text += L"\r\n" + CString(L' ', 62) + L"DICKE =    " + column(p->thickness) + L"    MASSE =    " +
              column(last * p->thickness);
    }
  }
  return text;
}

int writeVolumeList(const CString& fileName, const tVolumeData* data, int procedure, CString* error) {
  reb::RebFileWriter writer(fileName, false);
  bool ok = writer.isOpen();
  // Without a working set no text is written, but the commit still runs and leaves an empty file.
  if (ok && data) ok = writeTextLine(writer.file(), formatVolumeList(*data, procedure)) >= 0;
  if (ok) ok = writer.commit();
  if (!ok) {
    if (error) *error = formatMessage(kMsgFileNotWritten, {fileName});
    return -1;
  }
  if (error) error->Empty();
  return data ? 1 : 0;
}

}  // namespace vol
