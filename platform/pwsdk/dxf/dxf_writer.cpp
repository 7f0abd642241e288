// Writing a whole database as an ASCII drawing file, straight into the temporary file
// that then replaces the target: the text is never held whole.
#include <algorithm>
#include <map>
#include <set>

#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/database.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/dxf/dxf_extras.h"
#include "pwsdk/dxf/dxf_file.h"
#include "pwsdk/dxf/dxf_io.h"
#include "pwsdk/dxf/dxf_text.h"
#include "win/file_replace.h"

namespace {

// writeHeader puts this under the version variable of each file. It is only a label: no section
// writer looks at it, so a new value needs the groups of the records to change with it.
constexpr const char* kFileVersion = "AC1018";

}  // namespace

// Writes the sections in a fixed order into one forward stream, so whatever an early section
// states about later ones (handle seed, object counts) has to be known before its text is made. A
// writer serves a single write: the answers in m_saved are not dropped, so nothing may be erased
// or change owner meanwhile. Methods with an error text give false at the first object that cannot
// be saved, and the partial file is then left uncommitted.
class PwDbDxfWriter {
 public:
  // The text goes on into the file as it is made.
  PwDbDxfWriter(PwDbDatabase& db, pwin::FileReplacement& file) : m_db(db), m_out(&file) {}

  bool write(std::wstring& error);

 private:
  // The record type a file stores an object under.
  static std::wstring typeName(const PwDbObject& object);
  bool isSaved(const PwDbObject& object);
  bool writeObject(const PwDbObject& object, std::wstring& error);
  // Reactors, extension dictionary and owner: the groups every record starts with.
  void writeOwnership(const PwDbObject& object);
  bool writeEntityWithParts(const PwDbObject& object, std::wstring& error);
  void writeHeader();
  void writeClasses();
  bool writeTables(std::wstring& error);
  bool writeBlocks(std::wstring& error);
  bool writeEntities(std::wstring& error);
  bool writeObjects(std::wstring& error);
  void writeRaw(const std::vector<PwRbItem>& items);

  // Not const: blocks without begin and end handles get them from the database during the write
  // and keep them afterwards.
  PwDbDatabase& m_db;
  PwDbDxfTextWriter m_out;
  std::map<std::uint64_t, bool> m_saved;  // id value -> saved, for the owner walk
};

std::wstring PwDbDxfWriter::typeName(const PwDbObject& object) {
  // A proxy goes out under its original type name, so that its record returns to the file as the
  // extension's type. An empty original name falls through to the class names below.
  if (const auto* pe = PwDbProxyEntity::cast(&object); pe && !pe->originalDxfName().empty()) return pe->originalDxfName();
  if (const auto* po = PwDbProxyObject::cast(&object); po && !po->originalDxfName().empty()) return po->originalDxfName();
  const PwRxClass* cls = object.isA();
  return *cls->dxfName() ? std::wstring(cls->dxfName()) : std::wstring(cls->name());
}

// An object is saved unless it or an owner up the chain is erased. Objects without an
// owner, or whose owner is not in the drawing (records of tables kept as text, or a
// file's dangling owner), are saved as they were read.
bool PwDbDxfWriter::isSaved(const PwDbObject& object) {
  // The answer is kept for each id on the way up, so entities under one owner do not repeat the
  // walk. For a line in an erased block, the line itself is not erased, the walk reaches the
  // block, finds it erased, and both ids are stored as false.
  auto it = m_saved.find(object.objectId().value());
  if (it != m_saved.end()) return it->second;
  bool saved = !object.isErased();
  if (saved) {
    const PwDbObjectId owner = object.ownerId();
    if (const PwDbObject* parent = owner.isNull() ? nullptr : m_db.objectAt(owner)) {
      // An ownership cycle (a file's object that owns itself) ends here, as saved.
      m_saved[object.objectId().value()] = true;
      saved = isSaved(*parent);
    }
  }
  // Replaces the provisional answer set before the walk up; an erased owner turns it to false
  // here.
  m_saved[object.objectId().value()] = saved;
  return saved;
}

bool PwDbDxfWriter::writeObject(const PwDbObject& object, std::wstring& error) {
  // The fields are first collected in memory and go out only once the filer reports no error, so a
  // failing object leaves no half-written record in the stream.
  PwDbDxfFiler filer(&m_db);
  object.dxfOutFields(&filer);
  if (filer.filerStatus() != Pwdb::eOk) {
    error = L"object " + object.handle().text() + L" (" + object.isA()->name() + L") cannot be saved: " +
            filer.errorMessage();
    return false;
  }
  m_out.text(0, typeName(object));
  m_out.handle(5, object.handle());
  writeOwnership(object);
  for (const PwRbItem& item : filer.items()) m_out.item(item);
  for (const PwRbItem& item : PwDbObjectAccess::xdataItems(object)) m_out.item(item);
  return true;
}

// Each of the two optional groups is bracketed by a 102 group with its name and a 102 group with a
// closing brace. An empty one is left out whole, while the owner handle is written without a test.
// Tables, which do not go through writeObject, call this too.
void PwDbDxfWriter::writeOwnership(const PwDbObject& object) {
  if (!object.getPersistentReactors().isEmpty()) {
    m_out.text(102, pwdxf::kReactorGroup);
    for (const PwDbObjectId& id : object.getPersistentReactors()) m_out.handle(330, id.handle());
    m_out.text(102, L"}");
  }
  if (!object.extensionDictionary().isNull()) {
    m_out.text(102, pwdxf::kExtensionDictionaryGroup);
    m_out.handle(360, object.extensionDictionary().handle());
    m_out.text(102, L"}");
  }
  m_out.handle(330, object.ownerId().handle());
}

// A heavy polyline is followed at once by its vertices and its sequence end, each a full record of
// its own. With three vertices, one of them erased, and a sequence end, four records go out.
bool PwDbDxfWriter::writeEntityWithParts(const PwDbObject& object, std::wstring& error) {
  if (!writeObject(object, error)) return false;
  if (const auto* poly = PwDbHeavyPolyline::cast(&object)) {
    for (const PwDbObjectId& id : poly->vertexIds()) {
      const PwDbObject* vertex = m_db.objectAt(id);
      if (vertex && !vertex->isErased() && !writeObject(*vertex, error)) return false;
    }
    const PwDbObject* seqend = m_db.objectAt(poly->sequenceEnd());
    if (seqend && !writeObject(*seqend, error)) return false;
  }
  return true;
}

void PwDbDxfWriter::writeRaw(const std::vector<PwRbItem>& items) {
  for (const PwRbItem& item : items) m_out.item(item);
}

void PwDbDxfWriter::writeHeader() {
  m_out.group(0, "SECTION");
  m_out.group(2, "HEADER");
  m_out.group(9, pwdxf::kVersionVariable);
  m_out.group(1, kFileVersion);
  m_out.group(9, "$DWGCODEPAGE");
  m_out.group(3, "ANSI_1252");
  const auto* layer = PwDbLayerTableRecord::cast(m_db.objectAt(m_db.clayer()));
  m_out.group(9, "$CLAYER");
  m_out.text(8, layer ? layer->name() : L"0");
  for (const auto& variable : m_db.fileExtras().headerVariables) {
    m_out.text(9, variable.name);
    writeRaw(variable.values);
  }
  // Last, so that it covers the handles handed out while writing.
  m_out.group(9, "$HANDSEED");
  m_out.handle(5, m_db.handseed());
  m_out.group(0, "ENDSEC");
}

// Counts first and writes afterwards, because each class record states the number of its saved
// objects ahead of the objects themselves. Built-in classes that are not proxies are not counted.
void PwDbDxfWriter::writeClasses() {
  m_out.group(0, "SECTION");
  m_out.group(2, "CLASSES");
  // Extensions' classes with saved objects, then classes of proxies kept from files.
  std::map<std::wstring, std::pair<const PwRxClass*, int>> live;
  std::map<std::wstring, int> proxies;
  for (const PwDbObjectId& id : m_db.objectIds()) {
    const PwDbObject* object = m_db.objectAt(id);
    if (object == nullptr || !isSaved(*object)) continue;
    const PwRxClass* cls = object->isA();
    if (PwDbProxyObject::cast(object) || PwDbProxyEntity::cast(object)) {
      // Counted under the original type name, the key by which the class records kept from the
      // file are looked up below.
      ++proxies[typeName(*object)];
    } else if (!cls->isBuiltIn()) {
      auto& entry = live[typeName(*object)];
      entry.first = cls;
      ++entry.second;
    }
  }
  for (const auto& [dxfName, entry] : live) {
    const PwRxClass* cls = entry.first;
    m_out.group(0, "CLASS");
    m_out.text(1, dxfName);
    m_out.text(2, cls->name());
    m_out.text(3, cls->appName());
    m_out.integer(90, cls->proxyFlags());
    m_out.integer(91, entry.second);
    m_out.integer(280, 0);
    m_out.integer(281, cls->isDerivedFrom(PwDbEntity::desc()) ? 1 : 0);
  }
  for (const auto& record : m_db.fileExtras().classes) {
    // A class that is live has its record already, made from the running class; writing the kept
    // one too would list the type twice.
    if (live.count(record.dxfName)) continue;
    auto it = proxies.find(record.dxfName);
    m_out.group(0, "CLASS");
    m_out.text(1, record.dxfName);
    m_out.text(2, record.className);
    m_out.text(3, record.appName);
    m_out.integer(90, record.proxyFlags);
    // A kept class stays listed even with no object left: three saved proxies of its type give 3
    // here, none gives 0.
    m_out.integer(91, it == proxies.end() ? 0 : it->second);
    m_out.integer(280, 1);
    m_out.integer(281, record.isEntity ? 1 : 0);
  }
  m_out.group(0, "ENDSEC");
}

bool PwDbDxfWriter::writeTables(std::wstring& error) {
  m_out.group(0, "SECTION");
  m_out.group(2, "TABLES");
  const PwDbObjectId tables[] = {m_db.linetypeTableId(), m_db.layerTableId(), m_db.textStyleTableId(),
                                 m_db.regAppTableId(), m_db.blockTableId()};
  for (const PwDbObjectId& tableId : tables) {
    const auto* table = PwDbSymbolTable::cast(m_db.objectAt(tableId));
    if (table == nullptr) continue;
    // The block table is last in the array, so the tables kept as text land just before it, inside
    // the same section.
    if (tableId == m_db.blockTableId()) {
      for (const auto& raw : m_db.fileExtras().tables) writeRaw(raw);
    }
    m_out.group(0, "TABLE");
    m_out.text(2, table->tableName());
    m_out.handle(5, table->handle());
    writeOwnership(*table);
    m_out.text(100, pwdxf::kSubclassSymbolTable);
    m_out.integer(70, table->numRecords());
    for (const PwRbItem& item : PwDbObjectAccess::xdataItems(*table)) m_out.item(item);
    for (const PwDbObjectId& id : table->recordIds()) {
      const PwDbObject* record = m_db.objectAt(id);
      if (record && !writeObject(*record, error)) return false;
    }
    m_out.group(0, "ENDTAB");
  }
  m_out.group(0, "ENDSEC");
  return true;
}

bool PwDbDxfWriter::writeBlocks(std::wstring& error) {
  m_out.group(0, "SECTION");
  m_out.group(2, "BLOCKS");
  const auto* blocks = PwDbBlockTable::cast(m_db.objectAt(m_db.blockTableId()));
  const PwDbObjectId model = m_db.modelSpaceId(), paper = m_db.paperSpaceId();
  for (const PwDbObjectId& id : blocks ? blocks->recordIds() : PwDbObjectIdArray()) {
    auto* block = PwDbBlockTableRecord::cast(m_db.objectAt(id));
    if (block == nullptr) continue;
    // After the pass in write() the handles are already set. One drawn from the database only at
    // this point would come too late for the seed, which is already in the header.
    if (block->m_beginHandle.isNull()) block->m_beginHandle = m_db.reserveHandle();
    if (block->m_endHandle.isNull()) block->m_endHandle = m_db.reserveHandle();
    m_out.group(0, "BLOCK");
    m_out.handle(5, block->m_beginHandle);
    m_out.handle(330, block->handle());
    m_out.text(100, pwdxf::kSubclassEntity);
    if (id == paper) m_out.integer(67, 1);
    m_out.text(8, L"0");
    m_out.text(100, pwdxf::kSubclassBlockBegin);
    m_out.text(2, block->name());
    m_out.integer(70, block->isAnonymous() ? 1 : 0);
    m_out.item(PwRbItem::makePoint(10, block->origin()));
    m_out.text(3, block->name());
    m_out.text(1, L"");
    // The contents of model and paper space go to the ENTITIES section. Their blocks hold just a
    // begin and an end here, since entities written in both places would repeat their handles.
    if (id != model && id != paper) {
      for (const PwDbObjectId& entityId : block->entityIds()) {
        const PwDbObject* entity = m_db.objectAt(entityId);
        if (entity && !writeEntityWithParts(*entity, error)) return false;
      }
    }
    m_out.group(0, "ENDBLK");
    m_out.handle(5, block->m_endHandle);
    m_out.handle(330, block->handle());
    m_out.text(100, pwdxf::kSubclassEntity);
    if (id == paper) m_out.integer(67, 1);
    m_out.text(8, L"0");
    m_out.text(100, pwdxf::kSubclassBlockEnd);
  }
  m_out.group(0, "ENDSEC");
  return true;
}

bool PwDbDxfWriter::writeEntities(std::wstring& error) {
  m_out.group(0, "SECTION");
  m_out.group(2, "ENTITIES");
  for (const PwDbObjectId& spaceId : {m_db.modelSpaceId(), m_db.paperSpaceId()}) {
    const auto* space = PwDbBlockTableRecord::cast(m_db.objectAt(spaceId));
    if (space == nullptr) continue;
    for (const PwDbObjectId& id : space->entityIds()) {
      const PwDbObject* entity = m_db.objectAt(id);
      if (entity && !writeEntityWithParts(*entity, error)) return false;
    }
  }
  m_out.group(0, "ENDSEC");
  return true;
}

bool PwDbDxfWriter::writeObjects(std::wstring& error) {
  m_out.group(0, "SECTION");
  m_out.group(2, "OBJECTS");
  // The named-objects dictionary comes first: readers take the first dictionary as it.
  if (const PwDbObject* named = m_db.objectAt(m_db.namedObjectsDictionaryId())) {
    // Written without asking isSaved; the loop below skips its id so that it does not appear
    // twice.
    if (!writeObject(*named, error)) return false;
  }
  for (const PwDbObjectId& id : m_db.objectIds()) {
    const PwDbObject* object = m_db.objectAt(id);
    if (object == nullptr || id == m_db.namedObjectsDictionaryId()) continue;
    // Entities, tables and table records belong to the earlier sections.
    if (PwDbEntity::cast(object) || PwDbSymbolTable::cast(object) || PwDbSymbolTableRecord::cast(object)) continue;
    // The same test by which writeClasses counts, so an object of an extension's class that is
    // dropped here is missing from its class count as well.
    if (!isSaved(*object)) continue;
    if (!writeObject(*object, error)) return false;
  }
  m_out.group(0, "ENDSEC");
  return true;
}

bool PwDbDxfWriter::write(std::wstring& error) {
  // Blocks first reserve the handles of their begin and end records, so that the
  // handle seed in the header covers them.
  for (const PwDbObjectId& id : m_db.objectIds()) {
    if (auto* block = PwDbBlockTableRecord::cast(m_db.objectAt(id))) {
      if (block->m_beginHandle.isNull()) block->m_beginHandle = m_db.reserveHandle();
      if (block->m_endHandle.isNull()) block->m_endHandle = m_db.reserveHandle();
    }
  }
  writeHeader();
  writeClasses();
  if (!writeTables(error) || !writeBlocks(error) || !writeEntities(error) || !writeObjects(error)) return false;
  // Sections kept as text follow the ones made here and have to precede the end mark.
  for (const auto& raw : m_db.fileExtras().sections) writeRaw(raw);
  m_out.group(0, "EOF");
  // Passes on what the text writer still holds before the caller commits the file.
  m_out.flush();
  return true;
}

Pwdb::Status pwdbWriteDxf(PwDbDatabase& database, const wchar_t* path, std::wstring& error) {
  const std::wstring file = path ? path : L"";
  if (file.empty()) {
    error = L"No file name given for the drawing.";
    return Pwdb::eInvalidInput;
  }
  // Written straight into the temporary file beside the target: a failure leaves the
  // target as it was.
  pwin::FileReplacement out(pwdbToUtf8(file));
  if (!out.isOpen()) {
    error = out.error();
    return Pwdb::eFileAccessErr;
  }
  PwDbDxfWriter writer(database, out);
  std::wstring reason;
  // A false result returns without the commit, so the unfinished text does not take the target's
  // place. It is reported as a write error, while failing to open or to commit counts as an access
  // error.
  if (!writer.write(reason)) {
    error = L"Cannot save the drawing " + file + L": " + reason;
    return Pwdb::eFileWriteError;
  }
  if (!out.commit()) {
    error = out.error();
    return Pwdb::eFileAccessErr;
  }
  return Pwdb::eOk;
}
