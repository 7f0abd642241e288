// Road axes of the alignment files (data types 040 and 050): the axis record and the
// conventions both files share (grid bearings in gon, radii with the file's sign, the
// spiral parameter, how a reader settles an element from its neighbour), and the walk
// both readers and both writers make over a file.
#pragma once

#include <cstddef>
#include <string_view>

#include "libs/civil/core/civil_records.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "reb/core/record_layout.h"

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

// A direction (radians counter-clockwise from +x) as a grid bearing in gon (400 a full
// circle, clockwise from north), in [0, 400).
double directionToGon(double direction);
// A grid bearing in gon as a direction in [0, 2 pi).
double gonToDirection(double gon);

// The radius the files write at an element's start and end: the element's radius at
// that end with the opposite sign (positive for clockwise curves); 0 for a line.
double fileRadiusAtStart(const taxel& e);
double fileRadiusAtEnd(const taxel& e);

// The spiral parameter A the files write: 0 for lines and arcs; for a spiral the
// clothoid parameter, negative when the element turns counter-clockwise. False for a
// spiral whose radii make no clothoid.
bool fileSpiralParameter(const taxel& e, double& a);

// Reading: a file radius below this (m, absolute) is a straight, and a spiral parameter
// above it (m, absolute) marks a spiral.
constexpr double kRadiusThreshold = 0.1;
constexpr double kSpiralThreshold = 0.1;
// An axis's last element shorter than this is dropped, m.
constexpr double kShortestLastElement = 0.001;

// Reading: the element's radius from a file radius.
double elementRadiusFromFile(double fileRadius);

// Reading: settles the kind of an element whose file line marked it as a spiral
// (kind kElementSpiralIn for the moment) or not (kind kElementDiscarded), given its
// radius as read and the radius read for the next element: a spiral runs towards its
// sharper end.
void settleElementKind(taxel& e, double nextRadius);

// The axis of that Kennzahl in the list (exact, case-sensitive), appended when missing.
thalign& axisNamed(ThalignArray& axes, const CString& name);

// The Kennzahl of a line: every character above blank of its columns, in order.
CString kennzahlOf(std::wstring_view field);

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
// then each axis settled by settle(axis). Returns what scanRecords returns.
template <typename ReadLine, typename Settle>
int readAxisFile(RebLineReader& in, int type, int typeWidth, int blankWidth, ThalignArray& axes, ReadLine&& readLine,
                 Settle&& settle) {
  deleteAxes(axes);
  if (!in.isOpen()) return 0;
  const int result = scanRecords(in, typeWidth, blankWidth, [&](int lineType, std::wstring_view line, int) {
    return lineType == type ? readLine(line, axes) : RecordResult::kSkipped;
  });
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) settle(*axes[i]);
  return result;
}

// Writing: the detail of a refused spiral whose radii make no clothoid.
CString noClothoid(const taxel& e);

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
  if (!out.isOpen()) return cannotWrite(file, error);
  for (INT_PTR a = 0; a < axes.GetSize(); ++a) {
    if (axes[a]->elements.IsEmpty()) continue;
    if (const int refusal = writeAxis(out, *axes[a]); refusal != 0) return refusal;
  }
  if (!out.commit()) return cannotWrite(file, error);
  return out.linesWritten();
}

}  // namespace reb
