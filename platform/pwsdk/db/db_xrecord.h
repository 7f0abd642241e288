// PwDbXrecord: a database object that holds one chain of groups.
//
// Storable codes are those of pwutIsStorableCode except the ones a drawing file gives
// a structural meaning in an object's data (0, 5, 100, 102, 105, 1001); entity names
// (codes 330 to 369, 390 to 399, 480, 481) must name objects of the same database.
#pragma once

#include <vector>

#include "pwsdk/db/db_object.h"

class PwDbXrecord : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbXrecord)

 public:
  PwDbXrecord();

  // A copy of the chain (null when empty) that the caller frees with pwutRelRb.
  Pwdb::Status rbChain(resbuf** chain, PwDbDatabase* auxDb = nullptr) const;
  // Replaces the chain by a copy of the caller's chain (null empties it). Needs a
  // write open. eInvalidInput, with the old chain kept, for an item that cannot be
  // stored.
  Pwdb::Status setFromRbChain(const resbuf* chain, PwDbDatabase* auxDb = nullptr);

  const std::vector<PwRbItem>& items() const { return m_items; }

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;
  void dumpFields(PwDbDumper& dumper) const override;

 private:
  std::vector<PwRbItem> m_items;
};
