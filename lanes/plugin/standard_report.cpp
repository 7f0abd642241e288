#include "lanes/plugin/standard_report.h"

#include <memory>

#include "com/bstr.h"
#include "com/comptr.h"
#include "com/variant.h"
#include "grdx/automation/corridor_interfaces.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "libs/civil/gwx_velmlib.h"
#include "netwrapper/superelevation.h"
#include "win/local_time.h"

namespace lanes {

namespace {

const wchar_t* const kPavementShapeCodes[] = {L"Belag", L"Pave"};
const wchar_t* const kPavementEdgeCodes[] = {L"Fahrspurrand_Außen", L"ETW"};

bool hasCode(IGrdxCodes* codes, const wchar_t* const (&wanted)[2]) {
  LONG n = 0;
  if (!codes || FAILED(codes->get_Count(&n))) return false;
  for (LONG i = 0; i < n; ++i) {
    CComBSTR code;
    if (FAILED(codes->Item(i, &code))) continue;
    const CString text(code.m_str ? code.m_str : L"");
    for (const wchar_t* w : wanted)
      if (text == w) return true;
  }
  return false;
}

template <typename Owner>
bool codesOf(Owner* owner, const wchar_t* const (&wanted)[2]) {
  CComPtr<IGrdxCodes> codes;
  return SUCCEEDED(owner->get_Codes(&codes)) && hasCode(codes, wanted);
}

// The pavement points of one applied assembly, elevations made absolute.
std::vector<PavementPoint> pavementPoints(IGrdxAppliedAssembly* assembly, IGrdxProfile* profile) {
  std::vector<PavementPoint> points;
  CComPtr<IGrdxCalculatedShapes> shapes;
  LONG shapeCount = 0;
  if (FAILED(assembly->get_Shapes(&shapes)) || FAILED(shapes->get_Count(&shapeCount))) return points;
  for (LONG s = 0; s < shapeCount; ++s) {
    CComPtr<IGrdxCalculatedShape> shape;
    CComPtr<IGrdxCalculatedPoints> shapePoints;
    LONG n = 0;
    if (FAILED(shapes->Item(s, &shape)) || !codesOf(shape.p, kPavementShapeCodes)) continue;
    if (FAILED(shape->get_Points(&shapePoints)) || FAILED(shapePoints->get_Count(&n))) continue;
    std::vector<CComPtr<IGrdxCalculatedPoint>> list;
    bool edge = false;
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IGrdxCalculatedPoint> p;
      if (FAILED(shapePoints->Item(i, &p))) continue;
      edge = edge || codesOf(p.p, kPavementEdgeCodes);
      list.push_back(p);
    }
    if (!edge) continue;
    for (const auto& p : list) {
      CComVariant position;
      std::vector<double> soe;
      if (FAILED(p->GetStationOffsetElevationToBaseline(&position)) ||
          FAILED(pwcom::readDoubleArray(position, &soe)) || soe.size() != 3)
        continue;
      double base = 0.0;
      if (profile) profile->ElevationAt(soe[0], &base);
      insertPavementPoint(points, {soe[1], soe[2] + base});
    }
  }
  return points;
}

CString handleText(BSTR handle) { return CString(handle ? handle : L""); }

}  // namespace

bool readCorridorCrossFalls(IDispatch* civilDocument, std::vector<tcorridor>& corridors) {
  corridors.clear();
  CComQIPtr<IGrdxRoadwayDocument> roadway(civilDocument);
  CComPtr<IGrdxCorridors> all;
  if (!roadway || FAILED(roadway->get_Corridors(&all))) return false;
  LONG count = 0;
  all->get_Count(&count);
  for (LONG c = 0; c < count; ++c) {
    CComPtr<IGrdxCorridor> corridor;
    if (FAILED(all->Item(CComVariant(static_cast<int>(c)), &corridor))) continue;
    tcorridor record;
    CComBSTR name, description, handle;
    corridor->get_Name(&name);
    corridor->get_Description(&description);
    corridor->get_Handle(&handle);
    record.name = handleText(name);
    record.description = handleText(description);
    record.handle = handleText(handle);
    CComPtr<IGrdxBaselines> baselines;
    LONG baselineCount = 0;
    if (SUCCEEDED(corridor->get_Baselines(&baselines))) baselines->get_Count(&baselineCount);
    for (LONG b = 0; b < baselineCount; ++b) {
      CComPtr<IGrdxBaseline> baseline;
      CComPtr<IGrdxAlignment> alignment;
      CComBSTR alignmentHandle;
      if (FAILED(baselines->Item(CComVariant(static_cast<int>(b)), &baseline))) continue;
      tbaseline line;
      if (SUCCEEDED(baseline->get_Alignment(&alignment)) && alignment) alignment->get_Handle(&alignmentHandle);
      line.alignmentHandle = handleText(alignmentHandle);
      CComPtr<IGrdxProfile> profile;
      baseline->get_Profile(&profile);
      CComPtr<IGrdxBaselineRegions> regions;
      LONG regionCount = 0;
      if (SUCCEEDED(baseline->get_BaselineRegions(&regions))) regions->get_Count(&regionCount);
      for (LONG g = 0; g < regionCount; ++g) {
        CComPtr<IGrdxBaselineRegion> region;
        CComVariant list;
        std::vector<double> stations;
        if (FAILED(regions->Item(CComVariant(static_cast<int>(g)), &region)) ||
            FAILED(region->GetSortedStations(&list)) || FAILED(pwcom::readDoubleArray(list, &stations)))
          continue;
        for (double s : stations) insertCorridorStation(line.stations, s);
      }
      for (CorridorStation& entry : line.stations) {
        CComPtr<IGrdxAppliedAssembly> assembly;
        if (baseline->AppliedAssembly(CComVariant(entry.station), &assembly) != S_OK || !assembly) continue;
        measureCrossFalls(pavementPoints(assembly, profile), entry);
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
      if (!profileHandle) continue;
      for (INT_PTR p = 0; p < alignment->profiles.GetSize(); ++p)
        if (alignment->profiles[p]->handle == *profileHandle) profileName = alignment->profiles[p]->name;
    }
  }
  zarn_gwx_relsites(&sites);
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
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) in.elements.push_back(*static_cast<taxel*>(elements[i]));
  deleteRecords<taxel>(elements);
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
    for (int i = 0; i < count; ++i) {
      in.superelevation.push_back({rows[i]->station, rows[i]->leftCrossFall, rows[i]->rightCrossFall});
      delete rows[i];
    }
    delete[] rows;
  }
  if ((reportFlags & RF_CROSSFALL) && !in.elements.empty())
    in.roadwayAvailable = readCorridorCrossFalls(document, in.corridors);

  SYSTEMTIME now;
  GetLocalTime(&now);
  in.date.Format(L"%02d.%02d.%04d", now.wDay, now.wMonth, now.wYear);
  in.time.Format(L"%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  zarn_gwx_releaseGrdxObject();

  StandardReport composed = composeStandardReport(in, [](int n) { return getMessageText(n); });
  report = composed.text;
  colourSpans = std::move(composed.colourSpans);
  return 0;
}

}  // namespace lanes
