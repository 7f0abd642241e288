// Simple entities: line, arc, circle, point and the four-sided solid.
// Angles in radians counter-clockwise from +x. Angles that a drawing file stores in
// degrees are kept in degrees, so a saved and reopened value is the same.
#pragma once

#include "pwsdk/db_entity.h"

class PwDbLine : public PwDbCurve {
  PWRX_DECLARE_MEMBERS(PwDbLine)

 public:
  PwDbLine();
  PwDbLine(const PwGePoint3d& start, const PwGePoint3d& end);
  PwGePoint3d startPoint() const { return m_start; }
  PwGePoint3d endPoint() const { return m_end; }
  Pwdb::Status setStartPoint(const PwGePoint3d& p);
  Pwdb::Status setEndPoint(const PwGePoint3d& p);
  double thickness() const { return m_thickness; }
  Pwdb::Status setThickness(double t);
  PwGeVector3d normal() const { return m_normal; }
  Pwdb::Status setNormal(const PwGeVector3d& n);

  pwge::CurvePath curvePath() const override;
  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwGePoint3d m_start, m_end;
  double m_thickness = 0.0;
  PwGeVector3d m_normal = PwGeVector3d::kZAxis;
};

class PwDbCircle : public PwDbCurve {
  PWRX_DECLARE_MEMBERS(PwDbCircle)

 public:
  PwDbCircle();
  PwDbCircle(const PwGePoint3d& center, const PwGeVector3d& normal, double radius);
  PwGePoint3d center() const { return m_center; }
  Pwdb::Status setCenter(const PwGePoint3d& c);
  double radius() const { return m_radius; }
  Pwdb::Status setRadius(double r);  // eInvalidInput for r <= 0
  PwGeVector3d normal() const { return m_normal; }
  Pwdb::Status setNormal(const PwGeVector3d& n);
  bool isClosed() const override { return true; }

  pwge::CurvePath curvePath() const override;
  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 protected:
  PwGePoint3d m_center;
  double m_radius = 1.0;
  PwGeVector3d m_normal = PwGeVector3d::kZAxis;
};

// Counter-clockwise from the start angle to the end angle.
class PwDbArc : public PwDbCurve {
  PWRX_DECLARE_MEMBERS(PwDbArc)

 public:
  PwDbArc();
  PwDbArc(const PwGePoint3d& center, double radius, double startAngle, double endAngle);
  PwDbArc(const PwGePoint3d& center, const PwGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  PwGePoint3d center() const { return m_center; }
  Pwdb::Status setCenter(const PwGePoint3d& c);
  double radius() const { return m_radius; }
  Pwdb::Status setRadius(double r);  // eInvalidInput for r <= 0
  double startAngle() const;
  Pwdb::Status setStartAngle(double a);
  double endAngle() const;
  Pwdb::Status setEndAngle(double a);
  PwGeVector3d normal() const { return m_normal; }
  Pwdb::Status setNormal(const PwGeVector3d& n);
  PwGePoint3d startPoint() const;
  PwGePoint3d endPoint() const;

  pwge::CurvePath curvePath() const override;
  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwGePoint3d m_center;
  double m_radius = 1.0;
  // Kept in degrees, as filed, so that saving and reading give the same value.
  double m_startDegrees = 0.0;
  double m_endDegrees = 0.0;
  PwGeVector3d m_normal = PwGeVector3d::kZAxis;
};

class PwDbPoint : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbPoint)

 public:
  PwDbPoint();
  explicit PwDbPoint(const PwGePoint3d& position);
  PwGePoint3d position() const { return m_position; }
  Pwdb::Status setPosition(const PwGePoint3d& p);

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwGePoint3d m_position;
};

// A filled triangle or quadrilateral; corners 0, 1, 3, 2 run around its outline (a
// triangle repeats its third corner as the fourth).
class PwDbSolid : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbSolid)

 public:
  PwDbSolid();
  PwDbSolid(const PwGePoint3d& p0, const PwGePoint3d& p1, const PwGePoint3d& p2, const PwGePoint3d& p3);
  PwDbSolid(const PwGePoint3d& p0, const PwGePoint3d& p1, const PwGePoint3d& p2);
  Pwdb::Status getPointAt(int index, PwGePoint3d& p) const;  // eInvalidIndex outside 0..3
  Pwdb::Status setPointAt(int index, const PwGePoint3d& p);

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  PwGePoint3d m_points[4];
};
