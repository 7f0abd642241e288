// Small drawing helpers of the legend plug-in that none of its commands uses; each
// works on the working drawing, opens what it needs for one call and closes it again,
// and reports failure only through its result.
#pragma once

#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_select.h"
#include "win/reg_api.h"

namespace legend {

// Sets the current view to the window between two corners given in the user
// coordinate system; true when the view was set.
bool ZoomToWindow(double x1, double y1, double x2, double y2);
// Highlights (or unhighlights) the entities under a write lock of the current
// document; the result of unlocking it.
Pwdb::Status highlightEntities(const PwDbObjectIdArray& ids, bool on);
// True when the layer exists afterwards; a missing one is made only when asked.
bool ensureLayer(const wchar_t* name, bool create);
// Makes a missing layer with the colour given as packed RGB (0x00RRGGBB).
void ensureLayerWithColour(const wchar_t* name, unsigned long packedRgb);
// The number of entities actually erased.
int eraseEntities(const PwDbObjectId* ids, int count);
// The block definition; a missing one is brought in from "<name>.dxf" on the search path.
PwDbObjectId FindOrInsertBlock(const wchar_t* name);
// The block definition, with its extents when asked (from an empty box).
PwDbObjectId GetBlockExtents(const wchar_t* name, PwDbExtents* extents);
PwDbObjectId GetTextStyleId(const wchar_t* name);
// The picked entity and its file class name (empty when nothing was picked).
PwDbObjectId pickEntityClass(const wchar_t* prompt, CString& className);
PwDbObjectId entityClassName(const pw_name entity, CString& className);
int collectLayerNames(std::vector<CString>& names);
PwDbObjectId idFromHandle(const wchar_t* handle);
// The entity opened (not erased), or null.
PwDbEntity* openEntity(PwDbObjectId id, PwDb::OpenMode mode);
// Appends the entity to model space; null when there is none to append.
PwDbObjectId addEntityToModelSpace(PwDbEntity* entity, bool close);
// Extended data of one application: handles (1005), 32-bit integers (1071) or reals
// (1040) after the application name. The number of values written.
int setXdataHandles(PwDbObject* object, const wchar_t* application, const PwDbObjectId* ids, int count);
int setXdataInt32s(PwDbObject* object, const wchar_t* application, const int* values, int count);
int setXdataReals(PwDbObject* object, const wchar_t* application, const double* values, int count);
// Appends name and data of every text value of the key; the number of values
// enumerated, or -1 when the key does not open for reading.
int readRegistryValues(HKEY root, const wchar_t* subKey, std::vector<CString>& names, std::vector<CString>& data);

}  // namespace legend
