// The civil objects the DA066 commands look up over the open land connection. Names
// compare exactly; pointers carry a reference their receiver releases (CComPtr).
#pragma once

#include <vector>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "mfc/cstring.h"

namespace reb66 {

CString textOf(BSTR text);
// The name the alignments without a site go by in the site lists (message 9). It always
// begins with "*", which is what marks it as no site.
CString noSiteEntry();

// The alignment of the name: among the alignments without a site when the site name is
// empty or begins with "*", else in the first site of that name. Null when missing.
CComPtr<IGrdxAlignment> findAlignment(const CString& siteName, const CString& alignmentName);
// The alignment's sample line group of that name; null when missing.
CComPtr<IGrdxSampleLineGroup> findSampleLineGroup(IGrdxAlignment* alignment, const CString& groupName);
// Names of the alignment's sample line groups in collection order.
std::vector<CString> sampleLineGroupNames(IGrdxAlignment* alignment);
// The drawing's surfaces in collection order.
std::vector<CComPtr<IGrdxSurface>> drawingSurfaces();
std::vector<CString> surfaceNames();

}  // namespace reb66
