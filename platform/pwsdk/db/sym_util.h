// PwDbSymbolUtilities: the check of symbol names (layers, blocks, text styles,
// registered applications).
//
// A valid name is not empty, at most kMaxSymbolNameLength characters long, has no
// leading or trailing blank and none of the characters < > / \ " : ; ? * | , = `
// nor control characters.
#pragma once

#include "pwsdk/db/db_status.h"

namespace PwDbSymbolUtilities {

inline constexpr int kMaxSymbolNameLength = 255;

class Services {
 public:
  // eOk for a valid name, eInvalidSymbolTableName otherwise. allowVerticalBar lets
  // '|' through (names of blocks of referenced drawings).
  Pwdb::Status validateSymbolName(const wchar_t* name, bool allowVerticalBar) const;
  // The same rule; true for a valid name.
  bool isValidName(const wchar_t* name) const;
};

// The services object (the one the system reaches through servicesPtr106).
const Services* servicesPtr();
inline const Services* servicesPtr106() { return servicesPtr(); }

}  // namespace PwDbSymbolUtilities
