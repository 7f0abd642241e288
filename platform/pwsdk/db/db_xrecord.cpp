// PwDbXrecord: one chain of groups.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_xrecord.h"

#include "pwsdk/db/dump.h"
#include "pwsdk/dxf/dxf_filer.h"

// Keeps a vector of group items and carries it between two outside forms, a caller's resbuf chain
// and the object's part of a DXF stream. An incoming chain is checked in full before it replaces
// the stored items, whereas DXF input empties the vector first and fills it as it reads. Both
// outputs walk the items in stored order.
PWRX_DEFINE_MEMBERS(PwDbXrecord, PwDbObject, L"XRECORD", []() -> PwRxObject* { return new PwDbXrecord(); })

namespace {

// Codes that a drawing file reads as the structure of an object rather than as data.
bool isStructuralCode(int code) {
  return code == 0 || code == 5 || code == 100 || code == 102 || code == 105 || code == 1001;
}

}  // namespace

PwDbXrecord::PwDbXrecord() = default;

Pwdb::Status PwDbXrecord::rbChain(resbuf** chain, PwDbDatabase*) const {
  if (chain == nullptr) return Pwdb::eInvalidInput;
  *chain = pwrbChainFromItems(m_items);
  return Pwdb::eOk;
}

Pwdb::Status PwDbXrecord::setFromRbChain(const resbuf* chain, PwDbDatabase*) {
  if (!isWriteEnabled()) return Pwdb::eNotOpenForWrite;
  Pwdb::Status refused;
  if (pwdbRefusedNow("PwDbXrecord::setFromRbChain", refused)) return refused;
  std::vector<PwRbItem> items;
  // Converted into a local vector first, so an item refused further on leaves m_items as it was.
  Pwdb::Status es = pwrbItemsFromChain(chain, items);
  if (es != Pwdb::eOk) return es;
  for (const PwRbItem& item : items) {
    if (isStructuralCode(item.code)) return Pwdb::eInvalidInput;
    // A null id passes, and while this object has no database there is nothing to compare an id
    // with.
    if (item.type == PwRbType::kObjectId && !item.id.isNull() && database() &&
        item.id.database() != database())
      return Pwdb::eWrongDatabase;
  }
  m_items = std::move(items);
  assertWriteEnabled();
  return Pwdb::eOk;
}

Pwdb::Status PwDbXrecord::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbObject::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassXrecord);
  filer->writeInt16(280, 1);
  for (const PwRbItem& item : m_items) filer->writeItem(item);
  return filer->filerStatus();
}

Pwdb::Status PwDbXrecord::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  m_items.clear();
  filer->atSubclassData(pwdxf::kSubclassXrecord);
  // The cloning flag comes first; everything after it is data.
  if (const PwRbItem* next = filer->peekItem(); next && next->code == 280) {
    // Read into a throwaway item to keep the flag out of the data, since dxfOutFields writes its
    // own 280. A later 280 is kept as data.
    PwRbItem flag;
    filer->readItem(flag);
  }
  PwRbItem item;
  while (filer->readItem(item) == Pwdb::eOk) m_items.push_back(item);
  return Pwdb::eOk;
}

void PwDbXrecord::dumpFields(PwDbDumper& dumper) const {
  for (const PwRbItem& item : m_items) dumper.item(item);
}
