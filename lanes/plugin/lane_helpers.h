// Small drawing and automation routines of the lanes plug-in.
#pragma once

#include <vector>

#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "pwsdk/db/db_id.h"
#include "pwsdk/db/ge_types.h"

namespace lanes {

// The alignment's first design speed, km/h; -1 when it has none (or no collection).
double getDesignSpeed(IGrdxAlignment* alignment);
// Gives the alignment the speed at its reference station when it has no design speed,
// or replaces its only one when that lies within 0.001 m of the reference station;
// otherwise changes nothing.
void setAlignmentDesignSpeed(IGrdxAlignment* alignment, double speed);

// The roadway application and its active document, held by the module from a
// successful connect until the release. Connecting shows message 5001 in an error box
// when it fails, followed by " (3)" when the host cannot be reached, " (2)" when it
// hands out no interface and " (1)" when it gives no roadway application or document;
// nothing is held then. 1 connected, 0 failed.
int connectRoadwayApplication();
// 1 when a roadway document was held and is released, else 0.
int releaseRoadwayApplication();
// The held roadway document, borrowed; null when not connected.
IGrdxRoadwayDocument* roadwayDocument();

// A lightweight polyline in model space through the points' x and y, with a bulge per
// vertex when given; the layer is made with colour 4 when missing; a colour index below
// 255 is set on the polyline. Null id on failure.
PwDbObjectId createPolyline(const std::vector<PwGePoint3d>& points, const wchar_t* layer, int colorIndex,
                            const std::vector<double>* bulges);
// A line in model space between the points, with the layer and colour rules of
// createPolyline. Null id on failure.
PwDbObjectId createLine(const PwGePoint3d& start, const PwGePoint3d& end, const wchar_t* layer, int colorIndex);

// The narrow text (one byte a character, ISO 8859-1) widened into `wide`, which holds
// at least its length and a terminator; the number of characters converted.
int toWideLine(wchar_t* wide, const char* narrow);

// Erases the entry `key` of the named dictionary, or with no key the dictionary itself.
// True when an object was erased.
bool removeDictionaryEntry(const CString& dictionary, const wchar_t* key);
// Appends the rest of the name of every named-objects entry that begins with the
// prefix; the list's size afterwards.
int listDictionaryKeys(const wchar_t* prefix, CStringArray& keys);
// Appends (when given) and counts the layers whose names begin with the prefix.
int listLayers(const wchar_t* prefix, CStringArray* names);

// The alignment's automation object from its object id through the cached civil
// connection (its use count unchanged); null without a connection or for another object.
CComPtr<IGrdxAlignment> alignmentFromId(PwDbObjectId id);
// The same from a handle text of the working drawing.
CComPtr<IGrdxAlignment> alignmentFromHandle(const CString& handle);
// The alignment's object id; null when it gives none.
PwDbObjectId alignmentObjectId(IGrdxAlignment* alignment);
// The handle text of an object id; empty when it cannot be opened.
CString handleText(PwDbObjectId id);

// The alignment a script names: by its handle (hexadecimal text) or, when the text is
// no alignment's handle, by its name among all sites.
struct NamedAlignment {
  CString handle;        // empty when the text names no alignment or several
  int sameName = 0;      // alignments of that name, when found by name
};
NamedAlignment findAlignmentByHandleOrName(const CString& text);

}  // namespace lanes
