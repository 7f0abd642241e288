// The in-memory picture of a terrain surface that the point, breakline and triangle
// readers and writers, the surface reader of the drawing, the surface creation and the
// prism volumes exchange: points, and breaklines and triangles that refer to the
// points by 0-based index. Also the entry of the drawing's surface list and the
// position record of the prism volumes.
//
// Records are made with new and held by pointer in typed pointer arrays. A
// tsurfacedata owns its records: clearing it, or its end, deletes them.
#pragma once

#include <cstdint>

#include "common/core/record_pool.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"

struct tpoint {
  std::int32_t index = 0;      // 0-based index in the drawing's point collection; 0 from a file
  std::int32_t labelFlag = 0;  // working flag of the prism labels; no reader sets it
  std::int32_t number = 0;     // point number; negative = none; 0 from a file
  CString name;                // point name; the readers store the point identifier here
  CString description;         // second text; the readers store the identifier here too
  double Y = 0;                // easting, m (the drawing's x)
  double X = 0;                // northing, m (the drawing's y)
  double Z = 0;                // elevation, m
  // A surface has millions of them.
  static void* operator new(std::size_t size) { return poolAllocate<tpoint>(size); }
  static void operator delete(void* p, std::size_t size) { poolRelease<tpoint>(p, size); }
};

struct tbreakline {
  CString code;        // breakline code; "0" for breaklines read from the drawing
  CUIntArray vertices;  // 0-based point indices, in order along the breakline
};

struct ttriangle {
  std::int32_t number = 0;  // mesh number in the triangle file; 0 from the drawing
  std::int32_t point1 = 0;  // 0-based point indices
  std::int32_t point2 = 0;
  std::int32_t point3 = 0;
  CString kz;  // horizon code (Kennzahl); "0" for triangles read from the drawing
  // Filled by the prism volumes.
  double centroidY = 0;
  double centroidX = 0;
  double centroidZ = 0;
  double meanHeight = 0;
  double baseArea = 0;
  double topArea = 0;
  double volume = 0;
  static void* operator new(std::size_t size) { return poolAllocate<ttriangle>(size); }
  static void operator delete(void* p, std::size_t size) { poolRelease<ttriangle>(p, size); }
};

using TpointArray = CTypedPtrArray<CPtrArray, tpoint*>;
using TbreaklineArray = CTypedPtrArray<CPtrArray, tbreakline*>;
using TtriangleArray = CTypedPtrArray<CPtrArray, ttriangle*>;

struct tsurfacedata {
  TpointArray points;
  TbreaklineArray breaklines;
  TtriangleArray triangles;

  tsurfacedata() = default;
  ~tsurfacedata() { clear(); }
  tsurfacedata(const tsurfacedata&) = delete;
  tsurfacedata& operator=(const tsurfacedata&) = delete;

  // Each deletes the records of its list and empties it.
  void clearPoints();
  void clearBreaklines();
  void clearTriangles();
  void clear();
};

// One entry of the drawing's list of TIN surfaces.
struct tsurface {
  std::int32_t mark = 0;  // working field; 0 as listed
  CString name;
  CString description;
  std::int64_t extra = 0;     // working field; 0 as listed
  std::int64_t objectId = 0;  // the surface's object id in the drawing
};

using TsurfaceArray = CTypedPtrArray<CPtrArray, tsurface*>;

// One position of the prism volumes, bounded above and below by a horizon or a height.
struct tcalcorder {
  CString name;            // position number, a point and the suffix character
  bool upperIsKz = false;  // the upper limit is a horizon
  bool lowerIsKz = false;  // the lower limit is a horizon
  CString upperKz = L"0";  // horizon code of the upper limit; "0" when none is given
  CString lowerKz = L"0";
  double upperValue = 0;   // with a horizon: its vertical shift DZ; else the plane's height Z (m)
  double lowerValue = 0;
};

using TcalcorderArray = CTypedPtrArray<CPtrArray, tcalcorder*>;
