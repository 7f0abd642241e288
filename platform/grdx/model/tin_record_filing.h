// A surface's record form (grdx::tin::TinRecord) in a civil object's groups: the count
// of each of its three lists and their values. Numbers and whole numbers travel as
// binary chunks (group 310, at most 127 bytes each, little-endian doubles and 64-bit
// integers one after another), which keeps a drawing with a large surface small and
// quick to read; texts travel as groups 300.
#pragma once

#include "grdx/tin/tin_record.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace grdx {

void writeTinRecord(PwDbDxfFiler* filer, const tin::TinRecord& record);
// False, with the filer's error set, when the groups are not such a record.
bool readTinRecord(PwDbDxfFiler* filer, tin::TinRecord* record);

}  // namespace grdx
