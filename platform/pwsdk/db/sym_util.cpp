// The symbol-name check.
#include "pwsdk/db/sym_util.h"

#include <cwchar>

namespace PwDbSymbolUtilities {

// Checks a name's length, then its ends, then each character, and stops at the first broken rule.
// 255 characters pass and 256 fail; blanks inside a name are accepted.
Pwdb::Status Services::validateSymbolName(const wchar_t* name, bool allowVerticalBar) const {
  if (name == nullptr || *name == 0) return Pwdb::eInvalidSymbolTableName;
  const size_t length = std::wcslen(name);
  if (length > static_cast<size_t>(kMaxSymbolNameLength)) return Pwdb::eInvalidSymbolTableName;
  if (name[0] == L' ' || name[length - 1] == L' ') return Pwdb::eInvalidSymbolTableName;
  for (const wchar_t* p = name; *p; ++p) {
    const wchar_t c = *p;
    if (c < 0x20 || c == 0x7f) return Pwdb::eInvalidSymbolTableName;
    // Must come before the search below, whose set contains the bar itself: "A|B" passes only with
    // allowVerticalBar.
    if (c == L'|' && allowVerticalBar) continue;
    if (std::wcschr(L"<>/\\\":;?*|,=`", c) != nullptr) return Pwdb::eInvalidSymbolTableName;
  }
  return Pwdb::eOk;
}

bool Services::isValidName(const wchar_t* name) const { return validateSymbolName(name, false) == Pwdb::eOk; }

const Services* servicesPtr() {
  static const Services services;
  return &services;
}

}  // namespace PwDbSymbolUtilities
