/*
 * Reads the sample lines of a group through the civil automation and samples a surface along them.
 * collectSampleLines builds the records with their vertices, and sampleSections then walks those
 * vertices, so it has work only on records already collected. In a vertex z is the signed offset
 * from the axis, negative on the left, while in a sampled point it is the elevation. Failed
 * automation calls are not reported; the group, line, vertex or segment concerned is left out and
 * the loops go on.
 */
#include "report/plugin/section_sampling.h"

#include <cmath>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "report/plugin/report_services.h"

namespace report {

namespace {

tsl readSampleLine(IGrdxAlignment* alignment, IGrdxSampleLine* line) {
  tsl record;
  record.name = nameOf(line);
  line->get_Station(&record.station);
  double direction = 0;
  alignment->PointLocationWithin(record.station, 0.0, 0.0, &record.axisEasting, &record.axisNorthing, &direction);
  CComPtr<IGrdxSampleLineVertices> vertices;
  LONG count = 0;
  if (SUCCEEDED(line->get_Vertices(&vertices)) && vertices && SUCCEEDED(vertices->get_Count(&count))) {
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxSampleLineVertex> vertex;
      CComVariant location;
      std::vector<double> xyz;
      if (FAILED(vertices->Item(i, &vertex)) || !vertex || FAILED(vertex->get_Location(&location)) ||
          !readDoubleArray(location, xyz))
        continue;
      // Writing k + 2 < size instead of k < size - 2 keeps an array of fewer than three doubles
      // from wrapping the unsigned size. An incomplete last triple is dropped: seven doubles give
      // the triples at 0 and 3.
      for (size_t k = 0; k + 2 < xyz.size(); k += 3) {
        double station = 0, offset = 0;
        // Only the offset is used; the vertex's own station and its z are dropped.
        alignment->StationOffset(xyz[k], xyz[k + 1], &station, &offset);
        addSampleVertex(record, xyz[k], xyz[k + 1], offset);
      }
    }
  }
  addAxisPoint(record);
  return record;
}

// The sampled (x, y, z) triples from one plan point to another.
std::vector<SectionPoint> sampleSegment(IGrdxSurface* surface, const SectionPoint& from, const SectionPoint& to) {
  std::vector<SectionPoint> points;
  CComVariant sampled;
  std::vector<double> xyz;
  // A segment that cannot be sampled gives no points, so the caller simply adds nothing for it.
  if (FAILED(surface->SampleElevations(from.x, from.y, to.x, to.y, &sampled)) || !readDoubleArray(sampled, xyz))
    return points;
  for (size_t k = 0; k + 2 < xyz.size(); k += 3) points.push_back({xyz[k], xyz[k + 1], xyz[k + 2]});
  return points;
}

}  // namespace

void collectSampleLines(IGrdxDocument* document, IGrdxDatabase* database, const CString& siteName,
                        const CString& alignmentName, const CString& groupName, std::vector<tsl>& lines) {
  lines.clear();
  CComPtr<IGrdxAlignment> alignment = findAlignment(document, database, siteName, alignmentName);
  CComPtr<IGrdxSampleLineGroups> groups;
  LONG groupCount = 0;
  if (!alignment || FAILED(alignment->get_SampleLineGroups(&groups)) || !groups ||
      FAILED(groups->get_Count(&groupCount)))
    return;
  // The loop does not stop at a match: groups that share the name all add their lines to the same
  // list.
  for (LONG g = 0; g < groupCount; ++g) {
    CComPtr<IGrdxSampleLineGroup> group;
    if (FAILED(groups->Item(CComVariant(static_cast<int>(g)), &group)) || !group) continue;
    // The raw pointer is needed because template deduction does not convert a CComPtr to T*.
    const bool wanted = nameOf(group.p) == groupName;
    CComPtr<IGrdxSampleLines> sampleLines;
    LONG count = 0;
    if (!wanted || FAILED(group->get_SampleLines(&sampleLines)) || !sampleLines ||
        FAILED(sampleLines->get_Count(&count)))
      continue;
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxSampleLine> line;
      if (SUCCEEDED(sampleLines->Item(CComVariant(static_cast<int>(i)), &line)) && line)
        insertSampleLine(lines, readSampleLine(alignment, line));
    }
  }
}

void sampleSections(IGrdxDocument* document, std::vector<tsl>& lines, const CString& surfaceName) {
  CComPtr<IGrdxSurfaces> surfaces;
  CComPtr<IGrdxSurface> surface;
  // Returns before the loop that clears the lists, so the records stay exactly as they came in.
  if (!document || FAILED(document->get_Surfaces(&surfaces)) || !surfaces ||
      FAILED(surfaces->Item(CComVariant(surfaceName.GetString()), &surface)) || !surface)
    return;
  for (tsl& line : lines) {
    line.leftPoints.clear();
    line.leftOffsets.clear();
    line.rightPoints.clear();
    line.rightOffsets.clear();
    // Left side from the alignment outwards, each point put in front.
    for (size_t k = line.leftVertices.size(); k-- > 1;) {
      // The last left vertex is the one nearest the axis. With three vertices k takes 2 and 1;
      // with none or one the loop does not run.
      const SectionPoint& from = line.leftVertices[k];
      for (const SectionPoint& p : sampleSegment(surface, from, line.leftVertices[k - 1])) {
        line.leftPoints.insert(line.leftPoints.begin(), p);
        // From a vertex at offset 0, a sample 4 m away gets 0 - 4 = -4. Points and offsets are
        // both put in front, so equal indexes belong together and the lists run from the outer end
        // to the axis.
        line.leftOffsets.insert(line.leftOffsets.begin(), from.z - std::hypot(p.x - from.x, p.y - from.y));
      }
    }
    for (size_t c = 0; c + 1 < line.rightVertices.size(); ++c) {
      const SectionPoint& from = line.rightVertices[c];
      for (const SectionPoint& p : sampleSegment(surface, from, line.rightVertices[c + 1])) {
        line.rightPoints.push_back(p);
        // From a vertex at offset 5, a sample 3 m farther out gets 5 + 3 = 8; appending keeps this
        // side running outwards.
        line.rightOffsets.push_back(from.z + std::hypot(p.x - from.x, p.y - from.y));
      }
    }
  }
}

}  // namespace report
