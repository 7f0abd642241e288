// Symbol tables and their records.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_symbol_table.h"

#include <algorithm>
#include <iterator>

#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_internal.h"
#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"
#include "pwsdk/db/sym_util.h"
#include "text/case_folding.h"

// Keeps named records in symbol tables and carries tables and records to and from DXF groups. A
// table holds its records twice: m_order gives the order of filing for listing and iterating,
// m_byName finds an id by folded name. add and fileRecord extend both, while a rename touches only
// m_byName, so the listing order stays. A record reaches its table through its owner id to have a
// new name checked. The record types write their base class's groups first, then their own marker
// and groups, and read in the same order.
PWRX_DEFINE_MEMBERS(PwDbSymbolTable, PwDbObject, L"TABLE", nullptr)
PWRX_DEFINE_MEMBERS(PwDbSymbolTableRecord, PwDbObject, L"", nullptr)
PWRX_DEFINE_MEMBERS(PwDbLayerTable, PwDbSymbolTable, L"TABLE", []() -> PwRxObject* { return new PwDbLayerTable(); })
PWRX_DEFINE_MEMBERS(PwDbLayerTableRecord, PwDbSymbolTableRecord, L"LAYER",
                    []() -> PwRxObject* { return new PwDbLayerTableRecord(); })
PWRX_DEFINE_MEMBERS(PwDbRegAppTable, PwDbSymbolTable, L"TABLE", []() -> PwRxObject* { return new PwDbRegAppTable(); })
PWRX_DEFINE_MEMBERS(PwDbRegAppTableRecord, PwDbSymbolTableRecord, L"APPID",
                    []() -> PwRxObject* { return new PwDbRegAppTableRecord(); })
PWRX_DEFINE_MEMBERS(PwDbTextStyleTable, PwDbSymbolTable, L"TABLE",
                    []() -> PwRxObject* { return new PwDbTextStyleTable(); })
PWRX_DEFINE_MEMBERS(PwDbTextStyleTableRecord, PwDbSymbolTableRecord, L"STYLE",
                    []() -> PwRxObject* { return new PwDbTextStyleTableRecord(); })
PWRX_DEFINE_MEMBERS(PwDbLinetypeTable, PwDbSymbolTable, L"TABLE", []() -> PwRxObject* { return new PwDbLinetypeTable(); })
PWRX_DEFINE_MEMBERS(PwDbLinetypeTableRecord, PwDbSymbolTableRecord, L"LTYPE",
                    []() -> PwRxObject* { return new PwDbLinetypeTableRecord(); })

std::wstring pwdbFoldName(const wchar_t* name) { return FoldedUpper(name ? name : L""); }

// Symbol table.

PwDbSymbolTable::PwDbSymbolTable() = default;

// Both add and setName ask here before they take a name, so the two ways of naming a record in a
// table follow the same rule.
bool PwDbSymbolTable::acceptsName(const wchar_t* name) const {
  return PwDbSymbolUtilities::servicesPtr()->isValidName(name);
}

// Several records can share one folded key, for instance an erased one and its live successor. The
// whole range is therefore walked, and the first entry that is not erased wins unless getErased is
// set. The id is null whenever the result is not eOk.
Pwdb::Status PwDbSymbolTable::getAt(const wchar_t* name, PwDbObjectId& id, bool getErased) const {
  id = PwDbObjectId();
  if (name == nullptr) return Pwdb::eInvalidInput;
  auto [first, last] = m_byName.equal_range(pwdbFoldName(name));
  for (auto it = first; it != last; ++it) {
    if (getErased || !it->second.isErased()) {
      id = it->second;
      return Pwdb::eOk;
    }
  }
  return Pwdb::eKeyNotFound;
}

// openErased is used twice, for the lookup and for the opening, so that an erased record found by
// name can also be opened. The record pointer stays null when the name is not found.
Pwdb::Status PwDbSymbolTable::getAt(const wchar_t* name, PwDbSymbolTableRecord*& record, PwDb::OpenMode mode,
                                    bool openErased) const {
  record = nullptr;
  PwDbObjectId id;
  Pwdb::Status es = getAt(name, id, openErased);
  if (es != Pwdb::eOk) return es;
  return pwdbOpenObject(record, id, mode, openErased);
}

bool PwDbSymbolTable::has(const wchar_t* name) const {
  PwDbObjectId id;
  return getAt(name, id) == Pwdb::eOk;
}

// Walks m_order, so the cost grows with the table. An id that is listed but erased counts as
// absent.
bool PwDbSymbolTable::has(PwDbObjectId id) const {
  for (const PwDbObjectId& r : m_order) {
    if (r == id) return !id.isErased();
  }
  return false;
}

Pwdb::Status PwDbSymbolTable::add(PwDbSymbolTableRecord* record) {
  PwDbObjectId id;
  return add(record, id);
}

// Files a new record in the database and then lists it here. The checks run from the cheapest
// preconditions to the name, and the table's own lists change only after the database has accepted
// the record, so a failed call leaves no entry pointing at nothing.
Pwdb::Status PwDbSymbolTable::add(PwDbSymbolTableRecord* record, PwDbObjectId& id) {
  id = PwDbObjectId();
  if (record == nullptr) return Pwdb::eNullObjectPointer;
  if (database() == nullptr) return Pwdb::eNotInDatabase;
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  if (!record->isA()->isDerivedFrom(recordClass())) return Pwdb::eNotThatKindOfClass;
  if (record->database() != nullptr) return Pwdb::eAlreadyInDb;
  Pwdb::Status refused;
  // An armed refusal is used up only by a call that has passed the checks above; a null or already
  // filed record returns earlier and leaves it waiting.
  if (pwdbRefusedNow("PwDbSymbolTable::add", refused)) return refused;
  if (!acceptsName(record->m_name.c_str())) return Pwdb::eInvalidSymbolTableName;
  // The duplicate test and the record use the name as fileName returns it, not as the caller
  // spelled it, so what was tested is what gets stored and indexed.
  const std::wstring name = fileName(record->m_name);
  if (has(name.c_str())) return Pwdb::eDuplicateRecordName;
  record->m_name = name;
  Pwdb::Status es = database()->file(record, objectId(), id);
  if (es != Pwdb::eOk) return es;
  m_order.push_back(id);
  m_byName.emplace(pwdbFoldName(record->m_name.c_str()), id);
  assertWriteEnabled();
  return Pwdb::eOk;
}

// Lists an id without creating or filing anything. Unlike add, it refuses only an empty name and
// tests neither acceptsName nor duplicates, so those are up to the caller.
Pwdb::Status PwDbSymbolTable::fileRecord(PwDbObjectId id, const std::wstring& name) {
  if (name.empty()) return Pwdb::eInvalidSymbolTableName;
  m_order.push_back(id);
  m_byName.emplace(pwdbFoldName(name.c_str()), id);
  return Pwdb::eOk;
}

// Only the pair with this id may go, since another record, such as an erased one, can sit under
// the same key. The new key is added whether or not the old one was found.
void PwDbSymbolTable::renamed(PwDbObjectId id, const std::wstring& oldName, const std::wstring& newName) {
  auto [first, last] = m_byName.equal_range(pwdbFoldName(oldName.c_str()));
  for (auto it = first; it != last; ++it) {
    if (it->second == id) {
      m_byName.erase(it);
      break;
    }
  }
  m_byName.emplace(pwdbFoldName(newName.c_str()), id);
}

PwDbObjectIdArray PwDbSymbolTable::recordIds(bool includeErased) const {
  PwDbObjectIdArray ids;
  for (const PwDbObjectId& id : m_order) {
    if (includeErased || !id.isErased()) ids.append(id);
  }
  return ids;
}

int PwDbSymbolTable::numRecords() const { return recordIds().length(); }

// The iterator works on a list of ids taken now, so records added later do not appear in it. The
// caller owns the returned object. The flag is turned round because recordIds asks whether to
// include erased records.
PwDbSymbolTableIterator* PwDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const {
  return new PwDbSymbolTableIterator(recordIds(!skipErased), atBeginning);
}

Pwdb::Status PwDbSymbolTableIterator::getRecord(PwDbSymbolTableRecord*& record, PwDb::OpenMode mode,
                                                bool openErased) const {
  record = nullptr;
  // Guards the index below: past the end there is no id to open.
  if (done()) return Pwdb::eInvalidIndex;
  return pwdbOpenObject(record, m_ids[m_index], mode, openErased);
}

Pwdb::Status PwDbSymbolTable::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassSymbolTable);
  filer->writeInt16(70, numRecords());
  return filer->filerStatus();
}

Pwdb::Status PwDbSymbolTable::dxfInFields(PwDbDxfFiler* filer) {
  // The records follow the table in the file and are filed by the reader.
  PwRbItem item;
  // Groups are read and dropped until the filer has no more to give. The count that dxfOutFields
  // writes under 70 goes with them, so nothing here depends on it being right.
  while (filer->readItem(item) == Pwdb::eOk) {
  }
  return Pwdb::eOk;
}

void PwDbSymbolTable::dumpFields(PwDbDumper& dumper) const {
  for (const PwDbObjectId& id : recordIds()) {
    // An id that yields no record still gets its line, with an empty quoted name before the
    // handle.
    const PwDbObject* obj = database() ? database()->objectAt(id) : nullptr;
    const auto* record = PwDbSymbolTableRecord::cast(obj);
    dumper.line(PwDbDumper::quote(record ? record->name() : L"") + L" " + id.handle().text());
  }
}

// Records.

PwDbSymbolTableRecord::PwDbSymbolTableRecord() = default;

Pwdb::Status PwDbSymbolTableRecord::getName(CString& name) const {
  name = CString(m_name);
  return Pwdb::eOk;
}

// A record that is in no table takes any non-null name unchecked; inside a table the name must be
// accepted and free.
Pwdb::Status PwDbSymbolTableRecord::setName(const wchar_t* name) {
  if (name == nullptr) return Pwdb::eInvalidInput;
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  auto* table = database() ? PwDbSymbolTable::cast(database()->objectAt(ownerId())) : nullptr;
  if (table) {
    if (!table->acceptsName(name)) return Pwdb::eInvalidSymbolTableName;
    PwDbObjectId other;
    // Finding the record itself is no clash, so a change of case only, "walls" to "Walls", goes
    // through although both fold to the same key.
    if (table->getAt(name, other) == Pwdb::eOk && other != objectId()) return Pwdb::eDuplicateRecordName;
    // The table must be told while m_name still holds the old name, because that is the key under
    // which the entry is found.
    table->renamed(objectId(), m_name, name);
  }
  m_name = name;
  assertWriteEnabled();
  return Pwdb::eOk;
}

Pwdb::Status PwDbSymbolTableRecord::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassSymbolTableRecord);
  return filer->filerStatus();
}

// Derived records call this first and then read their own groups, so the filer has gone past this
// marker before readGroups starts.
Pwdb::Status PwDbSymbolTableRecord::dxfInFields(PwDbDxfFiler* filer) {
  filer->atSubclassData(pwdxf::kSubclassSymbolTableRecord);
  return filer->filerStatus();
}

namespace {

// Reads the groups of one record's own subclass until the next subclass marker.
template <typename F>
void readGroups(PwDbDxfFiler* filer, F&& onItem) {
  // Marker groups (100) are skipped, not handed to the callback, and reading goes on after them.
  // The loop ends when readItem returns anything but eOk, so callbacks need only handle the codes
  // they know.
  PwRbItem item;
  while (filer->readItem(item) == Pwdb::eOk) {
    if (item.code == 100) continue;
    onItem(item);
  }
}

}  // namespace

// Layers.

PwDbLayerTableRecord::PwDbLayerTableRecord() = default;

// A layer is what "by layer" refers to, so it needs a colour of its own; both indirect colours are
// refused before the index is looked at.
Pwdb::Status PwDbLayerTableRecord::setColor(const PwCmEntityColor& color) {
  if (color.isByLayer() || color.isByBlock()) return Pwdb::eInvalidInput;
  return setColorIndex(color.colorIndex());
}

PwCmEntityColor PwDbLayerTableRecord::color() const {
  PwCmEntityColor c;
  c.setColorIndex(m_colorIndex);
  return c;
}

// The range 1 to 255 leaves out 0 (by block) and 256 (by layer). Zero would also break the file
// form, where the sign of the colour tells whether the layer is off.
Pwdb::Status PwDbLayerTableRecord::setColorIndex(int index) {
  if (index < 1 || index > 255) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_colorIndex = index;
  return es;
}

// Off is kept apart from the colour index, so a layer switched off and on again has its old
// colour. As in the setters around it, the field changes only once write access is granted.
Pwdb::Status PwDbLayerTableRecord::setIsOff(bool off) {
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_off = off;
  return es;
}

Pwdb::Status PwDbLayerTableRecord::setIsFrozen(bool frozen) {
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_frozen = frozen;
  return es;
}

Pwdb::Status PwDbLayerTableRecord::setIsLocked(bool locked) {
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_locked = locked;
  return es;
}

Pwdb::Status PwDbLayerTableRecord::setIsPlottable(bool plottable) {
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_plottable = plottable;
  return es;
}

// The line type is kept by name and not looked up, so a name missing from the line type table is
// accepted here.
Pwdb::Status PwDbLayerTableRecord::setLinetype(const wchar_t* name) {
  if (name == nullptr || *name == 0) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_linetype = name;
  return es;
}

namespace {

// Accepts the listed weights and "default", but not by-layer or by-block: 25 and -3 pass, 26 and
// -1 do not. The setter and the DXF reader share this test.
bool layerLineWeight(long weight) {
  return weight == PwDb::kLnWtByLwDefault ||
         std::find(std::begin(PwDb::kLineWeights), std::end(PwDb::kLineWeights), weight) !=
             std::end(PwDb::kLineWeights);
}

}  // namespace

Pwdb::Status PwDbLayerTableRecord::setLineWeight(int weight) {
  if (!layerLineWeight(weight)) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_lineWeight = weight;
  return es;
}

Pwdb::Status PwDbLayerTableRecord::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbSymbolTableRecord::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassLayerTableRecord);
  filer->writeString(2, name());
  // Bit 1 is frozen and bit 4 is locked, so a layer that is both writes 5. The reader tests the
  // same two bits and ignores the rest.
  filer->writeInt16(70, (m_frozen ? 1 : 0) | (m_locked ? 4 : 0));
  // A negative colour marks a layer that is off: colour 3 is written as 3 when on and as -3 when
  // off.
  filer->writeInt16(62, m_off ? -m_colorIndex : m_colorIndex);
  filer->writeString(6, m_linetype);
  // Plottable and the default weight are expressed by leaving the group out; on reading, a missing
  // group leaves the field as it was.
  if (!m_plottable) filer->writeBool(290, false);
  if (m_lineWeight != PwDb::kLnWtByLwDefault) filer->writeInt16(370, m_lineWeight);
  return filer->filerStatus();
}

Pwdb::Status PwDbLayerTableRecord::dxfInFields(PwDbDxfFiler* filer) {
  PwDbSymbolTableRecord::dxfInFields(filer);
  readGroups(filer, [this](const PwRbItem& item) {
    switch (item.code) {
      case 2: setNameFromFile(item.text); break;
      case 70: m_frozen = (item.integer & 1) != 0; m_locked = (item.integer & 4) != 0; break;
      case 62:
        // The sign must be taken before the index is made positive. -3 gives off with colour 3; 0
        // or 300 lies outside the range and becomes 7, so the index stays one that setColorIndex
        // would accept.
        m_off = item.integer < 0;
        m_colorIndex = static_cast<int>(item.integer < 0 ? -item.integer : item.integer);
        if (m_colorIndex < 1 || m_colorIndex > 255) m_colorIndex = 7;
        break;
      case 6: m_linetype = item.text; break;
      case 290: m_plottable = item.integer != 0; break;
      case 370:
        // A weight outside the list is skipped and the layer keeps the one it had.
        if (layerLineWeight(item.integer)) m_lineWeight = static_cast<int>(item.integer);
        break;
      default: break;
    }
  });
  return Pwdb::eOk;
}

PwDbLayerTable::PwDbLayerTable() = default;

// Registered applications.

PwDbRegAppTableRecord::PwDbRegAppTableRecord() = default;

Pwdb::Status PwDbRegAppTableRecord::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbSymbolTableRecord::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassRegAppTableRecord);
  filer->writeString(2, name());
  filer->writeInt16(70, 0);
  return filer->filerStatus();
}

// Only the name is taken from the file; the flags written under 70 are always 0 and are not read.
Pwdb::Status PwDbRegAppTableRecord::dxfInFields(PwDbDxfFiler* filer) {
  PwDbSymbolTableRecord::dxfInFields(filer);
  readGroups(filer, [this](const PwRbItem& item) {
    if (item.code == 2) setNameFromFile(item.text);
  });
  return Pwdb::eOk;
}
PwDbRegAppTable::PwDbRegAppTable() = default;

// Text styles.

PwDbTextStyleTableRecord::PwDbTextStyleTableRecord() = default;

// Zero is allowed, unlike in setXScale, and dxfOutFields treats it as a case of its own.
Pwdb::Status PwDbTextStyleTableRecord::setTextSize(double size) {
  if (size < 0.0) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_textSize = size;
  return es;
}

Pwdb::Status PwDbTextStyleTableRecord::setXScale(double factor) {
  if (factor <= 0.0) return Pwdb::eInvalidInput;
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_xScale = factor;
  return es;
}

// Null is taken as an empty file name, not as an error.
Pwdb::Status PwDbTextStyleTableRecord::setFileName(const wchar_t* file) {
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_fileName = file ? file : L"";
  return es;
}

Pwdb::Status PwDbTextStyleTableRecord::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbSymbolTableRecord::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassTextStyleTableRecord);
  filer->writeString(2, name());
  filer->writeInt16(70, 0);
  filer->writeDouble(40, m_textSize);
  filer->writeDouble(41, m_xScale);
  filer->writeDouble(50, 0.0);
  filer->writeInt16(71, 0);
  // Group 42 must hold a usable height even when the style's size is 0: size 0 writes 2.5, size 5
  // writes 5. It is not read back.
  filer->writeDouble(42, m_textSize > 0.0 ? m_textSize : 2.5);
  filer->writeString(3, m_fileName);
  filer->writeString(4, L"");
  return filer->filerStatus();
}

Pwdb::Status PwDbTextStyleTableRecord::dxfInFields(PwDbDxfFiler* filer) {
  PwDbSymbolTableRecord::dxfInFields(filer);
  readGroups(filer, [this](const PwRbItem& item) {
    switch (item.code) {
      case 2: setNameFromFile(item.text); break;
      case 40: m_textSize = item.real(); break;
      // Keeps the rule of setXScale that the factor is above zero; a file value of 0 leaves the
      // present factor in place.
      case 41: if (item.real() > 0.0) m_xScale = item.real(); break;
      case 3: m_fileName = item.text; break;
      default: break;
    }
  });
  return Pwdb::eOk;
}

PwDbTextStyleTable::PwDbTextStyleTable() = default;

// Line types.

PwDbLinetypeTableRecord::PwDbLinetypeTableRecord() = default;

Pwdb::Status PwDbLinetypeTableRecord::setComments(const wchar_t* text) {
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_comments = text ? text : L"";
  return es;
}

Pwdb::Status PwDbLinetypeTableRecord::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbSymbolTableRecord::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassLinetypeTableRecord);
  filer->writeString(2, name());
  filer->writeInt16(70, 0);
  filer->writeString(3, m_comments);
  // These three groups are the same for every line type, since the record writes only its name and
  // comments as data of its own. Reading takes back just those two.
  filer->writeInt16(72, 65);
  filer->writeInt16(73, 0);
  filer->writeDouble(40, 0.0);
  return filer->filerStatus();
}

Pwdb::Status PwDbLinetypeTableRecord::dxfInFields(PwDbDxfFiler* filer) {
  PwDbSymbolTableRecord::dxfInFields(filer);
  readGroups(filer, [this](const PwRbItem& item) {
    if (item.code == 2) setNameFromFile(item.text);
    if (item.code == 3) m_comments = item.text;
  });
  return Pwdb::eOk;
}

PwDbLinetypeTable::PwDbLinetypeTable() = default;
