// PwDbSortentsTable: the draw order of one block's entities. It lives in the block's
// extension dictionary under "PWHOST_SORTENTS". Entities it does not mention draw in
// the block's append order; moved entities go below (drawn first) or above all others.
#pragma once

#include <map>

#include "pwsdk/db_object.h"

inline constexpr const wchar_t* PWDB_SORTENTS_KEY = L"PWHOST_SORTENTS";

class PwDbSortentsTable : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbSortentsTable)

 public:
  PwDbSortentsTable();

  PwDbObjectId blockId() const { return m_block; }
  Pwdb::Status setBlockId(PwDbObjectId block);
  // Needs a write open. Ids not in the block are refused (eInvalidInput).
  Pwdb::Status moveToBottom(const PwDbObjectIdArray& ids);
  Pwdb::Status moveToTop(const PwDbObjectIdArray& ids);
  // The block's entities in draw order, erased ones left out.
  Pwdb::Status getFullDrawOrder(PwDbObjectIdArray& ids) const;
  // The handle an entity sorts by: the one the table gives it, else its own. Entities
  // draw by this handle, and by their place in the block where two are equal.
  PwDbHandle sortHandle(PwDbObjectId id) const;

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  Pwdb::Status move(const PwDbObjectIdArray& ids, bool toBottom);
  PwDbObjectId m_block;
  // Entity -> the handle it sorts by, for entities that do not sort by their own.
  std::map<PwDbObjectId, PwDbHandle> m_sortHandles;
};
