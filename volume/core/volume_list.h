// The VOL result list: a text table with one block per position and one row per
// station record, German headings, lines ended by CR LF (the last line without).
#pragma once

#include "mfc/cstring.h"
#include "volume/core/volume_records.h"

namespace vol {

// Creates the file anew. 1 when the list was written; 0 without a working set (the
// file is then created empty); -1 when the file cannot be written, with the reason
// naming the file in *error. Procedure 33 gives the 21.033 form (lengths, areas and
// the mass of each position's layer).
int writeVolumeList(const CString& fileName, const tVolumeData* data, int procedure,
                    CString* error = nullptr);

// The text of the list.
CString formatVolumeList(const tVolumeData& data, int procedure);

}  // namespace vol
