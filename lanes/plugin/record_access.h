// The lanes plug-in's records in the working drawing: xrecords in the per-alignment
// dictionaries under the named-objects dictionary, read and replaced as whole chains.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "pwsdk/db/rb_item.h"

namespace lanes {

inline constexpr wchar_t kAlignmentDictPrefix[] = L"GWX_HALIGN_";
inline constexpr wchar_t kReactorDictPrefix[] = L"ZRK_HALIGN_";

inline CString alignmentDictionary(const CString& handle) { return CString(kAlignmentDictPrefix) + handle; }
inline CString reactorDictionary(const CString& handle) { return CString(kReactorDictPrefix) + handle; }

// The items of the xrecord `key` in the named dictionary. 0, or -1 no named-objects
// dictionary, -2 no such dictionary, -3 no such xrecord, -4 the xrecord not readable.
int readRecordItems(const CString& dictionary, const wchar_t* key, std::vector<PwRbItem>& items);

// Replaces the xrecord `key` by a new one holding the items. With createDictionary a
// missing dictionary is made. 1 stored, 0 the dictionary missing or not writable, -1
// the dictionary refused the record (nothing changed).
int storeRecord(const CString& dictionary, const wchar_t* key, const std::vector<PwRbItem>& items,
                bool createDictionary);

// The first text (group 1) of an xrecord; empty when missing.
CString readRecordText(const CString& dictionary, const wchar_t* key);
// Replaces an xrecord by one text at group 1, creating what is missing.
bool writeRecordText(const CString& dictionary, const wchar_t* key, const CString& text);

}  // namespace lanes
