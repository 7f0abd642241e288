// The field layer is common to every REB record: see common/core/reb_fields.h.
#pragma once

#include "common/core/reb_fields.h"
