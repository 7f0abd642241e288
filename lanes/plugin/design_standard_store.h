// The design-standard fields of each alignment in the drawing: fields 0 to 7 as
// one-text xrecords in the alignment's dictionary GWX_HALIGN_<handle>, field 8 as the
// alignment's own design speed.
#pragma once

#include "lanes/core/standards_record.h"

struct IGrdxAlignment;

namespace lanes {

inline constexpr wchar_t kAlignmentDictionaryPrefix[] = L"GWX_HALIGN_";

// Fills fields 0 to 8; a missing STD_VER reads "0", the other missing keys as empty.
// The design speed needs an open civil connection (0 without one, -1 for an
// alignment without design speeds).
void readAlignmentStandard(const CString& handle, tdesignstd& record);
// Stores fields 0 to 8; an empty field leaves the stored value as it is.
int writeAlignmentStandard(const CString& handle, const tdesignstd& record);

// The site tree with each alignment's stored design-standard fields; the pseudo-site
// of the alignments without a site is named by message 9003. Returns the number of
// sites as zarn_gwx_getsites does.
int collectSitesAndAlignments(CPtrArray& sites);

// The alignment's design speed: the first entry's value, -1 without entries.
double getDesignSpeed(IGrdxAlignment* alignment);
// Sets the design speed at the alignment's reference station, replacing a single entry
// there; an alignment with speeds further along keeps them.
void setAlignmentDesignSpeed(IGrdxAlignment* alignment, double speed);
// The automation object of the alignment with that handle, with a reference the caller
// releases; null when there is none or no civil connection is cached.
IGrdxAlignment* alignmentOfHandle(const CString& handle);

}  // namespace lanes
