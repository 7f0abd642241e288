/*
 * Cuts one text line into fixed-column value pairs and appends them to a value list, reading the
 * slots first so that the last filled one is known before storing starts.
 */
#include "volume/core/section_value_lines.h"

#include <string>

#include "common/core/reb_fields.h"

namespace vol {

namespace {
constexpr int kFirstValueColumn = 22;
constexpr int kPairColumns = 15;
constexpr int kValueWidth = 7;

struct SlotValue {
  bool blank = true;
  double value = kNoValue;
};

SlotValue readSlotValue(std::wstring_view line, int first) {
  SlotValue v;
  const reb::Field f{L"value", first, first + kValueWidth - 1, 3};
  if (reb::isBlankStart(reb::columns(line, f), kValueWidth)) return v;
  v.blank = false;
  double number = 0;
  if (reb::readNumber(line, f, number)) v.value = number;
  return v;
}
}  // namespace

void appendLineValues(std::wstring_view line, bool allSlots, SectionValues& values) {
  SlotValue slots[kPairsPerLine][2];
  int used = 0;
  for (int k = 0; k < kPairsPerLine; ++k) {
    // Slot 1 starts at column 37 and its second value at column 44.
    const int first = kFirstValueColumn + k * kPairColumns;
    slots[k][0] = readSlotValue(line, first);
    slots[k][1] = readSlotValue(line, first + kValueWidth);
    // Gaps survive: with slots 0 and 2 filled, used becomes 3 and slot 1 is stored as a no-value
    // pair.
    if (!slots[k][0].blank || !slots[k][1].blank) used = k + 1;
  }
  if (allSlots) used = kPairsPerLine;
  for (int k = 0; k < used; ++k) {
    values.push_back(slots[k][0].value);
    values.push_back(slots[k][1].value);
  }
}

}  // namespace vol
