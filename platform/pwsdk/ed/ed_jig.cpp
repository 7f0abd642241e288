/*
 * Plays a drag from lines of input instead of a mouse. Each accepted line sets the cursor, then
 * runs the derived class's sampler and, if that reports kNormal, its update; the acquire methods
 * only read the cursor back. Once drag has returned, append can put the entity into model space.
 */
#include "pwsdk/ed/ed_jig.h"

#include <cwchar>

#include "pwsdk/database.h"
#include "pwsdk/ed/ed_parse.h"
#include "pwsdk/ed/ed_prompt.h"
#include "pwsdk/db/rb_chain.h"
#include "win/console.h"

namespace {

std::wstring coordinates(const PwGePoint3d& p) {
  auto num = [](double v) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%.6g", v);
    return std::wstring(buffer);
  };
  return num(p.x) + L"," + num(p.y) + L"," + num(p.z);
}

}  // namespace

PwEdJig::DragStatus PwEdJig::drag() {
  pwin::Console& console = pwin::Console::instance();
  const std::wstring expected = L"expected a point x,y[,z] or drag x,y[,z]";
  for (;;) {
    const auto line = console.ask(m_prompt);
    if (!line) return kCancel;
    std::wstring_view answer = Trimmed(*line);
    if (pwed::isCancelAnswer(answer)) return kCancel;
    if (answer.empty()) return kNull;
    bool moving = false;
    if (const auto rest = pwed::afterKeyword(answer, L"drag")) {
      moving = true;
      answer = Trimmed(*rest);
    }
    const auto typed = pwed::parsePoint(answer);
    // Relative points are turned down like unreadable text, as a drag has no base point to add
    // them to.
    if (!typed || typed->relative) {
      // Text after "drag" is never passed on as other input; it must be a point.
      if (!moving && (m_controls & kAcceptOtherInputString)) {
        pwed::setLastInput(std::wstring(answer));
        return kOther;
      }
      if (!console.mismatch(expected)) return kCancel;
      continue;
    }
    // Set before sampler runs, because acquirePoint and acquireDist read it. Without
    // kAccept3dCoordinates a typed 1,2,3 becomes 1,2,0.
    m_cursor = PwGePoint3d(typed->x, typed->y, (m_controls & kAccept3dCoordinates) ? typed->z : 0.0);
    const DragStatus sampled = sampler();
    if (sampled == kNormal) update();
    console.writeLine(L"  jig at " + coordinates(m_cursor));
    if (sampled == kCancel) return kCancel;
    // A plain point ends the drag with kNormal even when the sampler reported no change.
    if (!moving) return kNormal;
  }
}

PwEdJig::DragStatus PwEdJig::acquirePoint(PwGePoint3d& point) {
  point = m_cursor;
  return kNormal;
}

PwEdJig::DragStatus PwEdJig::acquirePoint(PwGePoint3d& point, const PwGePoint3d&) { return acquirePoint(point); }

PwEdJig::DragStatus PwEdJig::acquireDist(double& distance, const PwGePoint3d& basePoint) {
  distance = m_cursor.convert2d().distanceTo(basePoint.convert2d());
  return kNormal;
}

PwDbObjectId PwEdJig::append() {
  PwDbEntity* e = entity();
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  if (e == nullptr || db == nullptr) return {};
  PwDbBlockTableRecord* space = nullptr;
  if (pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForWrite) != Pwdb::eOk) return {};
  PwDbObjectId id;
  // Closed only once the database has taken it; after a failed append the entity is still the
  // jig's.
  if (space->appendPwDbEntity(id, e) == Pwdb::eOk) e->close();
  space->close();
  return id;
}
