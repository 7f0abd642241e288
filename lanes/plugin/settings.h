// The regional settings of the lanes plug-in, in "GWX_VELM_Einstellungen.xml" on the
// host's search path (the bare name, relative to the host's folder, when it is not
// found). Read afresh on every use.
#pragma once

#include "mfc/cstring.h"

namespace lanes {

inline constexpr wchar_t kSettingsFileName[] = L"GWX_VELM_Einstellungen.xml";

CString readSetting(const wchar_t* key);
// The number of lines written; 0 when nothing was written.
int writeSetting(const wchar_t* key, const CString& value);
inline CString getCountryStandard() { return readSetting(L"Standard"); }
inline int setCountryStandard(const CString& code) { return writeSetting(L"Standard", code); }

}  // namespace lanes
