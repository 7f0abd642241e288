/*
 * Turns an alignment's sample lines into section records, samples ground along them, and builds a
 * TIN surface or new sample lines from such records. The station places a record: reading and both
 * creating functions look up the alignment's point and direction there. Vertices carry their
 * signed offset in z instead of an elevation, and ground points have their offsets in a parallel
 * list, so a section can be laid out afresh from station and offsets alone. sampleSurfaceAtSection
 * works from the vertex lists that readAlignmentSampleLines fills, and createSurfaceFromSections
 * from the ground lists that sampling fills.
 */
#include "reb/plugin/section_walkers.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "common/core/surface_data.h"
#include "common/plugin/automation_values.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "reb/plugin/tin_creation.h"

namespace reb {
namespace {

// How near to offset 0 a point must be to count as lying on the alignment.
constexpr double kCentreTolerance = 0.0001;      // m
constexpr double kSameStation = 0.000001;        // m
constexpr double kStartTolerance = 0.001;        // m
constexpr double kSquareTolerance = 0.0001;
constexpr int kSampleLinePolylineColour = 255;

CString textOf(const CComBSTR& value) { return CString(value ? static_cast<BSTR>(value) : L""); }

// Walks the collection by index from 0 and compares names exactly, case included. Entries that
// cannot be fetched or named are passed over; a null collection, a failed count or no match gives
// a null pointer.
template <typename T, typename Collection>
CComPtr<T> itemNamed(Collection* collection, const CString& name) {
  LONG count = 0;
  if (collection == nullptr || FAILED(collection->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<T> item;
    CComBSTR itemName;
    if (SUCCEEDED(collection->Item(CComVariant(i), &item)) && item && SUCCEEDED(item->get_Name(&itemName)) &&
        textOf(itemName) == name)
      return item;
  }
  return {};
}

// Turns a bearing, clockwise from north in radians, into an angle counter-clockwise from +x, from
// 0 up to but not including 2 pi. Bearing 0 gives pi/2; bearing pi gives -pi/2, which the first
// correction lifts to 3 pi/2. One turn of correction is enough for bearings from 0 to 2 pi.
double directionOf(double bearing) {
  double direction = std::numbers::pi / 2 - bearing;
  if (direction < 0) direction += 2 * std::numbers::pi;
  if (direction >= 2 * std::numbers::pi) direction -= 2 * std::numbers::pi;
  return direction;
}

// The alignment point at the record's station into x, y and direction.
bool placeOnAlignment(IGrdxAlignment* alignment, tsl& record) {
  double bearing = 0;
  // Offset 0 asks for the point on the alignment itself. When the call fails, direction keeps its
  // former value.
  if (FAILED(alignment->PointLocation(record.station, 0, &record.x, &record.y, &bearing))) return false;
  record.direction = directionOf(bearing);
  return true;
}

// A point on the line square to the alignment at the record's place. A quarter turn clockwise from
// the direction points to the right, so positive offsets go right and negative ones left: with
// direction pi/2 (north) the side angle is 0, and offset -5 gives x - 5 with y unchanged.
PwGePoint3d acrossAt(const tsl& record, double offset, double z) {
  const double side = record.direction - std::numbers::pi / 2;
  return PwGePoint3d(record.x + offset * std::cos(side), record.y + offset * std::sin(side), z);
}

// Inserts the point before the first one whose offset is not smaller.
void insertByOffset(PwGePoint3dArray& points, const PwGePoint3d& point) {
  // The offset is in z. With offsets -10 and -4 in the list, -6 goes in at index 1, so the list
  // stays ascending whatever order the vertices come in.
  int at = 0;
  while (at < points.length() && points[at].z < point.z) ++at;
  points.insertAt(at, point);
}

}  // namespace

// The array owns its records through plain pointers, so they are deleted before the pointers are
// dropped; RemoveAll alone would leak them.
void clearSections(TslArray& sections) {
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) delete sections[i];
  sections.RemoveAll();
}

int listSampleLineGroupNames(const CString& site, const CString& alignmentName, CStringArray& names) {
  // Emptied before the first lookup, so a missing alignment leaves an empty list and not the names
  // of an earlier call.
  names.RemoveAll();
  CComPtr<IGrdxAlignment> alignment = findAlignment(site, alignmentName);
  CComPtr<IGrdxSampleLineGroups> groups;
  LONG count = 0;
  if (!alignment || FAILED(alignment->get_SampleLineGroups(&groups)) || !groups || FAILED(groups->get_Count(&count)))
    return 0;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSampleLineGroup> group;
    CComBSTR name;
    if (SUCCEEDED(groups->Item(CComVariant(i), &group)) && group && SUCCEEDED(group->get_Name(&name)))
      names.Add(textOf(name));
  }
  return 0;
}

int readAlignmentSampleLines(const CString& site, const CString& alignmentName, TslArray& sections) {
  // Frees the records of an earlier call first; after a failed lookup the caller has an empty
  // array.
  clearSections(sections);
  CComPtr<IGrdxAlignment> alignment = findAlignment(site, alignmentName);
  CComPtr<IGrdxSampleLineGroups> groups;
  LONG groupCount = 0;
  if (!alignment || FAILED(alignment->get_SampleLineGroups(&groups)) || !groups ||
      FAILED(groups->get_Count(&groupCount)))
    return 0;
  for (LONG g = 0; g < groupCount; ++g) {
    CComPtr<IGrdxSampleLineGroup> group;
    CComPtr<IGrdxSampleLines> lines;
    CComBSTR groupName;
    LONG lineCount = 0;
    if (FAILED(groups->Item(CComVariant(g), &group)) || !group || FAILED(group->get_SampleLines(&lines)) || !lines ||
        FAILED(lines->get_Count(&lineCount)))
      continue;
    group->get_Name(&groupName);
    for (LONG l = 0; l < lineCount; ++l) {
      CComPtr<IGrdxSampleLine> line;
      if (FAILED(lines->Item(CComVariant(l), &line)) || !line) continue;
      // Owned here until the record goes into the array, so a line dropped for a repeated station
      // is freed at the end of its turn.
      auto record = std::make_unique<tsl>();
      CComBSTR name;
      line->get_Name(&name);
      record->name = textOf(name);
      record->group = textOf(groupName);
      LONGLONG id = 0;
      line->get_ObjectId(&id);
      record->identifier = id;
      line->get_Station(&record->station);
      // Needs the station set just above, and must come before the centre point is made from x and
      // y below.
      placeOnAlignment(alignment, *record);
      CComPtr<IGrdxSampleLineVertices> vertices;
      LONG vertexCount = 0;
      if (SUCCEEDED(line->get_Vertices(&vertices)) && vertices && SUCCEEDED(vertices->get_Count(&vertexCount)))
        for (LONG v = 0; v < vertexCount; ++v) {
          CComPtr<IGrdxSampleLineVertex> vertex;
          CComVariant location;
          std::vector<double> xyz;
          if (FAILED(vertices->Item(v, &vertex)) || !vertex || FAILED(vertex->get_Location(&location)) ||
              !readDoubles(location, xyz))
            continue;
          // The coordinates come as x, y, z triples in one flat list. The k + 2 bound leaves out
          // an incomplete triple at the end.
          for (size_t k = 0; k + 2 < xyz.size(); k += 3) {
            double station = 0, offset = 0;
            if (FAILED(alignment->StationOffset(xyz[k], xyz[k + 1], &station, &offset))) continue;
            // The side follows from the offset to the alignment, not from the order of the
            // vertices; a vertex at exactly 0 goes right. The vertex's own elevation is dropped,
            // because z takes the offset.
            insertByOffset(offset < 0 ? record->leftVertices : record->rightVertices,
                           PwGePoint3d(xyz[k], xyz[k + 1], offset));
          }
        }
      // Both sides must reach the alignment, because sampling walks each side on its own and a gap
      // at the centre would get no ground. A line with vertices at -8 and 6 becomes -8, 0 on the
      // left and 0, 6 on the right. A side with fewer than two vertices gets the centre in any
      // case, so an empty side holds just that point.
      const PwGePoint3d centre(record->x, record->y, 0);
      if (record->leftVertices.length() < 2 ||
          record->leftVertices[record->leftVertices.length() - 1].z < -kCentreTolerance)
        record->leftVertices.append(centre);
      if (record->rightVertices.length() < 2 || record->rightVertices[0].z > kCentreTolerance)
        record->rightVertices.insertAt(0, centre);
      // Finds the first record whose station is not smaller, which keeps the array sorted as it
      // grows.
      INT_PTR at = 0;
      while (at < sections.GetSize() && sections[at]->station < record->station) ++at;
      // A station equal but for rounding can fall just before or just after the one already held,
      // so both neighbours are compared. The record read first stays; a line of a later group at
      // the same station is dropped.
      const bool repeated = (at < sections.GetSize() && std::fabs(sections[at]->station - record->station) <= kSameStation) ||
                            (at > 0 && std::fabs(sections[at - 1]->station - record->station) <= kSameStation);
      if (!repeated) sections.InsertAt(at, record.release());
    }
  }
  return 0;
}

int sampleSurfaceAtSection(const CString& surfaceName, tsl& section) {
  CComPtr<IGrdxSurfaces> surfaces;
  CComPtr<IGrdxSurface> surface;
  IGrdxDocument* document = civilDocument();
  if (document == nullptr || FAILED(document->get_Surfaces(&surfaces)) || !surfaces ||
      FAILED(surfaces->Item(CComVariant(surfaceName.GetString()), &surface)) || !surface)
    return 0;
  // Old samples are cleared once the surface is found, so a failed lookup leaves the section's
  // earlier ground in place. Ground and offset lists are emptied together, because they are read
  // by the same index.
  for (PwGePoint3dArray* list : {&section.leftGround, &section.leftOffsets, &section.rightGround, &section.rightOffsets})
    list->setLogicalLength(0);
  // False when the surface gives no samples or they cannot be read as doubles. The callers then
  // skip that segment and go on, so the ground can have a gap there.
  const auto sample = [&surface](const PwGePoint3d& from, const PwGePoint3d& to, std::vector<double>& xyz) {
    CComVariant points;
    return SUCCEEDED(surface->SampleElevations(from.x, from.y, to.x, to.y, &points)) && readDoubles(points, xyz);
  };
  const PwGePoint3dArray& left = section.leftVertices;
  // Walks from the centre outwards, the last vertex being the one nearest the alignment. Each
  // sample goes in at the front, so the finished list still runs from the far left to the centre.
  for (int i = left.length() - 1; i >= 1; --i) {
    std::vector<double> xyz;
    if (!sample(left[i], left[i - 1], xyz)) continue;
    for (size_t k = 0; k + 2 < xyz.size(); k += 3) {
      // The segment's inner vertex gives the starting offset and the distance from it is taken
      // off. A sample 2.5 m out from a vertex at -4 gets -6.5.
      const double offset = left[i].z - std::hypot(xyz[k] - left[i].x, xyz[k + 1] - left[i].y);
      section.leftGround.insertAt(0, PwGePoint3d(xyz[k], xyz[k + 1], xyz[k + 2]));
      section.leftOffsets.insertAt(0, PwGePoint3d(offset, 0, 0));
    }
  }
  const PwGePoint3dArray& right = section.rightVertices;
  // The right side is stored from the centre outwards, so walking it forwards and appending keeps
  // the offsets ascending. Here the distance is added: 2.5 m out from a vertex at 4 gives 6.5.
  for (int j = 0; j + 1 < right.length(); ++j) {
    std::vector<double> xyz;
    if (!sample(right[j], right[j + 1], xyz)) continue;
    for (size_t k = 0; k + 2 < xyz.size(); k += 3) {
      const double offset = right[j].z + std::hypot(xyz[k] - right[j].x, xyz[k + 1] - right[j].y);
      section.rightGround.append(PwGePoint3d(xyz[k], xyz[k + 1], xyz[k + 2]));
      section.rightOffsets.append(PwGePoint3d(offset, 0, 0));
    }
  }
  return 1;
}

int createSurfaceFromSections(const CString& site, const CString& alignmentName, const CString& surfaceName,
                              const CString& styleName, const CString& basePath, TslArray& sections) {
  CComPtr<IGrdxAlignment> alignment = findAlignment(site, alignmentName);
  if (!alignment) return 0;
  tsurfacedata data;
  // Surface data keeps the drawing's x in Y and its y in X, so the two are swapped here;
  // breaklinePoints swaps them back. Points are named by their running number from 1.
  const auto addPoint = [&data](const PwGePoint3d& p) {
    auto* point = new tpoint;
    point->name.Format(L"%d", static_cast<int>(data.points.GetSize() + 1));
    point->Y = p.x;
    point->X = p.y;
    point->Z = p.z;
    data.points.Add(point);
  };
  for (INT_PTR r = 0; r < sections.GetSize(); ++r) {
    tsl& record = *sections[r];
    // Position and direction are taken anew from the alignment given here, which need not be the
    // one the record was read from.
    placeOnAlignment(alignment, record);
    // Both sides may have a sample on the alignment. This notes that the left one is in the data,
    // so the right one at the same place is not added a second time.
    bool centreOnLeft = false;
    for (int k = 0; k < record.leftGround.length(); ++k) {
      const double offset = record.leftOffsets[k].x;
      // The ground point keeps its offset and elevation but moves onto the line square to the
      // alignment. A bent or skew sample line is thus straightened, and the record itself is
      // changed.
      record.leftGround[k] = acrossAt(record, offset, record.leftGround[k].z);
      addPoint(record.leftGround[k]);
      if (offset > -kCentreTolerance) centreOnLeft = true;
    }
    for (int k = 0; k < record.rightGround.length(); ++k) {
      const double offset = record.rightOffsets[k].x;
      record.rightGround[k] = acrossAt(record, offset, record.rightGround[k].z);
      // The right ground point is still moved when it is left out of the data, since the boundary
      // below reads the record's lists.
      if (!(centreOnLeft && offset <= kCentreTolerance)) addPoint(record.rightGround[k]);
    }
  }
  // The outline runs round the sections in one direction: the first from left to right, the right
  // ends of those between, the last from right to left, then the left ends on the way back. With
  // three sections that is all of 0, the right end of 1, all of 2 reversed, the left end of 1, and
  // the first point again to close it.
  PwGePoint3dArray boundary;
  const INT_PTR count = sections.GetSize();
  if (count > 0) {
    const tsl& first = *sections[0];
    const tsl& last = *sections[count - 1];
    for (int k = 0; k < first.leftGround.length(); ++k) boundary.append(first.leftGround[k]);
    for (int k = 0; k < first.rightGround.length(); ++k) boundary.append(first.rightGround[k]);
    for (INT_PTR r = 1; r + 1 < count; ++r) {
      const tsl& s = *sections[r];
      if (s.rightGround.length() > 0) {
        // The outermost right point. A section without right ground gives its innermost left point
        // instead, so the outline still passes through it.
        boundary.append(s.rightGround[s.rightGround.length() - 1]);
      } else if (s.leftGround.length() > 0) {
        boundary.append(s.leftGround[s.leftGround.length() - 1]);
      }
    }
    // With one section the first is also the last, and its points must not be added again.
    if (count > 1) {
      for (int k = last.rightGround.length() - 1; k >= 0; --k) boundary.append(last.rightGround[k]);
      for (int k = last.leftGround.length() - 1; k >= 0; --k) boundary.append(last.leftGround[k]);
    }
    // The index is signed, so with a single section the loop starts at -1 and does not run.
    for (INT_PTR r = count - 2; r >= 1; --r) {
      const tsl& s = *sections[r];
      if (s.leftGround.length() > 0) {
        boundary.append(s.leftGround[0]);
      } else if (s.rightGround.length() > 0) {
        boundary.append(s.rightGround[0]);
      }
    }
    if (boundary.length() > 0) boundary.append(boundary[0]);
  }
  // The data has points but no triangles, so the surface is built from a point file. The number
  // returned below counts sections, whatever comes of this call.
  createTinSurface(surfaceName, styleName, L"0", basePath, data, &boundary, nullptr, nullptr, nullptr);
  return static_cast<int>(count);
}

namespace {

// The dot product of the alignment's direction and the step from a to b: how far the segment runs
// along the alignment, which is 0 when square. The limit is a length, not an angle, so a long
// segment must be closer to square than a short one.
bool squareToAlignment(const tsl& record, const PwGePoint3d& a, const PwGePoint3d& b) {
  return std::fabs(std::sin(record.direction) * (b.y - a.y) + std::cos(record.direction) * (b.x - a.x)) <
         kSquareTolerance;
}

}  // namespace

int createSampleLinesFromSections(const CString& site, const CString& alignmentName, const CString& groupName,
                                  const CString& sampleLineStyle, const CString& labelStyle,
                                  const CString& sectionStyle, TslArray& sections) {
  CComPtr<IGrdxAlignment> alignment = findAlignment(site, alignmentName);
  CComPtr<IGrdxSampleLineGroups> groups;
  double start = 0;
  if (!alignment || FAILED(alignment->get_SampleLineGroups(&groups)) || !groups ||
      FAILED(alignment->get_StartingStation(&start)))
    return 0;
  // An existing group of that name is left alone, and no sample line is added to it.
  if (itemNamed<IGrdxSampleLineGroup>(groups.p, groupName)) return 0;
  CComPtr<IGrdxSampleLineGroup> group;
  CComPtr<IGrdxSampleLines> lines;
  if (FAILED(groups->Add(CComBSTR(groupName.GetString()), CComBSTR(L"0"),
                         chooseStyle(kGrdxSampleLineStyles, sampleLineStyle),
                         chooseStyle(kGrdxSampleLineLabelStyles, labelStyle), chooseStyle(kGrdxSectionStyles, sectionStyle),
                         &group)) ||
      !group || FAILED(group->get_SampleLines(&lines)) || !lines)
    return 0;
  for (INT_PTR r = 0; r < sections.GetSize(); ++r) {
    tsl& record = *sections[r];
    // A station up to 1 mm past the start is set to the start exactly: with the start at 100,
    // 100.0005 becomes 100. The record keeps the changed station.
    if (record.station > start && record.station - start <= kStartTolerance) record.station = start;
    placeOnAlignment(alignment, record);
    PwGePoint3dArray points;
    // Points are worked out from the offsets in z, not from the stored x and y, so the line
    // follows this alignment at the record's station.
    for (int k = 0; k < record.leftVertices.length(); ++k)
      points.append(acrossAt(record, record.leftVertices[k].z, 0));
    for (int k = 0; k < record.rightVertices.length(); ++k) {
      const double offset = record.rightVertices[k].z;
      // When the left side ends on the alignment and the right begins there, the centre is taken
      // once. Left -5, 0 and right 0, 5 give three points, not four.
      if (k == 0 && record.leftVertices.length() > 0 &&
          record.leftVertices[record.leftVertices.length() - 1].z >= -kCentreTolerance && offset < kCentreTolerance)
        continue;
      points.append(acrossAt(record, offset, 0));
    }
    if (points.length() < 2) continue;
    const CComBSTR name(record.name.GetString());
    const PwGePoint3d centre(record.x, record.y, 0);
    // Lines of two points, or three with the middle one between the ends, can be given as a
    // station and two widths. For -5, 0, 5 the widths are 5 and 5. As acrossAt sets each point on
    // one square line, it is in practice the number of points that picks the branch.
    if (points.length() == 2 && squareToAlignment(record, points[0], points[1])) {
      lines->AddByStation(name, record.station, points[0].distanceTo(centre), points[1].distanceTo(centre), nullptr);
    } else if (points.length() == 3 && squareToAlignment(record, points[0], points[1]) &&
               squareToAlignment(record, points[1], points[2])) {
      lines->AddByStation(name, record.station, points[0].distanceTo(centre), points[2].distanceTo(centre), nullptr);
    } else {
      // With more points the line is drawn as a polyline and handed over as an automation object,
      // which must first be looked up from its database id.
      const PwDbObjectId id = addPolyline(&points, L"0", kSampleLinePolylineColour);
      CComPtr<IDispatch> polyline;
      IGrdxDocument* document = civilDocument();
      if (!id.isNull() && document && SUCCEEDED(document->ObjectIdToObject(id.asOldId(), &polyline)) && polyline)
        lines->AddByPolyline(name, polyline, VARIANT_TRUE, nullptr);
    }
  }
  return 0;
}

}  // namespace reb
