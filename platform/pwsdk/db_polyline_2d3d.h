// The 2D and 3D polylines of the older kind: the polyline owns one vertex object per
// vertex (each with its own handle) and an end-of-sequence marker.
//
// Vertices are appended with appendVertex, before or after the polyline is added to a
// database; once the polyline is in a database its vertices are there too, owned by
// it, and can be opened by id (vertexIterator). A vertex of a 2D polyline holds its
// point (x, y in the plane, z = the polyline's elevation), the bulge of the segment
// that starts there and its widths; a vertex of a 3D polyline holds its 3D point.
#pragma once

#include <memory>
#include <vector>

#include "pwsdk/db_entity.h"
#include "pwsdk/ge_array.h"

class PwDbVertex : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbVertex)

 protected:
  PwDbVertex() = default;
};

class PwDb2dVertex : public PwDbVertex {
  PWRX_DECLARE_MEMBERS(PwDb2dVertex)

 public:
  PwDb2dVertex();
  explicit PwDb2dVertex(const PwGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0);
  PwGePoint3d position() const { return m_position; }
  Pwdb::Status setPosition(const PwGePoint3d& p);
  double bulge() const { return m_bulge; }
  Pwdb::Status setBulge(double b);
  double startWidth() const { return m_startWidth; }
  double endWidth() const { return m_endWidth; }
  Pwdb::Status setStartWidth(double w);
  Pwdb::Status setEndWidth(double w);
  PwDb::Vertex2dType vertexType() const { return m_type; }

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwGePoint3d m_position;
  double m_bulge = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  PwDb::Vertex2dType m_type = PwDb::k2dVertex;
};

class PwDb3dPolylineVertex : public PwDbVertex {
  PWRX_DECLARE_MEMBERS(PwDb3dPolylineVertex)

 public:
  PwDb3dPolylineVertex();
  explicit PwDb3dPolylineVertex(const PwGePoint3d& position);
  PwGePoint3d position() const { return m_position; }
  Pwdb::Status setPosition(const PwGePoint3d& p);
  PwDb::Vertex3dType vertexType() const { return m_type; }

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwGePoint3d m_position;
  PwDb::Vertex3dType m_type = PwDb::k3dSimpleVertex;
};

// End-of-sequence marker of a polyline's vertices (a drawing file stores it).
class PwDbSequenceEnd : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbSequenceEnd)

 public:
  PwDbSequenceEnd();
};

class PwDbObjectIterator {
 public:
  explicit PwDbObjectIterator(PwDbObjectIdArray ids) : m_ids(std::move(ids)) {}
  bool done() const { return m_index >= m_ids.length(); }
  void start() { m_index = 0; }
  void step() { ++m_index; }
  PwDbObjectId objectId() const { return done() ? PwDbObjectId() : m_ids[m_index]; }

 private:
  PwDbObjectIdArray m_ids;
  int m_index = 0;
};

// Shared part of the two polyline kinds: the vertex list.
class PwDbHeavyPolyline : public PwDbCurve {
  PWRX_DECLARE_MEMBERS(PwDbHeavyPolyline)

 public:
  ~PwDbHeavyPolyline() override;
  // Appends a new vertex (the polyline takes it over). Needs a write open.
  Pwdb::Status appendVertex(PwDbVertex* vertex);
  Pwdb::Status appendVertex(PwDbObjectId& id, PwDbVertex* vertex);
  // Iterator over the vertex ids (only for a polyline in a database; null otherwise).
  // The caller deletes it.
  PwDbObjectIterator* vertexIterator() const;
  PwDbObjectIdArray vertexIds() const { return m_vertexIds; }
  int numVertices() const;
  PwDbObjectId sequenceEnd() const { return m_seqend; }

  bool isClosed() const override { return m_closed; }
  Pwdb::Status setClosed(bool closed);
  Pwdb::Status makeClosed() { return setClosed(true); }
  Pwdb::Status makeOpen() { return setClosed(false); }

  // The vertices' points in order (opens each vertex for read).
  PwGePoint3dArray vertexPoints() const;

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }

 protected:
  PwDbHeavyPolyline() = default;
  void onAddedToDatabase() override;
  void propagateProperties() override;
  virtual bool acceptsVertex(const PwDbVertex* vertex) const = 0;

 private:
  friend class PwDbDxfReader;
  std::vector<std::unique_ptr<PwDbVertex>> m_pending;  // before the polyline is in a database
  PwDbObjectIdArray m_vertexIds;
  PwDbObjectId m_seqend;

 protected:
  bool m_closed = false;
};

class PwDb2dPolyline : public PwDbHeavyPolyline {
  PWRX_DECLARE_MEMBERS(PwDb2dPolyline)

 public:
  PwDb2dPolyline();
  // A polyline through the points (x, y; z is ignored) with the bulges (null: 0), the
  // default widths on every vertex.
  PwDb2dPolyline(PwDb::Poly2dType type, const PwGePoint3dArray& vertices, double elevation = 0.0,
                 bool closed = false, double defaultStartWidth = 0.0, double defaultEndWidth = 0.0,
                 const PwGeDoubleArray* bulges = nullptr);
  PwDb::Poly2dType polyType() const { return m_type; }
  Pwdb::Status setPolyType(PwDb::Poly2dType type);
  double elevation() const { return m_elevation; }
  Pwdb::Status setElevation(double elevation);
  double defaultStartWidth() const { return m_startWidth; }
  double defaultEndWidth() const { return m_endWidth; }
  Pwdb::Status setDefaultStartWidth(double w);
  Pwdb::Status setDefaultEndWidth(double w);
  PwGeVector3d normal() const { return m_normal; }
  Pwdb::Status setNormal(const PwGeVector3d& n);
  // The bulges of the vertices in order (opens each vertex for read).
  PwGeDoubleArray vertexBulges() const;

  pwge::CurvePath curvePath() const override;
  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 protected:
  bool acceptsVertex(const PwDbVertex* vertex) const override;

 private:
  PwDb::Poly2dType m_type = PwDb::k2dSimplePoly;
  double m_elevation = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  PwGeVector3d m_normal = PwGeVector3d::kZAxis;
};

class PwDb3dPolyline : public PwDbHeavyPolyline {
  PWRX_DECLARE_MEMBERS(PwDb3dPolyline)

 public:
  pwge::CurvePath curvePath() const override;
  PwDb3dPolyline();
  PwDb3dPolyline(PwDb::Poly3dType type, const PwGePoint3dArray& vertices, bool closed = false);
  PwDb::Poly3dType polyType() const { return m_type; }
  Pwdb::Status setPolyType(PwDb::Poly3dType type);

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 protected:
  bool acceptsVertex(const PwDbVertex* vertex) const override;

 private:
  PwDb::Poly3dType m_type = PwDb::k3dSimplePoly;
};
