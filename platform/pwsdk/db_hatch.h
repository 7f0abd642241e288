// PwDbHatch: a hatch or solid fill bounded by loops of polyline vertices with bulges,
// in the plane at its elevation. Only predefined patterns by name are kept; "SOLID" (or
// setSolidFill) fills. The loops are the boundary as given; island detection is the
// plotter's even-odd rule.
#pragma once

#include <string>
#include <vector>

#include "pwsdk/db_entity.h"
#include "pwsdk/ge_array.h"

class PwDbHatch : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(PwDbHatch)

 public:
  enum HatchPatternType : int { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle : int { kNormal = 0, kOuter = 1, kIgnore = 2 };
  enum HatchLoopType : int {
    kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 16,
  };

  PwDbHatch();

  const std::wstring& patternName() const { return m_patternName; }
  HatchPatternType patternType() const { return m_patternType; }
  Pwdb::Status setPattern(HatchPatternType type, const wchar_t* name);
  bool isSolidFill() const { return m_solid; }
  bool associative() const { return m_associative; }
  Pwdb::Status setAssociative(bool associative);
  HatchStyle hatchStyle() const { return m_style; }
  Pwdb::Status setHatchStyle(HatchStyle style);
  double elevation() const { return m_elevation; }
  Pwdb::Status setElevation(double elevation);
  PwGeVector3d normal() const { return m_normal; }
  Pwdb::Status setNormal(const PwGeVector3d& n);
  double patternAngle() const;
  double patternScale() const { return m_patternScale; }
  Pwdb::Status setPatternAngle(double angle);
  Pwdb::Status setPatternScale(double scale);

  // A loop of plan vertices; bulge k belongs to the segment from vertex k to k + 1 (the
  // last to the first); bulges may be empty (all straight) or one per vertex.
  // eInvalidInput for fewer than two vertices or a bulge count that does not fit.
  Pwdb::Status appendLoop(int loopType, const PwGePoint2dArray& vertices, const PwGeDoubleArray& bulges);
  int numLoops() const { return static_cast<int>(m_loops.size()); }
  Pwdb::Status getLoopAt(int index, int& loopType, PwGePoint2dArray& vertices, PwGeDoubleArray& bulges) const;
  Pwdb::Status removeLoopAt(int index);
  // The boundary is kept as given; nothing to compute.
  Pwdb::Status evaluateHatch(bool underEstimateNumLines = false);

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  struct Loop {
    int type = kDefault;
    std::vector<PwGePoint2d> vertices;
    std::vector<double> bulges;
  };
  std::wstring m_patternName = L"SOLID";
  HatchPatternType m_patternType = kPreDefined;
  bool m_solid = true;
  bool m_associative = false;
  HatchStyle m_style = kNormal;
  double m_elevation = 0.0;
  PwGeVector3d m_normal = PwGeVector3d::kZAxis;
  double m_patternAngleDegrees = 0.0;  // degrees, as filed
  double m_patternScale = 1.0;
  std::vector<Loop> m_loops;
};
