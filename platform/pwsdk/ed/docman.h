// The document manager: the open drawing and its lock.
//
// This host has one document at a time: the drawing opened or started by the host.
// Locks are counted: every lockDocument is balanced by one unlockDocument, and locks
// nest (a command the host runs holds a write lock for its length, and extensions lock
// again inside it). All locking happens on the command thread, so a lock is never
// refused because of another lock; the document remembers the strongest mode held.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "pwsdk/db/db_status.h"

class PwDbDatabase;

namespace PwAp {
enum DocLockMode : int {
  kNotLocked = 0,
  kRead = 1,
  kWrite = 2,
  kXWrite = 3,
};
}  // namespace PwAp

class PwApDocument {
 public:
  ~PwApDocument();
  PwDbDatabase* database() const { return m_database.get(); }
  // Full path of the drawing file; empty for a new drawing that was never saved.
  const wchar_t* fileName() const { return m_fileName.c_str(); }
  // The file name without its folder, or "Drawing1.dxf" for a new drawing.
  std::wstring docTitle() const;
  // Strongest mode held, kNotLocked without a lock.
  PwAp::DocLockMode lockMode() const;
  int lockCount() const { return static_cast<int>(m_locks.size()); }

 private:
  friend class PwApDocManager;
  PwApDocument(std::unique_ptr<PwDbDatabase> database, std::wstring fileName);
  std::unique_ptr<PwDbDatabase> m_database;
  std::wstring m_fileName;
  std::vector<PwAp::DocLockMode> m_locks;
};

class PwApDocManager {
 public:
  // The open document; null before the host opened one.
  PwApDocument* curDocument() const { return m_document.get(); }
  PwApDocument* mdiActiveDocument() const { return m_document.get(); }
  int documentCount() const { return m_document ? 1 : 0; }

  // The command names and the prompt flag are accepted for the callers' sake; this host
  // neither shows them nor prompts. eInvalidInput for a document this manager does not
  // hold or the mode kNotLocked.
  Pwdb::Status lockDocument(PwApDocument* document, PwAp::DocLockMode mode = PwAp::kWrite,
                            const wchar_t* globalCommandName = nullptr,
                            const wchar_t* localCommandName = nullptr, bool prompt = true);
  // Releases the latest lock. eNotApplicable when the document holds none.
  Pwdb::Status unlockDocument(PwApDocument* document);

  // Host side: makes the database the open document (the earlier document and its
  // database are destroyed) and the working database of the session.
  PwApDocument* openDocument(std::unique_ptr<PwDbDatabase> database, std::wstring fileName);
  void setFileName(std::wstring fileName);
  // Closes the document; the session has no working database afterwards.
  void closeDocument();

 private:
  std::unique_ptr<PwApDocument> m_document;
};

PwApDocManager* pwDocManagerPtr();
