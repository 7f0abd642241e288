// PwDbObject: the base of everything the drawing database stores.
//
// Opening. An object in a database is reached through its id with pwdbOpenObject and
// given back with close(). Read opens may be held by several callers at once; a write
// open is exclusive (a read open on an object open for write fails with
// eWasOpenForWrite, a write open on an object open for read with eWasOpenForRead).
// upgradeOpen turns the only read open into a write open; downgradeOpen the write open
// into a read open.
//
// The write bracket. Every change goes through a write open: setters call
// assertWriteEnabled(), which refuses (eNotOpenForWrite) on an object that is not
// writable and otherwise marks it modified. The end of the write open (close or
// downgradeOpen) is the one place that tells the object's persistent reactors:
// erased(object, erasing) when the erase state changed, then modified(object) when
// anything changed. While reactors are told, the object is open for notify: reactors
// may open it for read, not for write (eWasNotifying).
//
// New objects. An object made with new belongs to its maker until it is added to a
// database (a block's appendPwDbEntity, a dictionary's setAt, a symbol table's add);
// until then it is writable without an open. Adding leaves it open for write: the
// caller closes it. An object that could not be added is still the caller's to delete.
//
// Extended data. Values by registered application: xData(app) gives a copy of that
// application's part, (1001, app) first; xData() gives every application's part in
// order. setXData(chain) replaces, for every application named by a 1001 item in the
// chain, that application's part by the items after it; a 1001 item with no values
// removes the application's part. Other applications' data stay. Every application
// must be registered in the object's database (pwdbRegApp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mfc/cstring.h"
#include "pwsdk/db/db_id.h"
#include "pwsdk/db/db_status.h"
#include "pwsdk/db/rb_chain.h"
#include "pwsdk/db/rb_item.h"
#include "pwsdk/db/rx_class.h"

class PwDbDxfFiler;
class PwDbDumper;

class PwDbObject : public PwRxObject {
  PWRX_DECLARE_MEMBERS(PwDbObject)

 public:
  PwDbObject();
  ~PwDbObject() override;
  PwDbObject(const PwDbObject&) = delete;
  PwDbObject& operator=(const PwDbObject&) = delete;

  PwDbObjectId objectId() const { return m_id; }
  PwDbObjectId ownerId() const { return m_ownerId; }
  // Sets the owner of an object filed with PwDbDatabase::addPwDbObject (needs a write
  // open). Objects that nobody owns are not saved.
  Pwdb::Status setOwnerId(PwDbObjectId owner);
  PwDbHandle handle() const;
  void getPwDbHandle(PwDbHandle& handle) const { handle = this->handle(); }
  // The database the object lives in; null for a new object not yet added.
  PwDbDatabase* database() const { return m_database; }

  // Open state.
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const { return m_notifyCount > 0; }
  bool isNewObject() const { return m_database == nullptr; }
  bool isModified() const { return m_modified; }
  bool isErased() const { return m_erased; }
  // True while the database puts back what a command changed (PwDbDatabase::undo).
  bool isUndoing() const;

  Pwdb::Status upgradeOpen();
  Pwdb::Status downgradeOpen();
  // Ends one open of the caller. eNotInDatabase for a new object (delete it instead).
  Pwdb::Status close();
  // Marks the object erased (true) or brings it back (false); needs a write open.
  // eWasErased when it is erased already, eWasNotErased when bringing back an object
  // that is not erased.
  Pwdb::Status erase(bool erasing = true);

  // Refuses (eNotOpenForWrite) unless the object is writable; marks it modified.
  Pwdb::Status assertWriteEnabled();

  // Extension dictionary: its id (null when none); created on demand (needs a write
  // open; eAlreadyInDb when there is one already, eNotInDatabase for a new object).
  PwDbObjectId extensionDictionary() const { return m_extensionDictionary; }
  Pwdb::Status createExtensionDictionary();

  // Persistent reactors: database objects told of this object's changes. Adding an id
  // twice keeps it once. Both need a write open.
  Pwdb::Status addPersistentReactor(PwDbObjectId reactorId);
  Pwdb::Status removePersistentReactor(PwDbObjectId reactorId);
  const PwDbObjectIdArray& getPersistentReactors() const { return m_reactors; }
  bool hasPersistentReactor(PwDbObjectId reactorId) const { return m_reactors.contains(reactorId); }

  // Extended data, see the header comment. The chain returned belongs to the caller.
  resbuf* xData(const wchar_t* appName = nullptr) const;
  Pwdb::Status setXData(const resbuf* chain);
  // Names of the applications with data on the object, in order.
  std::vector<std::wstring> xDataApplications() const;
  bool hasXData(const wchar_t* appName) const;

  // Filing. dxfOutFields writes the class's own groups after those of its parent (the
  // caller writes type, handle, reactors, owner and extended data); dxfInFields reads
  // them back in the same order. A failing dxfInFields of an extension's class makes the
  // reader keep the object as a proxy.
  virtual Pwdb::Status dxfInFields(PwDbDxfFiler* filer);
  virtual Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const;

  // The object's own data for the database dump. The default writes the groups that
  // dxfOutFields files; classes may give a more readable form.
  virtual void dumpFields(PwDbDumper& dumper) const;

  // A copy of the object: a new object of its class with its filed data, extended data
  // and persistent reactors, in no database (the caller adds or deletes it); null when
  // the class cannot be copied. The object's persistent reactors are told copied().
  PwDbObject* clone() const;

  // Persistent-reactor notifications, sent to a reactor object when an object it is
  // attached to changes (copied: when it was cloned). The defaults do nothing.
  virtual void modified(const PwDbObject* object);
  virtual void erased(const PwDbObject* object, bool erasing);
  virtual void copied(const PwDbObject* object, const PwDbObject* newObject);

 protected:
  // Called once the object has its id in a database, before the adder returns it.
  // Objects that own sub-objects (polyline vertices) add them here.
  virtual void onAddedToDatabase();

 private:
  friend class PwDbDatabase;
  friend class PwDbObjectAccess;
  friend Pwdb::Status pwdbOpenObject(PwDbObject*&, PwDbObjectId, PwDb::OpenMode, bool);

  struct XdataApp {
    std::wstring name;
    std::vector<PwRbItem> items;
  };

  void endWrite();

  PwDbDatabase* m_database = nullptr;
  PwDbObjectId m_id;
  PwDbObjectId m_ownerId;
  PwDbObjectId m_extensionDictionary;
  PwDbObjectIdArray m_reactors;
  std::vector<XdataApp> m_xdata;
  int m_readCount = 0;
  int m_notifyCount = 0;
  bool m_writeOpen = false;
  bool m_modified = false;
  bool m_erased = false;
  bool m_erasedAtOpen = false;
};

// Opens an object by id. Erased objects open only with openErased (else eWasErased).
// Statuses: eNullObjectId (null or stale id, or an id with no object filed under it),
// eWasOpenForWrite, eWasOpenForRead, eWasNotifying, eWasErased.
Pwdb::Status pwdbOpenObject(PwDbObject*& object, PwDbObjectId id, PwDb::OpenMode mode,
                            bool openErased = false);

// Opens and checks the class: eNotThatKindOfClass (object closed again, pointer null)
// when the object is not a T.
template <typename T>
Pwdb::Status pwdbOpenObject(T*& object, PwDbObjectId id, PwDb::OpenMode mode, bool openErased = false) {
  object = nullptr;
  PwDbObject* raw = nullptr;
  Pwdb::Status es = pwdbOpenObject(raw, id, mode, openErased);
  if (es != Pwdb::eOk) return es;
  T* typed = T::cast(raw);
  if (typed == nullptr) {
    raw->close();
    return Pwdb::eNotThatKindOfClass;
  }
  object = typed;
  return Pwdb::eOk;
}

// Test hook of the whole layer: the next call of the named operation (for example
// "PwDbXrecord::setFromRbChain", "PwDbDictionary::setAt", "PwDbObject::upgradeOpen",
// "pwdbOpenObject", "PwDbBlockTableRecord::appendPwDbEntity", "PwDbObject::setXData",
// "PwDbDatabase::saveAs") fails once with the status given, changing nothing.
void pwdbRefuseOnce(const char* operation, Pwdb::Status status = Pwdb::eRefused);
void pwdbClearRefusals();
// True (and the refusal used up) when the operation is to fail now.
bool pwdbRefusedNow(const char* operation, Pwdb::Status& status);

// Closes an open object when it goes out of scope.
class PwDbObjectCloser {
 public:
  explicit PwDbObjectCloser(PwDbObject* object = nullptr) : m_object(object) {}
  ~PwDbObjectCloser() { if (m_object) m_object->close(); }
  PwDbObjectCloser(const PwDbObjectCloser&) = delete;
  PwDbObjectCloser& operator=(const PwDbObjectCloser&) = delete;
  void reset(PwDbObject* object) { if (m_object) m_object->close(); m_object = object; }
  void release() { m_object = nullptr; }

 private:
  PwDbObject* m_object;
};
