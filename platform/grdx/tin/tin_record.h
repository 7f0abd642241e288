// The compact form in which a drawing files a surface: numbers, whole numbers and texts
// in three flat lists, in a fixed order that starts with a version. Unpacking checks
// every count and index, so a damaged record gives an error, never a broken surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grdx/tin/tin_surface.h"
#include "grdx/tin/volume_surface.h"

namespace grdx::tin {

struct TinRecord {
  std::vector<double> reals;
  std::vector<std::int64_t> ints;
  std::vector<std::string> texts;  // UTF-8
  bool operator==(const TinRecord&) const = default;
};

// Definition and built mesh together, so reopening a drawing needs no rebuild and an
// imported surface keeps its own triangles.
TinRecord packSurface(const TinSurface& surface);
TinStatus unpackSurface(const TinRecord& record, TinSurface& surface);

TinRecord packVolumeSurface(const TinVolumeSurface& surface);
TinStatus unpackVolumeSurface(const TinRecord& record, TinVolumeSurface& surface);

}  // namespace grdx::tin
