// The readable form of the civil objects in the database dump (DUMP).
#pragma once

#include <string>
#include <vector>

#include "grdx/geom/horizontal_alignment.h"
#include "grdx/geom/vertical_profile.h"
#include "pwsdk/db/dump.h"

namespace grdx {

void dumpText(PwDbDumper& dumper, const wchar_t* name, const std::wstring& value);
void dumpIds(PwDbDumper& dumper, const wchar_t* name, const std::vector<PwDbObjectId>& ids);
// Start and end station, then every entity with its pieces.
void dumpHorizontal(PwDbDumper& dumper, const geom::HorizontalAlignment& alignment);
// One line per PVI: station, elevation, curve and its parameter.
void dumpVertical(PwDbDumper& dumper, const geom::VerticalProfile& profile);

}  // namespace grdx
