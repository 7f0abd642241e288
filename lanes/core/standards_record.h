// The design-standard record of an alignment and the report flags that the category
// dialogs hand to the standards check.
#pragma once

#include <cstdint>

#include "common/core/civil_records.h"
#include "mfc/cstring.h"

namespace lanes {

// Positions of the 19 texts of tdesignstd. 0 to 8 are kept in the drawing; 9 to 18 are
// recomputed by a category dialog whenever it takes a choice into the record.
enum DesignField : int {
  kRoadCategory = 0,
  kTerrainType,
  kRoadType,
  kClimaticZone,
  kCrossSlopeType,
  kNumLanes,
  kStdVer,
  kProjectSpeed,
  kDesignSpeed,
  kLmin,
  kRmin,
  kAmin,
  kSmax,
  kRminconv,
  kRminconc,
  kLrmin,
  kLlmin,
  kLlmax,
  kSmin,
};

constexpr int kFirstParameterField = kLmin;

struct tdesignstd {
  CString field[kStandardValueCount];

  CString& operator[](int i) { return field[i]; }
  const CString& operator[](int i) const { return field[i]; }
  friend bool operator==(const tdesignstd& a, const tdesignstd& b) {
    for (int i = 0; i < kStandardValueCount; ++i)
      if (a.field[i] != b.field[i]) return false;
    return true;
  }
  // Empties the ten design parameters (fields 9 to 18).
  void clearParameters() {
    for (int i = kFirstParameterField; i < kStandardValueCount; ++i) field[i].Empty();
  }
};

// The record that an alignment of the site tree carries as its tail.
inline tdesignstd designRecordOf(const talignment& alignment) {
  tdesignstd r;
  for (int i = 0; i < kStandardValueCount; ++i) r.field[i] = alignment.standard[i];
  return r;
}
inline void storeDesignRecord(talignment& alignment, const tdesignstd& r) {
  for (int i = 0; i < kStandardValueCount; ++i) alignment.standard[i] = r.field[i];
}

// reportFlags: the report sections and the optional horizontal checks.
enum ReportFlag : int {
  RF_HORIZONTAL = 0x01,
  RF_VERTICAL = 0x02,
  RF_CROSSFALL = 0x04,
  RF_ARC_MIN = 0x08,
  RF_STRAIGHT_MIN = 0x10,
  RF_STRAIGHT_MAX = 0x20,
  RF_REVERSE_CLOTHOID = 0x40,
};
constexpr int kAllReportFlags = 0x7FFFFFFF;

// A number as the record keeps it: decimal text, empty or not a number reads as 0.
double recordNumber(const CString& text);
int recordInteger(const CString& text);

// Speeds and similar values are kept without trailing zeros, rounded to one decimal
// unless a table says otherwise (80.0 -> "80", 87.5 -> "87.5"): DecimalText of
// platform/text.

}  // namespace lanes
