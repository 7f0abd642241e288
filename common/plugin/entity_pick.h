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

// Write lock of the host's current document for the guard's life; none when the host
// has no document (locked() is then false).
class CurrentDocumentLock {
 public:
  CurrentDocumentLock();
  ~CurrentDocumentLock();
  CurrentDocumentLock(const CurrentDocumentLock&) = delete;
  CurrentDocumentLock& operator=(const CurrentDocumentLock&) = delete;
  bool locked() const { return m_document != nullptr; }

 private:
  PwApDocument* m_document = nullptr;
};

}  // namespace reb
