/*
 * Rebuilds a surface's mesh from its definition and adds point files, keeping the previous state
 * when a step fails.
 */
#include "grdx/tin/tin_surface.h"

#include <utility>

#include "grdx/tin/point_file_reader.h"

namespace grdx::tin {

TinStatus TinSurface::rebuild(TinBuildReport* report) {
  TinMesh built;
  TinStatus status = buildTinMesh(definition, built, report);
  if (status) mesh = std::move(built);
  return status;
}

TinStatus TinSurface::addPointFile(const std::string& path, std::string_view formatName) {
  TinPointFile file{path, std::string(formatName), {}};
  if (TinStatus read = readPointFile(path, formatName, file.points); !read) return read;
  definition.pointFiles.push_back(std::move(file));
  TinStatus built = rebuild();
  // rebuild has kept the old mesh, so dropping the entry just added makes definition and mesh
  // match again.
  if (!built) definition.pointFiles.pop_back();
  return built;
}

}  // namespace grdx::tin
