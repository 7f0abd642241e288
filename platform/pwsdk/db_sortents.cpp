// PwDbSortentsTable: draw order by sort handles.
//
// Every entity sorts by a handle: its own, or the one the table gives it. Moving
// entities reassigns the handles the block's entities sort by, so the sort handles
// always stay a permutation of the entities' own handles.
#include "pwsdk/dxf_names.h"
#include "pwsdk/db_sortents.h"

#include <algorithm>
#include <unordered_set>

#include "pwsdk/db_block_table.h"
#include "pwsdk/db_database.h"
#include "pwsdk/db_fields.h"

PWRX_DEFINE_MEMBERS(PwDbSortentsTable, PwDbObject, L"SORTENTSTABLE",
                    []() -> PwRxObject* { return new PwDbSortentsTable(); })

PwDbSortentsTable::PwDbSortentsTable() = default;

Pwdb::Status PwDbSortentsTable::setBlockId(PwDbObjectId block) {
  PwDbDatabase* db = PwDbDatabase::fromId(block);
  if (db == nullptr || !PwDbBlockTableRecord::cast(db->objectAt(block))) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_block, block);
}

PwDbHandle PwDbSortentsTable::sortHandle(PwDbObjectId id) const {
  const auto it = m_sortHandles.find(id);
  return it != m_sortHandles.end() ? it->second : id.handle();
}

Pwdb::Status PwDbSortentsTable::getFullDrawOrder(PwDbObjectIdArray& ids) const {
  ids.removeAll();
  PwDbDatabase* db = PwDbDatabase::fromId(m_block);
  const auto* block = db ? PwDbBlockTableRecord::cast(db->objectAt(m_block)) : nullptr;
  if (block == nullptr) return Pwdb::eInvalidOwnerObject;
  struct Key {
    std::uint64_t sort;
    size_t index;
    PwDbObjectId id;
  };
  std::vector<Key> keys;
  const PwDbObjectIdArray entities = block->entityIds();
  for (int i = 0; i < entities.length(); ++i) {
    const PwDbObjectId id = entities[i];
    keys.push_back({sortHandle(id).value(), static_cast<size_t>(i), id});
  }
  std::sort(keys.begin(), keys.end(),
            [](const Key& a, const Key& b) { return a.sort != b.sort ? a.sort < b.sort : a.index < b.index; });
  for (const Key& k : keys) ids.append(k.id);
  return Pwdb::eOk;
}

Pwdb::Status PwDbSortentsTable::moveToBottom(const PwDbObjectIdArray& ids) { return move(ids, true); }
Pwdb::Status PwDbSortentsTable::moveToTop(const PwDbObjectIdArray& ids) { return move(ids, false); }

Pwdb::Status PwDbSortentsTable::move(const PwDbObjectIdArray& ids, bool toBottom) {
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  PwDbObjectIdArray order;
  Pwdb::Status es = getFullDrawOrder(order);
  if (es != Pwdb::eOk) return es;
  // Hash sets: moving entities one by one in a large block must not be quadratic.
  const std::unordered_set<PwDbObjectId> present(order.begin(), order.end());
  const std::unordered_set<PwDbObjectId> chosen(ids.begin(), ids.end());
  for (const PwDbObjectId& id : chosen) {
    if (!present.contains(id)) return Pwdb::eInvalidInput;
  }
  // The moved entities keep their relative order.
  std::vector<PwDbObjectId> moved, rest;
  for (const PwDbObjectId& id : order) (chosen.contains(id) ? moved : rest).push_back(id);
  std::vector<PwDbObjectId> next;
  if (toBottom) {
    next = moved;
    next.insert(next.end(), rest.begin(), rest.end());
  } else {
    next = rest;
    next.insert(next.end(), moved.begin(), moved.end());
  }
  std::vector<PwDbHandle> keys;
  keys.reserve(static_cast<size_t>(order.length()));
  for (const PwDbObjectId& id : order) keys.push_back(sortHandle(id));
  std::sort(keys.begin(), keys.end());
  assertWriteEnabled();
  for (size_t i = 0; i < next.size(); ++i) {
    if (keys[i] == next[i].handle()) {
      m_sortHandles.erase(next[i]);
    } else {
      m_sortHandles[next[i]] = keys[i];
    }
  }
  return Pwdb::eOk;
}

Pwdb::Status PwDbSortentsTable::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassSortentsTable);
  filer->writeObjectId(330, m_block);
  // In the order of the entities' handles: ids are numbered as a file mentions them
  // first, which differs from file to file.
  std::vector<std::pair<PwDbObjectId, PwDbHandle>> entries(m_sortHandles.begin(), m_sortHandles.end());
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.first.handle() < b.first.handle(); });
  for (const auto& [id, sort] : entries) {
    if (id.isErased()) continue;
    filer->writeObjectId(331, id);
    filer->writeString(5, sort.text());
  }
  return filer->filerStatus();
}

Pwdb::Status PwDbSortentsTable::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  m_sortHandles.clear();
  PwDbObjectId pending;
  pwdbReadOwnGroups(filer, [&](const PwRbItem& item) {
    if (item.code == 330) m_block = item.id;
    if (item.code == 331) pending = item.id;
    if (item.code == 5 && !pending.isNull()) {
      PwDbHandle sort;
      if (PwDbHandle::parse(item.text.c_str(), sort)) m_sortHandles[pending] = sort;
      pending = PwDbObjectId();
    }
  });
  return Pwdb::eOk;
}
