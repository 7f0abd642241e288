/*
 * Runs the CORRIDOR command from the prompt to the report. corridorFromFile reads, parses and
 * builds without talking to the user and returns a failure as a message; corridorBody does the
 * asking and the printing. The command is added and removed under one group name, which both calls
 * must share.
 */
#include "grdx/corridor_commands.h"

#include <cstdint>

#include "grdx/model/civil_access.h"
#include "grdx/command_helpers.h"
#include "mfc/cstring.h"
#include "pwsdk/editor.h"
#include "win/file_read.h"

namespace grdx {
namespace {

// A definition file larger than this is no definition, bytes.
constexpr std::uint64_t kMaxDefinitionBytes = 16 * 1024 * 1024;

void corridorBody() {
  std::wstring typed;
  // Without an answer the command ends silently and the drawing is left alone.
  if (!askText(L"Corridor definition file: ", &typed)) return;
  const CorridorResult made = corridorFromFile(activeDatabase(), locateFile(typed));
  if (!made.ok) {
    pwedCommandFailed((L"No corridor was made: " + made.message).c_str());
    return;
  }
  readObject<GrdxDbCorridor>(made.corridor, [&](GrdxDbCorridor& c) {
    std::size_t regions = 0, sections = 0;
    double from = 0, to = 0;
    for (const CorridorBaseline& b : c.baselines())
      for (const CorridorRegion& r : b.regions) {
        // The reported range goes from the first region's start to the last region's end in list
        // order; it is no minimum and maximum. Regions 0 to 100 and 100 to 240 read as 0 to 240.
        if (regions++ == 0) from = r.definition.start;
        to = r.definition.end;
        sections += r.stations.size();
      }
    sayLine(L"Corridor " + c.name() + L": " + std::to_wstring(regions) + (regions == 1 ? L" region, " : L" regions, ") +
            std::to_wstring(sections) + L" sections from " + fixed3(from) + L" to " + fixed3(to) + L".");
    return S_OK;
  });
}

}  // namespace

CorridorResult corridorFromFile(PwDbDatabase* database, const std::wstring& path) {
  CorridorResult result;
  std::string bytes;
  std::wstring reason;
  // The size limit goes to the reader, so an oversized file is refused before any parsing.
  if (!pwin::readWholeFile(WideToUtf8(path), bytes, reason, kMaxDefinitionBytes)) {
    result.message = L"the file " + path + L" cannot be read: " + reason;
    return result;
  }
  corridor::CorridorDefinition definition;
  corridor::DefinitionError error;
  if (!corridor::parseCorridorDefinition(bytes, &definition, &error)) {
    result.message = path + (error.line > 0 ? L", line " + std::to_wstring(error.line) : std::wstring()) + L": " +
                     error.message;
    return result;
  }
  return buildCorridor(database, definition);
}

void corridorCommand() { guardedCommand(corridorBody); }

void registerRoadwayCommands() {
  PwEdCommandStack* stack = pwedCommandStack();
  if (!stack) return;
  stack->addCommand(kRoadwayCommandGroup, L"CORRIDOR", L"CORRIDOR", PWRX_CMD_MODAL, &corridorCommand);
}

void removeRoadwayCommands() {
  if (PwEdCommandStack* stack = pwedCommandStack()) stack->removeGroup(kRoadwayCommandGroup);
}

}  // namespace grdx
