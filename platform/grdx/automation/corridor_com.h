// Makers of the corridor automation objects. Each gives a new object with one reference
// for the caller.
#pragma once

#include <memory>

#include "grdx/automation/corridor_interfaces.h"
#include "grdx/model/corridor_model.h"

namespace grdx {

HRESULT makeCorridors(PwDbDatabase* database, IGrdxCorridors** out);
HRESULT makeCorridor(PwDbObjectId corridor, IGrdxCorridor** out);
HRESULT makeAppliedAssembly(std::shared_ptr<const AppliedSection> section, IGrdxAppliedAssembly** out);

}  // namespace grdx
