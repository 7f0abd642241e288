// Reading an ASCII drawing file into an empty database, the file read piece by piece as
// the reader goes (PwDbDxfTagStream): only the pieces of the records being read are held.
#include <functional>
#include <new>
#include <map>

#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/database.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/dxf/dxf_extras.h"
#include "pwsdk/dxf/dxf_file.h"
#include "pwsdk/dxf/dxf_io.h"
#include "pwsdk/dxf/dxf_text.h"

namespace {

// The oldest file version with CLASSES and OBJECTS sections.
constexpr const wchar_t* kOldestVersion = L"AC1015";
// Versions are compared as strings, which works because they share one form, AC and four digits:
// AC1018 sorts before AC1021, so its text is not taken as UTF-8, while AC1032 sorts after it.
constexpr const wchar_t* kFirstUtf8Version = L"AC1021";
// Bits of group 70 of a POLYLINE, tested in readEntity. The mesh bits are looked at first; then 9,
// which is 8 + 1, gives a 3D polyline and 1 a 2D one.
constexpr long long k3dPolylineFlag = 8;
constexpr long long kPolygonMeshFlag = 16;
constexpr long long kPolyfaceMeshFlag = 64;

using Maker = std::function<PwDbObject*()>;

// POLYLINE, VERTEX and SEQEND are not listed, because their class depends on flags or on the
// polyline that is open; readEntity settles them before it looks here. The makers return a bare
// new object, which fileRecord takes over.
const std::map<std::wstring, Maker>& builtInEntities() {
  static const std::map<std::wstring, Maker> makers = {
      {L"LINE", [] { return new PwDbLine(); }},         {L"CIRCLE", [] { return new PwDbCircle(); }},
      {L"ARC", [] { return new PwDbArc(); }},           {L"POINT", [] { return new PwDbPoint(); }},
      {L"SOLID", [] { return new PwDbSolid(); }},       {L"LWPOLYLINE", [] { return new PwDbPolyline(); }},
      {L"TEXT", [] { return new PwDbText(); }},         {L"MTEXT", [] { return new PwDbMText(); }},
      {L"HATCH", [] { return new PwDbHatch(); }},       {L"INSERT", [] { return new PwDbBlockReference(); }},
  };
  return makers;
}

const std::map<std::wstring, Maker>& builtInObjects() {
  static const std::map<std::wstring, Maker> makers = {
      {L"DICTIONARY", [] { return new PwDbDictionary(); }},
      {L"XRECORD", [] { return new PwDbXrecord(); }},
      {L"GROUP", [] { return new PwDbGroup(); }},
      {L"SORTENTSTABLE", [] { return new PwDbSortentsTable(); }},
  };
  return makers;
}

// The keys have to match the chain in readTableRecords that picks the database's slot. A kind
// added only here would land in the slot of the block table, which is that chain's last case.
const std::map<std::wstring, Maker>& builtInTables() {
  static const std::map<std::wstring, Maker> makers = {
      {L"LAYER", [] { return new PwDbLayerTable(); }},
      {L"LTYPE", [] { return new PwDbLinetypeTable(); }},
      {L"STYLE", [] { return new PwDbTextStyleTable(); }},
      {L"APPID", [] { return new PwDbRegAppTable(); }},
      {L"BLOCK_RECORD", [] { return new PwDbBlockTable(); }},
  };
  return makers;
}

}  // namespace

// Reads one file in one pass. read goes from section to section; the section methods share m_i
// and, except for skipSection, leave it on the group that stopped them, so that read can check for
// ENDSEC. Records are split by readRecord and put into the database by fileRecord as they come, so
// later sections rely on earlier ones: proxies on CLASSES, blocks on TABLES. What needs the whole
// drawing waits for finish. A failed read leaves the database partly filled.
class PwDbDxfReader {
 public:
  PwDbDxfReader(PwDbDatabase& db, std::wstring file) : m_db(db), m_file(std::move(file)) {}
  Pwdb::Status read(std::wstring& error);

 private:
  // One record taken apart: the common head in fields of its own, the extended data in xdata, and
  // everything between in data, in file order. Only data is given to dxfInFields.
  struct Record {
    std::wstring type;
    std::wstring tableName;
    int line = 0;
    PwDbHandle handle;
    PwDbObjectIdArray reactors;
    PwDbObjectId xdict;
    PwDbObjectId owner;
    // Needed beside owner because an owner that was given may still be a null id. Once it is set,
    // further 330 groups count as data.
    bool hasOwner = false;
    std::vector<PwRbItem> data;
    std::vector<PwRbItem> xdata;
  };

  bool fail(int line, const std::wstring& message) {
    return failAt(L"line " + std::to_wstring(line) + L": " + message);
  }
  // A message that names its line already.
  bool failAt(const std::wstring& lineMessage) {
    // The message passed in is often m_error itself. That works because the new text is complete
    // before it is assigned.
    m_error = L"Cannot read the drawing " + m_file + L", " + lineMessage;
    return false;
  }
  bool atGroup(int code, const char* value) {
    // Asks has first, so the question may be put past the last group and is then answered with
    // false.
    return m_tags.has(m_i) && m_tags[m_i].code == code && m_tags[m_i].value == value;
  }
  // At the end of the section, or where a section that did not end gives way to the
  // next one (which the caller then reports).
  bool atSectionEnd() {
    return !m_tags.has(m_i) || atGroup(0, "ENDSEC") || atGroup(0, "SECTION") || atGroup(0, "EOF");
  }
  // The groups behind the one before the current are read: the file need not keep them.
  void settle() {
    // One group behind the current one is held back because some error messages take their line
    // from m_tags[m_i - 1].
    if (m_i > 1) m_tags.release(m_i - 1);
  }
  bool readRecord(Record& record);
  bool readHeader();
  bool readClasses();
  bool readTables();
  bool readTableRecords();
  bool readBlocks();
  bool readEntities(PwDbObjectId block, const char* endMarker);
  bool readObjects();
  bool skipSection(std::vector<PwRbItem>* keep);
  // Files an object of the record; a failing filing keeps it as a proxy.
  bool fileRecord(Record& record, PwDbObject* object, PwDbObjectId owner, PwDbObjectId& id);
  PwDbObject* makeProxy(const Record& record, bool entity);
  bool readEntity(Record& record, PwDbObjectId block);
  void finish();
  void adoptOwnGroupDictionary();
  void ensureSpaces();
  PwDbObjectId addRecord(PwDbSymbolTable* table, PwDbSymbolTableRecord* record, const wchar_t* name);
  template <typename T>
  T* ensureTable(PwDbObjectId& id);

  PwDbDatabase& m_db;
  std::wstring m_file;
  std::wstring m_error;
  PwDbDxfTagStream m_tags;
  // Index of the current group. m_text.item gets it by reference and moves it past what it read,
  // so loops that call item must not step themselves. It goes back in one place only, for a table
  // of unknown kind.
  size_t m_i = 0;
  PwDbDxfTextReader m_text;
  // Class records by record type. They reach the extras only when makeProxy uses one, so classes
  // without a proxy are not carried along.
  std::map<std::wstring, PwDbFileExtras::ClassRecord> m_classes;
  PwDbObjectId m_polyline;  // the polyline whose vertices are being read
  bool m_inEntitiesSection = false;
  bool m_inTablesSection = false;
  // Kept as a name until finish, since the layer it names is normally read after the header.
  std::wstring m_clayer;
  PwDbHandle m_fileSeed;
};

// Must be called on a group 0 and leaves m_i on the next one or at the end. Head groups are
// recognised only until the first group that is none of them; after that a 5 or a 330 is a field
// of the object. With 0 LINE, 5 2F, 330 1F, 100 AcDbEntity, 8 0, the handle is 2F, the owner 1F,
// and data begins with the 100.
bool PwDbDxfReader::readRecord(Record& record) {
  settle();
  const PwDbDxfRawTag& start = m_tags[m_i];
  record = Record();
  record.type = m_text.decodeText(start.value);
  record.line = start.line;
  // Classes without a name of their own would answer to an empty one.
  if (record.type.empty()) return fail(start.line, L"a record has no type.");
  ++m_i;
  bool header = true;
  bool xdata = false;
  while (m_tags.has(m_i) && m_tags[m_i].code != 0) {
    const PwDbDxfRawTag& tag = m_tags[m_i];
    if (header) {
      // Only the first such group is the handle; a second one ends the head and goes to the data.
      // Code 105 is what the format uses where 5 has another meaning, as in dimension styles.
      if ((tag.code == 5 || tag.code == 105) && record.handle.isNull()) {
        if (!PwDbHandle::parse(m_text.decodeText(tag.value).c_str(), record.handle))
          return fail(tag.line, L"the handle " + m_text.decodeText(tag.value) + L" is not a handle.");
        ++m_i;
        continue;
      }
      // Only a table of the tables section names its kind so; a record of that type
      // anywhere else is kept whole, its name with it.
      if (tag.code == 2 && record.type == L"TABLE" && m_inTablesSection && record.tableName.empty()) {
        record.tableName = m_text.decodeText(tag.value);
        ++m_i;
        continue;
      }
      // A 102 with an opening brace starts a group that runs to the next 102. Values are taken
      // from the reactors and the extension dictionary; other groups are read past.
      if (tag.code == 102 && !tag.value.empty() && tag.value.front() == '{') {
        const std::wstring group = m_text.decodeText(tag.value);
        ++m_i;
        while (m_tags.has(m_i) && m_tags[m_i].code != 0 && m_tags[m_i].code != 102) {
          PwRbItem item;
          if (!m_text.item(m_tags, m_i, m_db, item, m_error)) return failAt(m_error);
          if (group == pwdxf::kReactorGroup && item.code == 330 && !item.id.isNull()) record.reactors.append(item.id);
          if (group == pwdxf::kExtensionDictionaryGroup && item.code == 360) record.xdict = item.id;
        }
        // A group that is not closed ends at the next record, whose 0 must stay unread.
        if (m_tags.has(m_i) && m_tags[m_i].code == 102) ++m_i;
        continue;
      }
      // Reactors are 330 groups too, but they stand between braces and were taken above, so the
      // first one found here is the owner.
      if (tag.code == 330 && !record.hasOwner) {
        PwRbItem item;
        if (!m_text.item(m_tags, m_i, m_db, item, m_error)) return failAt(m_error);
        record.owner = item.id;
        record.hasOwner = true;
        continue;
      }
      header = false;
    }
    // Extended data runs from the first 1001 to the end of the record, so the flag is not reset
    // within it.
    if (tag.code == 1001) xdata = true;
    PwRbItem item;
    if (!m_text.item(m_tags, m_i, m_db, item, m_error)) return failAt(m_error);
    (xdata ? record.xdata : record.data).push_back(std::move(item));
  }
  return true;
}

// The caller owns the result. A type that CLASSES does not list gets an empty class name. A listed
// one is also remembered in the extras, because the proxy needs its class record when the drawing
// is saved.
PwDbObject* PwDbDxfReader::makeProxy(const Record& record, bool entity) {
  PwDbObject* proxy = entity ? static_cast<PwDbObject*>(new PwDbProxyEntity()) : new PwDbProxyObject();
  auto it = m_classes.find(record.type);
  pwdbSetProxyNames(*proxy, record.type, it != m_classes.end() ? it->second.className : std::wstring());
  if (it != m_classes.end()) m_db.fileExtras().rememberClass(it->second);
  return proxy;
}

// Takes over object at once, so it is freed on the early failures. A record without a handle gets
// a reserved one. Callers must look the object up by id afterwards: if its fields could not be
// read, a proxy has taken its place and the pointer they passed in is no longer good.
bool PwDbDxfReader::fileRecord(Record& record, PwDbObject* object, PwDbObjectId owner, PwDbObjectId& id) {
  std::unique_ptr<PwDbObject> owned(object);
  PwDbHandle handle = record.handle.isNull() ? m_db.reserveHandle() : record.handle;
  m_db.getPwDbObjectId(id, true, handle);
  // An id may exist before its object, because an earlier record can already have referred to this
  // handle. Only an object behind the id means that the handle was used twice.
  if (m_db.objectAt(id) != nullptr) return fail(record.line, L"the handle " + handle.text() + L" is used twice.");
  if (m_db.fileAt(id, std::move(owned), owner) != Pwdb::eOk)
    return fail(record.line, L"the object with handle " + handle.text() + L" cannot be filed.");
  // The database owns the object from here on. The head parts are set once, before the fields are
  // read; the proxy below does not get them again but relies on moveBase.
  PwDbObjectAccess::setReactors(*object, record.reactors);
  PwDbObjectAccess::setExtensionDictionary(*object, record.xdict);
  PwDbObjectAccess::setXdataItems(*object, record.xdata);
  PwDbObjectAccess::beginRead(*object);
  PwDbDxfFiler filer(&m_db, record.data);
  // Fields that cannot be read do not fail the file: the record becomes a proxy and the reading
  // goes on.
  if (object->dxfInFields(&filer) != Pwdb::eOk) {
    // What this host cannot read is kept as it was.
    const bool entity = PwDbEntity::cast(object) != nullptr;
    std::unique_ptr<PwDbObject> proxy(makeProxy(record, entity));
    pwdbMarkProxyDamaged(*proxy);
    // Has to come before replaceObject, after which object is not touched any more.
    PwDbObjectAccess::moveBase(*object, *proxy);
    // A second filer, since the first has already been read part of the way. record.data is still
    // whole because each filer works on its own copy.
    PwDbDxfFiler raw(&m_db, record.data);
    proxy->dxfInFields(&raw);
    // Taken before the move, which leaves proxy empty.
    PwDbObject* kept = proxy.get();
    m_db.replaceObject(id, std::move(proxy));
    PwDbObjectAccess::markClosedAfterRead(*kept);
    return true;
  }
  PwDbObjectAccess::markClosedAfterRead(*object);
  return true;
}

// A variable is a group 9 with its name and the groups up to the next 9 or 0. Version, current
// layer and handle seed are used by the reader, the code page is dropped, and the rest goes to the
// extras.
bool PwDbDxfReader::readHeader() {
  while (!atSectionEnd()) {
    settle();
    if (m_tags[m_i].code != 9) {
      ++m_i;
      continue;
    }
    const std::wstring name = m_text.decodeText(m_tags[m_i].value);
    ++m_i;
    std::vector<PwRbItem> values;
    while (m_tags.has(m_i) && m_tags[m_i].code != 9 && m_tags[m_i].code != 0) {
      PwRbItem item;
      // The seed is parsed as a handle directly and does not pass through values. The result is
      // not checked, so a seed that is no handle does not stop the reading.
      if (name == L"$HANDSEED") {
        PwDbHandle::parse(m_text.decodeText(m_tags[m_i].value).c_str(), m_fileSeed);
        ++m_i;
        continue;
      }
      if (!m_text.item(m_tags, m_i, m_db, item, m_error)) return failAt(m_error);
      values.push_back(std::move(item));
    }
    if (name == pwdbFromUtf8(pwdxf::kVersionVariable)) {
      const std::wstring version = values.empty() ? L"" : values.front().text;
      // AC1014 sorts before AC1015 and is refused. A version without a value is an empty string,
      // which sorts before both, so it is refused as well.
      if (version < kOldestVersion)
        return fail(m_tags[m_i - 1].line, L"the file version " + version + L" has no objects section; AC1015 or later is needed.");
      // Acts on text decoded from here on; variables ahead of $ACADVER are decoded under the
      // setting the text reader starts with.
      m_text.setUtf8(version >= kFirstUtf8Version);
    } else if (name == L"$CLAYER") {
      if (!values.empty()) m_clayer = values.front().text;
    } else if (name != L"$HANDSEED" && name != L"$DWGCODEPAGE") {
      m_db.fileExtras().headerVariables.push_back({name, std::move(values)});
    }
  }
  return true;
}

// Fills m_classes only. A number that does not parse leaves its default, a class without a record
// type is left out, and a later class of the same type replaces the earlier one.
bool PwDbDxfReader::readClasses() {
  while (!atSectionEnd()) {
    settle();
    if (!atGroup(0, "CLASS")) {
      ++m_i;
      continue;
    }
    ++m_i;
    PwDbFileExtras::ClassRecord record;
    while (m_tags.has(m_i) && m_tags[m_i].code != 0) {
      const PwDbDxfRawTag& tag = m_tags[m_i++];
      long long value = 0;
      switch (tag.code) {
        case 1: record.dxfName = m_text.decodeText(tag.value); break;
        case 2: record.className = m_text.decodeText(tag.value); break;
        case 3: record.appName = m_text.decodeText(tag.value); break;
        case 90: if (pwdbParseInteger(tag.value, value)) record.proxyFlags = static_cast<int>(value); break;
        case 281: if (pwdbParseInteger(tag.value, value)) record.isEntity = value != 0; break;
        default: break;
      }
    }
    if (!record.dxfName.empty()) m_classes[record.dxfName] = record;
  }
  return true;
}

// readRecord takes group 2 of a TABLE as the table's name only while this flag is on. Wrapping the
// work in a second method clears the flag on its failing returns too.
bool PwDbDxfReader::readTables() {
  m_inTablesSection = true;
  const bool read = readTableRecords();
  m_inTablesSection = false;
  return read;
}

bool PwDbDxfReader::readTableRecords() {
  while (!atSectionEnd()) {
    if (!atGroup(0, "TABLE")) {
      ++m_i;
      continue;
    }
    // Remembered so that a table of unknown kind can be read again from its first group.
    // readRecord settles only on entry, so these groups are still held when m_i goes back.
    const size_t tableStart = m_i;
    Record tableRecord;
    if (!readRecord(tableRecord)) return false;
    auto maker = builtInTables().find(tableRecord.tableName);
    if (maker == builtInTables().end()) {
      // A table this host does not keep: kept whole, its handles reserved.
      m_i = tableStart;
      std::vector<PwRbItem> raw;
      while (m_tags.has(m_i)) {
        settle();
        // Tested before item moves on, acted on after the push, because ENDTAB itself belongs to
        // what is kept.
        const bool end = atGroup(0, "ENDTAB");
        const PwDbDxfRawTag& tag = m_tags[m_i];
        if (tag.code == 5 || tag.code == 105) {
          PwDbHandle h;
          PwDbObjectId reserved;
          if (PwDbHandle::parse(m_text.decodeText(tag.value).c_str(), h) && !h.isNull())
            m_db.getPwDbObjectId(reserved, true, h);
        }
        PwRbItem item;
        if (!m_text.item(m_tags, m_i, m_db, item, m_error)) return failAt(m_error);
        raw.push_back(std::move(item));
        if (end) break;
      }
      m_db.fileExtras().tables.push_back(std::move(raw));
      continue;
    }
    PwDbObjectId* slot = tableRecord.tableName == L"LAYER"          ? &m_db.m_layerTable
                         : tableRecord.tableName == L"LTYPE"        ? &m_db.m_linetypeTable
                         : tableRecord.tableName == L"STYLE"        ? &m_db.m_textStyleTable
                         : tableRecord.tableName == L"APPID"        ? &m_db.m_regAppTable
                                                                    : &m_db.m_blockTable;
    // A second table of a kind would leave what the first one holds unsaved.
    if (!slot->isNull())
      return fail(tableRecord.line, L"the table " + tableRecord.tableName + L" is given twice, or after the entities.");
    PwDbObjectId tableId;
    PwDbObject* table = maker->second();
    if (!fileRecord(tableRecord, table, PwDbObjectId(), tableId)) return false;
    *slot = tableId;
    // Looked up anew instead of using table, which fileRecord may have replaced by a proxy; the
    // cast then gives null.
    auto* symbolTable = PwDbSymbolTable::cast(m_db.objectAt(tableId));
    while (!atSectionEnd() && !atGroup(0, "ENDTAB")) {
      Record record;
      if (!readRecord(record)) return false;
      if (symbolTable == nullptr) continue;
      auto* made = PwDbObject::cast(symbolTable->recordClass()->create());
      PwDbObjectId id;
      if (!fileRecord(record, made, record.hasOwner ? record.owner : tableId, id)) return false;
      // Found by id for the same reason: made may be gone. A proxy fails the cast and ends in the
      // error about the name.
      const auto* symbol = PwDbSymbolTableRecord::cast(m_db.objectAt(id));
      if (symbol == nullptr || symbol->name().empty()) return fail(record.line, L"a table record has no name.");
      // The record is already in the database; this enters it in the table's own list under its
      // name.
      symbolTable->fileRecord(id, symbol->name());
    }
    if (atGroup(0, "ENDTAB")) ++m_i;
  }
  return true;
}

// Chooses owner and class, files the entity, then links it either to its polyline or to the list
// of a block. m_polyline carries state from call to call: a POLYLINE opens it, each VERTEX is
// appended to it, and a SEQEND or another entity closes it. block is the block the record is
// listed in and the fallback for the owner.
bool PwDbDxfReader::readEntity(Record& record, PwDbObjectId block) {
  PwDbObject* object = nullptr;
  PwDbObjectId owner = block;
  if (record.hasOwner && !record.owner.isNull() && record.owner != block) {
    // An entity belongs to the block it is listed in. Another owner is taken only where
    // it is one: the entity a part follows (attributes, vertices of a mesh), or the
    // space an entity of the entities section names. Else it would move to another
    // block, or be lost, at the next save.
    const PwDbObject* named = m_db.objectAt(record.owner);
    const bool space = record.owner == m_db.modelSpaceId() || record.owner == m_db.paperSpaceId();
    if (PwDbEntity::cast(named) || (m_inEntitiesSection && space)) owner = record.owner;
  }
  bool inBlockList = true;
  if (record.type == L"POLYLINE") {
    long long flags = 0;
    for (const PwRbItem& item : record.data) {
      if (item.code == 70) flags = item.integer;
    }
    if (flags & (kPolyfaceMeshFlag | kPolygonMeshFlag)) {
      // Meshes are kept as they were: the polyline and its vertices as proxies, in order.
      object = makeProxy(record, true);
    } else {
      object = (flags & k3dPolylineFlag) ? static_cast<PwDbObject*>(new PwDb3dPolyline()) : new PwDb2dPolyline();
    }
  } else if (record.type == L"VERTEX" || record.type == L"SEQEND") {
    // A part that names its open polyline joins it even after a record in between,
    // as it is written back: right behind that polyline.
    if (const auto* named = PwDbHeavyPolyline::cast(m_db.objectAt(record.owner));
        m_polyline.isNull() && record.hasOwner && named && named->m_seqend.isNull())
      m_polyline = record.owner;
    auto* poly = PwDbHeavyPolyline::cast(m_db.objectAt(m_polyline));
    if (poly != nullptr) {
      // The open polyline becomes the owner, whatever the record names, and the part goes into the
      // polyline's lists instead of the block's.
      owner = m_polyline;
      inBlockList = false;
      if (record.type == L"SEQEND") {
        object = new PwDbSequenceEnd();
      } else if (PwDb3dPolyline::cast(poly)) {
        object = new PwDb3dPolylineVertex();
      } else {
        object = new PwDb2dVertex();
      }
    } else {
      // Vertices of a mesh come here, and so does the SEQEND behind the attributes of an INSERT,
      // since neither a mesh nor a reference opens m_polyline.
      object = makeProxy(record, true);
    }
  } else if (auto maker = builtInEntities().find(record.type); maker != builtInEntities().end()) {
    object = maker->second();
  } else if (PwRxClass* cls = pwrxFindClassByDxfName(record.type.c_str()); cls && !cls->isBuiltIn()) {
    object = dynamic_cast<PwDbObject*>(cls->create());
    // A class of this record type that makes something other than an entity cannot stand in a
    // block, so the record is kept as a proxy. If create gave nothing, deleting null does no harm.
    if (object == nullptr || !dynamic_cast<PwDbEntity*>(object)) {
      delete object;
      object = makeProxy(record, true);
    }
  } else {
    object = makeProxy(record, true);
  }
  PwDbObjectId id;
  if (!fileRecord(record, object, owner, id)) return false;
  // Asks the filed object, not just the type: a mesh, or a polyline whose fields failed, is a
  // proxy and opens nothing, so its vertices become proxies behind it.
  if (record.type == L"POLYLINE" && PwDbHeavyPolyline::cast(m_db.objectAt(id))) m_polyline = id;
  if (!inBlockList) {
    auto* poly = PwDbHeavyPolyline::cast(m_db.objectAt(m_polyline));
    if (record.type == L"SEQEND") {
      poly->m_seqend = id;
      m_polyline = PwDbObjectId();
    } else {
      // Appended even if the vertex itself became a proxy, so the order of the vertices stays that
      // of the file.
      poly->m_vertexIds.append(id);
    }
    return true;
  }
  // A VERTEX behind, say, a LINE is therefore not added to the polyline before it, unless it names
  // that polyline as its owner.
  if (!PwDbHeavyPolyline::cast(m_db.objectAt(id))) m_polyline = PwDbObjectId();
  // Records that belong to an entity kept as a proxy (the vertices of a mesh, the
  // attributes of a reference) stay in the block's list right behind it, so that they
  // are written back in their place.
  auto* target = PwDbBlockTableRecord::cast(m_db.objectAt(owner));
  // A part joins the block of the entity it follows, whichever section it stands in.
  if (const auto* followed = PwDbEntity::cast(m_db.objectAt(owner)); target == nullptr && followed)
    target = PwDbBlockTableRecord::cast(m_db.objectAt(followed->ownerId()));
  if (target == nullptr) target = PwDbBlockTableRecord::cast(m_db.objectAt(block));
  if (target) target->m_entities.push_back(id);
  return true;
}

// Serves the body of one block and, with a null block, the ENTITIES section. The end marker is
// left for the caller. In the second case the spaces are made if the file gave none, which fills
// the slot of the block table; a BLOCK_RECORD table that follows is then refused.
bool PwDbDxfReader::readEntities(PwDbObjectId block, const char* endMarker) {
  m_inEntitiesSection = block.isNull();
  // Entities need their spaces, also in a file without a block table.
  if (m_inEntitiesSection) ensureSpaces();
  while (!atSectionEnd() && !atGroup(0, endMarker)) {
    settle();
    if (m_tags[m_i].code != 0) {
      ++m_i;
      continue;
    }
    Record record;
    if (!readRecord(record)) return false;
    PwDbObjectId target = block;
    if (target.isNull()) {
      bool paper = false;
      // A group 67 of 1 puts the entity in paper space; 0 or no such group means model space.
      for (const PwRbItem& item : record.data) paper = paper || (item.code == 67 && item.integer == 1);
      target = paper ? m_db.paperSpaceId() : m_db.modelSpaceId();
    }
    if (!readEntity(record, target)) return false;
  }
  return true;
}

// Joins each BLOCK to a record of the block table, so that table must have been read before. The
// BLOCK and ENDBLK records do not become objects; the block record keeps their handles.
bool PwDbDxfReader::readBlocks() {
  while (!atSectionEnd()) {
    if (!atGroup(0, "BLOCK")) {
      ++m_i;
      continue;
    }
    Record begin;
    if (!readRecord(begin)) return false;
    std::wstring name;
    PwGePoint3d origin;
    for (const PwRbItem& item : begin.data) {
      if (item.code == 2) name = item.text;
      if (item.code == 10) origin = item.point();
    }
    auto* block = PwDbBlockTableRecord::cast(m_db.objectAt(begin.owner));
    if (block == nullptr) {
      // Reached when the BLOCK names no owner or one that is no block record; its name is then
      // tried.
      const auto* blocks = PwDbBlockTable::cast(m_db.objectAt(m_db.m_blockTable));
      PwDbObjectId id;
      if (blocks && blocks->getAt(name.c_str(), id) == Pwdb::eOk) block = PwDbBlockTableRecord::cast(m_db.objectAt(id));
    }
    if (block == nullptr) return fail(begin.line, L"the block " + name + L" has no block record.");
    block->m_beginHandle = begin.handle;
    block->m_origin = origin;
    if (!readEntities(block->objectId(), "ENDBLK")) return false;
    // readEntities also stops at the end of the section. A block without ENDBLK then just has no
    // end handle from the file.
    if (atGroup(0, "ENDBLK")) {
      Record end;
      if (!readRecord(end)) return false;
      block->m_endHandle = end.handle;
    }
  }
  return true;
}

bool PwDbDxfReader::readObjects() {
  while (!atSectionEnd()) {
    settle();
    if (m_tags[m_i].code != 0) {
      ++m_i;
      continue;
    }
    Record record;
    if (!readRecord(record)) return false;
    PwDbObject* object = nullptr;
    if (auto maker = builtInObjects().find(record.type); maker != builtInObjects().end()) {
      object = maker->second();
    } else if (PwRxClass* cls = pwrxFindClassByDxfName(record.type.c_str()); cls && !cls->isBuiltIn()) {
      object = dynamic_cast<PwDbObject*>(cls->create());
      // The reverse of the test in readEntity: an entity has no place among the objects, so such a
      // record is kept as a proxy.
      if (object == nullptr || dynamic_cast<PwDbEntity*>(object)) {
        delete object;
        object = makeProxy(record, false);
      }
    } else {
      object = makeProxy(record, false);
    }
    PwDbObjectId id;
    if (!fileRecord(record, object, record.owner, id)) return false;
    // The format puts the root dictionary first in this section, so the first record that reads as
    // a dictionary is taken and later ones do not displace it.
    if (m_db.m_namedObjects.isNull() && PwDbDictionary::cast(m_db.objectAt(id))) m_db.m_namedObjects = id;
  }
  return true;
}

// Unlike the other section methods it passes ENDSEC itself. Running out of groups also returns
// true; read then reports that the end of file marker is missing.
bool PwDbDxfReader::skipSection(std::vector<PwRbItem>* keep) {
  while (m_tags.has(m_i)) {
    settle();
    const bool end = atGroup(0, "ENDSEC");
    if (keep) {
      PwRbItem item;
      if (!m_text.item(m_tags, m_i, m_db, item, m_error)) return failAt(m_error);
      keep->push_back(std::move(item));
    } else {
      ++m_i;
    }
    if (end) return true;
  }
  return true;
}

// id is the database's own slot, passed by reference, so filing a new table also fills the slot.
// An object of another kind behind the id, such as a proxy, fails the cast and gives way to a new
// table.
template <typename T>
T* PwDbDxfReader::ensureTable(PwDbObjectId& id) {
  if (auto* table = T::cast(m_db.objectAt(id))) return table;
  auto* table = new T();
  m_db.file(table, PwDbObjectId(), id);
  table->close();
  return table;
}

// Takes over record. If the name is in use, the new record is deleted and the existing id
// returned, so callers can pass a fresh one without asking first, and what the file defined stays
// as it was.
PwDbObjectId PwDbDxfReader::addRecord(PwDbSymbolTable* table, PwDbSymbolTableRecord* record, const wchar_t* name) {
  PwDbObjectId id;
  if (table->getAt(name, id) == Pwdb::eOk) {
    delete record;
    return id;
  }
  record->setName(name);
  m_db.file(record, table->objectId(), id);
  record->close();
  table->fileRecord(id, name);
  return id;
}

// Called for the ENTITIES section and again by finish, which covers files without that section;
// where both spaces exist it changes nothing.
void PwDbDxfReader::ensureSpaces() {
  auto* blocks = ensureTable<PwDbBlockTable>(m_db.m_blockTable);
  addRecord(blocks, new PwDbBlockTableRecord(), PWDB_MODEL_SPACE);
  addRecord(blocks, new PwDbBlockTableRecord(), PWDB_PAPER_SPACE);
}

// Runs only after the whole file was read without a fault. The tables come first because the walk
// over the objects adds layers and applications to them.
void PwDbDxfReader::finish() {
  // Whatever a drawing needs and the file lacked.
  auto* linetypes = ensureTable<PwDbLinetypeTable>(m_db.m_linetypeTable);
  auto* layers = ensureTable<PwDbLayerTable>(m_db.m_layerTable);
  auto* styles = ensureTable<PwDbTextStyleTable>(m_db.m_textStyleTable);
  ensureTable<PwDbRegAppTable>(m_db.m_regAppTable);
  ensureSpaces();
  for (const wchar_t* name : {L"ByBlock", L"ByLayer", L"Continuous"}) addRecord(linetypes, new PwDbLinetypeTableRecord(), name);
  m_db.m_layerZero = addRecord(layers, new PwDbLayerTableRecord(), L"0");
  m_db.m_textStyle = addRecord(styles, new PwDbTextStyleTableRecord(), L"Standard");
  if (!PwDbDictionary::cast(m_db.objectAt(m_db.m_namedObjects))) {
    auto* named = new PwDbDictionary();
    m_db.file(named, PwDbObjectId(), m_db.m_namedObjects);
    named->close();
  }
  // Layers that entities name, registered applications that extended data name, and text
  // styles named before the table held them.
  for (const PwDbObjectId& id : m_db.objectIds(true)) {
    PwDbObject* object = m_db.objectAt(id);
    if (auto* text = PwDbText::cast(object)) text->resolveReadStyle();
    if (auto* text = PwDbMText::cast(object)) text->resolveReadStyle();
    if (const auto* entity = PwDbEntity::cast(object); entity && !entity->layerName().empty() &&
                                                         !layers->has(entity->layerName().c_str())) {
      addRecord(layers, new PwDbLayerTableRecord(), entity->layerName().c_str());
    }
    for (const std::wstring& app : object->xDataApplications()) {
      if (!m_db.isApplicationRegistered(app.c_str())) m_db.registerApplication(app.c_str());
    }
  }
  adoptOwnGroupDictionary();
  // Layer 0 stays current when the header names no layer or one that the table does not hold.
  m_db.m_clayer = m_db.m_layerZero;
  PwDbObjectId current;
  if (!m_clayer.empty() && layers->getAt(m_clayer.c_str(), current) == Pwdb::eOk) m_db.m_clayer = current;
  // The seed is only raised. With 2F in the file and 40 in the database, 40 stays, since handles
  // reserved while reading may lie beyond what the file knew of.
  if (m_fileSeed > m_db.m_handseed) m_db.m_handseed = m_fileSeed;
}

// Groups of drawings saved before they were kept where other programs look for them move
// there: the dictionary under its new key, or its groups into the dictionary found there.
void PwDbDxfReader::adoptOwnGroupDictionary() {
  PwDbDictionary* named = nullptr;
  if (pwdbOpenObject(named, m_db.m_namedObjects, PwDb::kForWrite) != Pwdb::eOk) return;
  PwDbObjectId own, standard;
  if (named->getAt(pwdxf::kOwnGroupDictionaryKey, own) != Pwdb::eOk || !PwDbDictionary::cast(m_db.objectAt(own))) {
    named->close();
    return;
  }
  if (named->getAt(pwdxf::kGroupDictionaryKey, standard) != Pwdb::eOk) {
    // Only the key changes, so the groups need not be moved one by one.
    named->setName(pwdxf::kOwnGroupDictionaryKey, pwdxf::kGroupDictionaryKey);
    named->close();
    return;
  }
  PwDbDictionary* from = nullptr;
  PwDbDictionary* to = nullptr;
  if (pwdbOpenObject(from, own, PwDb::kForWrite) == Pwdb::eOk) {
    if (pwdbOpenObject(to, standard, PwDb::kForWrite) == Pwdb::eOk) {
      // A group of a name both hold stays where it was: nothing is lost.
      for (const PwDbDictionary::Entry& entry : from->entries()) {
        if (to->has(entry.key.c_str())) continue;
        PwDbObjectId moved;
        // The group leaves the old dictionary before the other takes it, so it is not listed in
        // both.
        if (from->remove(entry.key.c_str(), moved) == Pwdb::eOk) to->setAt(entry.key.c_str(), m_db.objectAt(moved));
      }
      to->close();
    }
    // Worked out while from is open, as it is needed again after the close. If a group with a
    // clashing name stayed behind, the old dictionary and its key stay too.
    const bool empty = from->numEntries() == 0;
    if (empty) from->erase();
    from->close();
    if (empty) named->remove(pwdxf::kOwnGroupDictionaryKey);
  }
  named->close();
}

// Walks the sections, checks how the file ended and only then calls finish. error is set on
// failure only.
Pwdb::Status PwDbDxfReader::read(std::wstring& error) {
  std::wstring reason;
  if (!m_tags.open(pwdbToUtf8(m_file), reason)) {
    error = L"Cannot read the drawing " + m_file + L": " + reason + L".";
    return Pwdb::eFileNotFound;
  }
  bool ok = true;
  bool sawEof = false;
  bool sawObjects = false;
  while (ok && m_tags.has(m_i)) {
    if (atGroup(0, "EOF")) {
      sawEof = true;
      break;
    }
    if (!atGroup(0, "SECTION")) {
      ok = fail(m_tags[m_i].line, L"a section was expected.");
      break;
    }
    ++m_i;
    if (!m_tags.has(m_i) || m_tags[m_i].code != 2) {
      ok = fail(m_tags[m_i - 1].line, L"the section has no name.");
      break;
    }
    // Name and line are copied, because the section methods release the groups behind them and
    // both are needed for the message afterwards.
    const std::string section(m_tags[m_i].value);
    const int sectionLine = m_tags[m_i].line;
    ++m_i;
    if (section == "HEADER") ok = readHeader();
    else if (section == "CLASSES") ok = readClasses();
    else if (section == "TABLES") ok = readTables();
    else if (section == "BLOCKS") ok = readBlocks();
    else if (section == "ENTITIES") ok = readEntities(PwDbObjectId(), "ENDSEC");
    else if (section == "OBJECTS") { sawObjects = true; ok = readObjects(); }
    else {
      // These two groups were already passed, so they are put in front by hand; what is kept then
      // runs from SECTION to ENDSEC.
      std::vector<PwRbItem> raw{PwRbItem::makeText(0, L"SECTION"), PwRbItem::makeText(2, m_text.decodeText(section))};
      ok = skipSection(&raw);
      m_db.fileExtras().sections.push_back(std::move(raw));
      // Skips the check for ENDSEC below, since skipSection has passed it; a failure is caught by
      // the loop's condition.
      continue;
    }
    if (!ok) break;
    // Catches a section that stopped at the next SECTION, at EOF or where the groups ran out. The
    // message gives the line where the section was named, not where it broke off.
    if (!atGroup(0, "ENDSEC")) {
      ok = fail(sectionLine, L"the section " + m_text.decodeText(section) + L" does not end.");
      break;
    }
    ++m_i;
  }
  // What follows the end of file marker must still be groups.
  if (ok && sawEof) m_tags.drain();
  // A line that is no group ends the groups there; whatever the reading made of that
  // end, the line is the fault.
  if (m_tags.metFault() || (ok && !m_tags.fault().empty())) ok = failAt(m_tags.fault());
  if (ok && !sawEof) ok = fail(m_tags.lastLine(), L"the end of file marker is missing.");
  // An empty section is enough, because finish makes the root dictionary if none was read.
  if (ok && !sawObjects) ok = fail(m_tags.lastLine(), L"the file has no objects section.");
  if (!ok) {
    error = m_error;
    return Pwdb::eDxfReadError;
  }
  finish();
  return Pwdb::eOk;
}

// A null path is treated as an empty one. Running out of memory is turned into a status here;
// other exceptions pass through to the caller.
Pwdb::Status pwdbReadDxf(PwDbDatabase& database, const wchar_t* path, std::wstring& error) {
  const std::wstring file = path ? path : L"";
  if (file.empty()) {
    error = L"No file name given for the drawing.";
    return Pwdb::eInvalidInput;
  }
  PwDbDxfReader reader(database, file);
  try {
    return reader.read(error);
  } catch (const std::bad_alloc&) {
    // The caller drops the half-read database, which frees what it took.
    error = L"Cannot read the drawing " + file + L": there is not enough memory for it.";
    return Pwdb::eDxfReadError;
  }
}
