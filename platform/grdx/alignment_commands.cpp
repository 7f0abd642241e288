/*
 * Moves an alignment by shifting the end points of every geometry piece and storing the result as
 * one new geometry. The command asks for a name and a displacement, parses and checks them, then
 * leaves the search and the write to moveAlignment.
 */
#include "grdx/alignment_commands.h"

#include <cwchar>

#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/command_helpers.h"
#include "grdx/model/corridor_model.h"
#include "pwsdk/editor.h"

namespace grdx {

bool moveAlignment(PwDbDatabase* database, const std::wstring& name, double dx, double dy) {
  PwDbBlockTableRecord* model = nullptr;
  if (database == nullptr || pwdbOpenObject(model, database->modelSpaceId(), PwDb::kForRead) != Pwdb::eOk) return false;
  // The ids are a copy, so model space can be closed before its entities are opened one by one.
  const PwDbObjectIdArray ids = model->entityIds();
  model->close();
  for (int i = 0; i < ids.length(); ++i) {
    GrdxDbAlignment* alignment = nullptr;
    if (pwdbOpenObject(alignment, ids[i], PwDb::kForRead) != Pwdb::eOk) continue;
    if (alignment->name() != name) {
      alignment->close();
      continue;
    }
    // Works on a copy; the stored alignment changes only through setGeometry below.
    geom::HorizontalAlignment moved = alignment->geometry();
    std::vector<geom::AlignmentEntity> entities = moved.entities();
    for (geom::AlignmentEntity& e : entities)
      for (geom::Piece& p : e.pieces) {
        geom::Pose start = p.element.start(), end = p.element.end();
        start.point = start.point + geom::Point2{dx, dy};
        end.point = end.point + geom::Point2{dx, dy};
        // A shift alters neither directions, length nor curvatures, so these are passed on as they
        // were. With dx 10 and dy -5, a start at (100, 200) becomes (110, 195) and a length of 50
        // stays 50.
        p.element = geom::Element::restored(start, end, p.element.length(), p.element.startCurvature(),
                                            p.element.endCurvature());
      }
    moved.restore(std::move(entities), moved.nextId());
    // It was opened for read to compare names, so it must be upgraded before the write. A failed
    // upgrade skips setGeometry, and the close below runs either way.
    const bool done = alignment->upgradeOpen() == Pwdb::eOk && alignment->setGeometry(std::move(moved)) == Pwdb::eOk;
    alignment->close();
    return done;
  }
  return false;
}

void moveAlignmentCommand() {
  guardedCommand([] {
    std::wstring name, displacement;
    if (!askText(L"Alignment name: ", &name) || !askText(L"Displacement (dx,dy): ", &displacement)) return;
    double dx = 0, dy = 0;
    // Both numbers must convert: "10, -5" passes because blanks before a number are skipped, while
    // "10" or "10 -5" is refused.
    if (std::swscanf(displacement.c_str(), L"%lf,%lf", &dx, &dy) != 2) {
      pwedCommandFailed(L"The displacement is two numbers: dx,dy");
      return;
    }
    // Both tests must hold: a name that findAlignment still resolves goes on to the move.
    if (alignmentKeptDamaged(activeDatabase(), name) && findAlignment(activeDatabase(), name).isNull()) {
      pwedCommandFailed((L"The alignment was not moved: " + noAlignmentReason(activeDatabase(), name) + L".").c_str());
      return;
    }
    if (!moveAlignment(activeDatabase(), name, dx, dy)) {
      pwedCommandFailed((L"There is no alignment " + name + L" to move.").c_str());
      return;
    }
    sayLine(L"Alignment " + name + L" moved by " + fixed3(dx) + L"," + fixed3(dy) + L".");
  });
}

}  // namespace grdx
