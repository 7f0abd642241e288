#include "loader/plugin/profile_store.h"

#include "common/plugin/search_path.h"
#include "pwsdk/editor.h"

namespace loader {

std::wstring findOnSearchPath(const std::wstring& name) {
  // Room for longer paths than the store accepts, so it can tell them apart itself.
  return findFileOnSearchPath(name, 1024).value_or(L"");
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
