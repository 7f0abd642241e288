/*
 * Reads superelevation rows from a text file, stores them in the design of an alignment found by
 * name and rebuilds the corridors along it. The command body only asks for the two names and
 * reports the result; setSuperelevationFromFile does the work and needs no prompt. It checks the
 * name, the file and the design before its one write, so a refusal on any of these leaves the
 * alignment as it was. The corridors follow the write, so that they are rebuilt with the new rows.
 */
#include "netwrapper/superelevation_command.h"

#include <cstdint>

#include "grdx/model/alignment_design.h"
#include "grdx/model/civil_access.h"
#include "grdx/command_helpers.h"
#include "grdx/model/corridor_model.h"
#include "mfc/cstring.h"
#include "netwrapper/superelevation_file.h"
#include "pwsdk/editor.h"
#include "win/file_read.h"

namespace netwrapper {
namespace {

// A superelevation file larger than this is none, bytes.
constexpr std::uint64_t kMaxFileBytes = 16 * 1024 * 1024;

SetResult refused(const std::wstring& message) { return {false, message}; }

// The corridors with a baseline along an alignment, rebuilt; their number.
int rebuildCorridorsAlong(PwDbDatabase* db, PwDbObjectId alignment) {
  int rebuilt = 0;
  for (PwDbObjectId id : grdx::corridorsOf(db)) {
    bool along = false;
    // The callback only notes a match. The rebuild runs after it has returned, and once per
    // corridor however many of its baselines follow the alignment.
    grdx::readObject<GrdxDbCorridor>(id, [&](GrdxDbCorridor& c) {
      for (const grdx::CorridorBaseline& b : c.baselines()) along = along || b.alignment == alignment;
      return S_OK;
    });
    if (along && grdx::rebuildCorridor(id) == Pwdb::eOk) ++rebuilt;
  }
  return rebuilt;
}

void superelevationBody() {
  std::wstring name, typed;
  if (!grdx::askText(L"Alignment: ", &name) || !grdx::askText(L"Superelevation file: ", &typed)) return;
  const SetResult r = setSuperelevationFromFile(grdx::activeDatabase(), name, grdx::locateFile(typed));
  if (!r.ok) {
    pwedCommandFailed((L"No superelevation was set: " + r.message).c_str());
    return;
  }
  grdx::sayLine(r.message);
}

}  // namespace

SetResult setSuperelevationFromFile(PwDbDatabase* db, const std::wstring& name, const std::wstring& path) {
  if (!db) return refused(L"no drawing is open");
  const PwDbObjectId alignment = grdx::findAlignment(db, name);
  if (alignment.isNull()) return refused(grdx::noAlignmentReason(db, name));
  std::string bytes;
  std::wstring reason;
  if (!pwin::readWholeFile(WideToUtf8(path), bytes, reason, kMaxFileBytes))
    return refused(L"the file " + path + L" cannot be read: " + reason);
  std::vector<grdx::corridor::SuperelevationRow> rows;
  SuperelevationFileError error;
  if (!parseSuperelevationFile(bytes, &rows, &error))
    return refused(path + (error.line > 0 ? L", line " + std::to_wstring(error.line) : std::wstring()) + L": " +
                   error.message);
  grdx::AlignmentDesign design;
  if (!grdx::readAlignmentDesign(alignment, &design)) return refused(L"the alignment " + name + L" cannot be read");
  // Only the rows are replaced in the design just read, so the write hands its other parts back
  // unchanged.
  design.superelevation = rows;
  if (grdx::writeAlignmentDesign(alignment, design) != Pwdb::eOk)
    return refused(L"the alignment " + name + L" did not take the rows");
  const int rebuilt = rebuildCorridorsAlong(db, alignment);
  // front() and back() need at least one row, which a successful parse guarantees.
  std::wstring message = L"Superelevation of " + name + L": " + std::to_wstring(rows.size()) + L" rows from " +
                         grdx::fixed3(rows.front().station) + L" to " + grdx::fixed3(rows.back().station) + L".";
  if (rebuilt > 0) message += L" " + std::to_wstring(rebuilt) + (rebuilt == 1 ? L" corridor" : L" corridors") + L" rebuilt.";
  return {true, message};
}

void superelevationCommand() { grdx::guardedCommand(superelevationBody); }

void registerSuperelevationCommands() {
  PwEdCommandStack* stack = pwedCommandStack();
  if (!stack) return;
  stack->addCommand(kCommandGroup, L"SUPERELEVATION", L"SUPERELEVATION", PWRX_CMD_MODAL, &superelevationCommand);
}

// The command stack was given a pointer to superelevationCommand, so the group has to go before
// the module does.
void removeSuperelevationCommands() {
  if (PwEdCommandStack* stack = pwedCommandStack()) stack->removeGroup(kCommandGroup);
}

}  // namespace netwrapper
