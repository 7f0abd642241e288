// Small helpers of the entity classes: setters through the write bracket and reading a
// class's own groups. Not for extensions.
#pragma once

#include "pwsdk/db/db_object.h"
#include "pwsdk/dxf/dxf_filer.h"

// Sets a member through the write bracket: eNotOpenForWrite leaves it unchanged.
template <typename T, typename V>
Pwdb::Status pwdbSetField(PwDbObject& object, T& member, const V& value) {
  Pwdb::Status es = object.assertWriteEnabled();
  if (es == Pwdb::eOk) member = value;
  return es;
}

// Calls onItem for every remaining group of the filer except subclass markers.
template <typename F>
void pwdbReadOwnGroups(PwDbDxfFiler* filer, F&& onItem) {
  PwRbItem item;
  while (filer->readItem(item) == Pwdb::eOk) {
    if (item.code != 100) onItem(item);
  }
}

inline PwGeVector3d pwdbItemVector(const PwRbItem& item) { return {item.v[0], item.v[1], item.v[2]}; }

inline void pwdbWriteNormal(PwDbDxfFiler* filer, const PwGeVector3d& normal) {
  if (normal != PwGeVector3d::kZAxis) filer->writeVector3d(210, normal);
}
