// DA050 as the volume plug-in reads and writes it: the one codec of
// common/core/reb_axis.h with the volume procedures' options (no axis name written,
// reading goes on past a bad field, the last element left as read), mapped into the
// plug-in's own axis records.
#include "common/core/reb_axis.h"
#include "volume/core/alignment_axis.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

reb::LineNumber readDA050(LineSource& lines, AxisList& axes) {
  axes.clear();
  std::vector<reb::Da050Axis> read;
  const reb::LineNumber result = reb::readDa050(lines, read, reb::kDa050Volume);
  for (const reb::Da050Axis& a : read) {
    auto axis = std::make_unique<thalignREB>();
    axis->name = a.name;
    axis->startStation = a.startStation;
    for (const reb::Da050Element& d : a.elements) {
      axis->elements.push_back(axisElement(d.element, d.startStation, d.endStation));
    }
    axes.push_back(std::move(axis));
  }
  return result;
}

reb::LineNumber readDA050(const CString& fileName, AxisList& axes) {
  axes.clear();
  return readFile(fileName, [&](LineSource& s) { return readDA050(s, axes); });
}

bool CRebFile::formatDA050(const TaxelArray& elements, double startStation, std::vector<CString>& lines) {
  reb::Da050Refusal refusal;
  if (reb::formatDa050(CString(), elements, startStation, reb::kDa050Volume, lines, refusal)) return true;
  CString number;
  number.Format(L"%d", refusal.element + 1);
  const CString context = recordContext(kMsgContextElement, number);
  if (refusal.noClothoid) {
    const taxel& e = *elements[refusal.element];
    CString radii;
    radii.Format(L"%.3f/%.3f", e.radius, e.radius2);
    return refuse(formatMessage(kMsgValueDoesNotFit, {m_fileName, radii, L"41-50", context}));
  }
  return refuseField(refusal.line, context);
}

int CRebFile::writeDA050(RebFileMode mode, const TaxelArray* elements, double startStation) {
  startWrite();
  if (!elements || elements->GetSize() == 0) return 0;
  std::vector<CString> lines;
  if (!formatDA050(*elements, startStation, lines) || !writeLines(mode, lines)) return -1;
  return static_cast<int>(lines.size());
}

}  // namespace vol
