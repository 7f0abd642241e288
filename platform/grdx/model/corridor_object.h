// A corridor: a drawing entity in model space that sweeps assemblies along baselines.
// A baseline follows an alignment and one of its profiles and holds regions; a region
// applies one assembly between two stations, at its regular and key stations and at the
// stations added to it. The sections are computed from the alignment, profile, assembly
// and superelevation as they are when asked; the region's station list is the one its
// last rebuild made, so stations added since wait for the next rebuild.
#pragma once

#include <string>
#include <vector>

#include "grdx/model/civil_object.h"
#include "grdx/corridor/region_stations.h"
#include "pwsdk/db/db_entity.h"

namespace grdx {

struct CorridorRegion {
  std::wstring name;
  PwDbObjectId assembly;
  corridor::RegionDefinition definition;
  std::vector<double> stations;  // as the last rebuild made them, ascending
};

struct CorridorBaseline {
  PwDbObjectId alignment;
  PwDbObjectId profile;
  std::vector<CorridorRegion> regions;
};

}  // namespace grdx

class GrdxDbCorridor : public grdx::NamedObject<PwDbEntity> {
  PWRX_DECLARE_MEMBERS(GrdxDbCorridor)

 public:
  GrdxDbCorridor();

  const std::vector<grdx::CorridorBaseline>& baselines() const { return m_baselines; }
  Pwdb::Status addBaseline(const grdx::CorridorBaseline& baseline);
  // Adds a station to a region's definition (write open); it joins the station list at
  // the next rebuild. eInvalidInput for a region that does not exist or a station
  // outside it.
  Pwdb::Status addStation(std::size_t baseline, std::size_t region, const grdx::corridor::AddedStation& station);
  // Takes the station lists a rebuild made, one per region in baseline order.
  Pwdb::Status setStations(const std::vector<std::vector<double>>& stations);
  // True when a station was added since the last rebuild.
  bool outOfDate() const { return m_outOfDate; }

  void plot(PwDbPlotContext& context) const override;
  void dumpFields(PwDbDumper& dumper) const override;
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override;
  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override;

 private:
  std::vector<grdx::CorridorBaseline> m_baselines;
  bool m_outOfDate = true;
};
