// The civil model's own entry points beside automation: what the civil host does
// inside when it places geometry.
#pragma once

#include "grdx/automation/alignment_interfaces.h"
#include "grdx/geom/alignment_entity.h"

namespace grdx {

// Adds an entity of given pieces to an alignment, after the entity previousId (0: it
// joins the chain where its ends touch). E_INVALIDARG when the pieces do not match the
// type code or the attachment does not hold; the new identifier in *id.
HRESULT addAlignmentEntity(IGrdxAlignment* alignment, const geom::AlignmentEntity& entity, LONG previousId, LONG* id);

}  // namespace grdx
