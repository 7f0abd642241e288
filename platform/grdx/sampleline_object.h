// A sample line: a drawing entity in model space ("GRDX_SAMPLE_LINE") of one
// sample-line group, with its name, its station on the group's alignment and its plan
// vertices.
#pragma once

#include <string>
#include <vector>

#include "pwsdk/db_entity.h"

class GrdxDbSampleLine : public PwDbEntity {
  PWRX_DECLARE_MEMBERS(GrdxDbSampleLine)

 public:
  GrdxDbSampleLine();

  const std::wstring& name() const { return m_name; }
  Pwdb::Status setName(const std::wstring& name);
  PwDbObjectId groupId() const { return m_group; }
  Pwdb::Status setGroupId(PwDbObjectId id);
  double station() const { return m_station; }
  const std::vector<PwGePoint2d>& vertices() const { return m_vertices; }
  // eInvalidInput for fewer than two vertices or a value that is no finite number.
  Pwdb::Status setGeometry(double station, std::vector<PwGePoint2d> vertices);

  void plot(PwDbPlotContext& context) const override;
  bool plotsOwnDataOnly() const override { return true; }
  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::wstring m_name;
  PwDbObjectId m_group;
  double m_station = 0.0;
  std::vector<PwGePoint2d> m_vertices;
};
