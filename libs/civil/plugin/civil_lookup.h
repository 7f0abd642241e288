// Finding civil objects by name over the cached connection. Names compare exactly; the
// first match wins. Every pointer handed out carries a reference the caller releases.
#pragma once

#include <string>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/profile_interfaces.h"
#include "grdx/automation/site_interfaces.h"

namespace velmlib {

// An empty site name, or one that begins with '*', means "no site".
bool isNoSite(const wchar_t* siteName);
std::wstring textOf(BSTR text);
// Name of a named automation object, or "" when it gives none.
template <typename T>
std::wstring nameOf(T* object) {
  CComBSTR name;
  if (!object || FAILED(object->get_Name(&name))) return {};
  return name.str();
}

// The first alignment of a collection with the name.
CComPtr<IGrdxAlignment> findInCollection(IGrdxAlignments* alignments, const wchar_t* name);
// The first site with the name, and the position after it (for searching on).
CComPtr<IGrdxSite> findSite(const wchar_t* siteName, LONG from = 0, LONG* next = nullptr);
// The alignment among those of no site, or in the first site with the name only.
CComPtr<IGrdxAlignment> findAlignmentFirstSite(const wchar_t* siteName, const wchar_t* alignmentName);
CComPtr<IGrdxProfile> findProfile(IGrdxAlignment* alignment, const wchar_t* profileName);

}  // namespace velmlib
