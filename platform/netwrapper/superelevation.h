// The superelevation library: an alignment's superelevation rows as road-design plug-ins
// read them. The rows are the alignment's own (grdx/model/alignment_design.h), kept in the
// drawing with it; the SUPERELEVATION command sets them from a file.
#pragma once

#include <string>

// One superelevation row. Cross falls are in percent, negative where the pavement falls
// towards its outer edge.
struct ZrkSuperElevationDataElement {
  long long index = 0;  // the row's position among the alignment's rows, from 0
  double station = 0.0;
  double leftCrossFall = 0.0;
  double rightCrossFall = 0.0;
};

// The superelevation of the alignment whose handle (hexadecimal text) in the host's
// working drawing the object is made with.
class CZRK_SuperElevation {
 public:
  explicit CZRK_SuperElevation(const wchar_t* alignmentHandle);
  CZRK_SuperElevation(const CZRK_SuperElevation&) = default;
  CZRK_SuperElevation(CZRK_SuperElevation&&) = default;
  CZRK_SuperElevation& operator=(const CZRK_SuperElevation&) = default;
  CZRK_SuperElevation& operator=(CZRK_SuperElevation&&) = default;
  ~CZRK_SuperElevation() = default;

  // The rows in ascending station order, and their count. With rows, *elements gets an
  // array of that many new elements: the caller deletes each element (delete) and then
  // the array (delete[]). Without rows, or for a handle that names no alignment, 0 and a
  // null array.
  int GetSuperElevations(ZrkSuperElevationDataElement*** elements) const;

 private:
  std::wstring m_handle;
};
