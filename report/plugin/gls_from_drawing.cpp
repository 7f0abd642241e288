#include "report/plugin/gls_from_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/com.h"
#include "common/plugin/corridor_walk.h"
#include "grdx/automation/corridor_interfaces.h"
#include "grdx/automation/profile_interfaces.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/ed/ut_printf.h"
#include "report/plugin/report_services.h"
#include "report/plugin/section_sampling.h"

namespace report {

namespace {

constexpr double kRegionStationTolerance = 1e-6;  // m: a row station the region has

// The pavement edge points of a section: the points of every pavement link that has an
// edge point, as (station, offset, elevation) with the elevation made absolute,
// ascending by offset. A lane's link runs from the crown out to its edge point; one
// edge code on the link makes it count.
std::vector<CorridorPoint> pavementPoints(const velm::CorridorSection& section, IGrdxProfile* profile) {
  std::vector<CorridorPoint> points;
  for (const velm::SectionLink& link : section.links) {
    if (!velm::hasAnyCode(link.codes, {L"Belag", L"Pave"})) continue;
    bool edge = false;
    for (const velm::SectionPoint& p : link.points) edge = edge || velm::hasAnyCode(p.codes, {L"Fahrspurrand_Au\u00dfen", L"ETW"});
    if (!edge) continue;
    for (const velm::SectionPoint& p : link.points) {
      if (!p.placed) continue;
      double base = 0;
      if (profile) profile->ElevationAt(p.station, &base);
      insertCorridorPoint(points, {p.station, p.offset, p.elevation + base});
    }
  }
  return points;
}

// The corridor step: the question, the table's stations added to the regions of the
// report alignment's corridors, and the pavement values read at their stations. Only
// baselines along the report's alignment take part: another alignment's stations mean
// nothing there. What cannot be read or changed is passed over and noted.
void readCorridorValues(const CString& alignmentHandle, const std::function<bool()>& askAddStations,
                        std::vector<tglsRow>& rows, velm::CorridorFailures& failures) {
  const bool addStations = askAddStations();
  IGrdxRoadwayDocument* document = roadwayDocument();
  CComPtr<IGrdxCorridors> corridors;
  if (document) document->get_Corridors(&corridors);
  velm::CorridorWalk walk(failures);
  for (const velm::WalkedCorridor& corridor : walk.corridors(corridors)) {
    for (const velm::WalkedBaseline& baseline : walk.baselines(corridor)) {
      if (baseline.alignmentHandle != alignmentHandle) continue;
      std::vector<double> stations;
      for (velm::WalkedRegion& region : walk.regions(corridor, baseline)) {
        if (addStations && region.stationsRead) {
          bool added = false;
          for (const tglsRow& row : rows) {
            // A station outside the region is not the region's to take.
            if (row.station < region.start - kRegionStationTolerance || row.station > region.end + kRegionStationTolerance)
              continue;
            bool known = false;
            for (double s : region.stations) known = known || std::fabs(s - row.station) < kRegionStationTolerance;
            if (!known) added = walk.addStation(corridor, baseline, &region, row.station, row.label) || added;
          }
          if (added) walk.rebuild(corridor);
          walk.readStations(corridor, baseline, region);
        }
        if (!region.stationsRead) continue;
        for (double s : region.stations) stations.insert(std::lower_bound(stations.begin(), stations.end(), s), s);
      }
      for (double s : stations) {
        velm::CorridorSection section;
        if (walk.section(corridor, baseline, s, velm::CorridorWalk::Parts::Links, section))
          applyCorridorSection(pavementPoints(section, baseline.profile), rows);
      }
    }
  }
}

}  // namespace

void buildGlsTable(IGrdxDocument* document, IGrdxDatabase* database, const CString& siteName,
                   const CString& alignmentName, const CString& groupName, const CString& profileName,
                   const std::function<bool()>& askAddStations, tglsTable& table) {
  CComPtr<IGrdxAlignment> alignment = findAlignment(document, database, siteName, alignmentName);
  if (!alignment) return;
  GlsInputs inputs;
  CPtrArray elements;
  zarn_gwx_gethelemp(alignment, &inputs.startStation, &elements, nullptr);
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) inputs.elements.push_back(*static_cast<taxel*>(elements[i]));
  deleteRecords<taxel>(elements);

  std::vector<tsl> lines;
  collectSampleLines(document, database, siteName, alignmentName, groupName, lines);
  for (const tsl& line : lines) inputs.sampleLines.push_back({line.name, line.station});

  CComPtr<IGrdxProfiles> profiles;
  CComPtr<IGrdxProfile> profile;
  if (SUCCEEDED(alignment->get_Profiles(&profiles)) && profiles &&
      SUCCEEDED(profiles->Item(CComVariant(profileName.GetString()), &profile)) && profile) {
    CPtrArray points;
    int layout = 0;
    zarn_gwx_getvelemp(profile, &layout, &points);
    for (INT_PTR i = 0; i < points.GetSize(); ++i) inputs.points.push_back(*static_cast<tvert*>(points[i]));
    deleteRecords<tvert>(points);
  }

  const CString alignmentHandle = textOf(alignment.p, &IGrdxAlignment::get_Handle);
  velm::CorridorFailures failures;
  buildGlsTableFrom(
      inputs, catalogueTexts(),
      [&](std::vector<tglsRow>& rows) { readCorridorValues(alignmentHandle, askAddStations, rows, failures); }, table);
  // What of a corridor could not be read or changed is said; the table keeps the rest.
  for (const velm::CorridorFailure& f : failures)
    pwutPrintf(L"\n%s", velm::corridorFailureText(f, [](int n) { return getMessageText(n); }).GetString());
}

}  // namespace report
