// Profile vertices (data type 021): station, elevation and vertical-curve radius, one
// vertex per line. The vertex record also serves as a point of the horizontal tangent
// polygon of an alignment.
#pragma once

#include <cstdint>
#include <vector>

#include "common/core/reb_file.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"

struct tvertREB {
  std::int32_t endflag = 0;   // -1 first and last vertex (or start and end point), 0 between
  std::int32_t entityid = 0;  // profile: position in the list; polygon: id of the line made from it
  double x = 0;               // station (m), or easting
  double y = 0;               // elevation (m), or northing
  double r2in = 0;            // polygon only: flat-end radius of the spiral before the arc
  double lin = 0;             // polygon only: length of the spiral before the arc
  double radius = 0;          // polygon only: arc radius
  double lout = 0;            // polygon only: length of the spiral after the arc
  double r2out = 0;           // polygon only: flat-end radius of the spiral after the arc
  double fracin = 0;          // share of the incoming tangent that the curve uses
  double fracout = 0;         // share of the outgoing tangent that the curve uses
  double bigturn = 0;         // polygon only: 1.0 when the curve turns by more than pi
  double vradius = 0;         // profile: vertical-curve radius (m), 0 none, 0 at both ends
  double tangent = 0;         // profile: tangent length of the vertical curve (m)
  double gradein = 0;         // profile: grade before the vertex, ratio
  double gradeout = 0;        // profile: grade after the vertex, ratio
};

using TvertRebArray = CTypedPtrArray<CPtrArray, tvertREB*>;

// Reads the 021 records of a file into records (deleted and emptied first), in file
// order. Returns their number; 0 when the file cannot be opened or holds none; minus
// the line number of the first bad line (the records read so far, that line's
// included, stay). Curve radii are taken as absolute values, below 2.5 m as 0. Vertices
// at one station are read as they stand (other programs write them); the profile build
// leaves the repeated ones out (dropRepeatedStations).
reb::LineNumber readReb021(const CString& file, TvertRebArray& records);
reb::LineNumber readReb021(reb::RebLineReader& in, TvertRebArray& records);

// Two vertices closer than this along the road stand at one station (m): no grade runs
// between them.
inline constexpr double kVertexSameStation = 0.0005;

// Leaves out (and deletes) every vertex that stands at the station of the vertex kept
// before it; the first of them stays. Positions and end flags are then settled as the
// reader settles them. Each vertex left out is copied to dropped (when given) as it was
// read, its position in the list as read in entityid. Returns how many were left out.
int dropRepeatedStations(TvertRebArray& records, std::vector<tvertREB>* dropped = nullptr);

// Writes one 021 line per record (the curve radius only for inner vertices). Returns
// the lines written; 0 without records (the file is not touched); -1 when the file
// cannot be written or a value does not fit its columns, with the reason in *error
// and the file as it was. append: 1 adds to the file, otherwise it is replaced.
int writeReb021(const CString& file, const TvertRebArray& records, int append, CString* error = nullptr);
