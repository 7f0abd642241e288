// One slope-hatch definition: settings, boundary and the handles of what it drew, and
// its three kinds of records in the named-objects dictionary (numbered hatch records
// "<key>_N", the working record "<key>_LDD" and the read-only settings "ZARN_PI").
#pragma once

#include "libs/xlib/zarn_xrecord.h"
#include "mfc/cstring.h"

namespace hatchpoly {

class CHatchPoly {
 public:
  using PointArray = ZarnXrecord::PointArray;

  explicit CHatchPoly(const CString& key = CString());

  // Defaults, then "ZARN_PI" (only with "FC_FILLCLR"), then the working record.
  bool copyFromDCT_LDD();
  bool copyToDCT_LDD();
  // A new numbered record at the first free number; number is set to it.
  bool copyToDCT_N(int* number = nullptr);

  // Generation (hatch_generation.cpp): 0 drawn and recorded, 1 nothing recorded.
  int createHatchPoly();
  int createHatchFromEdges();
  int createHatchFrom4BoundingPts();

  CString key;
  int mode = 0;
  int solidColor = 0;
  int cut = 0;
  int considerAngleBisectors = 0;
  int patternLines = 0;
  int patternSolid = 0;
  int perpendicularLines = 0;
  int variableHatchDensity = 0;
  CString layer;
  CString boundaryType;
  CString hatchDensity;
  CString scaleLongLines;
  CString scaleShortLines;
  CString handles;
  CString holderHandlesEdgesUp;
  CString holderHandlesEdgesDown;
  CString holderHandle4BoundingPoints;
  PointArray boundingPoints;

 private:
  bool writeRecord(const CString& name, bool withHandles);
};

inline constexpr wchar_t kHatchPolyKey[] = L"GWX_HATCHPOLY";

// "%s_%d" and "%s_LDD".
CString recordName(const CString& prefix, int number);
CString workingRecordName(const CString& prefix);

}  // namespace hatchpoly
