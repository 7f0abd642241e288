#include "loader/plugin/profile_store.h"

#include "pwsdk/editor.h"

namespace loader {

std::wstring findOnSearchPath(const std::wstring& name) {
  // Room for longer paths than the store accepts, so it can tell them apart itself.
  wchar_t path[1024] = L"";
  return pwedFindFile(name.c_str(), path) == RTNORM ? std::wstring(path) : std::wstring();
}

std::unique_ptr<CMenuProfiles> openMenuProfiles() {
  auto store = std::make_unique<CMenuProfiles>(findOnSearchPath);
  reportProfileError(*store);
  return store;
}

void reportProfileError(const CMenuProfiles& store) {
  if (!store.lastError().empty()) pwutPrintf(L"%ls", store.lastError().c_str());
}

}  // namespace loader
