// Lane edges and lane hatches in the drawing, found by their extended data: every lane
// edge carries GWX_LANE (its lane number: negative left, positive right) and ALIGNMENT_HANDLE (its
// alignment's handle text); a lane hatch carries GWX_LANE_HATCH (0) and ALIGNMENT_HANDLE.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "pwsdk/db/db_id.h"

namespace lanes {

inline constexpr wchar_t kLaneApp[] = L"GWX_LANE";
inline constexpr wchar_t kLaneHatchApp[] = L"GWX_LANE_HATCH";
inline constexpr wchar_t kAlignmentHandleApp[] = L"ALIGNMENT_HANDLE";

struct MarkedEntity {
  PwDbObjectId id;
  int lane = 0;  // GWX_LANE; 0 for hatches or when unreadable
  bool laneRead = false;
};

// The entities of the drawing that carry `application` and ALIGNMENT_HANDLE equal to
// the handle, in the order of the whole-drawing selection.
std::vector<MarkedEntity> findMarkedEntities(const wchar_t* application, const CString& handle);

// Erases the object; one that cannot be opened for writing is left alone.
void eraseObject(PwDbObjectId id);

// Fills the area between the outermost left and right lane edges of the alignment (the
// alignment itself stands in for a side without edges) with one solid hatch on the
// layer, at the bottom of the draw order. The number of loop vertices; 0 when the
// alignment has no lane edge or the hatch could not be made (nothing is left then).
int drawLaneHatches(const CString& handle, int colorIndex, const CString& layer);

// The lane-hatch reactor's work: the alignment's hatches are replaced by a new one in
// the colour and layer of the last of them. The new hatch is made first; the old ones
// are erased only when it was made. Nothing happens when there was no hatch.
void rebuildLaneHatch(const CString& handle);

// Erases the alignment's lane hatches and lane edges, but only when its record set has
// a NAME (a record set without one is nobody's).
int eraseLaneEntities(const CString& handle);

}  // namespace lanes
