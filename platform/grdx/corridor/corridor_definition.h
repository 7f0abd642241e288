// The corridor definition file that the CORRIDOR command reads: a corridor with its
// alignment, profile, assembly and regions. The README gives the format; in short:
//
//   corridor NAME            description TEXT
//   alignment NAME           then optionally: start X Y AZIMUTH [STATION]
//                            line L | arc L R left|right | spiral L R1 R2 left|right
//   profile NAME             then optionally: pvi STATION ELEVATION [parabolic L | circular R]
//   assembly NAME            then subassemblies:
//   subassembly NAME         side left|right, lane [CROSSFALL], attach CODE,
//                            point OUTWARD ELEVATION [CODE...], link I J [CODE...],
//                            shape I J K ... [CODE...]
//   region START END FREQUENCY
//
// Azimuths are in gon (400 to the full circle) clockwise from north; radii are positive
// and 0 stands for a straight end; cross falls in percent. An alignment, a profile or an
// assembly without lines of its own names one the drawing has.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grdx/corridor/assembly.h"
#include "grdx/corridor/region_stations.h"
#include "grdx/geom/alignment_entity.h"
#include "grdx/geom/vertical_profile.h"

namespace grdx::corridor {

struct AlignmentDefinition {
  std::wstring name;
  bool placed = false;  // a start line was given: the alignment is made from the elements
  geom::Pose start;
  double startStation = 0.0;
  std::vector<geom::AlignmentEntity> entities;  // one per element line, end to end
};

struct ProfileDefinition {
  std::wstring name;
  std::vector<geom::Pvi> pvis;  // empty: the alignment's profile of that name
};

struct CorridorDefinition {
  std::wstring name;
  std::wstring description;
  AlignmentDefinition alignment;
  ProfileDefinition profile;
  Assembly assembly;
  std::vector<RegionDefinition> regions;
};

struct DefinitionError {
  int line = 0;  // 1-based; 0 for the file as a whole
  std::wstring message;
};

// Reads a definition from a file's bytes. False with the first fault found.
bool parseCorridorDefinition(std::string_view bytes, CorridorDefinition* definition, DefinitionError* error);

}  // namespace grdx::corridor
