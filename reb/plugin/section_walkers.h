// Sections along an alignment's sample lines: reading them into section records,
// sampling a TIN surface along them, a TIN surface from the sampled sections, sample
// lines from section records, and the names of an alignment's sample-line groups. All
// need an open land connection; a missing alignment, surface or style leaves
// everything as it was. The alignment is found among those of no site when the site
// name is empty or begins with '*', else in the first site of that name.
#pragma once

#include <cstdint>

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "pwsdk/db/ge_array.h"

// One sample line as a section: its place on the alignment and its vertices and
// sampled ground on either side (offsets negative to the left).
struct tsl {
  std::int32_t kind = 0;
  double station = 0;
  CString name;
  CString group;
  std::int64_t identifier = 0;
  double x = 0, y = 0;    // alignment point at the station
  double direction = 0;   // of the alignment there, radians counter-clockwise from +x
  PwGePoint3dArray leftVertices;   // (x, y, offset), offsets below 0, ascending
  PwGePoint3dArray rightVertices;  // (x, y, offset), offsets 0 or more, ascending
  PwGePoint3dArray leftGround;     // sampled (x, y, z)
  PwGePoint3dArray leftOffsets;    // (offset, 0, 0) per left ground point
  PwGePoint3dArray rightGround;
  PwGePoint3dArray rightOffsets;
};

using TslArray = CTypedPtrArray<CPtrArray, tsl*>;

namespace reb {

void clearSections(TslArray& sections);

// Always 0; the names of the alignment's sample-line groups in the host's order.
int listSampleLineGroupNames(const CString& site, const CString& alignment, CStringArray& names);
// Always 0; one record per sample line of all groups, sorted by station, one per station.
int readAlignmentSampleLines(const CString& site, const CString& alignment, TslArray& sections);
// 1 when the surface exists (the record's ground is sampled), else 0.
int sampleSurfaceAtSection(const CString& surfaceName, tsl& section);
// A TIN surface from the sampled points of the sections, bounded by their outline. The
// number of records handled; 0 without the alignment.
int createSurfaceFromSections(const CString& site, const CString& alignment, const CString& surfaceName,
                              const CString& styleName, const CString& basePath, TslArray& sections);
// Always 0; a new sample-line group (unless the alignment has one of that name) with a
// sample line per record of two points or more.
int createSampleLinesFromSections(const CString& site, const CString& alignment, const CString& groupName,
                                  const CString& sampleLineStyle, const CString& labelStyle,
                                  const CString& sectionStyle, TslArray& sections);

}  // namespace reb
