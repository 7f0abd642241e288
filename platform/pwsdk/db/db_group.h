// PwDbGroup: a named set of entities, kept in the database's group dictionary
// (PwDbDatabase::groupDictionaryId). The entities keep their own owners.
#pragma once

#include <string>

#include "pwsdk/db/db_object.h"

class PwDbGroup : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbGroup)

 public:
  PwDbGroup();
  explicit PwDbGroup(const wchar_t* description, bool selectable = true);

  const std::wstring& description() const { return m_description; }
  Pwdb::Status setDescription(const wchar_t* text);
  bool isSelectable() const { return m_selectable; }
  Pwdb::Status setSelectable(bool selectable);
  // Appends an entity id (once); eInvalidInput for the null id, eDuplicateKey when present.
  Pwdb::Status append(PwDbObjectId id);
  Pwdb::Status append(const PwDbObjectIdArray& ids);
  Pwdb::Status remove(PwDbObjectId id);
  bool has(PwDbObjectId id) const { return m_ids.contains(id); }
  int numEntities() const { return m_ids.length(); }
  // The ids in the order they were appended, erased entities left out.
  int allEntityIds(PwDbObjectIdArray& ids) const;

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_description;
  bool m_selectable = true;
  PwDbObjectIdArray m_ids;
};
