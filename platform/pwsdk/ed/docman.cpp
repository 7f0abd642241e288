/*
 * Keeps the session's one open drawing, the stack of lock modes held on it, and the link between
 * its database and the host's working database. Opening a drawing first closes the earlier one,
 * which clears the working database if it is the one about to be destroyed. Locking pushes a mode
 * on the document and unlocking pops the latest; the mode in force is worked out from the whole
 * stack when asked.
 */
#include "pwsdk/ed/docman.h"

#include <filesystem>

#include "mfc/cstring.h"
#include "pwsdk/database.h"

PwApDocument::PwApDocument(std::unique_ptr<PwDbDatabase> database, std::wstring fileName)
    : m_database(std::move(database)), m_fileName(std::move(fileName)) {}

PwApDocument::~PwApDocument() = default;

std::wstring PwApDocument::docTitle() const {
  if (m_fileName.empty()) return L"Drawing1.dxf";
  return Utf8ToWide(std::filesystem::path(WideToUtf8(m_fileName)).filename().string());
}

PwAp::DocLockMode PwApDocument::lockMode() const {
  PwAp::DocLockMode strongest = PwAp::kNotLocked;
  // The latest lock need not be the strongest: with kXWrite and then kRead held, the answer is
  // still kXWrite.
  for (auto mode : m_locks)
    if (mode > strongest) strongest = mode;
  return strongest;
}

Pwdb::Status PwApDocManager::lockDocument(PwApDocument* document, PwAp::DocLockMode mode, const wchar_t*,
                                          const wchar_t*, bool) {
  if (document == nullptr || document != m_document.get()) return Pwdb::eInvalidInput;
  if (mode != PwAp::kRead && mode != PwAp::kWrite && mode != PwAp::kXWrite) return Pwdb::eInvalidInput;
  document->m_locks.push_back(mode);
  return Pwdb::eOk;
}

Pwdb::Status PwApDocManager::unlockDocument(PwApDocument* document) {
  if (document == nullptr || document != m_document.get()) return Pwdb::eInvalidInput;
  if (document->m_locks.empty()) return Pwdb::eNotApplicable;
  document->m_locks.pop_back();
  return Pwdb::eOk;
}

PwApDocument* PwApDocManager::openDocument(std::unique_ptr<PwDbDatabase> database, std::wstring fileName) {
  closeDocument();
  // The constructor is private and open to this class as a friend, so std::make_unique could not
  // call it.
  m_document.reset(new PwApDocument(std::move(database), std::move(fileName)));
  pwdbHostApplicationServices()->setWorkingDatabase(m_document->database());
  return m_document.get();
}

void PwApDocManager::setFileName(std::wstring fileName) {
  if (m_document) m_document->m_fileName = std::move(fileName);
}

void PwApDocManager::closeDocument() {
  if (!m_document) return;
  // Another database may have been made the working one meanwhile; that choice is left alone.
  if (pwdbHostApplicationServices()->workingDatabase() == m_document->database())
    pwdbHostApplicationServices()->setWorkingDatabase(nullptr);
  m_document.reset();
}

PwApDocManager* pwDocManagerPtr() {
  // Never destroyed: at process exit the database's classes may be gone already. The
  // host closes its document before it ends.
  static PwApDocManager* manager = new PwApDocManager;
  return manager;
}
