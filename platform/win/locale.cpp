/*
 * Looks up one of three separators: the item picks a registry value name and a default, the user's
 * registry value may replace that default, and the result is copied out.
 */
#include "win/locale.h"

#include <algorithm>
#include <string>

#include "win/registry.h"

int GetLocaleInfo(LCID locale, LCTYPE item, LPWSTR buffer, int size) {
  const wchar_t* name = nullptr;
  std::wstring value;
  switch (item) {
    case LOCALE_SDECIMAL: name = L"sDecimal"; value = L"."; break;
    case LOCALE_STHOUSAND: name = L"sThousand"; value = L","; break;
    case LOCALE_SLIST: name = L"sList"; value = L","; break;
    default: return 0;
  }
  if (locale == LOCALE_USER_DEFAULT) {
    const auto user = pwin::Registry::instance().readString(pwin::RegRoot::kCurrentUser,
                                                            L"Control Panel\\International", name);
    if (user) value = *user;
  }
  // The terminator counts: "." needs 2, so a buffer of size 1 gets 0 and stays untouched.
  const int needed = static_cast<int>(value.size()) + 1;
  if (size == 0) return needed;
  if (!buffer || size < needed) return 0;
  std::copy(value.begin(), value.end(), buffer);
  buffer[value.size()] = L'\0';
  return needed;
}
