/*
 * Asks the user for an entity and reports its class name and id, and holds a document write lock
 * for the life of a guard object.
 */
#include "common/plugin/entity_pick.h"

#include "pwsdk/database.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_select.h"
#include "pwsdk/ed/ut_printf.h"

namespace reb {

PickedEntity pickEntity(const CString& prompt) {
  PickedEntity result;
  pwutPrintf(L"\n");
  pw_name name{};
  pw_point point{};
  if (pwedEntSel(prompt, name, point) != RTNORM) return result;
  PwDbObjectId id;
  if (pwdbGetObjectId(id, name) != Pwdb::eOk) return result;
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk || entity == nullptr) return result;
  result.kind = entity->isA()->dxfName();
  entity->close();
  // Set after the last step that can fail, so an early return leaves picked false.
  result.picked = true;
  result.objectId = id.asOldId();
  return result;
}

CurrentDocumentLock::CurrentDocumentLock(LockRefusal refusal) {
  PwApDocManager* manager = pwDocManagerPtr();
  PwApDocument* document = manager ? manager->curDocument() : nullptr;
  const bool ask = refusal == LockRefusal::kAskUser;
  // The document is stored only when the lock was granted, so the destructor unlocks nothing this
  // guard did not lock.
  if (document && manager->lockDocument(document, PwAp::kWrite, nullptr, nullptr, ask) == Pwdb::eOk)
    m_document = document;
}

CurrentDocumentLock::~CurrentDocumentLock() {
  if (m_document) pwDocManagerPtr()->unlockDocument(m_document);
}

}  // namespace reb
