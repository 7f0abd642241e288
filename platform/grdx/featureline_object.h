// A feature line: a drawing entity in model space, a line through plan vertices with an
// elevation at each and the bulge of the segment that starts at each (0 for a straight
// segment; else the tangent of a quarter of the segment's included angle, negative when
// it turns clockwise), with its name, description, style and the site it belongs to. It
// is a curve of the drawing with the parameters of a polyline.
#pragma once

#include <string>
#include <vector>

#include "grdx/civil_object.h"
#include "pwsdk/db_entity.h"

class GrdxDbFeatureLine : public grdx::NamedObject<PwDbCurve> {
  PWRX_DECLARE_MEMBERS(GrdxDbFeatureLine)

 public:
  struct Vertex {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double bulge = 0.0;  // of the segment to the next vertex; unused at the end of an open line
  };

  GrdxDbFeatureLine();

  const std::wstring& styleName() const { return m_style; }
  Pwdb::Status setStyleName(const std::wstring& style);
  PwDbObjectId siteId() const { return m_site; }
  Pwdb::Status setSiteId(PwDbObjectId site);

  const std::vector<Vertex>& vertices() const { return m_vertices; }
  bool isClosed() const override { return m_closed; }
  // eInvalidInput for fewer than two vertices or a value that is not finite.
  Pwdb::Status setVertices(std::vector<Vertex> vertices, bool closed);

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  pwge::CurvePath curvePath() const override;
  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_style;
  PwDbObjectId m_site;
  std::vector<Vertex> m_vertices;
  bool m_closed = false;
};
