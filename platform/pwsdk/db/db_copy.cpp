// Copies of objects: PwDbObject::clone, and PwDbDatabase::insert, a side database
// brought into this one as a block definition.
//
// The side database's model space becomes the block of the given name; its named
// blocks come along under their own names where this database has no block of that
// name (a block that is here already stays as it is and the copied references use
// it); anonymous blocks always come as new anonymous blocks. Layers, text styles and
// registered applications the copied entities need are added when missing; existing
// ones keep their settings. Entities are copied through their filing, so every class
// copies what it saves.
#include <map>

#include "pwsdk/database.h"
#include "pwsdk/db/db_internal.h"

std::unique_ptr<PwDbObject> pwdbCopyThroughFiler(const PwDbObject& source, PwDbDatabase* target,
                                                 const std::map<PwDbObjectId, PwDbObjectId>& ids) {
  PwDbDxfFiler out(source.database());
  if (source.dxfOutFields(&out) != Pwdb::eOk) return nullptr;
  std::vector<PwRbItem> items = out.takeItems();
  for (PwRbItem& item : items) {
    if (item.type != PwRbType::kObjectId) continue;
    const auto it = ids.find(item.id);
    item.id = it != ids.end() ? it->second : PwDbObjectId();
  }
  std::unique_ptr<PwRxObject> made(source.isA()->create());
  auto* copy = PwDbObject::cast(made.get());
  if (copy == nullptr) return nullptr;
  made.release();
  std::unique_ptr<PwDbObject> owned(copy);
  PwDbDxfFiler in(target, std::move(items));
  if (owned->dxfInFields(&in) != Pwdb::eOk) return nullptr;
  return owned;
}

PwDbObject* PwDbObject::clone() const {
  std::unique_ptr<PwDbObject> copy = pwdbCopyThroughFiler(*this, m_database, {});
  if (copy == nullptr) return nullptr;
  copy->m_xdata = m_xdata;
  copy->m_reactors = m_reactors;
  PwDbObject* made = copy.release();
  if (m_reactors.isEmpty() || m_database == nullptr) return made;
  // Reactors may read both while they are told.
  ++const_cast<PwDbObject*>(this)->m_notifyCount;
  const PwDbObjectIdArray reactors = m_reactors;
  for (const PwDbObjectId& reactorId : reactors) {
    PwDbObject* reactor = nullptr;
    if (pwdbOpenObject(reactor, reactorId, PwDb::kForNotify) != Pwdb::eOk) continue;
    reactor->copied(this, made);
    reactor->close();
  }
  --const_cast<PwDbObject*>(this)->m_notifyCount;
  return made;
}

namespace {

using IdMap = std::map<PwDbObjectId, PwDbObjectId>;

std::unique_ptr<PwDbObject> copyThroughFiler(const PwDbObject& source, PwDbDatabase* target, const IdMap& ids) {
  return pwdbCopyThroughFiler(source, target, ids);
}

// Adds a symbol record of the source's table to the target's table when the target
// has none of that name.
void ensureRecord(PwDbDatabase& source, PwDbDatabase& target, PwDbObjectId sourceTable, PwDbObjectId targetTable,
                  const std::wstring& name) {
  if (name.empty()) return;
  auto* into = PwDbSymbolTable::cast(target.objectAt(targetTable));
  const auto* from = PwDbSymbolTable::cast(source.objectAt(sourceTable));
  if (into == nullptr || from == nullptr || into->has(name.c_str())) return;
  PwDbObjectId sourceId;
  if (from->getAt(name.c_str(), sourceId) != Pwdb::eOk) return;
  const PwDbObject* record = source.objectAt(sourceId);
  if (record == nullptr) return;
  std::unique_ptr<PwDbObject> copy = copyThroughFiler(*record, &target, {});
  auto* symbol = copy ? PwDbSymbolTableRecord::cast(copy.get()) : nullptr;
  if (symbol == nullptr) return;
  symbol->setName(name.c_str());
  PwDbSymbolTable* table = nullptr;
  if (pwdbOpenObject(table, targetTable, PwDb::kForWrite) != Pwdb::eOk) return;
  if (table->add(symbol) == Pwdb::eOk) {
    copy.release();
    symbol->close();
  }
  table->close();
}

std::wstring styleNameOf(PwDbDatabase& db, PwDbObjectId style) {
  const auto* record = PwDbSymbolTableRecord::cast(db.objectAt(style));
  return record ? record->name() : std::wstring();
}

// Copies one entity of the source into the target's block, with what it needs.
void copyEntity(PwDbDatabase& source, PwDbDatabase& target, const PwDbEntity& entity, PwDbBlockTableRecord& block,
                const IdMap& blocks) {
  ensureRecord(source, target, source.layerTableId(), target.layerTableId(), entity.layerName());
  std::wstring style;
  if (const auto* text = PwDbText::cast(&entity)) style = styleNameOf(source, text->textStyle());
  if (const auto* mtext = PwDbMText::cast(&entity)) style = styleNameOf(source, mtext->textStyle());
  ensureRecord(source, target, source.textStyleTableId(), target.textStyleTableId(), style);

  std::unique_ptr<PwDbObject> copy = copyThroughFiler(entity, &target, blocks);
  auto* made = copy ? PwDbEntity::cast(copy.get()) : nullptr;
  if (made == nullptr) return;
  if (auto* reference = PwDbBlockReference::cast(made)) {
    const auto it = blocks.find(PwDbBlockReference::cast(&entity)->blockTableRecord());
    if (it != blocks.end()) reference->setBlockTableRecord(it->second);
  }
  // Vertices of the older polylines are objects of their own.
  if (auto* heavy = PwDbHeavyPolyline::cast(made)) {
    for (const PwDbObjectId& id : PwDbHeavyPolyline::cast(&entity)->vertexIds()) {
      const PwDbObject* vertex = source.objectAt(id);
      if (vertex == nullptr || vertex->isErased()) continue;
      std::unique_ptr<PwDbObject> v = copyThroughFiler(*vertex, &target, blocks);
      if (auto* typed = v ? PwDbVertex::cast(v.get()) : nullptr; typed && heavy->appendVertex(typed) == Pwdb::eOk)
        v.release();
    }
  }
  if (block.appendPwDbEntity(made) != Pwdb::eOk) return;
  copy.release();
  if (!style.empty()) {
    const auto* styles = PwDbSymbolTable::cast(target.objectAt(target.textStyleTableId()));
    PwDbObjectId styleId;
    if (styles && styles->getAt(style.c_str(), styleId) == Pwdb::eOk) {
      if (auto* text = PwDbText::cast(made)) text->setTextStyle(styleId);
      if (auto* mtext = PwDbMText::cast(made)) mtext->setTextStyle(styleId);
    }
  }
  if (resbuf* xdata = entity.xData()) {
    for (const std::wstring& app : entity.xDataApplications()) target.registerApplication(app.c_str());
    made->setXData(xdata);
    pwutRelRb(xdata);
  }
  made->close();
}

void copyBlockContents(PwDbDatabase& source, PwDbDatabase& target, const PwDbBlockTableRecord& from,
                       PwDbObjectId intoId, const IdMap& blocks) {
  PwDbBlockTableRecord* into = nullptr;
  if (pwdbOpenObject(into, intoId, PwDb::kForWrite) != Pwdb::eOk) return;
  for (const PwDbObjectId& id : from.entityIds()) {
    if (const auto* entity = PwDbEntity::cast(source.objectAt(id))) copyEntity(source, target, *entity, *into, blocks);
  }
  into->close();
}

Pwdb::Status addBlock(PwDbDatabase& target, const std::wstring& name, const PwGePoint3d& origin, PwDbObjectId& id) {
  PwDbBlockTable* table = nullptr;
  Pwdb::Status es = target.getBlockTable(table, PwDb::kForWrite);
  if (es != Pwdb::eOk) return es;
  auto* record = new PwDbBlockTableRecord();
  record->setName(name.c_str());
  record->setOrigin(origin);
  es = table->add(record, id);
  if (es == Pwdb::eOk) {
    record->close();
  } else {
    delete record;
  }
  table->close();
  return es;
}

}  // namespace

Pwdb::Status PwDbDatabase::insert(PwDbObjectId& blockId, const wchar_t* blockName, PwDbDatabase* source,
                                  bool preserveSourceDatabase) {
  blockId = PwDbObjectId();
  if (source == nullptr) return Pwdb::eNullObjectPointer;
  if (source == this) return Pwdb::eInvalidInput;
  if (blockName == nullptr || *blockName == 0) return Pwdb::eInvalidInput;
  const auto* ownBlocks = PwDbBlockTable::cast(objectAt(m_blockTable));
  const auto* sourceBlocks = PwDbBlockTable::cast(source->objectAt(source->blockTableId()));
  if (ownBlocks == nullptr || sourceBlocks == nullptr) return Pwdb::eNullObjectPointer;
  if (ownBlocks->has(blockName)) return Pwdb::eDuplicateRecordName;
  const auto* sourceModel = PwDbBlockTableRecord::cast(source->objectAt(source->modelSpaceId()));
  if (sourceModel == nullptr) return Pwdb::eNullObjectPointer;

  // Blocks first, so that references copied into any of them find their block.
  IdMap blocks;
  std::vector<std::pair<const PwDbBlockTableRecord*, PwDbObjectId>> toFill;
  for (const PwDbObjectId& id : sourceBlocks->recordIds()) {
    const auto* record = PwDbBlockTableRecord::cast(source->objectAt(id));
    if (record == nullptr || record->isLayout()) continue;
    PwDbObjectId existing;
    if (!record->isAnonymous() && ownBlocks->getAt(record->name().c_str(), existing) == Pwdb::eOk) {
      blocks[id] = existing;
      continue;
    }
    PwDbObjectId made;
    if (addBlock(*this, record->isAnonymous() ? L"*U" : record->name(), record->origin(), made) != Pwdb::eOk) continue;
    blocks[id] = made;
    toFill.emplace_back(record, made);
  }
  const Pwdb::Status es = addBlock(*this, blockName, PwGePoint3d::kOrigin, blockId);
  if (es != Pwdb::eOk) return es;
  for (const auto& [record, into] : toFill) copyBlockContents(*source, *this, *record, into, blocks);
  copyBlockContents(*source, *this, *sourceModel, blockId, blocks);
  // The side database is never changed here, so both ways leave it as it was.
  (void)preserveSourceDatabase;
  return Pwdb::eOk;
}
