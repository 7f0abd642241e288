/*
 * Turns a drawing object into a plan polyline with bulges, choosing the reader by the object's
 * class, or by its DXF name for the two civil kinds. The civil readers borrow a connection to the
 * civil host, copy the points out and give the connection back before returning. Elevation is
 * carried over only from lightweight and 2D polylines; the other kinds get z 0. Success needs at
 * least two vertices, that is, one segment.
 */
#include "hatchpoly/plugin/edge_conversion.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/variant.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/database.h"

namespace hatchpoly {

namespace {
constexpr double kTwoPi = 6.283185307179586;

void add(Polyline& out, double x, double y, double z, double bulge) { out.append({x, y, z}, bulge); }
// The civil object of a drawing object through the civil host's automation; the caller
// gives the connection back with zarn_gwx_releaseGrdxObject when the result is true.
template <typename T>
bool civilObject(const PwDbObject* source, CComPtr<T>& out) {
  IGrdxDocument* document = nullptr;
  // Nothing is given back when this call fails, as no connection was obtained.
  if (zarn_gwx_getGrdxObject(&document, nullptr) <= 0) return false;
  CComPtr<IDispatch> object;
  const bool found = document && SUCCEEDED(document->ObjectIdToObject(source->objectId().asOldId(), &object)) &&
                     object && SUCCEEDED(object.QueryInterface(&out)) && out;
  // A connection obtained without a usable object is given back here, so callers release it only
  // after a true result.
  if (!found) zarn_gwx_releaseGrdxObject();
  return found;
}

bool alignmentEdge(const PwDbObject* source, Polyline& out) {
  CComPtr<IGrdxAlignment> alignment;
  if (!civilObject(source, alignment)) return false;
  CComPtr<IPwPolyline> image;
  if (SUCCEEDED(alignment->GetPolyline(&image)) && image) {
    CComVariant raw;
    std::vector<double> xy;
    if (SUCCEEDED(image->get_Coordinates(&raw)) && SUCCEEDED(pwcom::readDoubleArray(raw, &xy)))
      for (size_t k = 0; 2 * k + 1 < xy.size(); ++k) {
        double bulge = 0.0;
        image->GetBulge(static_cast<LONG>(k), &bulge);
        add(out, xy[2 * k], xy[2 * k + 1], 0.0, bulge);
      }
    // The polyline serves only as a source of coordinates and is deleted even when reading them
    // failed.
    image->Delete();
  }
  // Released by hand because the smart pointers would otherwise let go only at the end of the
  // function, after the connection is gone.
  image.Release();
  alignment.Release();
  zarn_gwx_releaseGrdxObject();
  return !out.vertices().empty();
}

bool featureLineEdge(const PwDbObject* source, Polyline& out) {
  CComPtr<IGrdxFeatureLine> line;
  if (!civilObject(source, line)) return false;
  PwGePoint3dArray points;
  PwGeDoubleArray bulges;
  zarn_gwx_getflineptsp(line, &points, &bulges);
  line.Release();
  zarn_gwx_releaseGrdxObject();
  for (int i = 0; i < points.length(); ++i) add(out, points[i].x, points[i].y, 0.0, i < bulges.length() ? bulges[i] : 0.0);
  return !out.vertices().empty();
}

}  // namespace

bool convertEdgeToPolyline(const PwDbObject* source, Polyline& out) {
  out = Polyline();
  if (source == nullptr) return false;
  if (auto* lw = PwDbPolyline::cast(source)) {
    for (unsigned int i = 0; i < lw->numVerts(); ++i) {
      PwGePoint2d p;
      double b = 0.0;
      lw->getPointAt(i, p);
      lw->getBulgeAt(i, b);
      add(out, p.x, p.y, lw->elevation(), b);
    }
    out.setClosed(lw->isClosed());
  } else if (auto* p2 = PwDb2dPolyline::cast(source)) {
    std::unique_ptr<PwDbObjectIterator> it(p2->vertexIterator());
    if (!it) return false;
    for (it->start(); !it->done(); it->step()) {
      PwDb2dVertex* v = nullptr;
      if (pwdbOpenObject(v, it->objectId(), PwDb::kForRead) != Pwdb::eOk) continue;
      add(out, v->position().x, v->position().y, p2->elevation(), v->bulge());
      v->close();
    }
    out.setClosed(p2->isClosed());
  } else if (auto* p3 = PwDb3dPolyline::cast(source)) {
    std::unique_ptr<PwDbObjectIterator> it(p3->vertexIterator());
    if (!it) return false;
    for (it->start(); !it->done(); it->step()) {
      PwDb3dPolylineVertex* v = nullptr;
      // One vertex that cannot be opened empties the result and fails the conversion, so no
      // shortened edge comes back.
      if (pwdbOpenObject(v, it->objectId(), PwDb::kForRead) != Pwdb::eOk) {
        out = Polyline();
        return false;
      }
      add(out, v->position().x, v->position().y, 0.0, 0.0);
      v->close();
    }
    out.setClosed(p3->isClosed());
  } else if (auto* line = PwDbLine::cast(source)) {
    add(out, line->startPoint().x, line->startPoint().y, 0.0, 0.0);
    add(out, line->endPoint().x, line->endPoint().y, 0.0, 0.0);
  } else if (auto* arc = PwDbArc::cast(source)) {
    const PwGePoint3d c = arc->center();
    const double r = arc->radius(), s = arc->startAngle(), e = arc->endAngle();
    // The arc runs counter-clockwise, so a negative difference gets a full turn: from 350 to 10
    // degrees, -340 becomes 20. The bulge is the tangent of a quarter of that, tan(5 degrees),
    // about 0.087.
    double sweep = std::fmod(e - s, kTwoPi);
    if (sweep < 0) sweep += kTwoPi;
    add(out, c.x + r * std::cos(s), c.y + r * std::sin(s), 0.0, std::tan(sweep / 4.0));
    add(out, c.x + r * std::cos(e), c.y + r * std::sin(e), 0.0, 0.0);
  } else if (std::wstring(source->isA()->dxfName()) == L"GRDX_ALIGNMENT") {
    if (!alignmentEdge(source, out)) return false;
  } else if (std::wstring(source->isA()->dxfName()) == L"GRDX_FEATURE_LINE") {
    if (!featureLineEdge(source, out)) return false;
  } else {
    return false;
  }
  // On false, out may still hold a single vertex.
  return out.vertices().size() >= 2;
}

}  // namespace hatchpoly
