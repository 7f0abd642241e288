// Road axes of the alignment files (data types 040 and 050): the axis record and the
// walk both readers and both writers make over a file. The conventions both files
// share are those of common/core/reb_axis.h.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/core/civil_records.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "common/core/reb_axis.h"
#include "common/core/reb_fields.h"

// One axis: its Kennzahl, start station and elements in order along it. The axis owns
// its elements: deleting it deletes them.
struct thalign {
  CString name;        // the Kennzahl
  double station = 0;  // station of the axis start, m
  TaxelArray elements;

  thalign() = default;
  ~thalign() { deleteRecords<taxel>(elements); }
  thalign(const thalign&) = delete;
  thalign& operator=(const thalign&) = delete;
};

using ThalignArray = CTypedPtrArray<CPtrArray, thalign*>;

// Deletes every axis (with its elements) and empties the list.
void deleteAxes(ThalignArray& axes);

namespace reb {

// The axis of that Kennzahl in the list (exact, case-sensitive), appended when missing.
thalign& axisNamed(ThalignArray& axes, const CString& name);

// Reading: a line starts an element of the axis its Kennzahl (columns `kennzahl`)
// names, appended with kind kElementDiscarded until the axis is settled. The number
// fields are read in order and each is handed to store(axis, element, firstOfAxis,
// slot, value) as soon as it is read, so that a bad line keeps what came before the bad
// field.
template <std::size_t N, typename Store>
RecordResult readElementLine(std::wstring_view line, const Field& kennzahl, const Field (&numbers)[N],
                             ThalignArray& axes, Store&& store) {
  thalign& axis = axisNamed(axes, kennzahlOf(columns(line, kennzahl)));
  auto* e = new taxel;
  e->kind = kElementDiscarded;
  axis.elements.Add(e);
  const bool first = axis.elements.GetSize() == 1;
  for (std::size_t slot = 0; slot < N; ++slot) {
    double v = 0;
    if (!readNumber(line, numbers[slot], v)) return RecordResult::kBad;
    store(axis, *e, first, static_cast<int>(slot), v);
  }
  return RecordResult::kRead;
}

// Reading: every element but the last ends where the next one starts (direction and
// point) and settles its kind with the next one's radius.
void endAtNextElement(TaxelArray& elements);
// Reading: an axis's last element shorter than kShortestLastElement is dropped.
void dropShortLastElement(TaxelArray& elements);

// Reading a whole axis file: every line of data type `type` by readLine(line, axes),
// then each axis settled by settle(axis). Returns what scanRecords returns. firstLines
// (may be null) gets the number of each axis's first line, in the order of axes.
template <typename ReadLine, typename Settle>
LineNumber readAxisFile(RebLineReader& in, int type, int typeWidth, int blankWidth, ThalignArray& axes,
                        ReadLine&& readLine, Settle&& settle, std::vector<LineNumber>* firstLines = nullptr) {
  deleteAxes(axes);
  if (firstLines) firstLines->clear();
  if (!in.isOpen()) return 0;
  const LineNumber result =
      scanRecords(in, typeWidth, blankWidth, [&](int lineType, std::wstring_view line, LineNumber number) {
        if (lineType != type) return RecordResult::kSkipped;
        const INT_PTR before = axes.GetSize();
        const RecordResult read = readLine(line, axes);
        if (firstLines && axes.GetSize() > before) firstLines->push_back(number);
        return read;
      });
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) settle(*axes[i]);
  return result;
}

// Writing: a line of an axis: its data type, its Kennzahl (left-justified) and the
// numbers at their fields in order. False at the first that does not fit (line.error()
// says which).
template <std::size_t N>
bool composeAxisLine(RecordLine& line, const Field& head, std::wstring_view type, const Field& kennzahl,
                     const thalign& axis, const Field (&numbers)[N], const double (&values)[N]) {
  line.clear();
  if (!line.text(head, type) || !line.text(kennzahl, axis.name.view(), false)) return false;
  for (std::size_t slot = 0; slot < N; ++slot)
    if (!line.number(numbers[slot], values[slot])) return false;
  return true;
}

// Writing a whole axis file: every axis that has elements by writeAxis(out, axis),
// which answers 0, or a refusal (refused()) that ends the writing. Nothing is written
// when no axis has an element (0); otherwise the lines written, or -1 with *error set.
template <typename WriteAxis>
int writeAxisFile(const CString& file, const ThalignArray& axes, int append, CString* error, WriteAxis&& writeAxis) {
  bool anything = false;
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) anything = anything || !axes[i]->elements.IsEmpty();
  if (!anything) return 0;
  RebFileWriter out(file, append == 1);
  if (!out.isOpen()) return cannotWrite(file, error, out.reason());
  for (INT_PTR a = 0; a < axes.GetSize(); ++a) {
    if (axes[a]->elements.IsEmpty()) continue;
    if (const int refusal = writeAxis(out, *axes[a]); refusal != 0) return refusal;
  }
  if (!out.commit()) return cannotWrite(file, error, out.reason());
  return out.linesWritten();
}

}  // namespace reb
