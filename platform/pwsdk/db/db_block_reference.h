// PwDbBlockReference: an insertion of a block record at a position, with scale
// factors and a rotation (radians) in the plan.
#pragma once

#include "pwsdk/db/db_entity.h"

class PwDbBlockReference : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbBlockReference)

 public:
  PwDbBlockReference();
  PwDbBlockReference(const PwGePoint3d& position, PwDbObjectId blockTableRecord);

  PwDbObjectId blockTableRecord() const { return m_block; }
  Pwdb::Status setBlockTableRecord(PwDbObjectId block);
  PwGePoint3d position() const { return m_position; }
  Pwdb::Status setPosition(const PwGePoint3d& p);
  PwGeVector3d scaleFactors() const { return m_scale; }
  Pwdb::Status setScaleFactors(const PwGeVector3d& scale);  // eInvalidInput for a zero factor
  double rotation() const;
  Pwdb::Status setRotation(double angle);
  PwGeVector3d normal() const { return m_normal; }
  Pwdb::Status setNormal(const PwGeVector3d& n);

  void plot(PwDbPlotContext& context) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwDbObjectId m_block;
  std::wstring m_blockName;  // as read, when the block did not resolve
  PwGePoint3d m_position;
  PwGeVector3d m_scale{1.0, 1.0, 1.0};
  double m_rotationDegrees = 0.0;  // degrees, as filed
  PwGeVector3d m_normal = PwGeVector3d::kZAxis;
  // Attribute records follow the reference in a drawing file (kept as they were read).
  bool m_attributesFollow = false;
};
