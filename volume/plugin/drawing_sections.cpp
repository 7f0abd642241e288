#include "volume/plugin/drawing_sections.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "com/bstr.h"
#include "com/variant.h"
#include "common/plugin/corridor_walk.h"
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
  auto stop = [failure](const CString& line) {
    if (failure != nullptr) *failure = line;
    return false;
  };
  CComPtr<IGrdxSampleLines> lines;
  if (components.group == nullptr || FAILED(components.group->get_SampleLines(&lines)) || lines == nullptr)
    return stop(getMessageText(kMsgGroupUnreadable));
  if (components.alignment == nullptr) return stop(getMessageText(kMsgAlignmentUnreadable));
  bool anySurfaces = false;
  for (const auto& p : data.positions) anySurfaces = anySurfaces || !p->surfaces.empty();
  CComPtr<IGrdxSurfaces> surfaces;
  LONG surfaceCount = 0;
  if (anySurfaces && (document == nullptr || FAILED(document->get_Surfaces(&surfaces)) || surfaces == nullptr ||
                      FAILED(surfaces->get_Count(&surfaceCount))))
    return stop(getMessageText(kMsgSurfacesUnreadable));

  for (size_t pi = 0; pi < data.positions.size(); ++pi) {
    tPosition& p = *data.positions[pi];
    if (p.surfaces.empty()) continue;
    const size_t firstRecord = p.sections.size();
    for (int m = components.first; m <= components.last; ++m) {
      CComPtr<IGrdxSampleLine> line = sampleLineAt(lines, m);
      auto record = std::make_unique<tProf>();
      if (line == nullptr || FAILED(line->get_Station(&record->station))) {
        CString number;
        number.Format(L"%d", m + 1);
        return stop(formatMessage(kMsgSampleLineUnreadable, {number}));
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
            CString name = nameOf(line);
            if (name.IsEmpty()) name.Format(L"%d", m + 1);
            return stop(formatMessage(kMsgSampleLineUnreadable, {name}));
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

using velm::CorridorWalk;
using velm::WalkedBaseline;
using velm::WalkedCorridor;
using velm::WalkedRegion;

// The regions of a corridor baseline and the stations of their sections.
struct CorridorSections {
  struct Range {
    double start, end;
  };
  std::vector<Range> regions;
  std::vector<double> stations;

  explicit CorridorSections(const std::vector<WalkedRegion>& walked) {
    for (const WalkedRegion& r : walked) {
      regions.push_back({r.start, r.end});
      stations.insert(stations.end(), r.stations.begin(), r.stations.end());
    }
  }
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

// What the shape sections could not do, as lines for the command line.
class ShapeSectionNotes {
 public:
  void add(const CString& line) {
    if (std::find(m_lines.begin(), m_lines.end(), line) == m_lines.end()) m_lines.push_back(line);
  }
  // A sample line whose station cannot be read gets no corridor section.
  void sampleLine(IGrdxSampleLines* lines, int index) {
    CString name = nameOf(sampleLineAt(lines, index));
    if (name.IsEmpty()) name.Format(L"%d", index + 1);
    add(formatMessage(kMsgNoShapeSectionAtSampleLine, {name}));
  }
  std::vector<CString>& lines() { return m_lines; }

 private:
  std::vector<CString> m_lines;
};

// The station of the group's sample line at the index; none (noted) when it cannot be
// read.
std::optional<double> sampleLineStation(IGrdxSampleLines* lines, int index, ShapeSectionNotes& notes) {
  CComPtr<IGrdxSampleLine> line = sampleLineAt(lines, index);
  double station = 0;
  if (line == nullptr || FAILED(line->get_Station(&station))) {
    notes.sampleLine(lines, index);
    return std::nullopt;
  }
  return station;
}

// The stations of the chosen sample lines that lie in a region of the corridor but
// have no section there.
std::vector<double> stationsWithoutSection(IGrdxSampleLines* lines, const DrawingComponents& components,
                                           const CorridorSections& sections, ShapeSectionNotes& notes) {
  std::vector<double> missing;
  for (int m = components.first; m <= components.last; ++m) {
    const std::optional<double> s = sampleLineStation(lines, m, notes);
    if (s && sections.inRegion(*s) && !sections.sectionNear(*s)) missing.push_back(*s);
  }
  return missing;
}

// Shows the out-of-range warning once, for the first corridor point whose elevation
// does not fit the REB fields.
class OutOfRangeWarning {
 public:
  explicit OutOfRangeWarning(const std::function<void()>& warn) : m_warn(warn) {}
  void check(const velm::SectionPoint& point) {
    if (m_warned || !point.located || std::fabs(point.z) <= kFieldRange) return;
    m_warned = true;
    if (m_warn) m_warn();
  }

 private:
  const std::function<void()>& m_warn;
  bool m_warned = false;
};

// The outline of one corridor shape appended to values: the offset and elevation of
// each link's points but its last, closed by the first pair and ended by the no-value
// pair. Points without a place are passed over.
void appendShapeOutline(const velm::SectionShape& shape, SectionValues& values, OutOfRangeWarning& warning) {
  std::optional<std::pair<double, double>> first;
  for (const velm::SectionLink& link : shape.links) {
    for (size_t k = 0; k + 1 < link.points.size(); ++k) {
      const velm::SectionPoint& p = link.points[k];
      if (!p.placed) continue;
      values.push_back(p.offset);
      values.push_back(p.elevation);
      if (!first) first = std::make_pair(p.offset, p.elevation);
      warning.check(p);
    }
  }
  if (first) {
    values.push_back(first->first);
    values.push_back(first->second);
    values.push_back(kNoValue);
    values.push_back(kNoValue);
  }
}

// Station records of one position made of corridor shapes, at the chosen sample lines
// (moved onto a section station within the tolerance), with the shapes of its first
// code. Stations without an assembly get no record; a record without any shape holds
// the single value 0.
void addShapeSections(tPosition& position, IGrdxSampleLines* lines, CorridorWalk& walk, const WalkedCorridor& corridor,
                      const WalkedBaseline& baseline, const DrawingComponents& components,
                      const CorridorSections& sections, tVolumeData& data, OutOfRangeWarning& warning,
                      ShapeSectionNotes& notes) {
  const CString& code = position.corrShapes.front()->code;
  for (int m = components.first; m <= components.last; ++m) {
    const std::optional<double> s = sampleLineStation(lines, m, notes);
    if (!s) continue;
    const double station = sections.sectionNear(*s).value_or(*s);
    velm::CorridorSection section;
    if (!walk.section(corridor, baseline, station, CorridorWalk::Parts::Shapes, section, code)) continue;
    auto record = std::make_unique<tProf>();
    record->station = station;
    for (const velm::SectionShape& shape : section.shapes) appendShapeOutline(shape, record->values, warning);
    if (record->values.empty()) record->values.assign(1, 0.0);
    addStation(data, station);
    position.sections.push_back(std::move(record));
  }
}

// The corridor's last baseline, as the shape sections use it; none when it cannot be
// read (its failure is noted).
const WalkedBaseline* lastBaseline(const std::vector<WalkedBaseline>& baselines, const velm::CorridorFailures& failures) {
  if (baselines.empty()) return nullptr;
  for (const velm::CorridorFailure& f : failures)
    if (f.kind == velm::CorridorFailure::Kind::Baseline && f.baseline > baselines.back().number) return nullptr;
  return &baselines.back();
}

void buildShapeSections(const DrawingComponents& components, tVolumeData& data, const RebuildQuestion& ask,
                        const std::function<void()>& warnOutOfRange, ShapeSectionNotes& notes,
                        velm::CorridorFailures& failures) {
  if (components.corridor == nullptr) {
    // Without a corridor the shapes' materials would silently stay empty.
    for (const auto& p : data.positions)
      if (!p->corrShapes.empty()) notes.add(formatMessage(kMsgNoCorridorForShapes, {p->name}));
    return;
  }
  CComPtr<IGrdxSampleLines> lines;
  if (components.group == nullptr || FAILED(components.group->get_SampleLines(&lines)) || lines == nullptr) {
    notes.add(getMessageText(kMsgNoShapeSections));
    return;
  }
  CorridorWalk walk(failures);
  const WalkedCorridor corridor = walk.corridor(components.corridor);
  const std::vector<WalkedBaseline> baselines = walk.baselines(corridor);
  const WalkedBaseline* baseline = lastBaseline(baselines, failures);
  if (baseline == nullptr) return;

  CorridorSections sections(walk.regions(corridor, *baseline));
  const std::vector<double> missing = stationsWithoutSection(lines, components, sections, notes);
  if (!missing.empty() && ask && ask()) {
    for (double s : missing) walk.addStation(corridor, *baseline, nullptr, s, L"REB");
    walk.rebuild(corridor);
    sections = CorridorSections(walk.regions(corridor, *baseline));
  }

  OutOfRangeWarning warning(warnOutOfRange);
  for (const auto& p : data.positions)
    if (!p->corrShapes.empty())
      addShapeSections(*p, lines, walk, corridor, *baseline, components, sections, data, warning, notes);
}

}  // namespace

bool buildSectionPoints(const DrawingComponents& components, tVolumeData& data, const RebuildQuestion& ask,
                        const std::function<void()>& warnOutOfRange, std::vector<CString>* failures) {
  bool anyShapes = false;
  for (const auto& p : data.positions) anyShapes = anyShapes || !p->corrShapes.empty();
  if (!anyShapes) return true;
  ShapeSectionNotes notes;
  velm::CorridorFailures walked;
  buildShapeSections(components, data, ask, warnOutOfRange, notes, walked);
  for (const velm::CorridorFailure& f : walked) notes.add(velm::corridorFailureText(f, getMessageText));
  if (failures != nullptr) failures->insert(failures->end(), notes.lines().begin(), notes.lines().end());
  return notes.lines().empty();
}

}  // namespace vol
