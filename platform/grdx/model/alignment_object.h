// An alignment: a drawing entity in model space that holds its plan geometry (entities
// and stations), its name, description and styles, the site it belongs to (null for
// none), and its profiles, profile views and sample-line groups in the order they were
// added. It is a curve of the drawing: its parameter is the distance along it from its
// start, lines and arcs exactly, spirals as chords turning by at most 0.02 rad.
#pragma once

#include <string>
#include <vector>

#include "grdx/model/civil_object.h"
#include "grdx/geom/horizontal_alignment.h"
#include "pwsdk/db/db_entity.h"

class GrdxDbAlignment : public grdx::NamedObject<PwDbCurve> {
  PWRX_DECLARE_MEMBERS(GrdxDbAlignment)

 public:
  GrdxDbAlignment();

  const std::wstring& styleName() const { return m_style; }
  const std::wstring& labelStyleSetName() const { return m_labelStyleSet; }
  Pwdb::Status setStyles(const std::wstring& style, const std::wstring& labelStyleSet);
  PwDbObjectId siteId() const { return m_site; }
  Pwdb::Status setSiteId(PwDbObjectId site);

  const grdx::geom::HorizontalAlignment& geometry() const { return m_geometry; }
  Pwdb::Status setStartStation(double station);
  // Adds an entity (see HorizontalAlignment::add); eInvalidInput when refused.
  Pwdb::Status addEntity(const grdx::geom::AlignmentEntity& entity, int previousId, int* id);
  // Replaces the plan geometry as a whole (a free entity changes its neighbours too).
  Pwdb::Status setGeometry(grdx::geom::HorizontalAlignment geometry);

  const std::vector<PwDbObjectId>& profiles() const { return m_profiles; }
  Pwdb::Status addProfile(PwDbObjectId id);
  const std::vector<PwDbObjectId>& profileViews() const { return m_views; }
  Pwdb::Status addProfileView(PwDbObjectId id);
  // Sample-line groups are kept by id (they live in a dictionary of the civil model).
  const std::vector<PwDbObjectId>& sampleLineGroups() const { return m_sampleLineGroups; }
  Pwdb::Status addSampleLineGroup(PwDbObjectId id);

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  pwge::CurvePath curvePath() const override;
  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_style;
  std::wstring m_labelStyleSet;
  PwDbObjectId m_site;
  grdx::geom::HorizontalAlignment m_geometry;
  std::vector<PwDbObjectId> m_profiles;
  std::vector<PwDbObjectId> m_views;
  std::vector<PwDbObjectId> m_sampleLineGroups;
};
