// A TIN surface: a drawing entity in model space ("GRDX_TIN_SURFACE") holding the
// surface's definition (points, point files, breaklines with their source entities,
// boundaries, switches, the triangles of an imported file), the triangles built from it
// and the point groups whose points it takes.
#pragma once

#include <string>
#include <vector>

#include "grdx/model/surface_entity.h"
#include "grdx/tin/tin_surface.h"

class GrdxDbTinSurface : public PwDbEntity, public grdx::SurfaceEntity {
  PWRX_DECLARE_MEMBERS(GrdxDbTinSurface)

 public:
  GrdxDbTinSurface();

  int surfaceKind() const override { return static_cast<int>(grdx::tin::TinSurfaceKind::Tin); }
  std::wstring surfaceName() const override;
  Pwdb::Status setSurfaceName(const std::wstring& name) override;
  std::wstring surfaceDescription() const override;
  Pwdb::Status setSurfaceDescription(const std::wstring& description) override;
  const grdx::tin::TinMesh& surfaceMesh() const override { return m_surface.mesh; }

  const grdx::tin::TinDefinition& definition() const { return m_surface.definition; }
  // Builds the triangles of a definition together with extra points (those of the
  // surface's point groups) and keeps both; on failure nothing changes and the status
  // says why.
  grdx::tin::TinStatus setDefinition(grdx::tin::TinDefinition definition,
                                     const std::vector<grdx::tin::Point3>& groupPoints);

  // Keeps a definition with the triangles already built from it.
  Pwdb::Status setBuilt(grdx::tin::TinDefinition definition, grdx::tin::TinMesh mesh);

  const std::vector<PwDbObjectId>& pointGroups() const { return m_pointGroups; }
  Pwdb::Status addPointGroup(PwDbObjectId group);

  void plot(PwDbPlotContext& context) const override;
  bool plotsBeneath() const override { return true; }
  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 protected:
  Pwdb::Status beginChange() override { return assertWriteEnabled(); }

 private:
  grdx::tin::TinSurface m_surface;
  std::vector<PwDbObjectId> m_pointGroups;
};
