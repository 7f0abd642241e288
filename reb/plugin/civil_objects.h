// What the exchange commands share over the plug-in's land connection: civil objects
// and styles found by name, the drawing's creation settings, picking an alignment or an
// object of a wanted kind, walking the object tree and telling the user why a file could
// not be read. Names compare exactly (case-sensitive), the first match wins; pointers handed
// out carry a reference the caller's smart pointer releases.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "com/com.h"
#include "common/core/reb_file.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/model/grdx_types.h"
#include "grdx/automation/profile_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "common/plugin/entity_pick.h"
#include "common/plugin/object_tree.h"

namespace reb {

// An empty site name, or one that begins with '*', stands for the alignments of no site.
bool meansNoSite(const CString& site);
// The alignment of that name among those of no site, or in the first site of that name.
CComPtr<IGrdxAlignment> findAlignment(const CString& site, const CString& alignment);
CComPtr<IGrdxProfile> findProfile(IGrdxAlignment* alignment, const CString& profile);
CComPtr<IGrdxProfileView> findProfileView(IGrdxAlignment* alignment, const CString& view);

// The drawing's default of a creation setting; the fallback when it is not set.
CString defaultSetting(GrdxDefault which, const wchar_t* fallback);
// The names of a style collection of the civil database, in its order.
std::vector<std::wstring> styleNames(GrdxStyleKind kind);
void toArray(const std::vector<std::wstring>& names, CStringArray& array);
// The style for a wanted name: that one, else the last "Standard", else the first; its
// position in the collection goes to position when given.
CComPtr<IGrdxStyle> chooseStyle(GrdxStyleKind kind, const CString& wanted, LONG* position = nullptr);

// Asks for one entity after the other (prompt: a message number) until the user stops
// or picks an entity of the wanted kind or an alignment: each goes to its callback with
// its object id, and picking ends. Any other kind shows the error message and asks
// again.
void pickWantedOrAlignment(const wchar_t* wantedKind, int prompt, int wrongKindMessage,
                           const std::function<void(std::int64_t)>& onWanted,
                           const std::function<void(std::int64_t)>& onAlignment);

// Calls visit(site, alignment) for every alignment record of the tree, in tree order.
template <typename Visit>
void forEachAlignment(const TrebsiteArray& sites, Visit&& visit) {
  for (INT_PTR s = 0; s < sites.GetSize(); ++s)
    for (INT_PTR a = 0; a < sites[s]->alignments.GetSize(); ++a) visit(*sites[s], *sites[s]->alignments[a]);
}

// A failed reading of a REB file as the user sees it: message 5 (file missing or
// without records: result 0) or message 6 with the line (a negative result), in an
// error box. False, showing nothing, for a result above 0.
bool reportReadFailure(LineNumber result, const CString& file);

// Removes and deletes the site records that hold no alignment (the pseudo-site too).
void dropSitesWithoutAlignments(TrebsiteArray& sites);

}  // namespace reb
