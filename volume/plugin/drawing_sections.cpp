#include "volume/plugin/drawing_sections.h"

#include <cmath>
#include <numbers>

#include "com/bstr.h"
#include "com/variant.h"
#include "grdx/automation/surface_interfaces.h"
#include "volume/core/volume_messages.h"

namespace vol {

namespace {

// Coordinates beyond this do not fit the REB fields.
constexpr double kFieldRange = 9999999.0;
// A sample line lies on a corridor section station within this distance, m.
constexpr double kCorridorStationTolerance = 0.000001;

CString nameOf(IGrdxSampleLine* line) {
  CComBSTR name;
  if (line != nullptr) line->get_Name(&name);
  return CString(name.m_str != nullptr ? name.m_str : L"");
}

CComPtr<IGrdxSampleLine> sampleLineAt(IGrdxSampleLines* lines, int index) {
  CComPtr<IGrdxSampleLine> line;
  if (lines != nullptr) lines->Item(CComVariant(static_cast<long>(index)), &line);
  return line;
}

bool vertexXY(IGrdxSampleLineVertices* vertices, LONG index, double& x, double& y) {
  CComPtr<IGrdxSampleLineVertex> vertex;
  if (FAILED(vertices->Item(index, &vertex)) || vertex == nullptr) return false;
  CComVariant location;
  std::vector<double> xyz;
  if (FAILED(vertex->get_Location(&location)) || FAILED(pwcom::readDoubleArray(location, &xyz)) || xyz.size() < 2)
    return false;
  x = xyz[0];
  y = xyz[1];
  return true;
}

// The sample line's plan ends; false when its vertices cannot be read.
bool lineEnds(IGrdxSampleLine* line, double& x1, double& y1, double& x2, double& y2) {
  CComPtr<IGrdxSampleLineVertices> vertices;
  LONG count = 0;
  if (line == nullptr || FAILED(line->get_Vertices(&vertices)) || vertices == nullptr ||
      FAILED(vertices->get_Count(&count)) || count < 1)
    return false;
  return vertexXY(vertices, 0, x1, y1) && vertexXY(vertices, count - 1, x2, y2);
}

// Signed offset of a plan point from the alignment: negative left of the direction of
// travel.
bool signedOffset(IGrdxAlignment* alignment, double x, double y, double& offset) {
  double station = 0;
  double off = 0;
  if (FAILED(alignment->StationOffset(x, y, &station, &off))) return false;
  double xa = 0;
  double ya = 0;
  double d = 0;
  if (FAILED(alignment->PointLocation(station, 0, &xa, &ya, &d))) return false;
  double a = std::numbers::pi / 2 - d;
  if (a < 0) a += 2 * std::numbers::pi;
  offset = std::fabs(off);
  if (std::sin(a) * (x - xa) - std::cos(a) * (y - ya) < 0) offset = -offset;
  return true;
}

void setRole(tProf& record, const CString& role, const CString& number) {
  if (role == L"1") record.bounds[0].line1 = number;
  if (role == L"0") record.bounds[1].line1 = number;
  if (role == L"2") record.bounds[2].line1 = number;
  if (role == L"3") record.bounds[3].line1 = number;
  for (tBound& b : record.bounds) b.value = 0;
}

}  // namespace

bool collectSections(IGrdxDocument* document, const DrawingComponents& components, int procedure,
                     tVolumeData& data, CString* failure) {
  if (components.group == nullptr || components.alignment == nullptr) return false;
  CComPtr<IGrdxSampleLines> lines;
  if (FAILED(components.group->get_SampleLines(&lines)) || lines == nullptr) return false;
  CComPtr<IGrdxSurfaces> surfaces;
  LONG surfaceCount = 0;
  if (document != nullptr && SUCCEEDED(document->get_Surfaces(&surfaces)) && surfaces != nullptr)
    surfaces->get_Count(&surfaceCount);

  for (size_t pi = 0; pi < data.positions.size(); ++pi) {
    tPosition& p = *data.positions[pi];
    if (p.surfaces.empty()) continue;
    const size_t firstRecord = p.sections.size();
    for (int m = components.first; m <= components.last; ++m) {
      CComPtr<IGrdxSampleLine> line = sampleLineAt(lines, m);
      auto record = std::make_unique<tProf>();
      if (line == nullptr || FAILED(line->get_Station(&record->station))) {
        if (failure != nullptr) failure->Format(L"%d", m + 1);
        return false;
      }
      addStation(data, record->station);
      p.sections.push_back(std::move(record));
    }
    for (LONG si = 0; si < surfaceCount; ++si) {
      CComPtr<IGrdxSurface> surface;
      CComBSTR surfaceName;
      if (FAILED(surfaces->Item(CComVariant(static_cast<long>(si)), &surface)) || surface == nullptr ||
          FAILED(surface->get_Name(&surfaceName)))
        continue;
      const CString name(surfaceName.m_str != nullptr ? surfaceName.m_str : L"");
      for (size_t k = 0; k < p.surfaces.size(); ++k) {
        const tSurf& t = *p.surfaces[k];
        if (t.name != name) continue;
        auto kz = std::make_unique<tKZ>();
        kz->number.Format(L"%d%d", static_cast<int>(pi), static_cast<int>(k + 1));
        for (int m = components.first; m <= components.last; ++m) {
          tProf& record = *p.sections[firstRecord + static_cast<size_t>(m - components.first)];
          if (record.values.empty()) record.values.assign(1, 0.0);
          if (procedure == kReb21033) {
            data.layerThickness = p.thickness;
          } else {
            setRole(record, t.role, kz->number);
          }
          CComPtr<IGrdxSampleLine> line = sampleLineAt(lines, m);
          double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
          if (!lineEnds(line, x1, y1, x2, y2)) {
            if (failure != nullptr) *failure = nameOf(line);
            if (failure != nullptr && failure->IsEmpty()) failure->Format(L"%d", m + 1);
            return false;
          }
          auto section = std::make_unique<tProfKZ>();
          section->station = record.station;
          CComVariant triples;
          std::vector<double> xyz;
          if (SUCCEEDED(surface->SampleElevations(x1, y1, x2, y2, &triples)) &&
              SUCCEEDED(pwcom::readDoubleArray(triples, &xyz)) && xyz.size() >= 3) {
            for (size_t i = 0; i + 2 < xyz.size(); i += 3) {
              double offset = 0;
              if (!signedOffset(components.alignment, xyz[i], xyz[i + 1], offset)) continue;
              section->values.push_back(offset);
              section->values.push_back(xyz[i + 2]);
            }
            if (procedure == kReb21033 && !section->values.empty()) {
              // Each surface's line follows the last one, closed by the no-value pair;
              // the list keeps one trailing 0.
              SectionValues& v = record.values;
              v.pop_back();
              v.insert(v.end(), section->values.begin(), section->values.end());
              v.push_back(kNoValue);
              v.push_back(kNoValue);
              v.push_back(0.0);
            }
          }
          kz->sections.push_back(std::move(section));
        }
        data.lines.push_back(std::move(kz));
      }
    }
  }
  return true;
}

bool buildSectionPoints(const DrawingComponents& components, tVolumeData& data, const RebuildQuestion& ask,
                        const std::function<void()>& warnOutOfRange) {
  bool anyShapes = false;
  for (const auto& p : data.positions) anyShapes = anyShapes || !p->corrShapes.empty();
  if (!anyShapes || components.corridor == nullptr || components.group == nullptr) return true;

  CComPtr<IGrdxBaselines> baselines;
  LONG baselineCount = 0;
  if (FAILED(components.corridor->get_Baselines(&baselines)) || baselines == nullptr ||
      FAILED(baselines->get_Count(&baselineCount)) || baselineCount < 1)
    return true;
  CComPtr<IGrdxBaseline> baseline;
  if (FAILED(baselines->Item(CComVariant(static_cast<long>(baselineCount - 1)), &baseline)) || baseline == nullptr)
    return true;
  CComPtr<IGrdxSampleLines> lines;
  if (FAILED(components.group->get_SampleLines(&lines)) || lines == nullptr) return true;

  struct Range {
    double start, end;
  };
  std::vector<Range> regions;
  std::vector<double> sectionStations;
  auto readRegions = [&] {
    regions.clear();
    sectionStations.clear();
    CComPtr<IGrdxBaselineRegions> rs;
    LONG count = 0;
    if (FAILED(baseline->get_BaselineRegions(&rs)) || rs == nullptr || FAILED(rs->get_Count(&count))) return;
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxBaselineRegion> r;
      if (FAILED(rs->Item(CComVariant(static_cast<long>(i)), &r)) || r == nullptr) continue;
      Range range{0, 0};
      r->get_StartStation(&range.start);
      r->get_EndStation(&range.end);
      regions.push_back(range);
      CComVariant stations;
      std::vector<double> list;
      if (SUCCEEDED(r->GetSortedStations(&stations)) && SUCCEEDED(pwcom::readDoubleArray(stations, &list)))
        sectionStations.insert(sectionStations.end(), list.begin(), list.end());
    }
  };
  auto nearSection = [&](double s, double& found) {
    for (double c : sectionStations) {
      if (std::fabs(c - s) < kCorridorStationTolerance) {
        found = c;
        return true;
      }
    }
    return false;
  };
  auto stationOf = [&](int m, double& s) {
    CComPtr<IGrdxSampleLine> line = sampleLineAt(lines, m);
    return line != nullptr && SUCCEEDED(line->get_Station(&s));
  };

  readRegions();
  std::vector<double> missing;
  for (int m = components.first; m <= components.last; ++m) {
    double s = 0;
    double found = 0;
    if (!stationOf(m, s)) continue;
    bool inRegion = false;
    for (const Range& r : regions) inRegion = inRegion || (r.start <= s && s <= r.end);
    if (inRegion && !nearSection(s, found)) missing.push_back(s);
  }
  if (!missing.empty() && ask && ask()) {
    for (double s : missing) baseline->AddStation(s, CComBSTR(L"REB"));
    components.corridor->Rebuild();
    readRegions();
  }

  bool warned = false;
  for (const auto& pp : data.positions) {
    tPosition& p = *pp;
    if (p.corrShapes.empty()) continue;
    const CComBSTR code(p.corrShapes.front()->code.GetString());
    for (int m = components.first; m <= components.last; ++m) {
      double s = 0;
      if (!stationOf(m, s)) continue;
      double found = 0;
      if (nearSection(s, found)) s = found;
      CComPtr<IGrdxAppliedAssembly> assembly;
      if (FAILED(baseline->AppliedAssembly(CComVariant(s), &assembly)) || assembly == nullptr) continue;
      auto record = std::make_unique<tProf>();
      record->station = s;
      record->values.clear();
      CComPtr<IGrdxCalculatedShapes> shapes;
      LONG shapeCount = 0;
      if (SUCCEEDED(assembly->GetShapesByCode(code, &shapes)) && shapes != nullptr) shapes->get_Count(&shapeCount);
      for (LONG si = 0; si < shapeCount; ++si) {
        CComPtr<IGrdxCalculatedShape> shape;
        CComPtr<IGrdxCalculatedLinks> links;
        LONG linkCount = 0;
        if (FAILED(shapes->Item(si, &shape)) || shape == nullptr || FAILED(shape->get_Links(&links)) ||
            links == nullptr || FAILED(links->get_Count(&linkCount)))
          continue;
        bool haveFirst = false;
        double first[2] = {0, 0};
        for (LONG li = 0; li < linkCount; ++li) {
          CComPtr<IGrdxCalculatedLink> link;
          CComPtr<IGrdxCalculatedPoints> points;
          LONG pointCount = 0;
          if (FAILED(links->Item(li, &link)) || link == nullptr || FAILED(link->get_Points(&points)) ||
              points == nullptr || FAILED(points->get_Count(&pointCount)))
            continue;
          for (LONG k = 0; k + 1 < pointCount; ++k) {
            CComPtr<IGrdxCalculatedPoint> point;
            CComVariant soe;
            std::vector<double> v;
            if (FAILED(points->Item(k, &point)) || point == nullptr ||
                FAILED(point->GetStationOffsetElevationToBaseline(&soe)) ||
                FAILED(pwcom::readDoubleArray(soe, &v)) || v.size() < 3)
              continue;
            record->values.push_back(v[1]);
            record->values.push_back(v[2]);
            if (!haveFirst) {
              first[0] = v[1];
              first[1] = v[2];
              haveFirst = true;
            }
            CComVariant xyz;
            std::vector<double> w;
            if (!warned && SUCCEEDED(point->get_XYZ(&xyz)) && SUCCEEDED(pwcom::readDoubleArray(xyz, &w)) &&
                w.size() >= 3 && std::fabs(w[2]) > kFieldRange) {
              warned = true;
              if (warnOutOfRange) warnOutOfRange();
            }
          }
        }
        if (haveFirst) {
          record->values.push_back(first[0]);
          record->values.push_back(first[1]);
          record->values.push_back(kNoValue);
          record->values.push_back(kNoValue);
        }
      }
      if (record->values.empty()) record->values.assign(1, 0.0);
      addStation(data, s);
      p.sections.push_back(std::move(record));
    }
  }
  return true;
}

}  // namespace vol
