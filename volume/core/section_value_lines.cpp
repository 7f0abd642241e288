#include "volume/core/section_value_lines.h"

#include "common/core/reb_fields.h"
#include "volume/core/volume_fields.h"

namespace vol {

namespace {
constexpr int kFirstValueColumn = 22;
constexpr int kPairColumns = 15;
constexpr int kValueWidth = 7;

struct SlotValue {
  bool blank = true;
  double value = kNoValue;
};

SlotValue readSlotValue(const CString& line, int first) {
  SlotValue v;
  const CString field = reb::fieldText(line, first, first + kValueWidth - 1);
  if (reb::isBlankPrefix(field, kValueWidth)) return v;
  v.blank = false;
  double number = 0;
  if (readVolumeNumber(line, first, first + kValueWidth - 1, number)) v.value = number;
  return v;
}
}  // namespace

void appendLineValues(const CString& line, bool allSlots, SectionValues& values) {
  const CString padded = padLine(line, kValueLineColumns);
  SlotValue slots[kPairsPerLine][2];
  int used = 0;
  for (int k = 0; k < kPairsPerLine; ++k) {
    const int first = kFirstValueColumn + k * kPairColumns;
    slots[k][0] = readSlotValue(padded, first);
    slots[k][1] = readSlotValue(padded, first + kValueWidth);
    if (!slots[k][0].blank || !slots[k][1].blank) used = k + 1;
  }
  if (allSlots) used = kPairsPerLine;
  for (int k = 0; k < used; ++k) {
    values.push_back(slots[k][0].value);
    values.push_back(slots[k][1].value);
  }
}

}  // namespace vol
