// PwDbGroup: a named set of entity ids.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_group.h"

#include "pwsdk/db/db_fields.h"

// Keeps an ordered list of entity ids without owning the entities. append() refuses null ids and
// duplicates. Erased entities stay in the list and are passed over only when it is listed or
// written, so they show again if brought back.
PWRX_DEFINE_MEMBERS(PwDbGroup, PwDbObject, L"GROUP", []() -> PwRxObject* { return new PwDbGroup(); })

PwDbGroup::PwDbGroup() = default;
PwDbGroup::PwDbGroup(const wchar_t* description, bool selectable)
    : m_description(description ? description : L""), m_selectable(selectable) {}

Pwdb::Status PwDbGroup::setDescription(const wchar_t* text) {
  return pwdbSetField(*this, m_description, std::wstring(text ? text : L""));
}

Pwdb::Status PwDbGroup::setSelectable(bool selectable) { return pwdbSetField(*this, m_selectable, selectable); }

Pwdb::Status PwDbGroup::append(PwDbObjectId id) {
  if (id.isNull()) return Pwdb::eInvalidInput;
  // Tested before the write bracket, so a refused id leaves the group untouched.
  if (m_ids.contains(id)) return Pwdb::eDuplicateKey;
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_ids.append(id);
  return es;
}

// Duplicates are passed over, but any other error stops the run and keeps what was added: for A,
// null, B the group gains A and the call gives eInvalidInput.
Pwdb::Status PwDbGroup::append(const PwDbObjectIdArray& ids) {
  for (const PwDbObjectId& id : ids) {
    Pwdb::Status es = append(id);
    if (es != Pwdb::eOk && es != Pwdb::eDuplicateKey) return es;
  }
  return Pwdb::eOk;
}

Pwdb::Status PwDbGroup::remove(PwDbObjectId id) {
  if (!m_ids.contains(id)) return Pwdb::eKeyNotFound;
  Pwdb::Status es = assertWriteEnabled();
  if (es == Pwdb::eOk) m_ids.remove(id);
  return es;
}

// The result can be below numEntities(), which counts erased ids too: three ids with one erased
// give 2 here.
int PwDbGroup::allEntityIds(PwDbObjectIdArray& ids) const {
  ids.removeAll();
  for (const PwDbObjectId& id : m_ids) {
    if (!id.isErased()) ids.append(id);
  }
  return ids.length();
}

Pwdb::Status PwDbGroup::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassGroup);
  filer->writeString(300, m_description);
  filer->writeInt16(70, 0);
  filer->writeInt16(71, m_selectable ? 1 : 0);
  for (const PwDbObjectId& id : m_ids) {
    if (!id.isErased()) filer->writeObjectId(340, id);
  }
  return filer->filerStatus();
}

Pwdb::Status PwDbGroup::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  // Only the ids start afresh. Description and selectability keep their values when their groups
  // are absent.
  m_ids.removeAll();
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    if (item.code == 300) m_description = item.text;
    if (item.code == 71) m_selectable = item.integer != 0;
    if (item.code == 340 && !item.id.isNull()) m_ids.append(item.id);
  });
  return Pwdb::eOk;
}
