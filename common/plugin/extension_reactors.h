// The drawing's shared reactor objects: each plug-in keeps one persistent reactor object
// per reactor class in the named-objects sub-dictionary VELM_EXTENSION, under a key of
// its own. Whoever needs the dictionary creates it; nothing removes it.
#pragma once

#include "pwsdk/database.h"

inline constexpr wchar_t kVelmExtensionDictionary[] = L"VELM_EXTENSION";

// The id of the object under key, made by make() and added when it is missing. Null
// when the working drawing, the dictionaries or the new object cannot be had; a new
// object that could not be added is deleted.
PwDbObjectId sharedReactorObject(const wchar_t* key, PwDbObject* (*make)());
