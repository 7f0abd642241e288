// A TIN volume surface: a drawing entity in model space ("GRDX_TIN_VOLUME_SURFACE")
// holding the overlay of a base and a comparison surface (vertex z: comparison minus
// base) and the two surfaces it was made from. The overlay is kept as it was built:
// changes of the two surfaces reach it when it is rebuilt.
#pragma once

#include <optional>
#include <string>

#include "grdx/model/surface_entity.h"
#include "grdx/tin/tin_surface.h"
#include "grdx/tin/volume_surface.h"

class GrdxDbTinVolumeSurface : public PwDbEntity, public grdx::SurfaceEntity {
  PWRX_DECLARE_MEMBERS(GrdxDbTinVolumeSurface)

 public:
  GrdxDbTinVolumeSurface();

  int surfaceKind() const override { return static_cast<int>(grdx::tin::TinSurfaceKind::TinVolume); }
  std::wstring surfaceName() const override;
  Pwdb::Status setSurfaceName(const std::wstring& name) override;
  std::wstring surfaceDescription() const override;
  Pwdb::Status setSurfaceDescription(const std::wstring& description) override;
  const grdx::tin::TinMesh& surfaceMesh() const override { return m_surface.mesh; }

  PwDbObjectId baseSurface() const { return m_base; }
  PwDbObjectId comparisonSurface() const { return m_comparison; }
  Pwdb::Status setSurfaces(PwDbObjectId base, PwDbObjectId comparison);
  // The overlay (see grdx::tin::overlaySurfaces).
  Pwdb::Status setDifference(grdx::tin::TinMesh difference);
  // Cut and fill, made from the overlay when first asked.
  const grdx::tin::VolumeStatistics& volumes() const;

  void plot(PwDbPlotContext& context) const override;
  bool plotsBeneath() const override { return true; }
  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 protected:
  Pwdb::Status beginChange() override { return assertWriteEnabled(); }

 private:
  grdx::tin::TinVolumeSurface m_surface;
  PwDbObjectId m_base;
  PwDbObjectId m_comparison;
  mutable std::optional<grdx::tin::VolumeStatistics> m_volumes;
};
