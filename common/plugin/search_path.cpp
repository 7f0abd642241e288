/*
 * Asks the host for a file's full path in a buffer of the caller's size and cuts it at the
 * terminator.
 */
#include "common/plugin/search_path.h"

#include <cwchar>

#include "pwsdk/db/rb_chain.h"
#include "pwsdk/ed/ed_host.h"

std::optional<std::wstring> findFileOnSearchPath(std::wstring_view name, std::size_t pathChars) {
  std::wstring found(pathChars, L'\0');
  if (pathChars == 0 || pwedFindFile(std::wstring(name).c_str(), found.data(), pathChars) != RTNORM) return std::nullopt;
  found.resize(std::wcslen(found.c_str()));
  return found;
}
