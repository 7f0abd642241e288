// Plan and vertical geometry in a civil object's groups.
#pragma once

#include "grdx/geom/horizontal_alignment.h"
#include "grdx/geom/vertical_profile.h"
#include "grdx/model/group_reader.h"

namespace grdx {

void writeHorizontal(PwDbDxfFiler* filer, const geom::HorizontalAlignment& alignment);
bool readHorizontal(GroupReader& reader, geom::HorizontalAlignment* alignment);

void writeVertical(PwDbDxfFiler* filer, const geom::VerticalProfile& profile);
bool readVertical(GroupReader& reader, geom::VerticalProfile* profile);

}  // namespace grdx
