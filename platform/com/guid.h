// Interface and class identifiers: 128-bit values compared by content.
#pragma once

#include <cstdint>
#include <string>

#include "win/wintypes.h"

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

constexpr bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
constexpr bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

// Strict weak order, for maps keyed by identifier.
struct GuidLess {
  bool operator()(const GUID& a, const GUID& b) const;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
std::wstring guidToString(REFGUID guid);
// Parses the braced form (braces optional, either case). False on anything else.
bool guidFromString(const wchar_t* text, GUID* guid);

// The identifier of an interface type: every interface declares `static constexpr IID kIid`.
template <typename T>
constexpr REFIID uuidOf() {
  return T::kIid;
}
