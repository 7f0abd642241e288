/*
 * Turns answers typed at the prompt into new surfaces in the active drawing. Each body asks for
 * its input, hands it to the terrain model and, on success, opens the new objects by id, so the
 * reported figures come from what the drawing holds and not from the request. The command
 * functions run the bodies through guardedCommand, and registration puts them in one group with
 * the alignment and sample-line commands, so a single removeGroup takes all of them away.
 */
#include "grdx/terrain_commands.h"

#include <exception>
#include <filesystem>
#include <string>

#include "grdx/model/civil_access.h"
#include "grdx/alignment_commands.h"
#include "grdx/command_helpers.h"
#include "grdx/model/surface_entity.h"
#include "grdx/model/terrain_access.h"
#include "grdx/model/volume_surface_object.h"
#include "mfc/cstring.h"
#include "pwsdk/editor.h"

namespace grdx {
namespace {

// A prompt without an answer ends the command silently; a failed import prints the reason it was
// given.
void importBody() {
  std::wstring typed;
  if (!askText(L"LandXML file: ", &typed)) return;
  const std::wstring path = locateFile(typed);
  std::vector<PwDbObjectId> ids;
  const TerrainResult r = importLandXml(activeDatabase(), path, &ids);
  if (!r.ok()) {
    pwedCommandFailed((L"No surface was imported: " + r.message).c_str());
    return;
  }
  // One file can give several surfaces, so each id gets its own line; an entity that is no surface
  // gets none.
  for (PwDbObjectId id : ids)
    readObject<PwDbEntity>(id, [&](PwDbEntity& e) {
      const SurfaceEntity* s = surfaceOf(&e);
      if (!s) return E_FAIL;
      const tin::TinStatistics& st = s->statistics();
      sayLine(L"Surface " + s->surfaceName() + L" imported: " + std::to_wstring(st.pointCount) + L" points, " +
          std::to_wstring(st.triangleCount) + L" triangles.");
      return S_OK;
    });
}

void volumeBody() {
  std::wstring name, base, comparison;
  if (!askText(L"Name of the volume surface: ", &name) || !askText(L"Base surface: ", &base) ||
      !askText(L"Comparison surface: ", &comparison))
    return;
  PwDbDatabase* db = activeDatabase();
  // Both names are looked up first, then checked base before comparison. With two unknown names
  // only the base is reported, and nothing has been added yet.
  const PwDbObjectId baseId = findSurface(db, base), comparisonId = findSurface(db, comparison);
  for (const auto& [id, typed] : {std::pair{baseId, base}, std::pair{comparisonId, comparison}})
    if (id.isNull()) {
      pwedCommandFailed((L"The drawing has no surface named " + typed + L".").c_str());
      return;
    }
  NewSurface wanted;
  wanted.name = name;
  wanted.description = L"Volume between " + base + L" and " + comparison;
  PwDbObjectId id;
  const TerrainResult r = addVolumeSurface(db, wanted, baseId, comparisonId, &id);
  if (!r.ok()) {
    pwedCommandFailed((L"No volume surface was made: " + r.message).c_str());
    return;
  }
  readObject<GrdxDbTinVolumeSurface>(id, [&](GrdxDbTinVolumeSurface& v) {
    const tin::VolumeStatistics& s = v.volumes();
    sayLine(L"Volume surface " + name + L": cut " + fixed3(s.cut) + L" m3, fill " + fixed3(s.fill) + L" m3, net " +
        fixed3(s.net()) + L" m3 over " + fixed3(s.planArea) + L" m2.");
    return S_OK;
  });
}

}  // namespace

void importLandXmlCommand() { guardedCommand(importBody); }
void tinVolumeCommand() { guardedCommand(volumeBody); }

void registerTerrainCommands() {
  PwEdCommandStack* stack = pwedCommandStack();
  // Without a command stack there is nothing to register with, and removal does nothing in that
  // case either.
  if (!stack) return;
  stack->addCommand(kTerrainCommandGroup, L"IMPORTLANDXML", L"IMPORTLANDXML", PWRX_CMD_MODAL, &importLandXmlCommand);
  stack->addCommand(kTerrainCommandGroup, L"TINVOLUME", L"TINVOLUME", PWRX_CMD_MODAL, &tinVolumeCommand);
  stack->addCommand(kTerrainCommandGroup, L"MOVEALIGNMENT", L"MOVEALIGNMENT", PWRX_CMD_MODAL, &moveAlignmentCommand);
  stack->addCommand(kTerrainCommandGroup, L"SAMPLELINES", L"SAMPLELINES", PWRX_CMD_MODAL, &sampleLinesCommand);
}

void removeTerrainCommands() {
  if (PwEdCommandStack* stack = pwedCommandStack()) stack->removeGroup(kTerrainCommandGroup);
}

}  // namespace grdx
