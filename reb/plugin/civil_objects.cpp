/*
 * Finds civil objects by walking host collections and comparing names, picks styles with a
 * fallback, and runs the picking loop and failure messages. Lookups go down a chain from site to
 * alignment to profile or profile view, and a failing host call ends in a null pointer, not an
 * error. Lookups that start from the drawing need an open land connection: without one they return
 * null, style lists are empty and settings take their fallback.
 */
#include "reb/plugin/civil_objects.h"

#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "common/core/style_choice.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/database.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"

namespace reb {
namespace {

template <typename T>
CString nameOf(T* object) {
  CComBSTR name;
  if (object == nullptr || FAILED(object->get_Name(&name))) return CString();
  return CString(name.str().c_str());
}

// Positions count from 0. An item the host does not hand out is passed over, so one bad entry does
// not end the search.
template <typename T, typename Collection>
CComPtr<T> firstNamed(Collection* collection, const CString& name) {
  LONG count = 0;
  if (collection == nullptr || FAILED(collection->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<T> item;
    if (SUCCEEDED(collection->Item(CComVariant(i), &item)) && item && nameOf(item.p) == name) return item;
  }
  return {};
}

}  // namespace

CString defaultSetting(GrdxDefault which, const wchar_t* fallback) {
  CComPtr<IGrdxSettings> settings;
  CComBSTR value;
  // A setting that reads as an empty string counts as not set and also gives the fallback.
  if (civilDatabase() && SUCCEEDED(civilDatabase()->get_Settings(&settings)) && settings &&
      SUCCEEDED(settings->GetDefault(which, &value)) && !value.str().empty())
    return CString(value.str().c_str());
  return CString(fallback);
}

std::vector<std::wstring> styleNames(GrdxStyleKind kind) {
  std::vector<std::wstring> names;
  CComPtr<IGrdxStyles> styles;
  LONG count = 0;
  if (!civilDatabase() || FAILED(civilDatabase()->get_Styles(kind, &styles)) || !styles ||
      FAILED(styles->get_Count(&count)))
    return names;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxStyle> style;
    CComBSTR name;
    // An entry that cannot be read still gets an empty name. Leaving it out would shift the later
    // names, and chooseStyle uses the index in this list as the position in the host's collection.
    if (SUCCEEDED(styles->Item(CComVariant(i), &style)) && style && SUCCEEDED(style->get_Name(&name)))
      names.push_back(name.str());
    else
      names.emplace_back();
  }
  return names;
}

void toArray(const std::vector<std::wstring>& names, CStringArray& array) {
  array.RemoveAll();
  for (const std::wstring& n : names) array.Add(CString(n.c_str()));
}

CComPtr<IGrdxStyle> chooseStyle(GrdxStyleKind kind, const CString& wanted, LONG* position) {
  // The position is reported even when the style itself cannot be fetched afterwards, so callers
  // must test the returned pointer as well.
  const LONG at = velmlib::chooseStylePosition(styleNames(kind), wanted.GetString());
  if (position) *position = at;
  CComPtr<IGrdxStyles> styles;
  CComPtr<IGrdxStyle> style;
  if (civilDatabase() && SUCCEEDED(civilDatabase()->get_Styles(kind, &styles)) && styles)
    styles->Item(CComVariant(at), &style);
  return style;
}

bool meansNoSite(const CString& site) { return site.IsEmpty() || site[0] == L'*'; }

CComPtr<IGrdxAlignment> findAlignment(const CString& site, const CString& alignment) {
  CComPtr<IGrdxAlignments> alignments;
  if (meansNoSite(site)) {
    if (civilDocument() == nullptr || FAILED(civilDocument()->get_AlignmentsSiteless(&alignments))) return {};
  } else {
    CComPtr<IGrdxSites> sites;
    if (civilDatabase() == nullptr || FAILED(civilDatabase()->get_Sites(&sites))) return {};
    // Only the first site of that name is searched; a second site of the same name is not tried
    // when the alignment is missing here.
    CComPtr<IGrdxSite> found = firstNamed<IGrdxSite>(sites.p, site);
    if (!found || FAILED(found->get_Alignments(&alignments))) return {};
  }
  return firstNamed<IGrdxAlignment>(alignments.p, alignment);
}

CComPtr<IGrdxProfile> findProfile(IGrdxAlignment* alignment, const CString& profile) {
  CComPtr<IGrdxProfiles> profiles;
  if (alignment == nullptr || FAILED(alignment->get_Profiles(&profiles))) return {};
  return firstNamed<IGrdxProfile>(profiles.p, profile);
}

CComPtr<IGrdxProfileView> findProfileView(IGrdxAlignment* alignment, const CString& view) {
  CComPtr<IGrdxProfileViews> views;
  if (alignment == nullptr || FAILED(alignment->get_ProfileViews(&views))) return {};
  return firstNamed<IGrdxProfileView>(views.p, view);
}

void pickWantedOrAlignment(const wchar_t* wantedKind, int prompt, int wrongKindMessage,
                           const std::function<void(std::int64_t)>& onWanted,
                           const std::function<void(std::int64_t)>& onAlignment) {
  // The loop ends once kind equals wantedKind. It starts empty to let the first prompt through,
  // and a wrong pick empties it again to ask once more.
  for (CString kind; kind != wantedKind;) {
    kind = wantedKind;
    const PickedEntity picked = pickEntity(getMessageTableText(prompt));
    if (!picked.picked) break;
    kind = picked.kind;
    // Tested before the alignment case, so when the wanted kind is itself GRDX_ALIGNMENT, onWanted
    // gets the pick and onAlignment does not.
    if (kind == wantedKind) {
      onWanted(picked.objectId);
    } else if (kind == L"GRDX_ALIGNMENT") {
      onAlignment(picked.objectId);
      // An alignment also ends the picking, so kind is set to the value the loop waits for.
      kind = wantedKind;
    } else {
      kind.Empty();
      AfxMessageBox(getMessageTableText(wrongKindMessage), MB_OK | MB_ICONERROR);
    }
  }
}

bool reportReadFailure(LineNumber result, const CString& file) {
  if (result > 0) return false;
  CString message;
  if (result == 0)
    message.Format(getMessageTableText(5), file.GetString());
  else
    message.Format(lineNumberFormat(getMessageTableText(6)).GetString(), static_cast<long long>(-result),
                   file.GetString());
  AfxMessageBox(message, MB_OK | MB_ICONERROR);
  return true;
}

void dropSitesWithoutAlignments(TrebsiteArray& sites) {
  // Runs from the end because RemoveAt moves the later entries down: going backwards, those have
  // already been checked and none is skipped.
  for (INT_PTR i = sites.GetSize() - 1; i >= 0; --i) {
    if (sites[i]->alignments.IsEmpty()) {
      // The array holds plain pointers, so the record is deleted before its entry goes; afterwards
      // nothing here would point to it.
      delete sites[i];
      sites.RemoveAt(i);
    }
  }
}

}  // namespace reb
