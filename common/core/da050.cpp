/*
 * Moves axes between type 50 lines and thalign records. Reading gathers plain axes through
 * readDa050 and then copies them into the array; writing formats one axis at a time inside the
 * callback given to writeAxisFile.
 */
#include "common/core/da050.h"

#include "common/core/reb_axis.h"

reb::LineNumber readReb050(reb::RebLineReader& in, ThalignArray& axes, std::vector<reb::LineNumber>* firstLines) {
  deleteAxes(axes);
  if (firstLines) firstLines->clear();
  if (!in.isOpen()) return 0;
  std::vector<reb::Da050Axis> read;
  const reb::LineNumber result = reb::readDa050(in, read, reb::kDa050Exchange);
  // Runs whatever the result, so axes gathered before a bad line are stored too.
  for (reb::Da050Axis& a : read) {
    if (firstLines) firstLines->push_back(a.firstLine);
    thalign& axis = reb::axisNamed(axes, a.name);
    axis.station = a.startStation;
    for (const reb::Da050Element& d : a.elements) axis.elements.Add(new taxel(d.element));
  }
  return result;
}

reb::LineNumber readReb050(const CString& file, ThalignArray& axes, std::vector<reb::LineNumber>* firstLines) {
  reb::RebLineReader in(file);
  return readReb050(in, axes, firstLines);
}

int writeReb050(const CString& file, const ThalignArray& axes, int append, CString* error) {
  return reb::writeAxisFile(file, axes, append, error, [&](reb::RebFileWriter& out, const thalign& axis) {
    // All lines of the axis are formatted before the first goes to out, so a refused axis adds
    // none of its own.
    std::vector<CString> lines;
    reb::Da050Refusal refusal;
    if (!reb::formatDa050(axis.name, axis.elements, axis.station, reb::kDa050Exchange, lines, refusal)) {
      CString record;
      // refusal.element counts from 0, the message from 1.
      record.Format(L"50 axis \"%ls\", element %d", axis.name.GetString(), refusal.element + 1);
      if (refusal.noClothoid) return reb::refused(record, reb::noClothoid(*axis.elements[refusal.element]), error);
      return reb::refused(record, refusal.line, error);
    }
    for (const CString& line : lines) out.writeLine(line.view());
    return 0;
  });
}
