/*
 * Gathers what the standards check needs into one StandardReportInput and has the report text
 * composed from it. The alignment and profile come in as handles, but the element and vertex
 * queries take names, so the site tree is searched first to turn the one into the other. The
 * report flags decide whether superelevation and corridors are read as well; corridors are reduced
 * to cross falls per station. The drawing is read while the civil connection is held, and
 * composing follows after its release.
 */
#include "lanes/plugin/standard_report.h"

#include <memory>

#include "com/comptr.h"
#include "common/plugin/corridor_walk.h"
#include "grdx/automation/corridor_interfaces.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "libs/civil/gwx_velmlib.h"
#include "netwrapper/superelevation.h"
#include "pwsdk/ed/ut_printf.h"
#include "win/local_time.h"

namespace lanes {

namespace {

// The pavement points of one section: every placed point of a pavement shape that has a
// pavement edge point, elevations made absolute with the baseline's profile.
std::vector<PavementPoint> pavementPoints(const velm::CorridorSection& section, IGrdxProfile* profile) {
  std::vector<PavementPoint> points;
  for (const velm::SectionShape& shape : section.shapes) {
    if (!velm::hasAnyCode(shape.codes, {L"Belag", L"Pave"})) continue;
    // The edge test needs a pass of its own, because an edge code on the last point also admits
    // the points before it.
    bool edge = false;
    for (const velm::SectionPoint& p : shape.points) edge = edge || velm::hasAnyCode(p.codes, {L"Fahrspurrand_Außen", L"ETW"});
    if (!edge) continue;
    for (const velm::SectionPoint& p : shape.points) {
      if (!p.placed) continue;
      // Without a profile base stays 0 and the elevation remains as the section gives it. With the
      // profile at 120.00, a point at -0.05 becomes 119.95.
      double base = 0.0;
      if (profile) profile->ElevationAt(p.station, &base);
      insertPavementPoint(points, {p.offset, p.elevation + base});
    }
  }
  return points;
}

}  // namespace

bool readCorridorCrossFalls(IDispatch* civilDocument, std::vector<tcorridor>& corridors,
                            velm::CorridorFailures* failures) {
  corridors.clear();
  CComQIPtr<IGrdxRoadwayDocument> roadway(civilDocument);
  CComPtr<IGrdxCorridors> all;
  if (!roadway || FAILED(roadway->get_Corridors(&all)) || !all) return false;
  // The walk reports into a reference, so a caller that passes no list gets this local one, whose
  // entries are dropped. It is declared before the walk and so outlives it.
  velm::CorridorFailures unsaid;
  velm::CorridorWalk walk(failures != nullptr ? *failures : unsaid);
  for (const velm::WalkedCorridor& corridor : walk.corridors(all)) {
    tcorridor record;
    record.name = corridor.name;
    record.description = corridor.description;
    record.handle = corridor.handle;
    for (const velm::WalkedBaseline& baseline : walk.baselines(corridor)) {
      tbaseline line;
      line.alignmentHandle = baseline.alignmentHandle;
      // The stations of all regions are gathered before any section is read, so a station that two
      // regions share is measured once.
      for (const velm::WalkedRegion& region : walk.regions(corridor, baseline))
        for (double s : region.stations) insertCorridorStation(line.stations, s);
      for (CorridorStation& entry : line.stations) {
        velm::CorridorSection section;
        // A section that cannot be read leaves its station in the list, only without measured
        // cross falls.
        if (!walk.section(corridor, baseline, entry.station, velm::CorridorWalk::Parts::Shapes, section)) continue;
        measureCrossFalls(pavementPoints(section, baseline.profile), entry);
      }
      record.baselines.push_back(std::move(line));
    }
    corridors.push_back(std::move(record));
  }
  return true;
}

int buildStandardReport(const CString& alignmentHandle, const CString* profileHandle, const tdesignstd& record,
                        CString& report, std::vector<std::uint32_t>& colourSpans, int reportFlags) {
  IGrdxDocument* document = nullptr;
  // This exit is taken before a connection is held, so unlike the later ones it does not call
  // zarn_gwx_releaseGrdxObject.
  if (zarn_gwx_getGrdxObject(&document, nullptr) < 1) {
    // An empty report would read as a drawing without findings.
    report = getMessageText(9002) + L"\n";
    colourSpans.clear();
    return 0;
  }
  StandardReportInput in;
  in.country = standardInForce.country;
  in.record = record;
  in.flags = reportFlags;
  in.alignmentHandle = alignmentHandle;

  CPtrArray sites;
  zarn_gwx_getsites(&sites);
  CString siteName, alignmentName, profileName;
  bool found = false, siteless = false;
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    const tsite* site = static_cast<tsite*>(sites[s]);
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
      const talignment* alignment = site->alignments[a];
      if (alignment->handle == alignmentHandle) {
        found = true;
        siteName = site->name;
        siteless = site->name.IsEmpty();
        alignmentName = alignment->name;
      }
      // The profile is searched under every alignment, not only the one that matched. The names
      // are copied into the local strings because the tree is given back right after the loops.
      if (!profileHandle) continue;
      for (INT_PTR p = 0; p < alignment->profiles.GetSize(); ++p)
        if (alignment->profiles[p]->handle == *profileHandle) profileName = alignment->profiles[p]->name;
    }
  }
  zarn_gwx_relsites(&sites);
  // An alignment with an empty name counts as not found, since the queries below look it up by
  // name.
  if (!found || alignmentName.IsEmpty()) {
    zarn_gwx_releaseGrdxObject();
    report.Empty();
    colourSpans.clear();
    return 0;
  }
  // Alignments of no site are asked for under the empty site name; the header names
  // them as the dialogs do.
  in.siteName = siteless ? getMessageText(9003) : siteName;
  in.alignmentName = alignmentName;

  CPtrArray elements;
  zarn_gwx_gethelem(siteName, alignmentName, &in.startStation, &elements, nullptr);
  // The elements are copied by value into the input, so the records can be deleted at once; the
  // vertices are treated the same way.
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) in.elements.push_back(*static_cast<taxel*>(elements[i]));
  deleteRecords<taxel>(elements);
  // profileName is empty when no profile was chosen and also when its handle matched none. Either
  // way the vertices stay empty, and the superelevation below is skipped even if RF_VERTICAL is
  // set.
  if (!profileName.IsEmpty()) {
    CPtrArray vertices;
    int layout = 0;
    zarn_gwx_getvelem(siteName, alignmentName, profileName, &layout, &vertices);
    for (INT_PTR i = 0; i < vertices.GetSize(); ++i) in.vertices.push_back(*static_cast<tvert*>(vertices[i]));
    deleteRecords<tvert>(vertices);
  }
  if ((reportFlags & RF_VERTICAL) && !in.vertices.empty()) {
    const CZRK_SuperElevation superelevation(alignmentHandle.GetString());
    ZrkSuperElevationDataElement** rows = nullptr;
    const int count = superelevation.GetSuperElevations(&rows);
    // The rows and the array of pointers to them are separate allocations, both freed here: each
    // row once its values are copied, the array after the loop.
    for (int i = 0; i < count; ++i) {
      in.superelevation.push_back({rows[i]->station, rows[i]->leftCrossFall, rows[i]->rightCrossFall});
      delete rows[i];
    }
    delete[] rows;
  }
  if ((reportFlags & RF_CROSSFALL) && !in.elements.empty()) {
    // What of a corridor cannot be read is said; the check goes on with the rest.
    velm::CorridorFailures failures;
    in.roadwayAvailable = readCorridorCrossFalls(document, in.corridors, &failures);
    for (const velm::CorridorFailure& f : failures)
      pwutPrintf(L"\n%s", velm::corridorFailureText(f, [](int n) { return getMessageText(n); }).GetString());
  }

  SYSTEMTIME now;
  GetLocalTime(&now);
  in.date.Format(L"%02d.%02d.%04d", now.wDay, now.wMonth, now.wYear);
  // Two digits with leading zeros: 9 hours, 5 minutes and 3 seconds give 09:05:03.
  in.time.Format(L"%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  // The corridor read above was the last use of document, so the connection can go before the
  // report is composed.
  zarn_gwx_releaseGrdxObject();

  StandardReport composed = composeStandardReport(in, [](int n) { return getMessageText(n); });
  report = composed.text;
  colourSpans = std::move(composed.colourSpans);
  return 0;
}

}  // namespace lanes
