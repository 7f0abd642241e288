// The volume procedures' record in the drawing, GWX_MATERIAL_DEFS: one xrecord per key
// holding one text at group code 1. A value is replaced by removing the key and adding
// it anew.
#pragma once

#include "mfc/cstring.h"

namespace vol {

inline constexpr wchar_t kSettingsDictionary[] = L"GWX_MATERIAL_DEFS";

// The keys of the control values, in the order the settings dialog writes them.
inline constexpr const wchar_t* kControlKeys[8] = {L"KWX", L"KWY", L"KWZ", L"KWF", L"KOAY", L"KOAZ", L"KOEL", L"KWRW"};

// The key's text; false (text empty) when the key is missing.
bool readSetting(const wchar_t* key, CString& text);
// Replaces the key's text. A write the drawing refuses is reported in an error box
// naming the key (message 32) and gives false.
bool writeSetting(const wchar_t* key, const CString& text);

// The material definitions of a procedure: key data2 for 21.033, data1 for the others.
bool saveMaterialDefs(const CString& definitions, int procedure);
void loadMaterialDefs(CString& definitions, int procedure);

// A stored number as the user typed it (a decimal comma counts); missing: fallback.
double readSettingNumberOr(const wchar_t* key, double fallback);
// True when the key is there; value then holds its number.
bool readSettingNumber(const wchar_t* key, double& value);
bool readSettingInteger(const wchar_t* key, int& value);

}  // namespace vol
