/*
 * Walks the sample lines of one group and appends a section to the set for each line that passes
 * the station and skew tests. A section holds one surface line for every entry of the set that
 * names a drawing surface, with the elevations sampled along the straight line between the sample
 * line's ends. Skipped lines are reported and the walk goes on; only a missing alignment, group or
 * line collection makes the whole call fail.
 */
#include "reb66/plugin/sample_sections.h"

#include <algorithm>
#include <vector>

#include "pwsdk/ed/ut_printf.h"
#include "common/plugin/automation_values.h"
#include "reb66/core/export_entries.h"
#include "reb66/core/section_geometry.h"
#include "reb66/plugin/civil_objects.h"
#include "reb66/plugin/messages.h"

namespace reb66 {
namespace {

// The point and direction may be used only when ok is true.
struct AlignmentPoint {
  bool ok = false;
  PlanPoint at;
  double direction = 0;
};

// Offset 0 asks for the point on the alignment itself.
AlignmentPoint locate(IGrdxAlignment* alignment, double station) {
  AlignmentPoint p;
  p.ok = SUCCEEDED(alignment->PointLocation(station, 0, &p.at.x, &p.at.y, &p.direction));
  return p;
}

// Only x and y are kept. Vertices that cannot be read are left out, so the result may be shorter
// than the collection, or empty.
std::vector<PlanPoint> verticesOf(IGrdxSampleLine* line) {
  std::vector<PlanPoint> points;
  CComPtr<IGrdxSampleLineVertices> vertices;
  LONG count = 0;
  if (FAILED(line->get_Vertices(&vertices)) || !vertices || FAILED(vertices->get_Count(&count))) return points;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSampleLineVertex> vertex;
    CComVariant location;
    std::vector<double> xyz;
    if (SUCCEEDED(vertices->Item(i, &vertex)) && vertex && SUCCEEDED(vertex->get_Location(&location)) &&
        reb::readDoubles(location, xyz) && xyz.size() >= 2)
      points.push_back({xyz[0], xyz[1]});
  }
  return points;
}

void reportSkipped(int number, const CString& name, double station) {
  pwutPrintf(L"%s %s (%.3f).\n", msg(number).GetString(), name.GetString(), station);
}

}  // namespace

bool SampleCorridorSections(const CString& /*outputFile*/, tda66set& set) {
  const CComPtr<IGrdxAlignment> alignment = findAlignment(set.siteName, set.alignmentName);
  const CComPtr<IGrdxSampleLineGroup> group = findSampleLineGroup(alignment, set.sampleLineGroupName);
  CComPtr<IGrdxSampleLines> lines;
  LONG count = 0;
  if (!alignment || !group || FAILED(group->get_SampleLines(&lines)) || !lines || FAILED(lines->get_Count(&count))) {
    printError(msgf(kMsgNoSampleLines, {set.alignmentName, set.sampleLineGroupName}));
    return false;
  }
  std::vector<CComPtr<IGrdxSampleLine>> sampleLines;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSampleLine> line;
    if (SUCCEEDED(lines->Item(CComVariant(i), &line)) && line) sampleLines.push_back(line);
  }
  // A group without sample lines is a success that adds no section.
  if (sampleLines.empty()) return true;
  // These stations bound the bend probes below; they come from the first and last line in
  // collection order.
  double first = 0, last = 0;
  sampleLines.front()->get_Station(&first);
  sampleLines.back()->get_Station(&last);

  const std::vector<CComPtr<IGrdxSurface>> surfaces = drawingSurfaces();
  // Runs parallel to surfaces, so that index s means the same surface in both.
  std::vector<CString> names;
  for (const auto& surface : surfaces) {
    CComBSTR name;
    surface->get_Name(&name);
    names.push_back(textOf(name));
  }

  for (size_t i = 0; i < sampleLines.size(); ++i) {
    IGrdxSampleLine* line = sampleLines[i];
    CComBSTR nameText;
    line->get_Name(&nameText);
    const CString name = textOf(nameText);
    double station = 0;
    line->get_Station(&station);

    // The first and last lines are not tested for a bend, as there is no stretch between sample
    // lines on both sides of them.
    if (i > 0 && i + 1 < sampleLines.size()) {
      const AlignmentPoint p = locate(alignment, station);
      // The probes are kept between the first and last station. At station 10.00 with the first
      // line at 9.99, the back probe is taken at 9.99 instead of 9.98.
      const AlignmentPoint a = locate(alignment, std::max(first, station - kBendProbe));
      const AlignmentPoint b = locate(alignment, std::min(last, station + kBendProbe));
      // A bend only gives a message; the line still goes on to the tests below.
      if (p.ok && a.ok && b.ok && bendsAt(p.at, a.at, b.at)) printLine(msgf(kMsgBend, {name}));
    }
    if (station >= kLargestStation) {
      reportSkipped(kMsgStationTooLarge, name, station);
      continue;
    }
    const std::vector<PlanPoint> vertices = verticesOf(line);
    const AlignmentPoint at = locate(alignment, station);
    if (!at.ok || isSkewedSampleLine(vertices, at.at, at.direction)) {
      reportSkipped(kMsgSkewed, name, station);
      continue;
    }

    auto section = std::make_unique<tprof>();
    section->station = station;
    for (size_t s = 0; s < surfaces.size(); ++s) {
      // Several entries may name the same surface under different codes, and each gets its own
      // line. Lines thus follow the drawing's order of surfaces first and the order of the entries
      // second.
      for (const CString& entry : set.names) {
        if (entrySurface(entry) != names[s]) continue;
        auto surfaceLine = std::make_unique<tsurf>();
        surfaceLine->code = static_cast<int>(std::wcstol(entryCode(entry).GetString(), nullptr, 10));
        CComVariant triples;
        std::vector<double> xyz;
        if (SUCCEEDED(surfaces[s]->SampleElevations(vertices.front().x, vertices.front().y, vertices.back().x,
                                                    vertices.back().y, &triples)) &&
            reb::readDoubles(triples, xyz)) {
          // The values come as x, y, z triples, and an incomplete one at the end is ignored: 7
          // values give two points. Each triple is stored as two numbers, offset then elevation,
          // so those two points take four places in sampled.
          for (size_t k = 0; k + 2 < xyz.size(); k += 3) {
            surfaceLine->sampled.push_back(signedOffset(at.at, at.direction, xyz[k], xyz[k + 1]));
            surfaceLine->sampled.push_back(xyz[k + 2]);
          }
        }
        // Added even when sampling failed; the line then has its code but no sampled values.
        section->surfaces.push_back(std::move(surfaceLine));
      }
    }
    set.sections.push_back(std::move(section));
  }
  return true;
}

}  // namespace reb66
