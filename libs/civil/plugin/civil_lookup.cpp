/*
 * Looks up sites, alignments and profiles by walking host collections from position 0 and
 * comparing names. The alignment search by site picks its collection through the no-site rule or
 * the site search, then scans it. A failed call and a missing name both come back as a null
 * pointer, so callers cannot tell them apart.
 */
#include "libs/civil/plugin/civil_lookup.h"

#include "libs/civil/plugin/connection.h"

namespace velmlib {

bool isNoSite(const wchar_t* siteName) { return !siteName || siteName[0] == L'\0' || siteName[0] == L'*'; }

// SysStringLen reads the stored length, so characters after an embedded null are kept.
std::wstring textOf(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

CComPtr<IGrdxAlignment> findInCollection(IGrdxAlignments* alignments, const wchar_t* name) {
  if (!alignments || !name) return {};
  LONG count = 0;
  if (FAILED(alignments->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxAlignment> a;
    // An item that cannot be read is skipped rather than ending the search.
    if (FAILED(alignments->Item(CComVariant(i), &a)) || !a) continue;
    if (nameOf(a.p) == name) return a;
  }
  return {};
}

// With sites A, B, A, a search for A from 0 sets next to 1, and searching on from 1 finds position
// 2 and sets next to 3. Without a match, next is left untouched.
CComPtr<IGrdxSite> findSite(const wchar_t* siteName, LONG from, LONG* next) {
  IGrdxDatabase* database = cachedDatabase();
  CComPtr<IGrdxSites> sites;
  if (!database || !siteName || FAILED(database->get_Sites(&sites)) || !sites) return {};
  LONG count = 0;
  sites->get_Count(&count);
  for (LONG i = from; i < count; ++i) {
    CComPtr<IGrdxSite> site;
    if (FAILED(sites->Item(CComVariant(i), &site)) || !site) continue;
    if (nameOf(site.p) == siteName) {
      if (next) *next = i + 1;
      return site;
    }
  }
  return {};
}

CComPtr<IGrdxAlignment> findAlignmentFirstSite(const wchar_t* siteName, const wchar_t* alignmentName) {
  CComPtr<IGrdxAlignments> alignments;
  if (isNoSite(siteName)) {
    IGrdxDocument* document = cachedDocument();
    if (!document || FAILED(document->get_AlignmentsSiteless(&alignments))) return {};
  } else {
    CComPtr<IGrdxSite> site = findSite(siteName);
    if (!site || FAILED(site->get_Alignments(&alignments))) return {};
  }
  return findInCollection(alignments, alignmentName);
}

CComPtr<IGrdxProfile> findProfile(IGrdxAlignment* alignment, const wchar_t* profileName) {
  CComPtr<IGrdxProfiles> profiles;
  if (!alignment || !profileName || FAILED(alignment->get_Profiles(&profiles)) || !profiles) return {};
  LONG count = 0;
  profiles->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxProfile> p;
    if (FAILED(profiles->Item(CComVariant(i), &p)) || !p) continue;
    if (nameOf(p.p) == profileName) return p;
  }
  return {};
}

}  // namespace velmlib
