// PwDbDatabase: one drawing. It owns every object filed in it, in an object table
// keyed by handle; handles are handed out from the handle seed and survive saving and
// opening.
//
// A new database holds the symbol tables (blocks with "*Model_Space" and
// "*Paper_Space", layers with "0", text styles with "Standard", line types with
// "ByBlock", "ByLayer" and "Continuous", registered applications) and the
// named-objects dictionary. The group dictionary is made on first request.
//
// Files are ASCII DXF of a version with CLASSES and OBJECTS. An object is saved when it
// is not erased and its owners are (objects taken out of their dictionary, or added
// without an owner, are not). saveAs writes a temporary
// file beside the target and renames it, so a failed save leaves the old file as it
// was; readDxfFile clears the database and loads the file, and on failure leaves the
// database as it was before the call. Both report through lastError() a message that
// names the file (and for reading the line).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "pwsdk/db/db_dictionary.h"
#include "pwsdk/db/db_id.h"
#include "pwsdk/db/db_object.h"
#include "pwsdk/db/rb_item.h"

class PwDbBlockTable;
class PwRxClass;
class PwDbLayerTable;
class PwDbTextStyleTable;
class PwDbLinetypeTable;
class PwDbRegAppTable;
class PwDbDictionary;
class PwDbSymbolTable;
class PwDbSpatialIndex;
struct PwDbFileExtras;

// An annotation scale: paper units per drawing units ("1:500" is 1 paper unit for 500
// drawing units, scale 0.002).
class PwDbAnnotationScale {
 public:
  PwDbAnnotationScale() = default;
  PwDbAnnotationScale(std::wstring name, double paperUnits, double drawingUnits)
      : m_name(std::move(name)), m_paper(paperUnits), m_drawing(drawingUnits) {}
  const std::wstring& name() const { return m_name; }
  double paperUnits() const { return m_paper; }
  double drawingUnits() const { return m_drawing; }
  // eInvalidInput for a scale without drawing units.
  Pwdb::Status getScale(double& scale) const;

 private:
  std::wstring m_name = L"1:1";
  double m_paper = 1.0;
  double m_drawing = 1.0;
};

class PwDbDatabase {
 public:
  // buildDefaultDrawing false gives an empty database meant to be filled by readDxfFile.
  explicit PwDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~PwDbDatabase();
  PwDbDatabase(const PwDbDatabase&) = delete;
  PwDbDatabase& operator=(const PwDbDatabase&) = delete;

  // The object table. getPwDbObjectId finds the id of a handle; with createIfNotFound
  // an id is reserved for a handle not yet filed (used while reading, where objects
  // refer to objects further on). eKeyNotFound / eInvalidInput (null handle).
  Pwdb::Status getPwDbObjectId(PwDbObjectId& id, bool createIfNotFound, const PwDbHandle& handle,
                               std::uint32_t reserved = 0);
  // Files a new object that no container owns (containers use this themselves). The
  // object stays open for write for the caller to close.
  Pwdb::Status addPwDbObject(PwDbObjectId& id, PwDbObject* object);
  // The next handle to be handed out.
  PwDbHandle handseed() const { return m_handseed; }
  // Ids of every object filed, in handle order.
  PwDbObjectIdArray objectIds(bool includeErased = false) const;
  int numObjects(bool includeErased = false) const;

  PwDbObjectId blockTableId() const { return m_blockTable; }
  PwDbObjectId layerTableId() const { return m_layerTable; }
  PwDbObjectId textStyleTableId() const { return m_textStyleTable; }
  PwDbObjectId linetypeTableId() const { return m_linetypeTable; }
  PwDbObjectId regAppTableId() const { return m_regAppTable; }
  PwDbObjectId namedObjectsDictionaryId() const { return m_namedObjects; }
  // Made (under "ACAD_GROUP" in the named-objects dictionary, where the file format keeps
  // groups) on the first request.
  PwDbObjectId groupDictionaryId();
  PwDbObjectId modelSpaceId() const;
  PwDbObjectId paperSpaceId() const;
  PwDbObjectId currentSpaceId() const { return modelSpaceId(); }
  PwDbObjectId layerZero() const { return m_layerZero; }
  PwDbObjectId clayer() const { return m_clayer; }
  Pwdb::Status setClayer(PwDbObjectId layer);
  PwDbObjectId textstyle() const { return m_textStyle; }

  Pwdb::Status getBlockTable(PwDbBlockTable*& table, PwDb::OpenMode mode);
  Pwdb::Status getLayerTable(PwDbLayerTable*& table, PwDb::OpenMode mode);
  Pwdb::Status getTextStyleTable(PwDbTextStyleTable*& table, PwDb::OpenMode mode);
  Pwdb::Status getLinetypeTable(PwDbLinetypeTable*& table, PwDb::OpenMode mode);
  Pwdb::Status getRegAppTable(PwDbRegAppTable*& table, PwDb::OpenMode mode);
  Pwdb::Status getNamedObjectsDictionary(PwDbDictionary*& dictionary, PwDb::OpenMode mode);
  Pwdb::Status getGroupDictionary(PwDbDictionary*& dictionary, PwDb::OpenMode mode);

  // Drawing files (UTF-8 path names).
  Pwdb::Status saveAs(const wchar_t* path);
  Pwdb::Status readDxfFile(const wchar_t* path);
  // The file last saved or read.
  const std::wstring& filename() const { return m_filename; }
  // The message of the last failed save or read.
  const std::wstring& lastError() const { return m_lastError; }

  // Brings a side database in as the block definition blockName: its model space
  // becomes the block, its named blocks come along where this database has none of
  // their name (existing ones stay and are used), with the layers, text styles and
  // applications the entities need. The source is left unchanged either way.
  // eDuplicateRecordName when a block of that name exists; eInvalidInput for no name
  // or the database itself.
  Pwdb::Status insert(PwDbObjectId& blockId, const wchar_t* blockName, PwDbDatabase* source,
                      bool preserveSourceDatabase = false);

  // Drawing settings kept in the file's header: the linear-units precision ($LUPREC,
  // decimals, 0 to 8, default 4) and the current annotation scale ($CANNOSCALE, by its
  // name "P:D"; "1:1" when none is set or the name does not read).
  int luprec() const;
  Pwdb::Status setLuprec(int decimals);  // eInvalidInput outside 0 to 8
  // A new object the caller deletes.
  PwDbAnnotationScale* cannoscale() const;
  Pwdb::Status setCannoscale(const PwDbAnnotationScale* scale);

  // Undo. A mark starts the changes of one command (the host sets one before each
  // command); undo() puts back what changed since the last mark that changed anything:
  // objects made meanwhile are erased, changed entities and xrecords (and objects of
  // extensions' classes) get their filed data, extended data, reactors and erase state
  // back, dictionaries their entries (added, taken out or replaced) and erase state.
  // Other containers (symbol tables and their records, the older polylines) keep their
  // present state. While undo() runs, isUndoing() is true and the
  // restored objects tell their persistent reactors as after any change. Without a mark
  // nothing is recorded. eNotApplicable when there is nothing to undo.
  void startUndoMark(const std::wstring& name);
  Pwdb::Status undo(std::wstring* undoneName = nullptr);
  bool isUndoing() const { return m_undoing; }
  bool hasUndo() const;
  // While recording is disabled, objects made and changed are not recorded, so undo
  // keeps them: for housekeeping that no command asked for and none should take back.
  void disableUndoRecording(bool disable) { m_undoRecordingDisabled = disable; }
  bool undoRecordingDisabled() const { return m_undoRecordingDisabled; }

  // Registers an application name in this database (a no-op when it is there).
  Pwdb::Status registerApplication(const wchar_t* appName);
  bool isApplicationRegistered(const wchar_t* appName) const;

  // What changed, for caches of what objects hold. Every object filed, closed after a
  // write (erasing included) or replaced (undo, proxies) is a change with a stamp of its
  // own, larger than every stamp before it in any database; reading a file forgets the
  // changes before it. A cache keeps the stamp it was made at; changedSince gives the
  // objects changed after that stamp, oldest first (an object may come more than once),
  // or false when the database no longer knows (a stamp from long ago or from before a
  // file was read): the cache is then made afresh. Stamps are this database's own.
  std::uint64_t changeStamp() const { return m_changeStamp; }
  bool changedSince(std::uint64_t stamp, std::vector<PwDbObjectId>* ids) const;

  // The object filed under an id of this database, without opening it (for the
  // database's own machinery: filer, dump, plot). Null when none.
  PwDbObject* objectAt(PwDbObjectId id) const;
  // The parts of the drawing file this host does not keep as objects (for the filer).
  PwDbFileExtras& fileExtras() { return *m_extras; }
  // The database an id belongs to (null for stale ids).
  static PwDbDatabase* fromId(PwDbObjectId id);
  // Every live database, in creation order.
  static std::vector<PwDbDatabase*> allDatabases();

 private:
  friend class PwDbObject;
  friend class PwDbObjectId;
  friend class PwDbDxfReader;
  friend class PwDbDxfWriter;
  friend class PwDbBlockTableRecord;
  friend class PwDbDictionary;
  friend class PwDbSymbolTable;
  friend class PwDbHeavyPolyline;
  friend void pwdbPromoteProxies(PwRxClass* cls);
  friend Pwdb::Status pwdbOpenObject(PwDbObject*&, PwDbObjectId, PwDb::OpenMode, bool);
  friend void pwdbDemoteObjects(PwRxClass* cls);

  struct Slot {
    PwDbHandle handle;
    std::unique_ptr<PwDbObject> object;
  };

  void buildDefaults();
  // A handle for something that is filed without an object of its own (the begin and
  // end records of a block).
  PwDbHandle reserveHandle();
  PwDbObjectId makeId(std::uint32_t index) const;
  Slot* slotOf(PwDbObjectId id) const;
  // Files an object under a new handle (or the given one) with an owner.
  Pwdb::Status file(PwDbObject* object, PwDbObjectId owner, PwDbObjectId& id, PwDbHandle handle = PwDbHandle());
  // Files an object read from a file under an id reserved for its handle.
  Pwdb::Status fileAt(PwDbObjectId id, std::unique_ptr<PwDbObject> object, PwDbObjectId owner);
  // Replaces the object filed under an id (proxy turning live and back); the old
  // object is returned.
  std::unique_ptr<PwDbObject> replaceObject(PwDbObjectId id, std::unique_ptr<PwDbObject> object);
  void takeContentsFrom(PwDbDatabase& other);
  // Undo's record of an object about to change (write open) or just made.
  void noteWriteOpen(PwDbObject* object);
  void noteCreated(PwDbObject* object);
  // The spatial index's hooks in the write bracket and the block lists; no work until a
  // pick made the index.
  PwDbSpatialIndex& spatialIndex();
  void noteChanged(const PwDbObject& object);
  // The change journal's hooks: one object changed, or everything.
  void noteChange(PwDbObjectId id);
  void forgetChanges();
  void noteAppended(PwDbObjectId block, PwDbObjectId entity, std::size_t position);

  struct UndoRecord {
    PwDbObjectId id;
    bool created = false;
    std::vector<PwRbItem> items;  // filed data
    std::vector<PwRbItem> xdata;
    PwDbObjectIdArray reactors;
    bool erased = false;
    bool dictionary = false;  // a dictionary: its entries instead of filed data
    std::map<std::wstring, PwDbDictionary::Entry> entries;
  };
  struct UndoMark {
    std::wstring name;
    std::vector<UndoRecord> records;
    std::unordered_set<PwDbObjectId> recorded;
  };
  bool changesSomething(const UndoMark& mark) const;
  void restoreDictionary(const UndoRecord& record);

  std::uint32_t m_serial = 0;
  // The changes after m_changesKnownAfter, oldest first, as (stamp, object).
  std::deque<std::pair<std::uint64_t, PwDbObjectId>> m_changes;
  std::uint64_t m_changesKnownAfter = 0;
  std::uint64_t m_changeStamp = 0;
  std::vector<Slot> m_slots;
  std::unordered_map<std::uint64_t, std::uint32_t> m_byHandle;
  PwDbHandle m_handseed{1};

  PwDbObjectId m_blockTable, m_layerTable, m_textStyleTable, m_linetypeTable, m_regAppTable;
  PwDbObjectId m_namedObjects, m_layerZero, m_clayer, m_textStyle;
  std::unique_ptr<PwDbFileExtras> m_extras;
  std::wstring m_filename;
  std::wstring m_lastError;
  std::vector<UndoMark> m_undoMarks;
  bool m_undoing = false;
  bool m_undoRecordingDisabled = false;
  std::unique_ptr<PwDbSpatialIndex> m_spatialIndex;
};

// The host's services to the database: the working database.
class PwDbHostApplicationServices {
 public:
  PwDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(PwDbDatabase* database) { m_working = database; }

 private:
  PwDbDatabase* m_working = nullptr;
};

PwDbHostApplicationServices* pwdbHostApplicationServices();

// Registers an application name in the working database. RTNORM when it is registered
// (also when it was already), RTERROR for an invalid name or no working database.
int pwdbRegApp(const wchar_t* appName);
