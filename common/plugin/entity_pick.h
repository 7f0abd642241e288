// Picking one entity at the command line, and the write lock of the current document
// that a command holds while it changes what was picked.
#pragma once

#include <cstdint>

#include "mfc/cstring.h"

class PwApDocument;

namespace reb {

// One entity picked at the command line: the DXF name of its class and its object id.
struct PickedEntity {
  bool picked = false;  // false: Enter, cancel, or an entity that could not be opened
  CString kind;
  std::int64_t objectId = 0;
};
// Prints a line break and asks for one entity with the prompt.
PickedEntity pickEntity(const CString& prompt);

// Whether the host may ask the user when a lock cannot be had: commands ask; work the
// user did not start at that moment (a build under way, an export) does not.
enum class LockRefusal { kAskUser, kQuiet };

// Write lock of the host's current document for the guard's life; none when the host
// has no document or refuses the lock (locked() is then false).
class CurrentDocumentLock {
 public:
  explicit CurrentDocumentLock(LockRefusal refusal = LockRefusal::kAskUser);
  ~CurrentDocumentLock();
  CurrentDocumentLock(const CurrentDocumentLock&) = delete;
  CurrentDocumentLock& operator=(const CurrentDocumentLock&) = delete;
  bool locked() const { return m_document != nullptr; }

 private:
  PwApDocument* m_document = nullptr;
};

}  // namespace reb
