#include "volume/plugin/drawing_sections.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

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

namespace {

// The regions of a corridor baseline and the stations of their sections.
struct CorridorSections {
  struct Range {
    double start, end;
  };
  std::vector<Range> regions;
  std::vector<double> stations;
  // False when the baseline's regions could not be read (the lists are then empty).
  bool readable = false;

  bool inRegion(double station) const {
    for (const Range& r : regions)
      if (r.start <= station && station <= r.end) return true;
    return false;
  }
  // The section station within kCorridorStationTolerance of the station, if any.
  std::optional<double> sectionNear(double station) const {
    for (double c : stations)
      if (std::fabs(c - station) < kCorridorStationTolerance) return c;
    return std::nullopt;
  }
};

// The corridor's last baseline; null when it cannot be read.
CComPtr<IGrdxBaseline> lastBaseline(IGrdxCorridor* corridor) {
  CComPtr<IGrdxBaselines> baselines;
  LONG count = 0;
  CComPtr<IGrdxBaseline> baseline;
  if (FAILED(corridor->get_Baselines(&baselines)) || baselines == nullptr || FAILED(baselines->get_Count(&count)) ||
      count < 1 || FAILED(baselines->Item(CComVariant(static_cast<long>(count - 1)), &baseline)))
    return nullptr;
  return baseline;
}

// A region that cannot be read is left out; one whose stations cannot be read still
// counts with its range.
CorridorSections readCorridorSections(IGrdxBaseline* baseline) {
  CorridorSections sections;
  CComPtr<IGrdxBaselineRegions> rs;
  LONG count = 0;
  if (FAILED(baseline->get_BaselineRegions(&rs)) || rs == nullptr || FAILED(rs->get_Count(&count))) return sections;
  sections.readable = true;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxBaselineRegion> r;
    if (FAILED(rs->Item(CComVariant(static_cast<long>(i)), &r)) || r == nullptr) continue;
    CorridorSections::Range range{0, 0};
    r->get_StartStation(&range.start);
    r->get_EndStation(&range.end);
    sections.regions.push_back(range);
    CComVariant stations;
    std::vector<double> list;
    if (SUCCEEDED(r->GetSortedStations(&stations)) && SUCCEEDED(pwcom::readDoubleArray(stations, &list)))
      sections.stations.insert(sections.stations.end(), list.begin(), list.end());
  }
  return sections;
}

// The station of the group's sample line at the index; none when it cannot be read.
std::optional<double> sampleLineStation(IGrdxSampleLines* lines, int index) {
  CComPtr<IGrdxSampleLine> line = sampleLineAt(lines, index);
  double station = 0;
  if (line == nullptr || FAILED(line->get_Station(&station))) return std::nullopt;
  return station;
}

// The stations of the chosen sample lines that lie in a region of the corridor but
// have no section there. Sample lines whose station cannot be read are passed over.
std::vector<double> stationsWithoutSection(IGrdxSampleLines* lines, const DrawingComponents& components,
                                           const CorridorSections& sections) {
  std::vector<double> missing;
  for (int m = components.first; m <= components.last; ++m) {
    const std::optional<double> s = sampleLineStation(lines, m);
    if (s && sections.inRegion(*s) && !sections.sectionNear(*s)) missing.push_back(*s);
  }
  return missing;
}

// Shows the out-of-range warning once, for the first corridor point whose elevation
// does not fit the REB fields.
class OutOfRangeWarning {
 public:
  explicit OutOfRangeWarning(const std::function<void()>& warn) : m_warn(warn) {}
  void check(IGrdxCalculatedPoint* point) {
    if (m_warned) return;
    CComVariant xyz;
    std::vector<double> w;
    if (SUCCEEDED(point->get_XYZ(&xyz)) && SUCCEEDED(pwcom::readDoubleArray(xyz, &w)) && w.size() >= 3 &&
        std::fabs(w[2]) > kFieldRange) {
      m_warned = true;
      if (m_warn) m_warn();
    }
  }

 private:
  const std::function<void()>& m_warn;
  bool m_warned = false;
};

// The offset and elevation pairs of a link's points but its last, appended to values;
// the first pair read goes to first. False when the link cannot be read; a point that
// cannot be read is passed over.
bool appendLinkPoints(IGrdxCalculatedLink* link, SectionValues& values, std::optional<std::pair<double, double>>& first,
                      OutOfRangeWarning& warning) {
  CComPtr<IGrdxCalculatedPoints> points;
  LONG pointCount = 0;
  if (FAILED(link->get_Points(&points)) || points == nullptr || FAILED(points->get_Count(&pointCount))) return false;
  for (LONG k = 0; k + 1 < pointCount; ++k) {
    CComPtr<IGrdxCalculatedPoint> point;
    CComVariant soe;
    std::vector<double> v;
    if (FAILED(points->Item(k, &point)) || point == nullptr ||
        FAILED(point->GetStationOffsetElevationToBaseline(&soe)) || FAILED(pwcom::readDoubleArray(soe, &v)) ||
        v.size() < 3)
      continue;
    values.push_back(v[1]);
    values.push_back(v[2]);
    if (!first) first = std::make_pair(v[1], v[2]);
    warning.check(point);
  }
  return true;
}

// The outline of one corridor shape appended to values, closed by its first pair and
// ended by the no-value pair. False when the shape or its links cannot be read; a link
// that cannot be read is passed over.
bool appendShapeOutline(IGrdxCalculatedShape* shape, SectionValues& values, OutOfRangeWarning& warning) {
  CComPtr<IGrdxCalculatedLinks> links;
  LONG linkCount = 0;
  if (FAILED(shape->get_Links(&links)) || links == nullptr || FAILED(links->get_Count(&linkCount))) return false;
  std::optional<std::pair<double, double>> first;
  for (LONG li = 0; li < linkCount; ++li) {
    CComPtr<IGrdxCalculatedLink> link;
    if (FAILED(links->Item(li, &link)) || link == nullptr) continue;
    appendLinkPoints(link, values, first, warning);
  }
  if (first) {
    values.push_back(first->first);
    values.push_back(first->second);
    values.push_back(kNoValue);
    values.push_back(kNoValue);
  }
  return true;
}

// The station record of the shapes with the code in the corridor's section at the
// station; null when the corridor has no assembly there. Shapes that cannot be read
// are passed over; a record without any shape holds the single value 0.
std::unique_ptr<tProf> shapeSection(IGrdxBaseline* baseline, const CComBSTR& code, double station,
                                    OutOfRangeWarning& warning) {
  CComPtr<IGrdxAppliedAssembly> assembly;
  if (FAILED(baseline->AppliedAssembly(CComVariant(station), &assembly)) || assembly == nullptr) return nullptr;
  auto record = std::make_unique<tProf>();
  record->station = station;
  CComPtr<IGrdxCalculatedShapes> shapes;
  LONG shapeCount = 0;
  if (SUCCEEDED(assembly->GetShapesByCode(code, &shapes)) && shapes != nullptr) shapes->get_Count(&shapeCount);
  for (LONG si = 0; si < shapeCount; ++si) {
    CComPtr<IGrdxCalculatedShape> shape;
    if (FAILED(shapes->Item(si, &shape)) || shape == nullptr) continue;
    appendShapeOutline(shape, record->values, warning);
  }
  if (record->values.empty()) record->values.assign(1, 0.0);
  return record;
}

// Station records of one position made of corridor shapes, at the chosen sample lines
// (moved onto a section station within the tolerance). Sample lines whose station
// cannot be read and stations without an assembly are passed over.
void addShapeSections(tPosition& position, IGrdxSampleLines* lines, IGrdxBaseline* baseline,
                      const DrawingComponents& components, const CorridorSections& sections, tVolumeData& data,
                      OutOfRangeWarning& warning) {
  const CComBSTR code(position.corrShapes.front()->code.GetString());
  for (int m = components.first; m <= components.last; ++m) {
    const std::optional<double> s = sampleLineStation(lines, m);
    if (!s) continue;
    const double station = sections.sectionNear(*s).value_or(*s);
    std::unique_ptr<tProf> record = shapeSection(baseline, code, station, warning);
    if (record == nullptr) continue;
    addStation(data, station);
    position.sections.push_back(std::move(record));
  }
}

// Where building the shape sections stopped before its end.
enum class ShapeSectionsStop { None, NothingToBuild, BaselineUnreadable, SampleLinesUnreadable };

ShapeSectionsStop buildShapeSections(const DrawingComponents& components, tVolumeData& data,
                                     const RebuildQuestion& ask, const std::function<void()>& warnOutOfRange) {
  bool anyShapes = false;
  for (const auto& p : data.positions) anyShapes = anyShapes || !p->corrShapes.empty();
  if (!anyShapes || components.corridor == nullptr || components.group == nullptr)
    return ShapeSectionsStop::NothingToBuild;
  CComPtr<IGrdxBaseline> baseline = lastBaseline(components.corridor);
  if (baseline == nullptr) return ShapeSectionsStop::BaselineUnreadable;
  CComPtr<IGrdxSampleLines> lines;
  if (FAILED(components.group->get_SampleLines(&lines)) || lines == nullptr)
    return ShapeSectionsStop::SampleLinesUnreadable;

  CorridorSections sections = readCorridorSections(baseline);
  const std::vector<double> missing = stationsWithoutSection(lines, components, sections);
  if (!missing.empty() && ask && ask()) {
    for (double s : missing) baseline->AddStation(s, CComBSTR(L"REB"));
    components.corridor->Rebuild();
    sections = readCorridorSections(baseline);
  }

  OutOfRangeWarning warning(warnOutOfRange);
  for (const auto& p : data.positions)
    if (!p->corrShapes.empty()) addShapeSections(*p, lines, baseline, components, sections, data, warning);
  return ShapeSectionsStop::None;
}

}  // namespace

bool buildSectionPoints(const DrawingComponents& components, tVolumeData& data, const RebuildQuestion& ask,
                        const std::function<void()>& warnOutOfRange) {
  // Every stop answers true as it always has: the command goes on with the sections
  // collected so far and says nothing of a corridor it could not read.
  buildShapeSections(components, data, ask, warnOutOfRange);
  return true;
}

}  // namespace vol
