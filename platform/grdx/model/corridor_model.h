// What the civil host does inside for corridors: the sections of a baseline computed
// from its alignment, profile, assembly and superelevation, the rebuild of the station
// lists, the plan image, and a corridor made from a definition file's contents.
#pragma once

#include <string>
#include <vector>

#include "grdx/corridor/corridor_definition.h"
#include "grdx/corridor/section.h"
#include "grdx/corridor/superelevation.h"
#include "grdx/model/corridor_object.h"
#include "grdx/geom/horizontal_alignment.h"
#include "grdx/geom/vertical_profile.h"
#include "pwsdk/database.h"

namespace grdx {

// A baseline's alignment, profile and superelevation, read from the drawing.
struct BaselineGeometry {
  geom::HorizontalAlignment plan;
  geom::VerticalProfile profile;
  std::vector<corridor::SuperelevationRow> superelevation;
};
// False when the alignment or the profile cannot be opened.
bool readBaselineGeometry(const CorridorBaseline& baseline, BaselineGeometry* geometry);

struct WorldPoint {
  double x = 0.0, y = 0.0, z = 0.0;
};

// Station, offset (negative left) and elevation relative to the profile, to drawing
// coordinates and back. False outside the alignment or the profile.
bool baselineToWorld(const BaselineGeometry& g, double station, double offset, double elevation, WorldPoint* world);
bool worldToBaseline(const BaselineGeometry& g, const WorldPoint& world, double* station, double* offset,
                     double* elevation);

// An assembly applied at a station.
struct AppliedSection {
  double station = 0.0;
  std::wstring assembly;
  std::vector<std::wstring> subassemblies;  // names, by the section's subassembly index
  corridor::Section section;
  std::vector<WorldPoint> world;  // one per section point
};

// The section at a station of a region's station list (within kStationMatch; the first
// region that lists it). False when no region lists it or the drawing lacks a part.
bool appliedSectionAt(const CorridorBaseline& baseline, double station, AppliedSection* applied);

// Makes every region's station list again from its definition, the alignment's element
// stations and its superelevation stations.
Pwdb::Status rebuildCorridor(PwDbObjectId corridor);

// The plan image: a line across each section and one along each coded point.
std::vector<std::vector<PwGePoint2d>> corridorPlanLines(const std::vector<CorridorBaseline>& baselines);

// The alignment of a name, in any site or in none (the alignments of no site first);
// null when the drawing has none.
PwDbObjectId findAlignment(PwDbDatabase* database, const std::wstring& name);
// Why findAlignment finds none: "the drawing has no alignment NAME", or, for an alignment
// of that name the drawing keeps as found because its data is damaged, that it is damaged.
std::wstring noAlignmentReason(PwDbDatabase* database, const std::wstring& name);
// Whether the drawing keeps an alignment of that name as found, its data damaged.
bool alignmentKeptDamaged(PwDbDatabase* database, const std::wstring& name);

// The corridors of a drawing in model-space order.
std::vector<PwDbObjectId> corridorsOf(PwDbDatabase* database);

struct CorridorResult {
  bool ok = false;
  std::wstring message;
  PwDbObjectId corridor;
};

// Makes a corridor from a definition: the alignment, profile and assembly it describes
// (or the drawing's of those names when it gives no geometry for them), the corridor with
// one baseline and its regions, rebuilt. Nothing is made when a part is refused.
CorridorResult buildCorridor(PwDbDatabase* database, const corridor::CorridorDefinition& definition);

}  // namespace grdx
