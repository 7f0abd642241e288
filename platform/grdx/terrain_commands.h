// The civil host's terrain commands, in the command group "GRDX_TERRAIN" while the
// land module is loaded:
//   IMPORTLANDXML  asks for a LandXML file and adds its TIN surfaces to the drawing;
//   TINVOLUME      asks for a name, a base and a comparison surface and adds the
//                  volume surface between them.
// Each reports what it made, or why it made nothing, on the command line.
#pragma once

namespace grdx {

inline constexpr wchar_t kTerrainCommandGroup[] = L"GRDX_TERRAIN";

void registerTerrainCommands();
void removeTerrainCommands();

// The command bodies.
void importLandXmlCommand();
void tinVolumeCommand();

}  // namespace grdx
