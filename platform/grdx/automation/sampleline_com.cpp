// Sample-line groups of an alignment, their sample lines and vertices.
#include <algorithm>
#include <cmath>

#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/model/civil_root.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/entity_vertices.h"
#include "grdx/model/refusal.h"
#include "grdx/model/sampleline_crossing.h"
#include "grdx/model/sampleline_group_object.h"
#include "grdx/model/sampleline_object.h"
#include "grdx/model/surface_entity.h"
#include "grdx/model/terrain_access.h"
#include "grdx/automation/terrain_com.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

// Arcs of a polyline a sample line is made from become chords this close to them, m.
constexpr double kSampleLineMidOrdinate = 0.01;
// Section points closer than this along the line are one point (where segments meet), m.
constexpr double kSectionMergeDistance = 1e-7;

// Serves sample-line groups, their lines and vertices to automation clients, and cuts surface
// sections along a line. A line knows its group and a group its alignment, so work that needs the
// alignment follows those ids one read at a time. Both ways of adding a line reduce their input to
// plan vertices and a station, then meet in one private add. Sections use the point where the line
// crosses the alignment as their zero. A group lives in a dictionary and a line in model space,
// and each must also be registered with its parent to be found again.
std::vector<PwDbObjectId> groupIds(PwDbObjectId alignment) {
  std::vector<PwDbObjectId> ids;
  readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
    ids = a.sampleLineGroups();
    return S_OK;
  });
  return idsOf<GrdxDbSampleLineGroup>(ids);
}

// The live sample line of a group with a name; null when none.
PwDbObjectId lineNamed(PwDbObjectId group, const std::wstring& name) {
  // A group that cannot be read gives the same null as a name that is not taken; callers get the
  // actual error from their next read or write.
  PwDbObjectId id;
  readObject<GrdxDbSampleLineGroup>(group, [&](GrdxDbSampleLineGroup& g) {
    id = g.liveSampleLineNamed(name);
    return S_OK;
  });
  return id;
}

// Holds a copy of the coordinates, unlike the other objects here, which hold ids. A later change
// to the line does not reach a vertex already handed out.
class Vertex : public ComObject<IGrdxSampleLineVertex> {
 public:
  explicit Vertex(PwGePoint2d at) : m_at(at) {}
  HRESULT get_Location(VARIANT* location) override {
    if (!location) return E_POINTER;
    // Sample lines are plan geometry, so the height is a fixed 0.
    return givePoint(m_at.x, m_at.y, 0.0, location);
  }

 private:
  PwGePoint2d m_at;
};

class Vertices : public ComObject<IGrdxSampleLineVertices> {
 public:
  explicit Vertices(PwDbObjectId line) : m_line(line) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readObject<GrdxDbSampleLine>(m_line, [&](GrdxDbSampleLine& l) {
      *count = static_cast<LONG>(l.vertices().size());
      return S_OK;
    });
  }
  HRESULT Item(LONG index, IGrdxSampleLineVertex** vertex) override {
    if (!vertex) return E_POINTER;
    *vertex = nullptr;
    return readObject<GrdxDbSampleLine>(m_line, [&](GrdxDbSampleLine& l) {
      if (index < 0 || static_cast<std::size_t>(index) >= l.vertices().size()) return E_INVALIDARG;
      // The vertex is made inside the read because its coordinates come from the open line.
      return handOut<IGrdxSampleLineVertex>(new Vertex(l.vertices()[static_cast<std::size_t>(index)]), vertex);
    });
  }

 private:
  PwDbObjectId m_line;
};

class SampleLine : public ComObject<IGrdxSampleLine> {
 public:
  explicit SampleLine(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return readObject<GrdxDbSampleLine>(m_id, [&](GrdxDbSampleLine& l) { return giveText(l.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    if (text.empty()) return E_INVALIDARG;
    PwDbObjectId group;
    // If this read fails, the group stays null, no clash is found, and the write at the end
    // reports the error.
    readObject<GrdxDbSampleLine>(m_id, [&](GrdxDbSampleLine& l) {
      group = l.groupId();
      return S_OK;
    });
    const PwDbObjectId other = lineNamed(group, text);
    // Finding the line itself is no clash, so setting a name it already has succeeds.
    if (!other.isNull() && other != m_id) return E_INVALIDARG;
    return writeObject<GrdxDbSampleLine>(m_id, [&](GrdxDbSampleLine& l) { return statusOf(l.setName(text)); });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Station(double* station) override {
    if (!station) return E_POINTER;
    return readObject<GrdxDbSampleLine>(m_id, [&](GrdxDbSampleLine& l) { return giveReal(l.station(), station); });
  }
  HRESULT get_Vertices(IGrdxSampleLineVertices** vertices) override {
    if (vertices) *vertices = nullptr;
    return handOut<IGrdxSampleLineVertices>(new Vertices(m_id), vertices);
  }
  // Returns a flat array of offset, elevation, offset, elevation and so on, in rising order of
  // offset. It finds the alignment through the group, locates the crossing, samples the surface
  // along each segment, then sorts and merges the points.
  HRESULT GetSection(IGrdxSurface* surface, VARIANT* offsetsAndElevations) override {
    if (!offsetsAndElevations) return E_POINTER;
    // VariantInit marks the variant empty without freeing what it held, so the caller must not
    // pass one that still owns data. It stays empty on the failure returns that follow.
    VariantInit(offsetsAndElevations);
    const PwDbObjectId surfaceId = idOfObject(surface);
    std::vector<PwGePoint2d> vertices;
    PwDbObjectId group, alignment;
    // The vertices are copied out so that the line need not stay open while the alignment and the
    // surface are read.
    HRESULT hr = readObject<GrdxDbSampleLine>(m_id, [&](GrdxDbSampleLine& l) {
      vertices = l.vertices();
      group = l.groupId();
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    // The status is not kept: on failure the alignment id stays null and the next read reports the
    // problem.
    readObject<GrdxDbSampleLineGroup>(group, [&](GrdxDbSampleLineGroup& g) {
      alignment = g.alignmentId();
      return S_OK;
    });
    std::optional<LineCrossing> crossing;
    hr = readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
      crossing = firstCrossing(a.geometry(), vertices);
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    // Without a crossing there is no zero to measure offsets from.
    if (!crossing) return E_FAIL;
    // Offsets run along the line from where it crosses the alignment, negative on the
    // left.
    std::vector<std::pair<double, double>> section;
    hr = readObject<PwDbEntity>(surfaceId, [&](PwDbEntity& e) -> HRESULT {
      // The id may belong to any kind of entity, so it is opened as a plain entity and then asked
      // for its surface side.
      SurfaceEntity* s = surfaceOf(&e);
      if (!s) return E_INVALIDARG;
      // Length of the segments already passed, so that distances within a segment can be counted
      // from the start of the line.
      double along = 0.0;
      // Written as i + 1 < size so that an empty list does not wrap around, as size() - 1 would.
      for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const PwGePoint2d p = vertices[i], q = vertices[i + 1];
        for (const tin::Point3& at : s->locator().sampleSegment(p.x, p.y, q.x, q.y)) {
          // For example, with 10 already passed, a point 4 into this segment and a crossing at 12,
          // d is 10 + 4 - 12 = 2. A line that starts on the left keeps 2, to the right of the
          // alignment; one that starts on the right gives -2.
          const double d = along + std::hypot(at.x - p.x, at.y - p.y) - crossing->along;
          section.emplace_back(crossing->fromLeft ? d : -d, at.z);
        }
        // This must follow the inner loop, which still needs the length up to the segment's start.
        along += p.distanceTo(q);
      }
      return S_OK;
    });
    // A surface that cannot be opened is a bad argument here, so the general failure is reported
    // as one.
    if (FAILED(hr)) return hr == E_FAIL ? E_INVALIDARG : hr;
    // A line drawn from right to left yields falling offsets, so the points need sorting. The
    // stable sort keeps equal offsets in the order they were sampled, which decides the one kept
    // below.
    std::stable_sort(section.begin(), section.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<double> values;
    for (const auto& [offset, z] : section) {
      // Values are stored in pairs, so size() - 2 is the offset last kept. After 5.0, an offset of
      // 5.00000001 is only 1e-8 away and is skipped; the first point's elevation stands.
      if (!values.empty() && offset - values[values.size() - 2] < kSectionMergeDistance) continue;
      values.insert(values.end(), {offset, z});
    }
    return giveDoubles(values, offsetsAndElevations);
  }

 private:
  PwDbObjectId m_id;
};

class SampleLines : public ComObject<IGrdxSampleLines> {
 public:
  explicit SampleLines(PwDbObjectId group) : m_group(group) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    // The status is dropped on purpose of the zero set above: an unreadable group counts as having
    // no lines.
    readObject<GrdxDbSampleLineGroup>(m_group, [&](GrdxDbSampleLineGroup& g) {
      *count = static_cast<LONG>(g.liveSampleLines().size());
      return S_OK;
    });
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxSampleLine** line) override {
    if (!line) return E_POINTER;
    *line = nullptr;
    CollectionIndex at;
    PwDbObjectId id;
    // An index that cannot be read, a position out of range and an unknown name all leave the id
    // null and end in the same E_INVALIDARG.
    if (readIndex(index, &at))
      readObject<GrdxDbSampleLineGroup>(m_group, [&](GrdxDbSampleLineGroup& g) {
        // This is the list get_Count measures, so positions match the count.
        const std::vector<PwDbObjectId>& live = g.liveSampleLines();
        if (at.byName)
          id = g.liveSampleLineNamed(at.name);
        else if (at.position >= 0 && static_cast<std::size_t>(at.position) < live.size())
          id = live[static_cast<std::size_t>(at.position)];
        return S_OK;
      });
    return id.isNull() ? E_INVALIDARG : makeSampleLine(id, line);
  }
  HRESULT AddByStation(BSTR name, double station, double leftWidth, double rightWidth, IGrdxSampleLine** line) override {
    if (line) *line = nullptr;
    // The finite tests are needed because NaN passes every comparison with 0 here. One width may
    // be 0, but with both at 0 all three points would coincide and no line would be left.
    if (!std::isfinite(station) || !std::isfinite(leftWidth) || !std::isfinite(rightWidth) || leftWidth < 0 ||
        rightWidth < 0 || (leftWidth == 0 && rightWidth == 0))
      return E_INVALIDARG;
    std::vector<PwGePoint2d> vertices;
    const HRESULT hr = readObject<GrdxDbAlignment>(alignment(), [&](GrdxDbAlignment& a) {
      // Negative offsets lie on the left, so the line runs from left to right. Widths 10 and 15
      // give offsets -10, 0 and 15, hence three vertices with the middle one on the alignment.
      for (double offset : {-leftWidth, 0.0, rightWidth}) {
        geom::Pose pose;
        // A station at which the alignment gives no point ends the call before anything is
        // created.
        if (!a.geometry().pointAt(station, offset, &pose)) return E_INVALIDARG;
        vertices.emplace_back(pose.point.x, pose.point.y);
      }
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    // A width of 0 puts its end on the alignment point.
    dropRepeats(&vertices);
    // Widths 0 and 15 arrive here as two vertices, which is the fewest add accepts.
    return add(textOf(name), station, std::move(vertices), line);
  }
  HRESULT AddByPolyline(BSTR name, IDispatch* polyline, VARIANT_BOOL erasePolyline, IGrdxSampleLine** line) override {
    if (line) *line = nullptr;
    EntityVertices ev;
    // The polyline must be in the same drawing as the group.
    if (!entityVertices(polyline, &ev) || ev.id.database() != m_group.database()) return E_INVALIDARG;
    std::vector<PwGePoint2d> vertices;
    for (const tin::Point3& p : chordedVertices(ev, kSampleLineMidOrdinate)) vertices.emplace_back(p.x, p.y);
    dropRepeats(&vertices);
    std::optional<LineCrossing> crossing;
    const HRESULT hr = readObject<GrdxDbAlignment>(alignment(), [&](GrdxDbAlignment& a) {
      // No station is passed in, so it is taken from the first place where the polyline crosses
      // the alignment.
      crossing = firstCrossing(a.geometry(), vertices);
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    // Here a missing crossing is the fault of the polyline passed in, hence E_INVALIDARG, where
    // GetSection gives E_FAIL.
    if (!crossing) return E_INVALIDARG;
    const HRESULT added = add(textOf(name), crossing->station, std::move(vertices), line);
    // The polyline is erased only once the new line is in its group, so a failed add leaves it in
    // place. The outcome of erasing does not change the result.
    if (SUCCEEDED(added) && erasePolyline != VARIANT_FALSE)
      writeObject<PwDbEntity>(ev.id, [](PwDbEntity& e) { return statusOf(e.erase()); });
    return added;
  }

 private:
  // Gives a null id when the group cannot be read; both callers then fail on their own read of the
  // alignment.
  PwDbObjectId alignment() const {
    PwDbObjectId id;
    readObject<GrdxDbSampleLineGroup>(m_group, [&](GrdxDbSampleLineGroup& g) {
      id = g.alignmentId();
      return S_OK;
    });
    return id;
  }
  // Removes only neighbours that are exactly equal: A, A, B, A becomes A, B, A, so a closed
  // outline keeps its final point. std::unique merely moves the kept points forward, and erase
  // cuts off the rest.
  static void dropRepeats(std::vector<PwGePoint2d>* vertices) {
    vertices->erase(std::unique(vertices->begin(), vertices->end(),
                                [](const PwGePoint2d& a, const PwGePoint2d& b) { return a.x == b.x && a.y == b.y; }),
                    vertices->end());
  }
  // Shared last step of both Add methods. The name must be new within the group, and the vertices
  // must already be free of repeats, since their number is what is tested.
  HRESULT add(const std::wstring& name, double station, std::vector<PwGePoint2d> vertices, IGrdxSampleLine** line) {
    if (name.empty() || vertices.size() < 2 || !lineNamed(m_group, name).isNull())
      return E_INVALIDARG;
    std::wstring layer;
    if (FAILED(readObject<GrdxDbSampleLineGroup>(m_group, [&](GrdxDbSampleLineGroup& g) {
          layer = g.layer();
          return S_OK;
        })))
      return E_FAIL;
    PwDbDatabase* db = m_group.database();
    // The group stores its layer as a name, which the drawing may no longer have; the line then
    // goes to layer 0.
    if (!layerExists(db, layer)) layer = L"0";
    if (refusedNow("AddSampleLine")) return E_FAIL;
    auto* object = new GrdxDbSampleLine;
    object->setName(name);
    object->setGroupId(m_group);
    PwDbObjectId id;
    // The calls run left to right and stop at the first failure, so a line with refused geometry
    // or layer is not appended. The vertices are moved away here and must not be used afterwards.
    if (object->setGeometry(station, std::move(vertices)) != Pwdb::eOk || object->setLayer(layer.c_str()) != Pwdb::eOk ||
        appendToModelSpace(db, object, &id) != Pwdb::eOk) {
      delete object;
      return E_INVALIDARG;
    }
    // Closed before the group is opened, so that the line can be opened again through its id.
    object->close();
    // Item and get_Count see only lines the group lists, so being in model space is not enough.
    const HRESULT hr = writeObject<GrdxDbSampleLineGroup>(m_group, [&](GrdxDbSampleLineGroup& g) {
      return statusOf(g.addSampleLine(id));
    });
    if (FAILED(hr)) return hr;
    return line ? makeSampleLine(id, line) : S_OK;
  }
  PwDbObjectId m_group;
};

class SampleLineGroup : public ComObject<IGrdxSampleLineGroup> {
 public:
  explicit SampleLineGroup(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return readObject<GrdxDbSampleLineGroup>(m_id, [&](GrdxDbSampleLineGroup& g) { return giveText(g.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    if (text.empty()) return E_INVALIDARG;
    PwDbObjectId alignment;
    // The alignment is needed because names are compared among the groups of one alignment.
    readObject<GrdxDbSampleLineGroup>(m_id, [&](GrdxDbSampleLineGroup& g) {
      alignment = g.alignmentId();
      return S_OK;
    });
    const PwDbObjectId other = findNamed<GrdxDbSampleLineGroup>(groupIds(alignment), text);
    // As with a line, a group may be given the name it already has.
    if (!other.isNull() && other != m_id) return E_INVALIDARG;
    return writeObject<GrdxDbSampleLineGroup>(m_id, [&](GrdxDbSampleLineGroup& g) { return statusOf(g.setName(text)); });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return readObject<GrdxDbSampleLineGroup>(m_id, [&](GrdxDbSampleLineGroup& g) {
      return giveText(g.description(), description);
    });
  }
  HRESULT put_Description(BSTR description) override {
    return writeObject<GrdxDbSampleLineGroup>(m_id, [&](GrdxDbSampleLineGroup& g) {
      return statusOf(g.setDescription(textOf(description)));
    });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_SampleLines(IGrdxSampleLines** lines) override {
    if (lines) *lines = nullptr;
    // The collection is made without opening the group, so an erased one is refused here.
    if (!m_id.isValid() || m_id.isErased()) return E_FAIL;
    return handOut<IGrdxSampleLines>(new SampleLines(m_id), lines);
  }

 private:
  PwDbObjectId m_id;
};

class SampleLineGroups : public ComObject<IGrdxSampleLineGroups> {
 public:
  explicit SampleLineGroups(PwDbObjectId alignment) : m_alignment(alignment) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(groupIds(m_alignment).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxSampleLineGroup** group) override {
    if (!group) return E_POINTER;
    *group = nullptr;
    const PwDbObjectId id = itemOf<GrdxDbSampleLineGroup>(groupIds(m_alignment), index);
    return id.isNull() ? E_INVALIDARG : makeSampleLineGroup(id, group);
  }
  HRESULT Add(BSTR name, BSTR layer, IGrdxStyle* sampleLineStyle, IGrdxStyle* labelStyle, IGrdxStyle* sectionStyle,
              IGrdxSampleLineGroup** group) override {
    if (group) *group = nullptr;
    const std::wstring text = textOf(name), layerName = layerOrZero(layer);
    PwDbDatabase* db = m_alignment.database();
    if (!db || text.empty() || !findNamed<GrdxDbSampleLineGroup>(groupIds(m_alignment), text).isNull() ||
        !layerExists(db, layerName))
      return E_INVALIDARG;
    // The empty body makes this a plain test that the alignment can be opened, done before a group
    // is created that would have nowhere to be listed.
    if (FAILED(readObject<GrdxDbAlignment>(m_alignment, [](GrdxDbAlignment&) { return S_OK; }))) return E_FAIL;
    if (refusedNow("AddSampleLineGroup")) return E_FAIL;
    // Groups are kept in a dictionary of the drawing, not in model space like the lines.
    const PwDbObjectId dictionary = civilEntryOf(db, CivilEntry::kSampleLineGroups);
    auto* object = new GrdxDbSampleLineGroup;
    object->setName(text);
    object->setAlignmentId(m_alignment);
    object->setLayerAndStyles(layerName, styleNameOf(sampleLineStyle), styleNameOf(labelStyle), styleNameOf(sectionStyle));
    PwDbObjectId id;
    // The dictionary supplies the id. If it refuses the group, the object is still owned here and
    // is deleted.
    if (addInOrder(dictionary, object, &id) != Pwdb::eOk) {
      delete object;
      return E_FAIL;
    }
    // The alignment's list is what groupIds reads, so the group can be found by Count and Item
    // only after this step.
    const HRESULT hr = writeObject<GrdxDbAlignment>(m_alignment, [&](GrdxDbAlignment& a) {
      return statusOf(a.addSampleLineGroup(id));
    });
    if (FAILED(hr)) return hr;
    // With a null pointer the group is still added, and success is reported without an object.
    return group ? makeSampleLineGroup(id, group) : S_OK;
  }

 private:
  PwDbObjectId m_alignment;
};

}  // namespace

HRESULT makeSampleLineGroups(PwDbObjectId alignment, IGrdxSampleLineGroups** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxSampleLineGroups>(new SampleLineGroups(alignment), out);
}

HRESULT makeSampleLineGroup(PwDbObjectId group, IGrdxSampleLineGroup** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxSampleLineGroup>(new SampleLineGroup(group), out);
}

HRESULT makeSampleLine(PwDbObjectId line, IGrdxSampleLine** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxSampleLine>(new SampleLine(line), out);
}

}  // namespace grdx
