#include "grdx/terrain_commands.h"

#include <exception>
#include <filesystem>
#include <string>

#include "grdx/civil_access.h"
#include "grdx/surface_entity.h"
#include "grdx/terrain_access.h"
#include "grdx/volume_surface_object.h"
#include "mfc/cstring.h"
#include "pwsdk/editor.h"

namespace grdx {
namespace {

constexpr size_t kMaxAnswer = 1024;

bool ask(const wchar_t* prompt, std::wstring* answer) {
  wchar_t text[kMaxAnswer] = {};
  if (pwedGetString(1, prompt, text) != RTNORM || text[0] == 0) return false;
  *answer = text;
  return true;
}

void say(const std::wstring& text) { pwutPrintf(L"%ls\n", text.c_str()); }

std::wstring fixed3(double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.3f", value);
  return buffer;
}

// The file as typed when it exists, else where the host's file search finds it.
std::wstring locate(const std::wstring& typed) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::path(WideToUtf8(typed)), error)) return typed;
  wchar_t found[4096] = {};
  if (pwedFindFile(typed.c_str(), found) == RTNORM) return found;
  return typed;
}

// Nothing escapes a command: an exception is reported as its failure.
template <typename F>
void guarded(F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    pwedCommandFailed(Utf8ToWide(e.what()).c_str());
  } catch (...) {
    pwedCommandFailed(L"The command failed.");
  }
}

void importBody() {
  std::wstring typed;
  if (!ask(L"LandXML file: ", &typed)) return;
  const std::wstring path = locate(typed);
  std::vector<PwDbObjectId> ids;
  const TerrainResult r = importLandXml(activeDatabase(), path, &ids);
  if (!r.ok()) {
    pwedCommandFailed((L"No surface was imported: " + r.message).c_str());
    return;
  }
  for (PwDbObjectId id : ids)
    readObject<PwDbEntity>(id, [&](PwDbEntity& e) {
      const SurfaceEntity* s = surfaceOf(&e);
      if (!s) return E_FAIL;
      const tin::TinStatistics& st = s->statistics();
      say(L"Surface " + s->surfaceName() + L" imported: " + std::to_wstring(st.pointCount) + L" points, " +
          std::to_wstring(st.triangleCount) + L" triangles.");
      return S_OK;
    });
}

void volumeBody() {
  std::wstring name, base, comparison;
  if (!ask(L"Name of the volume surface: ", &name) || !ask(L"Base surface: ", &base) ||
      !ask(L"Comparison surface: ", &comparison))
    return;
  PwDbDatabase* db = activeDatabase();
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
    say(L"Volume surface " + name + L": cut " + fixed3(s.cut) + L" m3, fill " + fixed3(s.fill) + L" m3, net " +
        fixed3(s.net()) + L" m3 over " + fixed3(s.planArea) + L" m2.");
    return S_OK;
  });
}

}  // namespace

void importLandXmlCommand() { guarded(importBody); }
void tinVolumeCommand() { guarded(volumeBody); }

void registerTerrainCommands() {
  PwEdCommandStack* stack = pwedCommandStack();
  if (!stack) return;
  stack->addCommand(kTerrainCommandGroup, L"IMPORTLANDXML", L"IMPORTLANDXML", PWRX_CMD_MODAL, &importLandXmlCommand);
  stack->addCommand(kTerrainCommandGroup, L"TINVOLUME", L"TINVOLUME", PWRX_CMD_MODAL, &tinVolumeCommand);
}

void removeTerrainCommands() {
  if (PwEdCommandStack* stack = pwedCommandStack()) stack->removeGroup(kTerrainCommandGroup);
}

}  // namespace grdx
