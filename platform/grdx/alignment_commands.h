// The civil host's command that moves an alignment in plan: every entity keeps its shape
// and its stations; the alignment's reactors hear one modification.
#pragma once

#include <string>

#include "pwsdk/database.h"

namespace grdx {

// MOVEALIGNMENT: asks for the alignment's name and the displacement "dx,dy".
void moveAlignmentCommand();
// Moves the alignment of that name (the first in model space) by (dx, dy); false when
// there is none or it cannot be opened for write.
bool moveAlignment(PwDbDatabase* database, const std::wstring& name, double dx, double dy);

}  // namespace grdx
