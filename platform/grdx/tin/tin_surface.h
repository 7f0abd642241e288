// A TIN surface as a value: its names, its definition and the triangulation built from
// it. The drawing object wraps one of these; everything here works without a drawing.
#pragma once

#include <string>
#include <string_view>

#include "grdx/tin/tin_builder.h"
#include "grdx/tin/tin_definition.h"
#include "grdx/tin/tin_types.h"

namespace grdx::tin {

// Surface kinds as the civil model reports them.
enum class TinSurfaceKind : std::int32_t { Tin = 2, TinVolume = 4 };

struct TinSurface {
  std::string name;
  std::string description;
  TinDefinition definition;
  TinMesh mesh;  // built from `definition` by rebuild()

  // Builds the mesh anew from the definition. On failure the old mesh stays.
  TinStatus rebuild(TinBuildReport* report = nullptr);

  // Reads a point file in the named format into the definition (kept with its path and
  // format name) and rebuilds. On failure nothing changes.
  TinStatus addPointFile(const std::string& path, std::string_view formatName);

  bool operator==(const TinSurface&) const = default;
};

}  // namespace grdx::tin
