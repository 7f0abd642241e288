// The civil host's terrain commands, in the command group "GRDX_TERRAIN" while the
// land module is loaded:
//   IMPORTLANDXML  asks for a LandXML file and adds its TIN surfaces to the drawing;
//   TINVOLUME      asks for a name, a base and a comparison surface and adds the
//                  volume surface between them;
//   SAMPLELINES    asks for an alignment, a new group name, first and last station,
//                  interval and the widths left and right, and adds the group with a
//                  sample line square to the alignment at every interval.
// Each reports what it made, or why it made nothing, on the command line.
#pragma once

namespace grdx {

inline constexpr wchar_t kTerrainCommandGroup[] = L"GRDX_TERRAIN";

void registerTerrainCommands();
void removeTerrainCommands();

// The command bodies.
void importLandXmlCommand();
void tinVolumeCommand();
void sampleLinesCommand();

}  // namespace grdx
