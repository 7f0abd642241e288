// PwDbPolyline: the lightweight polyline. Plan vertices with, per vertex, the bulge of
// the segment that starts there (tan of a quarter of its included angle; positive
// counter-clockwise, 0 straight) and its start and end widths (-1: no width of its own,
// the polyline's constant width applies). Elevation and normal apply to all vertices.
// A closed polyline has a segment from the last vertex back to the first.
#pragma once

#include <vector>

#include "pwsdk/db_entity.h"
#include "pwsdk/ge_array.h"

class PwDbPolyline : public PwDbCurve {
  PWRX_DECLARE_MEMBERS(PwDbPolyline)

 public:
  PwDbPolyline();
  explicit PwDbPolyline(unsigned int reserveVertices);

  unsigned int numVerts() const { return static_cast<unsigned int>(m_vertices.size()); }
  // Inserts before index (index == numVerts() appends): eInvalidIndex beyond that.
  Pwdb::Status addVertexAt(unsigned int index, const PwGePoint2d& point, double bulge = 0.0,
                           double startWidth = -1.0, double endWidth = -1.0,
                           int vertexIdentifier = 0);
  Pwdb::Status removeVertexAt(unsigned int index);
  // Removes every vertex (reuse false), or keeps the first n (reuse true).
  Pwdb::Status reset(bool reuse, unsigned int numVerts);

  Pwdb::Status getPointAt(unsigned int index, PwGePoint2d& point) const;
  // The vertex in world space: its plan point at the polyline's elevation.
  Pwdb::Status getPointAt(unsigned int index, PwGePoint3d& point) const;
  Pwdb::Status setPointAt(unsigned int index, const PwGePoint2d& point);
  Pwdb::Status getBulgeAt(unsigned int index, double& bulge) const;
  Pwdb::Status setBulgeAt(unsigned int index, double bulge);
  Pwdb::Status getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Pwdb::Status setWidthsAt(unsigned int index, double startWidth, double endWidth);

  bool isClosed() const override { return m_closed; }
  Pwdb::Status setClosed(bool closed);
  double elevation() const { return m_elevation; }
  Pwdb::Status setElevation(double elevation);
  double constantWidth() const { return m_constantWidth; }
  Pwdb::Status setConstantWidth(double width);
  PwGeVector3d normal() const { return m_normal; }
  Pwdb::Status setNormal(const PwGeVector3d& n);
  bool hasBulges() const;

  pwge::CurvePath curvePath() const override;
  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  struct Vertex {
    PwGePoint2d point;
    double bulge = 0.0;
    double startWidth = -1.0;
    double endWidth = -1.0;
  };
  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  double m_elevation = 0.0;
  double m_constantWidth = 0.0;
  PwGeVector3d m_normal = PwGeVector3d::kZAxis;
};
