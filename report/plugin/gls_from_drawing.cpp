#include "report/plugin/gls_from_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/com.h"
#include "grdx/automation/corridor_interfaces.h"
#include "grdx/automation/profile_interfaces.h"
#include "libs/civil/gwx_velmlib.h"
#include "report/plugin/report_services.h"
#include "report/plugin/section_sampling.h"

namespace report {

namespace {

constexpr double kRegionStationTolerance = 1e-6;  // m: a row station the region has

bool hasCode(IGrdxCodes* codes, std::initializer_list<const wchar_t*> wanted) {
  LONG count = 0;
  if (!codes || FAILED(codes->get_Count(&count))) return false;
  for (LONG i = 0; i < count; ++i) {
    BSTR code = nullptr;
    if (FAILED(codes->Item(i, &code))) continue;
    const CString text = takeText(code);
    for (const wchar_t* w : wanted)
      if (text == w) return true;
  }
  return false;
}

template <typename T>
bool objectHasCode(T* object, std::initializer_list<const wchar_t*> wanted) {
  CComPtr<IGrdxCodes> codes;
  return object && SUCCEEDED(object->get_Codes(&codes)) && hasCode(codes, wanted);
}

// The pavement edge points of the section at a station: (station, offset, elevation),
// ascending by offset.
std::vector<CorridorPoint> pavementPoints(IGrdxBaseline* baseline, IGrdxProfile* profile, double station) {
  std::vector<CorridorPoint> points;
  CComPtr<IGrdxAppliedAssembly> assembly;
  CComPtr<IGrdxCalculatedLinks> links;
  LONG count = 0;
  if (FAILED(baseline->AppliedAssembly(CComVariant(station), &assembly)) || !assembly ||
      FAILED(assembly->get_Links(&links)) || !links || FAILED(links->get_Count(&count)))
    return points;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxCalculatedLink> link;
    CComPtr<IGrdxCalculatedPoints> linkPoints;
    LONG pointCount = 0;
    if (FAILED(links->Item(i, &link)) || !link || !objectHasCode(link.p, {L"Belag", L"Pave"}) ||
        FAILED(link->get_Points(&linkPoints)) || !linkPoints || FAILED(linkPoints->get_Count(&pointCount)))
      continue;
    // A lane's link runs from the crown out to its edge point; one edge code on the link
    // makes it count.
    bool edge = false;
    std::vector<CComPtr<IGrdxCalculatedPoint>> members;
    for (LONG k = 0; k < pointCount; ++k) {
      CComPtr<IGrdxCalculatedPoint> point;
      if (FAILED(linkPoints->Item(k, &point)) || !point) continue;
      edge = edge || objectHasCode(point.p, {L"Fahrspurrand_Au\u00dfen", L"ETW"});
      members.push_back(point);
    }
    if (!edge) continue;
    for (const auto& point : members) {
      CComVariant position;
      std::vector<double> soe;
      if (FAILED(point->GetStationOffsetElevationToBaseline(&position)) || !readDoubleArray(position, soe) ||
          soe.size() != 3)
        continue;
      double base = 0;
      if (profile) profile->ElevationAt(soe[0], &base);
      insertCorridorPoint(points, {soe[0], soe[1], soe[2] + base});
    }
  }
  return points;
}

std::vector<double> regionStations(IGrdxBaselineRegion* region, bool& readable) {
  CComVariant array;
  std::vector<double> stations;
  readable = SUCCEEDED(region->GetSortedStations(&array)) && readDoubleArray(array, stations);
  return stations;
}

// The corridor step: the question, the table's stations added to the regions of the
// report alignment's corridors, and the pavement values read at their stations. Only
// baselines along the report's alignment take part: another alignment's stations mean
// nothing there.
void readCorridorValues(const CString& alignmentHandle, const std::function<bool()>& askAddStations,
                        std::vector<tglsRow>& rows) {
  const bool addStations = askAddStations();
  IGrdxRoadwayDocument* document = roadwayDocument();
  CComPtr<IGrdxCorridors> corridors;
  LONG count = 0;
  if (!document || FAILED(document->get_Corridors(&corridors)) || !corridors || FAILED(corridors->get_Count(&count)))
    return;
  for (LONG c = 0; c < count; ++c) {
    CComPtr<IGrdxCorridor> corridor;
    CComPtr<IGrdxBaselines> baselines;
    LONG baselineCount = 0;
    if (FAILED(corridors->Item(CComVariant(static_cast<int>(c)), &corridor)) || !corridor ||
        FAILED(corridor->get_Baselines(&baselines)) || !baselines || FAILED(baselines->get_Count(&baselineCount)))
      continue;
    for (LONG b = 0; b < baselineCount; ++b) {
      CComPtr<IGrdxBaseline> baseline;
      CComPtr<IGrdxAlignment> alignment;
      if (FAILED(baselines->Item(CComVariant(static_cast<int>(b)), &baseline)) || !baseline ||
          FAILED(baseline->get_Alignment(&alignment)) || !alignment)
        continue;
      BSTR handle = nullptr;
      alignment->get_Handle(&handle);
      if (takeText(handle) != alignmentHandle) continue;
      CComPtr<IGrdxProfile> profile;
      baseline->get_Profile(&profile);
      CComPtr<IGrdxBaselineRegions> regions;
      LONG regionCount = 0;
      std::vector<double> stations;
      if (SUCCEEDED(baseline->get_BaselineRegions(&regions)) && regions &&
          SUCCEEDED(regions->get_Count(&regionCount))) {
        for (LONG r = 0; r < regionCount; ++r) {
          CComPtr<IGrdxBaselineRegion> region;
          if (FAILED(regions->Item(CComVariant(static_cast<int>(r)), &region)) || !region) continue;
          bool readable = false;
          std::vector<double> have = regionStations(region, readable);
          if (addStations && readable) {
            double start = 0, end = 0;
            region->get_StartStation(&start);
            region->get_EndStation(&end);
            bool added = false;
            for (const tglsRow& row : rows) {
              // A station outside the region is not the region's to take.
              if (row.station < start - kRegionStationTolerance || row.station > end + kRegionStationTolerance)
                continue;
              bool known = false;
              for (double s : have) known = known || std::fabs(s - row.station) < kRegionStationTolerance;
              if (!known) added = SUCCEEDED(region->AddStation(row.station, CComBSTR(row.label.GetString()))) || added;
            }
            if (added) corridor->Rebuild();
            have = regionStations(region, readable);
          }
          if (!readable) continue;
          for (double s : have) stations.insert(std::lower_bound(stations.begin(), stations.end(), s), s);
        }
      }
      for (double s : stations) applyCorridorSection(pavementPoints(baseline, profile, s), rows);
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

  BSTR handle = nullptr;
  alignment->get_Handle(&handle);
  const CString alignmentHandle = takeText(handle);
  buildGlsTableFrom(
      inputs, catalogueTexts(),
      [&](std::vector<tglsRow>& rows) { readCorridorValues(alignmentHandle, askAddStations, rows); }, table);
}

}  // namespace report
