// PwDbEntity: a drawing object that lives in a block and is drawn: layer, colour and
// line type on every entity.
//
// Layer and line type are kept by name. setLayer checks the name against the layer
// table of the entity's database (of the working database for a new entity):
// eKeyNotFound when there is no such layer, and the entity keeps its layer.
// Colour index: 0 by block, 1 to 255 a colour, 256 by layer (the default).
#pragma once

#include <string>

#include "pwsdk/ed/cm_color.h"
#include "pwsdk/db/db_object.h"
#include "pwsdk/db/ge_array.h"
#include "pwsdk/db/ge_curve_path.h"
#include "pwsdk/db/ge_types.h"

class PwDbPlotContext;

// An axis-aligned box. A new box is empty: its minimum corner at +1e20 and its maximum
// corner at -1e20 in every coordinate, so the first point added sets both.
class PwDbExtents {
 public:
  PwDbExtents() = default;
  PwDbExtents(const PwGePoint3d& minPoint, const PwGePoint3d& maxPoint) : m_min(minPoint), m_max(maxPoint) {}
  PwGePoint3d minPoint() const { return m_min; }
  PwGePoint3d maxPoint() const { return m_max; }
  bool isEmpty() const { return m_min.x > m_max.x; }
  void addPoint(const PwGePoint3d& p);
  void addExt(const PwDbExtents& other);
  Pwdb::Status set(const PwGePoint3d& minPoint, const PwGePoint3d& maxPoint);

 private:
  PwGePoint3d m_min{1e20, 1e20, 1e20};
  PwGePoint3d m_max{-1e20, -1e20, -1e20};
};

class PwDbEntity : public PwDbObject {
  PWRX_DECLARE_MEMBERS(PwDbEntity)

 public:
  ~PwDbEntity() override;

  CString layer() const { return CString(m_layer); }
  const std::wstring& layerName() const { return m_layer; }
  PwDbObjectId layerId() const;
  Pwdb::Status setLayer(const wchar_t* name, bool doSubents = true);
  Pwdb::Status setLayer(PwDbObjectId layerId, bool doSubents = true);

  int colorIndex() const { return m_colorIndex; }
  Pwdb::Status setColorIndex(int index, bool doSubents = true);  // eInvalidInput outside 0..256
  PwCmEntityColor entityColor() const;
  // A true colour is kept as the nearest index of the host's colour table.
  Pwdb::Status setColor(const PwCmEntityColor& color, bool doSubents = true);
  // The colour the entity is drawn in: its own, or its layer's when by layer.
  int effectiveColorIndex() const;

  CString linetype() const { return CString(m_linetype); }
  Pwdb::Status setLinetype(const wchar_t* name, bool doSubents = true);

  // The line weight in hundredths of a millimetre, or by layer, by block or default
  // (PwDb::kLnWt...); eInvalidInput for a weight a drawing does not store.
  int lineWeight() const { return m_lineWeight; }
  Pwdb::Status setLineWeight(int weight, bool doSubents = true);
  // The weight the entity is drawn in: its own, its layer's when by layer, the default
  // weight for default; PwDb::kLnWtByBlock when by block.
  int effectiveLineWeight() const;

  // The owning block record (null for a new entity).
  PwDbObjectId blockId() const { return ownerId(); }

  // Draws the entity into a plot. The default draws nothing.
  virtual void plot(PwDbPlotContext& context) const;
  // True for entities a plot draws before all others, beneath the drawing (terrain
  // meshes); false by default.
  virtual bool plotsBeneath() const { return false; }
  // True when what the entity plots follows from its own data (and its vertices) alone,
  // so that only its own write bracket moves it: the drawing's spatial index then keeps
  // it by its extents. False by default: such entities are offered to every pick.
  virtual bool plotsOwnDataOnly() const { return false; }

  // The box around what the entity draws in plan (texts measured by pwdbTextWidth;
  // both corners at z 0). eInvalidExtents when it draws nothing.
  virtual Pwdb::Status getGeomExtents(PwDbExtents& extents) const;

  // Where two curves cross in plan, added to points in the order along this entity.
  // The mode lets this entity (kExtendThis), the other (kExtendArg) or both run on
  // beyond their ends: a line as the whole line, an arc as its circle, an open
  // polyline beyond its first and last segments. eNotApplicable unless both are curves.
  Pwdb::Status intersectWith(const PwDbEntity* other, PwDb::Intersect type, PwGePoint3dArray& points) const;

  // Highlighting is a display state: kept on the entity, not saved.
  Pwdb::Status highlight();
  Pwdb::Status unhighlight();
  bool isHighlighted() const { return m_highlighted; }

  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 protected:
  PwDbEntity();
  // Sub-entities (vertices) follow the entity's layer, colour and line type.
  virtual void propagateProperties();
  void copyPropertiesTo(PwDbEntity& other) const;

 private:
  friend class PwDbBlockTableRecord;
  std::wstring m_layer;  // empty until set: takes the current layer when appended
  std::wstring m_linetype = L"ByLayer";
  int m_colorIndex = 256;
  int m_lineWeight = PwDb::kLnWtByLayer;
  bool m_highlighted = false;
};

// Lines, arcs, circles and polylines, and the curve interface they share.
//
// Parameters run from the start to the end parameter: a line's is the distance from
// its start, an arc's and circle's the angle in radians, a polyline's the vertex index
// plus the fraction of the segment (a closed polyline ends at the number of vertices).
// Distances are measured along the curve from its start. A parameter or distance off
// the curve gives eInvalidInput, and so does a point farther than kOnCurveTolerance
// from it; a curve without geometry (a polyline without vertices) gives eDegenerateGeometry.
class PwDbCurve : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbCurve)

 public:
  virtual bool isClosed() const { return false; }

  Pwdb::Status getStartParam(double& param) const;
  Pwdb::Status getEndParam(double& param) const;
  Pwdb::Status getStartPoint(PwGePoint3d& point) const;
  Pwdb::Status getEndPoint(PwGePoint3d& point) const;
  Pwdb::Status getPointAtParam(double param, PwGePoint3d& point) const;
  Pwdb::Status getParamAtPoint(const PwGePoint3d& point, double& param) const;
  Pwdb::Status getDistAtParam(double param, double& dist) const;
  Pwdb::Status getParamAtDist(double dist, double& param) const;
  Pwdb::Status getDistAtPoint(const PwGePoint3d& point, double& dist) const;
  Pwdb::Status getPointAtDist(double dist, PwGePoint3d& point) const;
  // Derivative of the point by the parameter.
  Pwdb::Status getFirstDeriv(double param, PwGeVector3d& deriv) const;
  Pwdb::Status getFirstDeriv(const PwGePoint3d& point, PwGeVector3d& deriv) const;
  // The point of the curve nearest to the given one; extend lets an open curve run on
  // beyond its ends.
  Pwdb::Status getClosestPointTo(const PwGePoint3d& point, PwGePoint3d& closest, bool extend = false) const;

  // The curve as plan pieces with its parameters (empty for no geometry).
  virtual pwge::CurvePath curvePath() const { return {}; }

 protected:
  PwDbCurve() = default;
};
