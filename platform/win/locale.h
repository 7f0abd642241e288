// The user's regional settings: decimal and thousands separators and the list
// separator, as GetLocaleInfo gives them.
//
// The user's values are those of the host's registry (win/registry.h) under
// HKEY_CURRENT_USER\Control Panel\International (sDecimal, sThousand, sList); a value
// that is missing gives the platform's default ".", "," and ",". The system's own
// values (LOCALE_SYSTEM_DEFAULT, LOCALE_INVARIANT) are always the defaults.
#pragma once

#include "win/wintypes.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_INVARIANT = 0x007F;
constexpr LCTYPE LOCALE_SLIST = 0x000C;
constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;
constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;

// The characters written (with the terminator); 0 for an unknown item, a buffer too small
// or no buffer with a size (then the size needed is returned when size is 0).
int GetLocaleInfo(LCID locale, LCTYPE item, LPWSTR buffer, int size);
