// PwDbBlockReference: a block inserted at a position.
#include "pwsdk/dxf/dxf_names.h"
#include "pwsdk/db/db_block_reference.h"

#include "pwsdk/db/db_angles.h"
#include "pwsdk/db/db_block_table.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_fields.h"
#include "pwsdk/db/plot_svg.h"

PWRX_DEFINE_MEMBERS(PwDbBlockReference, PwDbEntity, L"INSERT", []() -> PwRxObject* { return new PwDbBlockReference(); })

PwDbBlockReference::PwDbBlockReference() = default;
PwDbBlockReference::PwDbBlockReference(const PwGePoint3d& position, PwDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position) {}

// In radians, while the member stays in degrees as DXF group 50 has it, so an angle read from a
// file is written back without a conversion in between.
double PwDbBlockReference::rotation() const { return pwdbDegreesToRadians(m_rotationDegrees); }

// The block must be a record that lives in a database, and in this reference's own one if it has
// one; a reference not yet in a database takes a block of any. Once the id is set, the name kept
// for an unresolved block is dropped.
Pwdb::Status PwDbBlockReference::setBlockTableRecord(PwDbObjectId block) {
  PwDbDatabase* db = PwDbDatabase::fromId(block);
  if (db == nullptr || !PwDbBlockTableRecord::cast(db->objectAt(block))) return Pwdb::eInvalidInput;
  if (database() != nullptr && db != database()) return Pwdb::eWrongDatabase;
  Pwdb::Status es = pwdbSetField(*this, m_block, block);
  if (es == Pwdb::eOk) m_blockName.clear();
  return es;
}

Pwdb::Status PwDbBlockReference::setPosition(const PwGePoint3d& p) { return pwdbSetField(*this, m_position, p); }
Pwdb::Status PwDbBlockReference::setScaleFactors(const PwGeVector3d& scale) {
  // Negative factors pass, as they mirror the block. dxfInFields keeps zero out as well, by
  // skipping such groups.
  if (scale.x == 0.0 || scale.y == 0.0 || scale.z == 0.0) return Pwdb::eInvalidInput;
  return pwdbSetField(*this, m_scale, scale);
}
Pwdb::Status PwDbBlockReference::setRotation(double angle) {
  return pwdbSetField(*this, m_rotationDegrees, pwdbRadiansToDegrees(angle));
}
// Stored at unit length: (0, 0, 5) becomes (0, 0, 1).
Pwdb::Status PwDbBlockReference::setNormal(const PwGeVector3d& n) { return pwdbSetField(*this, m_normal, n.normal()); }

void PwDbBlockReference::plot(PwDbPlotContext& context) const {
  PwDbDatabase* db = database();
  const auto* block = db ? PwDbBlockTableRecord::cast(db->objectAt(m_block)) : nullptr;
  // Without a database or a resolved block nothing is drawn. The return has to stay ahead of
  // pushTransform, so that each push meets its pop.
  if (block == nullptr) return;
  context.pushTransform(block->origin().convert2d(), m_scale.x, m_scale.y, rotation(), m_position.convert2d());
  for (const PwDbObjectId& id : block->drawOrder()) {
    const auto* entity = PwDbEntity::cast(db->objectAt(id));
    // A block whose draw order holds this very reference would otherwise plot itself again without
    // end.
    if (entity && entity != this) pwdbPlotEntity(context, entity);
  }
  context.popTransform();
}

Pwdb::Status PwDbBlockReference::dxfOutFields(PwDbDxfFiler* filer) const {
  PwDbEntity::dxfOutFields(filer);
  filer->writeSubclassMarker(pwdxf::kSubclassBlockReference);
  if (m_attributesFollow) filer->writeInt16(66, 1);
  // The record's present name wins, so a renamed block is written correctly. The kept name serves
  // only when the id leads to no record. A reference outside any database looks in the block's
  // database instead.
  std::wstring name = m_blockName;
  if (PwDbDatabase* db = database() ? database() : PwDbDatabase::fromId(m_block)) {
    if (const auto* block = PwDbBlockTableRecord::cast(db->objectAt(m_block))) name = block->name();
  }
  filer->writeString(2, name);
  filer->writePoint3d(10, m_position);
  // A factor of 1 and a rotation of 0 are the DXF defaults, so their groups are left out.
  if (m_scale.x != 1.0) filer->writeDouble(41, m_scale.x);
  if (m_scale.y != 1.0) filer->writeDouble(42, m_scale.y);
  if (m_scale.z != 1.0) filer->writeDouble(43, m_scale.z);
  if (m_rotationDegrees != 0.0) filer->writeDouble(50, m_rotationDegrees);
  pwdbWriteNormal(filer, m_normal);
  return filer->filerStatus();
}

Pwdb::Status PwDbBlockReference::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbEntity::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  pwdbReadOwnGroups(filer, [this](const PwRbItem& item) {
    switch (item.code) {
      case 2: {
        // The name is kept first and cleared only once the block table yields an id for it. With
        // no database, or no such block in it yet, it stays, and dxfOutFields can still write it.
        m_blockName = item.text;
        PwDbDatabase* db = database();
        const auto* blocks = db ? PwDbBlockTable::cast(db->objectAt(db->blockTableId())) : nullptr;
        if (blocks && blocks->getAt(item.text.c_str(), m_block) == Pwdb::eOk) m_blockName.clear();
        break;
      }
      case 10: m_position = item.point(); break;
      case 66: m_attributesFollow = item.integer != 0; break;
      // A zero is ignored and the factor keeps the value it had.
      case 41: if (item.real() != 0.0) m_scale.x = item.real(); break;
      case 42: if (item.real() != 0.0) m_scale.y = item.real(); break;
      case 43: if (item.real() != 0.0) m_scale.z = item.real(); break;
      case 50: m_rotationDegrees = item.real(); break;
      case 210: m_normal = pwdbItemVector(item); break;
      default: break;
    }
  });
  return Pwdb::eOk;
}
