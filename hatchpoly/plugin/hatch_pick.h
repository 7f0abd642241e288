// Picking in the drawing for the slope hatch: a hatch to edit or delete, the edges of a
// new one and its four corner points.
#pragma once

#include "mfc/cstring.h"
#include "pwsdk/db/ge_array.h"

namespace hatchpoly {

// Asks for a hatch entity until one listed in a record is picked (number is set to
// that record) or the user cancels (false).
bool pickHatch(int& number);
// Erases what the record lists, then the record.
void dropHatch(int number);

// Asks with the prompt for a selection of the kinds an edge can be (lines, arcs,
// polylines, alignments, feature lines). handles := the handles of the selected
// entities that can be opened, joined by ";"; the result is the number selected, those
// that could not be opened included (0 when the selection is cancelled).
long selectEdgeHandles(const CString& prompt, CString& handles);

// Asks for four points (prompts 10021 to 10024), each from the one before with a
// temporary line drawn between them, which is erased again. Returns how many points
// were picked; only all four replace points (at elevation 0).
int pickFourPoints(PwGePoint3dArray& points);

// Whether an entity stands in both handle lists: a hatch between an edge and itself
// has no width.
bool edgeOnBothSides(const CString& upper, const CString& lower);

}  // namespace hatchpoly
