// Feature lines of a site.
#include "grdx/automation/featureline_com.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/featureline_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/site_object.h"
#include "grdx/automation/style_interfaces.h"
#include "grdx/model/terrain_values.h"
#include "pwsdk/db/db_polyline.h"
#include "pwsdk/db/db_polyline_2d3d.h"

namespace grdx {
namespace {

using Vertex = GrdxDbFeatureLine::Vertex;

// A point given to GetBulge names a vertex when it lies this close to it in plan, m.
constexpr double kVertexMatch = 1e-6;

// The list is copied while the site is open and filtered by type after it. Count, Item and the
// search for a free name all use this function, so they agree on members and order. A site that
// cannot be opened leaves the list empty.
std::vector<PwDbObjectId> featureLineIds(PwDbObjectId site) {
  std::vector<PwDbObjectId> ids;
  readObject<GrdxDbSite>(site, [&](GrdxDbSite& s) {
    ids = s.featureLines();
    return S_OK;
  });
  return idsOf<GrdxDbFeatureLine>(ids);
}

// Empty when the feature line cannot be read.
std::wstring nameOf(PwDbObjectId id) {
  std::wstring name;
  readObject<GrdxDbFeatureLine>(id, [&](GrdxDbFeatureLine& f) {
    name = f.name();
    return S_OK;
  });
  return name;
}

// Common form for the three polyline kinds. It is a copy, so it can be used after the source
// entity is closed.
struct PolylineShape {
  std::vector<Vertex> vertices;
  bool closed = false;
  std::wstring layer;
};

// The vertices of a lightweight, 2D or 3D polyline; nothing for another entity.
std::optional<PolylineShape> shapeOf(PwDbObjectId id) {
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk || !entity) return std::nullopt;
  // Closes the entity on every way out, including the return for an entity that is no polyline.
  PwDbObjectCloser closer(entity);
  PolylineShape shape;
  shape.layer = entity->layerName();
  if (auto* light = PwDbPolyline::cast(entity)) {
    for (unsigned int i = 0; i < light->numVerts(); ++i) {
      PwGePoint2d p;
      double bulge = 0.0;
      light->getPointAt(i, p);
      light->getBulgeAt(i, bulge);
      // A lightweight polyline has one elevation for the whole line, so each vertex gets it as z.
      shape.vertices.push_back({p.x, p.y, light->elevation(), bulge});
    }
    shape.closed = light->isClosed();
  } else if (auto* flat = PwDb2dPolyline::cast(entity)) {
    const PwGePoint3dArray points = flat->vertexPoints();
    const PwGeDoubleArray bulges = flat->vertexBulges();
    // The bulge array may be shorter than the point array: with 4 points and 3 bulges, the fourth
    // vertex gets 0.0, a straight segment.
    for (int i = 0; i < points.length(); ++i)
      shape.vertices.push_back({points[i].x, points[i].y, flat->elevation(), i < bulges.length() ? bulges[i] : 0.0});
    shape.closed = flat->isClosed();
  } else if (auto* spatial = PwDb3dPolyline::cast(entity)) {
    const PwGePoint3dArray points = spatial->vertexPoints();
    // Here z comes from each vertex, and the bulge is 0.0 because a 3D polyline has straight
    // segments.
    for (int i = 0; i < points.length(); ++i) shape.vertices.push_back({points[i].x, points[i].y, points[i].z, 0.0});
    shape.closed = spatial->isClosed();
  } else {
    return std::nullopt;
  }
  return shape;
}

// Keeps just the id and opens the feature line for each call, so it shows the current state and a
// line that can no longer be opened fails at that call.
class FeatureLine : public ComObject<IGrdxFeatureLine> {
 public:
  explicit FeatureLine(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return read([&](GrdxDbFeatureLine& f) { return giveText(f.name(), name); });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT GetPoints(LONG kind, VARIANT* points) override {
    if (!points) return E_POINTER;
    if (kind != kGrdxFeatureLinePointsAll) return E_INVALIDARG;
    return read([&](GrdxDbFeatureLine& f) {
      std::vector<double> values;
      // The result is one flat array, three numbers a vertex: (0,0,5) and (10,0,6) become 0, 0, 5,
      // 10, 0, 6.
      for (const Vertex& v : f.vertices()) values.insert(values.end(), {v.x, v.y, v.z});
      // Sets the variant to empty without releasing earlier content, since an output argument may
      // arrive uninitialised.
      VariantInit(points);
      return pwcom::makeDoubleArray(values.data(), values.size(), points);
    });
  }
  // Finds the vertex by its plan position, ignoring elevation, and gives the bulge of the segment
  // that starts there. E_INVALIDARG when the argument is no point or no vertex lies there.
  HRESULT GetBulge(VARIANT point, double* bulge) override {
    if (!bulge) return E_POINTER;
    double x = 0, y = 0;
    if (FAILED(takePoint(point, &x, &y))) return E_INVALIDARG;
    return read([&](GrdxDbFeatureLine& f) {
      const auto& vertices = f.vertices();
      for (size_t i = 0; i < vertices.size(); ++i) {
        // For a vertex at (10, 0), a point at x = 10.0000005 is 5e-7 away and matches; x =
        // 10.00001 is 1e-5 away and does not. Where two vertices share a plan position, the first
        // one answers.
        if (std::hypot(vertices[i].x - x, vertices[i].y - y) > kVertexMatch) continue;
        // The last vertex of an open line starts no segment, so its stored bulge is not reported:
        // with 3 vertices, i = 2 gives 0.0. On a closed line that vertex starts the segment back
        // to the first and keeps its bulge.
        const bool last = i + 1 == vertices.size() && !f.isClosed();
        *bulge = last ? 0.0 : vertices[i].bulge;
        return S_OK;
      }
      return E_INVALIDARG;
    });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    // An empty name is turned down before the object is opened for writing; an empty description,
    // by contrast, is accepted.
    if (text.empty()) return E_INVALIDARG;
    return writeObject<GrdxDbFeatureLine>(m_id, [&](GrdxDbFeatureLine& f) { return statusOf(f.setName(text)); });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return read([&](GrdxDbFeatureLine& f) { return giveText(f.description(), description); });
  }
  HRESULT put_Description(BSTR description) override {
    return writeObject<GrdxDbFeatureLine>(
        m_id, [&](GrdxDbFeatureLine& f) { return statusOf(f.setDescription(textOf(description))); });
  }
  HRESULT get_Layer(BSTR* layer) override {
    if (!layer) return E_POINTER;
    return read([&](GrdxDbFeatureLine& f) { return giveText(f.layerName(), layer); });
  }
  HRESULT put_Layer(BSTR layer) override {
    const std::wstring name = layerOrZero(layer);
    // The layer must already exist in the drawing; it is not created here.
    if (!layerExists(m_id.database(), name)) return E_INVALIDARG;
    return writeObject<GrdxDbFeatureLine>(m_id, [&](GrdxDbFeatureLine& f) { return statusOf(f.setLayer(name.c_str())); });
  }
  HRESULT get_StyleName(BSTR* style) override {
    if (!style) return E_POINTER;
    return read([&](GrdxDbFeatureLine& f) { return giveText(f.styleName(), style); });
  }

 private:
  template <typename F>
  HRESULT read(F&& f) {
    return readObject<GrdxDbFeatureLine>(m_id, std::forward<F>(f));
  }
  PwDbObjectId m_id;
};

// Holds the site's id and reads its list again on each call, so a position can name another line
// after the site has changed.
class FeatureLines : public ComObject<IGrdxFeatureLines> {
 public:
  explicit FeatureLines(PwDbObjectId site) : m_site(site) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(featureLineIds(m_site).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxFeatureLine** featureLine) override {
    if (!featureLine) return E_POINTER;
    *featureLine = nullptr;
    CollectionIndex at;
    if (!readIndex(index, &at)) return E_INVALIDARG;
    const std::vector<PwDbObjectId> ids = featureLineIds(m_site);
    if (!at.byName) {
      // With 3 feature lines, positions 0 to 2 are accepted.
      if (at.position < 0 || static_cast<size_t>(at.position) >= ids.size()) return E_INVALIDARG;
      return makeFeatureLine(ids[static_cast<size_t>(at.position)], featureLine);
    }
    // Opens the lines in list order and compares names exactly, case included; among equal names
    // the first wins.
    for (PwDbObjectId id : ids)
      if (nameOf(id) == at.name) return makeFeatureLine(id, featureLine);
    return E_INVALIDARG;
  }
  // Copies the polyline's shape into a new feature line on the same layer, adds that to model
  // space and then enters it in the site's list. The polyline itself is only read. A caller that
  // does not want the new object may pass null for featureLine.
  HRESULT AddFromPolyline(LONGLONG polylineId, IGrdxStyle* style, IGrdxFeatureLine** featureLine) override {
    if (featureLine) *featureLine = nullptr;
    PwDbDatabase* db = m_site.database();
    PwDbObjectId source;
    source.setFromOldId(polylineId);
    // The source must be in the site's own drawing, since the new line is added there.
    if (!db || source.database() != db) return E_INVALIDARG;
    const std::optional<PolylineShape> shape = shapeOf(source);
    // Fewer than two vertices make no segment.
    if (!shape || shape->vertices.size() < 2) return E_INVALIDARG;
    if (refusedNow("AddFeatureLine")) return E_FAIL;

    auto* object = new GrdxDbFeatureLine;
    object->setName(freeName());
    object->setStyleName(styleNameOf(style));
    object->setSiteId(m_site);
    PwDbObjectId id;
    // Adding to model space comes last, so when setting vertices or layer fails the database has
    // not taken the object and it can be deleted here. Once added it belongs to the database and
    // may only be closed.
    if (object->setVertices(shape->vertices, shape->closed) != Pwdb::eOk ||
        object->setLayer(shape->layer.empty() ? L"0" : shape->layer.c_str()) != Pwdb::eOk ||
        appendToModelSpace(db, object, &id) != Pwdb::eOk) {
      delete object;
      return E_FAIL;
    }
    // Closed before the site is opened and before the result is made, so later opens of the line
    // do not meet it still open for writing.
    object->close();
    // Count and Item read the site's list, so the new line appears in this collection only through
    // this entry.
    const HRESULT hr = writeObject<GrdxDbSite>(m_site, [&](GrdxDbSite& s) { return statusOf(s.addFeatureLine(id)); });
    if (FAILED(hr) || !featureLine) return hr;
    return makeFeatureLine(id, featureLine);
  }

 private:
  // "Feature Line N" with the first N that no feature line of the site bears.
  std::wstring freeName() const {
    std::vector<std::wstring> taken;
    for (PwDbObjectId id : featureLineIds(m_site)) taken.push_back(nameOf(id));
    for (int n = 1;; ++n) {
      std::wstring name = L"Feature Line " + std::to_wstring(n);
      if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
    }
  }

  PwDbObjectId m_site;
};

}  // namespace

HRESULT makeFeatureLines(PwDbObjectId site, IGrdxFeatureLines** out) {
  return handOut<IGrdxFeatureLines>(new FeatureLines(site), out);
}
// The id is not opened here, unlike in makeEntityObject; an unusable one shows up when a method
// first reads the line.
HRESULT makeFeatureLine(PwDbObjectId featureLine, IGrdxFeatureLine** out) {
  return handOut<IGrdxFeatureLine>(new FeatureLine(featureLine), out);
}

}  // namespace grdx
