// Symbol tables: named records kept in the order they were added (layers, registered
// applications, text styles, line types, blocks).
//
// Names are compared without regard to case and must pass the symbol-name check of
// PwDbSymbolUtilities (block names may also start with '*', the anonymous and layout
// blocks). Erased records are hidden from lookups and, unless asked for, iteration.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pwsdk/ed/cm_color.h"
#include "pwsdk/db/db_object.h"

class PwDbSymbolTableRecord;
class PwDbSymbolTableIterator;

class PwDbSymbolTable : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbSymbolTable)

 public:
  // eKeyNotFound when no (visible) record has the name.
  Pwdb::Status getAt(const wchar_t* name, PwDbObjectId& id, bool getErased = false) const;
  Pwdb::Status getAt(const wchar_t* name, PwDbSymbolTableRecord*& record, PwDb::OpenMode mode,
                     bool openErased = false) const;
  bool has(const wchar_t* name) const;
  bool has(PwDbObjectId id) const;
  // Adds a new record (needs a write open of the table and a database). The record is
  // added to the database and left open for write for the caller to close.
  // eInvalidSymbolTableName, eDuplicateRecordName, eNotThatKindOfClass (a record of
  // another table), eNullObjectPointer.
  Pwdb::Status add(PwDbSymbolTableRecord* record, PwDbObjectId& id);
  Pwdb::Status add(PwDbSymbolTableRecord* record);
  // Iterator over the records in table order; the caller deletes it.
  PwDbSymbolTableIterator* newIterator(bool atBeginning = true, bool skipErased = true) const;
  // Record ids in table order.
  PwDbObjectIdArray recordIds(bool includeErased = false) const;
  int numRecords() const;

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;
  void dumpFields(PwDbDumper& dumper) const override;

  // The record class this table holds.
  virtual PwRxClass* recordClass() const = 0;
  // The table's name in a drawing file ("LAYER").
  virtual const wchar_t* tableName() const = 0;

 protected:
  PwDbSymbolTable();
  virtual bool acceptsName(const wchar_t* name) const;
  // The name a new record is filed under (the block table numbers anonymous names).
  virtual std::wstring fileName(const std::wstring& name) const { return name; }

 private:
  friend class PwDbSymbolTableRecord;
  friend class PwDbDatabase;
  friend class PwDbDxfReader;
  void renamed(PwDbObjectId id, const std::wstring& oldName, const std::wstring& newName);
  // Files a record read from a drawing (no name check beyond emptiness).
  Pwdb::Status fileRecord(PwDbObjectId id, const std::wstring& name);

  std::vector<PwDbObjectId> m_order;
  std::multimap<std::wstring, PwDbObjectId> m_byName;  // folded name -> ids (erased kept)
};

class PwDbSymbolTableRecord : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbSymbolTableRecord)

 public:
  Pwdb::Status getName(CString& name) const;
  CString getName() const { return CString(m_name); }
  const std::wstring& name() const { return m_name; }
  // Needs a write open; a record in a table must keep a valid name that no other
  // record of the table has (eInvalidSymbolTableName, eDuplicateRecordName).
  Pwdb::Status setName(const wchar_t* name);

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 protected:
  PwDbSymbolTableRecord();
  // The name as read from a file; the reader files the record in its table.
  void setNameFromFile(const std::wstring& name) { m_name = name; }

 private:
  friend class PwDbSymbolTable;
  std::wstring m_name;
};

class PwDbSymbolTableIterator {
 public:
  PwDbSymbolTableIterator(PwDbObjectIdArray ids, bool atBeginning)
      : m_ids(std::move(ids)), m_index(atBeginning ? 0 : m_ids.length() - 1) {}
  bool done() const { return m_index < 0 || m_index >= m_ids.length(); }
  void start(bool atBeginning = true) { m_index = atBeginning ? 0 : m_ids.length() - 1; }
  void step(bool forward = true) { m_index += forward ? 1 : -1; }
  Pwdb::Status getRecordId(PwDbObjectId& id) const {
    if (done()) return Pwdb::eInvalidIndex;
    id = m_ids[m_index];
    return Pwdb::eOk;
  }
  Pwdb::Status getRecord(PwDbSymbolTableRecord*& record, PwDb::OpenMode mode,
                         bool openErased = false) const;

 private:
  PwDbObjectIdArray m_ids;
  int m_index;
};

// Layers. The colour index is 1 to 255; a layer that is off keeps its colour.
class PwDbLayerTableRecord : public PwDbSymbolTableRecord {
  PWRX_DECLARE_MEMBERS(PwDbLayerTableRecord)

 public:
  PwDbLayerTableRecord();
  int colorIndex() const { return m_colorIndex; }
  Pwdb::Status setColorIndex(int index);  // eInvalidInput outside 1 to 255
  // A true colour is kept as the nearest index of the host's colour table; by layer
  // and by block are eInvalidInput.
  Pwdb::Status setColor(const PwCmEntityColor& color);
  PwCmEntityColor color() const;
  bool isOff() const { return m_off; }
  Pwdb::Status setIsOff(bool off);
  bool isFrozen() const { return m_frozen; }
  Pwdb::Status setIsFrozen(bool frozen);
  bool isLocked() const { return m_locked; }
  Pwdb::Status setIsLocked(bool locked);
  bool isPlottable() const { return m_plottable; }
  Pwdb::Status setIsPlottable(bool plottable);
  // Line type by name ("Continuous" by default).
  const std::wstring& linetype() const { return m_linetype; }
  Pwdb::Status setLinetype(const wchar_t* name);
  // Line weight in hundredths of a millimetre, or PwDb::kLnWtByLwDefault (the default);
  // eInvalidInput for by layer, by block or a weight a drawing does not store.
  int lineWeight() const { return m_lineWeight; }
  Pwdb::Status setLineWeight(int weight);

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  int m_colorIndex = 7;
  bool m_off = false;
  bool m_frozen = false;
  bool m_locked = false;
  bool m_plottable = true;
  std::wstring m_linetype = L"Continuous";
  int m_lineWeight = PwDb::kLnWtByLwDefault;
};

class PwDbLayerTable : public PwDbSymbolTable {
  PWRX_DECLARE_MEMBERS(PwDbLayerTable)

 public:
  PwDbLayerTable();
  PwRxClass* recordClass() const override { return PwDbLayerTableRecord::desc(); }
  const wchar_t* tableName() const override { return L"LAYER"; }
};

// Registered applications (names of extended data).
class PwDbRegAppTableRecord : public PwDbSymbolTableRecord {
  PWRX_DECLARE_MEMBERS(PwDbRegAppTableRecord)

 public:
  PwDbRegAppTableRecord();
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;
};

class PwDbRegAppTable : public PwDbSymbolTable {
  PWRX_DECLARE_MEMBERS(PwDbRegAppTable)

 public:
  PwDbRegAppTable();
  PwRxClass* recordClass() const override { return PwDbRegAppTableRecord::desc(); }
  const wchar_t* tableName() const override { return L"APPID"; }
};

// Text styles: fixed height (0 = chosen per text), width factor, font file.
class PwDbTextStyleTableRecord : public PwDbSymbolTableRecord {
  PWRX_DECLARE_MEMBERS(PwDbTextStyleTableRecord)

 public:
  PwDbTextStyleTableRecord();
  double textSize() const { return m_textSize; }
  Pwdb::Status setTextSize(double size);
  double xScale() const { return m_xScale; }
  Pwdb::Status setXScale(double factor);
  const std::wstring& fileName() const { return m_fileName; }
  Pwdb::Status setFileName(const wchar_t* file);

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  std::wstring m_fileName = L"txt";
};

class PwDbTextStyleTable : public PwDbSymbolTable {
  PWRX_DECLARE_MEMBERS(PwDbTextStyleTable)

 public:
  PwDbTextStyleTable();
  PwRxClass* recordClass() const override { return PwDbTextStyleTableRecord::desc(); }
  const wchar_t* tableName() const override { return L"STYLE"; }
};

// Line types: name and description only; every line draws solid.
class PwDbLinetypeTableRecord : public PwDbSymbolTableRecord {
  PWRX_DECLARE_MEMBERS(PwDbLinetypeTableRecord)

 public:
  PwDbLinetypeTableRecord();
  const std::wstring& comments() const { return m_comments; }
  Pwdb::Status setComments(const wchar_t* text);

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_comments;
};

class PwDbLinetypeTable : public PwDbSymbolTable {
  PWRX_DECLARE_MEMBERS(PwDbLinetypeTable)

 public:
  PwDbLinetypeTable();
  PwRxClass* recordClass() const override { return PwDbLinetypeTableRecord::desc(); }
  const wchar_t* tableName() const override { return L"LTYPE"; }
};
