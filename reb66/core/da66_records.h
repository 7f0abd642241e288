// The cross sections that the DA066 import, the export and their dialogs share.
//
// A section (tprof) holds the surface lines (tsurf) of one station; a command's set
// (tda66set) holds its names and sections. Owners are plain: the set owns its
// sections, a section its surface lines.
#pragma once

#include <memory>
#include <vector>

#include "mfc/cstring.h"

namespace reb66 {

struct tpoint3 {
  double x = 0, y = 0, z = 0;
};

// One surface line of one section.
struct tsurf {
  int code = 0;
  // Points as read from a file, in file order (any number of them).
  std::vector<double> offsets;     // m, negative left of the alignment
  std::vector<double> elevations;  // m
  // Plan position of each point; filled by the import.
  std::vector<double> x;
  std::vector<double> y;
  // Points with the smallest and the largest offset; filled by the import.
  tpoint3 leftEnd;
  tpoint3 rightEnd;
  // Pairs (offset, elevation, offset, elevation, ...) sampled by the export; empty
  // when the surface gave nothing.
  std::vector<double> sampled;

  int pointCount() const { return static_cast<int>(offsets.size()); }
};

// One section: the surface lines measured at one station.
struct tprof {
  double station = 0;  // m
  std::vector<std::unique_ptr<tsurf>> surfaces;
};

// The data of one command run.
struct tda66set {
  // A site name beginning with "*" stands for the alignments without a site.
  CString siteName;
  CString alignmentName;
  CString sampleLineGroupName;  // export only
  // Export: the chosen entries (code, "  [", surface name, "]"). Import: the distinct
  // surface codes of the file as decimal texts, in the order of their first line.
  std::vector<CString> names;
  std::vector<std::unique_ptr<tprof>> sections;
};

// True for a site name that stands for the alignments without a site.
inline bool isSitelessName(const CString& siteName) { return siteName.IsEmpty() || siteName[0] == L'*'; }

}  // namespace reb66
