#include "grdx/model/civil_root.h"

#include "grdx/model/civil_classes.h"
#include "grdx/model/model_object.h"
#include "grdx/model/terrain_object.h"

namespace grdx {
namespace {

struct Layout {
  CivilEntry entry;
  const wchar_t* key;       // under the root
  const wchar_t* olderKey;  // at the top of the named-objects dictionary, in older drawings
  PwDbObject* (*make)();
};

PwDbObject* makeDictionary() { return new PwDbDictionary; }

// A new object under `key` of `dictionary` (open for write); null when it is refused.
PwDbObjectId addEntry(PwDbDictionary& dictionary, const wchar_t* key, PwDbObject* (*make)()) {
  PwDbObject* made = make();
  PwDbObjectId id;
  if (dictionary.setAt(key, made, id) != Pwdb::eOk) {
    delete made;
    return {};
  }
  made->close();
  return id;
}

const Layout kLayout[] = {
    {CivilEntry::kModel, L"MODEL", L"GRDX_MODEL", []() -> PwDbObject* { return new GrdxDbModel; }},
    {CivilEntry::kSites, L"SITES", L"GRDX_SITES", &makeDictionary},
    {CivilEntry::kTerrain, L"TERRAIN", L"GRDX_TERRAIN", []() -> PwDbObject* { return new GrdxDbTerrain; }},
    {CivilEntry::kAssemblies, L"ASSEMBLIES", L"GRDX_ASSEMBLIES", &makeDictionary},
    {CivilEntry::kPointGroups, L"POINT_GROUPS", L"GRDX_POINT_GROUPS", &makeDictionary},
    {CivilEntry::kSampleLineGroups, L"SAMPLE_LINE_GROUPS", L"GRDX_SAMPLE_LINE_GROUPS", &makeDictionary},
    {CivilEntry::kSurfaceStyles, L"SURFACE_STYLES", L"GRDX_SURFACE_STYLES", &makeDictionary},
};

const Layout& layoutOf(CivilEntry entry) {
  for (const Layout& l : kLayout)
    if (l.entry == entry) return l;
  return kLayout[0];
}

bool isDictionary(PwDbObjectId id) {
  PwDbDictionary* d = nullptr;
  if (pwdbOpenObject(d, id, PwDb::kForRead) != Pwdb::eOk) return false;
  d->close();
  return true;
}

// Whether an older entry is at the top whose key the root (null: none yet) lacks. One
// the root holds already stays where it is, so the check does not come true again.
bool hasEntriesToMove(const PwDbDictionary& nod, PwDbObjectId rootId) {
  PwDbDictionary* root = nullptr;
  if (!rootId.isNull()) pwdbOpenObject(root, rootId, PwDb::kForRead);
  PwDbObjectCloser closeRoot(root);
  for (const Layout& l : kLayout)
    if (nod.has(l.olderKey) && !(root && root->has(l.key))) return true;
  return false;
}

// Undo records nothing meanwhile; the state before comes back at the end.
class UndoRecordingOff {
 public:
  UndoRecordingOff(PwDbDatabase* database, bool off) : m_database(off ? database : nullptr) {
    if (!m_database) return;
    m_before = m_database->undoRecordingDisabled();
    m_database->disableUndoRecording(true);
  }
  ~UndoRecordingOff() {
    if (m_database) m_database->disableUndoRecording(m_before);
  }
  UndoRecordingOff(const UndoRecordingOff&) = delete;
  UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

 private:
  PwDbDatabase* m_database;
  bool m_before = false;
};

// Moves the older entries of the named-objects dictionary (open for write) under the
// root. The root takes each object before the old entry goes, so a refusal on the way
// leaves it where it was.
void moveOlderEntries(PwDbDictionary& nod, PwDbObjectId rootId) {
  PwDbDictionary* root = nullptr;
  if (pwdbOpenObject(root, rootId, PwDb::kForWrite) != Pwdb::eOk) return;
  PwDbObjectCloser closeRoot(root);
  for (const Layout& l : kLayout) {
    PwDbObjectId id;
    if (nod.getAt(l.olderKey, id) != Pwdb::eOk || root->has(l.key)) continue;
    PwDbObject* object = nullptr;
    if (pwdbOpenObject(object, id, PwDb::kForRead) != Pwdb::eOk) continue;
    PwDbObjectCloser closeObject(object);
    PwDbObjectId moved;
    if (root->setAt(l.key, object, moved) == Pwdb::eOk) nod.remove(l.olderKey);
  }
}

// An older entry still at the top, found so that no second one is made beside it.
PwDbObjectId olderEntry(PwDbDatabase* database, const Layout& l) {
  PwDbDictionary* nod = nullptr;
  if (database->getNamedObjectsDictionary(nod, PwDb::kForRead) != Pwdb::eOk) return {};
  PwDbObjectId id;
  nod->getAt(l.olderKey, id);
  nod->close();
  return id;
}

}  // namespace

PwDbObjectId civilRootOf(PwDbDatabase* database) {
  if (!database) return {};
  registerClasses();
  PwDbDictionary* nod = nullptr;
  if (database->getNamedObjectsDictionary(nod, PwDb::kForRead) != Pwdb::eOk) return {};
  PwDbObjectCloser closeNod(nod);
  PwDbObjectId root;
  nod->getAt(kCivilRootKey, root);
  const bool older = hasEntriesToMove(*nod, root);
  // Nothing to make or move; or the dictionary is busy and the move waits for a later
  // access.
  if ((!root.isNull() && !older) || nod->upgradeOpen() != Pwdb::eOk)
    return isDictionary(root) ? root : PwDbObjectId();
  const UndoRecordingOff off(database, older);
  if (root.isNull()) {
    root = addEntry(*nod, kCivilRootKey, &makeDictionary);
    if (root.isNull()) return {};
  }
  if (!isDictionary(root)) return {};
  if (older) moveOlderEntries(*nod, root);
  return root;
}

PwDbObjectId civilEntryOf(PwDbDatabase* database, CivilEntry entry) {
  if (!database) return {};
  const Layout& l = layoutOf(entry);
  const PwDbObjectId rootId = civilRootOf(database);
  if (rootId.isNull()) return olderEntry(database, l);
  PwDbDictionary* root = nullptr;
  if (pwdbOpenObject(root, rootId, PwDb::kForRead) != Pwdb::eOk) return {};
  PwDbObjectCloser closeRoot(root);
  PwDbObjectId id;
  if (root->getAt(l.key, id) == Pwdb::eOk) return id;
  if (const PwDbObjectId older = olderEntry(database, l); !older.isNull()) return older;
  if (root->upgradeOpen() != Pwdb::eOk) return {};
  return addEntry(*root, l.key, l.make);
}

}  // namespace grdx
