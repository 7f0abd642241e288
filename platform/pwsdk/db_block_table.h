// Blocks: the block table and its records. "*Model_Space" and "*Paper_Space" are in
// every database; a block record owns its entities in the order they were appended.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "pwsdk/db_symbol_table.h"
#include "pwsdk/ge_types.h"

class PwDbEntity;
class PwDbExtents;
class PwDbBlockTableRecordIterator;
class PwDbSortentsTable;

inline constexpr const wchar_t* PWDB_MODEL_SPACE = L"*Model_Space";
inline constexpr const wchar_t* PWDB_PAPER_SPACE = L"*Paper_Space";

class PwDbBlockTableRecord : public PwDbSymbolTableRecord {
  PWRX_DECLARE_MEMBERS(PwDbBlockTableRecord)

 public:
  PwDbBlockTableRecord();
  ~PwDbBlockTableRecord() override;

  // Appends an entity (needs a write open of the block). A new entity is added to the
  // database and stays open for write for the caller to close; its layer, when none was
  // set, is the database's current layer. A block that is not in a database yet keeps
  // the entity (id null) and files it when the block is added to a block table; the
  // entity is then the block's (a close on it changes nothing).
  // eNullObjectPointer, eAlreadyInDb (an entity of a database), eNotOpenForWrite.
  Pwdb::Status appendPwDbEntity(PwDbObjectId& id, PwDbEntity* entity);
  Pwdb::Status appendPwDbEntity(PwDbEntity* entity);
  // Iterator over the entities in the order they were appended; the caller deletes it.
  PwDbBlockTableRecordIterator* newIterator(bool atBeginning = true, bool skipErased = true) const;
  // Entity ids in append order.
  PwDbObjectIdArray entityIds(bool includeErased = false) const;
  // Entity ids in draw order: append order, changed by the block's draw-order table
  // (the entry "PWHOST_SORTENTS" of its extension dictionary) when there is one and it
  // is this block's.
  PwDbObjectIdArray drawOrder() const;
  // The entities that may draw within radius of a point in plan, in draw order: a
  // superset, found through the drawing's spatial index (see db_spatial_index.h), on
  // which the caller runs its exact test. Empty for a block in no database.
  PwDbObjectIdArray entitiesNear(const PwGePoint2d& point, double radius) const;

  // The box around the block's entities (not erased), from an empty box; eInvalidExtents
  // for a block that draws nothing.
  Pwdb::Status getGeomExtents(PwDbExtents& extents) const;

  bool isLayout() const;
  bool isAnonymous() const;
  PwGePoint3d origin() const { return m_origin; }
  Pwdb::Status setOrigin(const PwGePoint3d& origin);

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;
  void dumpFields(PwDbDumper& dumper) const override;

 protected:
  void onAddedToDatabase() override;

 private:
  friend class PwDbDatabase;
  friend class PwDbDxfReader;
  friend class PwDbDxfWriter;
  // The block's draw-order table; null when it has none (or one of another block).
  const PwDbSortentsTable* sortentsTable() const;
  std::vector<PwDbObjectId> m_entities;
  std::vector<std::unique_ptr<PwDbEntity>> m_pending;  // appended while the block was new
  PwGePoint3d m_origin;
  // Handles of the block's begin and end records in a drawing file.
  PwDbHandle m_beginHandle;
  PwDbHandle m_endHandle;
};

class PwDbBlockTable : public PwDbSymbolTable {
  PWRX_DECLARE_MEMBERS(PwDbBlockTable)

 public:
  PwDbBlockTable();
  PwRxClass* recordClass() const override { return PwDbBlockTableRecord::desc(); }
  const wchar_t* tableName() const override { return L"BLOCK_RECORD"; }

 protected:
  bool acceptsName(const wchar_t* name) const override;
  // An anonymous block added as "*U" (a star and one letter) is numbered: "*U1", "*U2".
  std::wstring fileName(const std::wstring& name) const override;

 private:
  // Per letter, the number below which every name is taken: numbering stays linear.
  mutable std::map<wchar_t, int> m_anonymousFrom;
};

class PwDbBlockTableRecordIterator {
 public:
  PwDbBlockTableRecordIterator(PwDbObjectIdArray ids, bool atBeginning)
      : m_ids(std::move(ids)), m_index(atBeginning ? 0 : m_ids.length() - 1) {}
  bool done() const { return m_index < 0 || m_index >= m_ids.length(); }
  void start(bool atBeginning = true) { m_index = atBeginning ? 0 : m_ids.length() - 1; }
  void step(bool forward = true) { m_index += forward ? 1 : -1; }
  Pwdb::Status getEntityId(PwDbObjectId& id) const {
    if (done()) return Pwdb::eInvalidIndex;
    id = m_ids[m_index];
    return Pwdb::eOk;
  }
  Pwdb::Status getEntity(PwDbEntity*& entity, PwDb::OpenMode mode, bool openErased = false) const;

 private:
  PwDbObjectIdArray m_ids;
  int m_index;
};
