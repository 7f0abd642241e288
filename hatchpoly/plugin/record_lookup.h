// Finding the hatch records that list an entity, reading and erasing what a record
// lists, and loading a record into the working record.
#pragma once

#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "pwsdk/db/db_id.h"

namespace hatchpoly {

void splitList(const CString& text, const wchar_t* separators, CStringArray& out);
// The first record numbered from first upwards whose list under key holds the handle.
// Every record counts, however many entries the dictionary has lost before it.
bool findHatchPolyRecord(const CString& prefix, int first, const wchar_t* key, const CString& handle,
                         CStringArray& list, int& number);
bool getRecordHandles(const CString& prefix, int number, CStringArray& list);
// Erases every listed entity that still exists; false when one could not be erased.
bool eraseByHandles(const CStringArray& list);
bool copyRecordToLDD(const CString& prefix, int number);
// Takes the record out of the named-objects dictionary and erases it.
bool removeRecord(const CString& prefix, int number);
CString handleToString(PwDbObjectId id);
// The id of a handle text in the working drawing, null when it names nothing.
PwDbObjectId idFromHandle(const CString& handle);

}  // namespace hatchpoly
