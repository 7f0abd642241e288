// The plain civil records that GWX_VELMLIB hands to the plug-ins and that the REB
// readers fill: horizontal elements (taxel), tangent-polygon vertices (tvert) and the
// site tree (tsite > talignment > tprofile, tprofileview).
//
// Records are made with new and deleted with delete. A filling function first deletes
// what the caller's array holds; from then on the records belong to the caller. The
// site tree is built by zarn_gwx_getsites and freed only by zarn_gwx_relsites.
//
// Directions are radians counter-clockwise from +x in [0, 2pi); clockwise turns carry
// negative radii; an infinite radius is stored as 0.
#pragma once

#include <cmath>
#include <cstdint>

#include "mfc/coll.h"
#include "mfc/cstring.h"

// taxel.kind
enum : std::int32_t {
  kElementDiscarded = -1,  // only inside a reader; never handed out
  kElementLine = 0,
  kElementArc = 1,
  kElementSpiralIn = 2,   // sharp end (radius) at its end: runs from radius2 to radius
  kElementSpiralOut = 3,  // sharp end at its start: runs from radius to radius2
};

// Shortest element length a reader keeps, m.
constexpr double kMinElementLength = 0.0005;

struct taxel {
  std::int32_t kind = kElementLine;
  std::int32_t spiraldef = 0;  // the host's spiral-definition code; 0 for lines and arcs
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
  double dir1 = 0, dir2 = 0;
  double radius = 0;   // arc radius, or a spiral's sharp-end radius; signed
  double length = 0;
  double radius2 = 0;  // a spiral's flat-end radius; 0 = infinite; same sign as radius
};

// Clothoid parameter A of a spiral element: A^2 = |R|*L where the flat end is
// straight, else A^2 = |R|*L*|R2| / (|R2| - |R|). 0 for anything that is not a spiral
// or whose radii do not make a clothoid.
inline double spiralParameter(const taxel& e) {
  if (e.kind != kElementSpiralIn && e.kind != kElementSpiralOut) return 0.0;
  const double r = std::fabs(e.radius), r2 = std::fabs(e.radius2), l = e.length;
  if (r <= 0.0 || l <= 0.0) return 0.0;
  if (r2 == 0.0) return std::sqrt(r * l);
  if (r2 <= r) return 0.0;
  return std::sqrt(r * l * r2 / (r2 - r));
}

// tvert.curvekind (vertical lists)
enum : std::int32_t {
  kCurveNone = -1,
  kCurveCircular = 0,
  kCurveParabolic = 1,
};

struct tvert {
  std::int32_t endflag = 0;   // -1 first and last vertex, 0 between
  std::int32_t entityid = 0;  // scratch slot for the id of an entity made from this vertex
  std::int32_t curvekind = kCurveNone;
  double x = 0;  // vertical: station; horizontal: x of the PI
  double y = 0;  // vertical: elevation; horizontal: y of the PI
  double r2in = 0;
  double lin = 0;
  double radius = 0;
  double lout = 0;
  double r2out = 0;
  double fracin = 0;
  double fracout = 0;
  double bigturn = 0;
  double vradius = 0;
  double tangent = 0;
  double gradein = 0;   // ratio, not per cent
  double gradeout = 0;  // ratio
};

struct tprofile {
  std::int32_t mark = 0;
  std::int32_t kind = 0;  // 0 host profile type 1, 1 type 2 (layout); -1 any other type
  CString name;
  CString description;
  CString handle;
};

struct tprofileview {
  std::int32_t mark = 0;
  CString name;
  CString description;
};

constexpr int kStandardValueCount = 19;

struct talignment {
  std::int32_t mark = 0;
  CString name;
  CString description;
  CString handle;  // hexadecimal database handle; empty when the object could not be opened
  CTypedPtrArray<CPtrArray, tprofile*> profiles;
  CTypedPtrArray<CPtrArray, tprofileview*> profileviews;
  // The tail belongs to GWX_Lanes: built empty, filled and read by the lanes plug-in.
  CString predeflanes;
  CStringArray lanes[4];  // lane number, name, width, second lane code
  CString standard[kStandardValueCount];
};

struct tsite {
  std::int32_t mark = 0;
  CString name;  // empty for the pseudo-site of alignments without a site
  CString description;
  CTypedPtrArray<CPtrArray, talignment*> alignments;
};

using TaxelArray = CTypedPtrArray<CPtrArray, taxel*>;
using TvertArray = CTypedPtrArray<CPtrArray, tvert*>;
using TsiteArray = CTypedPtrArray<CPtrArray, tsite*>;

// Deletes every record of a list of taxel or tvert and empties it.
template <typename T>
void deleteRecords(CPtrArray& list) {
  for (INT_PTR i = 0; i < list.GetSize(); ++i) delete static_cast<T*>(list[i]);
  list.RemoveAll();
}
