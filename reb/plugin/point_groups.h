// The drawing's points and point groups for the REB commands: listing the groups,
// reading a group's points as REB point records, and creating points from REB point
// records, collected in a named group. All need an open land connection.
#pragma once

#include <cstdint>
#include <vector>

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "common/core/surface_data.h"

struct IGrdxPoint;

struct tpointgroup {
  std::int32_t mark = 0;
  CString name;
  CString description;
  std::vector<std::int64_t> numbers;  // left empty by the list
};

using TpointgroupArray = CTypedPtrArray<CPtrArray, tpointgroup*>;

namespace reb {

// Message of the progress meter while points are placed.
inline constexpr int kMsgPlacingPoints = 167;

void clearPointGroups(TpointgroupArray& groups);
void clearPoints(TpointArray& points);

// Empties the list (deleting its entries) and appends every point group of the drawing
// with its name and description. Returns the number of groups.
int listPointGroups(TpointgroupArray& groups);

// Empties the output (deleting its records) and fills it with the points of the first
// group of that exact name, in the order the group lists their numbers (numbers without
// a point are skipped). Each record carries the point's index in the drawing's point
// collection. Returns the number of points; 0 for a group the drawing does not have.
int readPointGroupPoints(const CString& groupName, TpointArray& points);

// Creates one drawing point per input record (name: its name, else its description,
// else its 1-based position; description: its description). With a group name the
// points are collected in that group (made when missing; an existing group's numbers
// are replaced) whose style overrides give them the two styles; without one each point
// gets the styles and the points layer itself. The points layer (when given) is
// created with colour 7 when missing. Returns the number of points created.
int createPointGroup(const CString& groupName, const CString& labelStyle, const CString& pointStyle,
                     const TpointArray& points, const wchar_t* pointsLayer);

// The record of a drawing point at an index of the drawing's point collection (new;
// the caller owns it).
tpoint* pointRecord(IGrdxPoint* point, int index);

}  // namespace reb
