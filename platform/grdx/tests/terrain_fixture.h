// A fresh civil drawing with helpers for the terrain objects: collections, creation
// data made as a client makes it, polylines drawn into model space and handed to the
// civil model as automation objects, point files in a scratch folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "grdx/model/civil_access.h"
#include "grdx/automation/entity_interfaces.h"
#include "grdx/automation/point_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "grdx/tests/civil_fixture.h"
#include "pwsdk/database.h"

namespace grdx::testing {

struct XYZ {
  double x, y, z;
};

// Returns a narrow path below the test data folder; callers widen it before passing it to
// automation.
inline std::string testFile(const char* name) { return std::string(VELM_TESTDATA) + "/ifcterrain/" + name; }

// Automation takes a point as an array of three doubles in a VARIANT, in the order x, y, z.
inline CComVariant point3(const XYZ& p) {
  CComVariant v;
  const double values[3] = {p.x, p.y, p.z};
  pwcom::makeDoubleArray(values, 3, &v);
  return v;
}

// Copies the numbers out of the VARIANT, so the vector stays usable after the VARIANT is gone.
// Triangles and sections both arrive this way, as flat lists the caller splits up.
inline std::vector<double> doublesOf(const VARIANT& v) {
  std::vector<double> values;
  pwcom::readDoubleArray(v, &values);
  return values;
}

// The figures of a volume surface.
struct Volumes {
  double cut = 0, fill = 0, net = 0, area = 0;
};

// Without a statistics object the failure is recorded and zeros are returned, so the test goes on
// instead of calling through a null pointer.
inline Volumes volumesOf(IGrdxTinVolumeSurface* v) {
  CComPtr<IGrdxVolumeStatistics> st;
  EXPECT_EQ(v->get_VolumeStatistics(&st), S_OK);
  Volumes r;
  if (!st) return r;
  st->get_CutVolume(&r.cut);
  st->get_FillVolume(&r.fill);
  st->get_NetVolume(&r.net);
  st->get_PlanArea(&r.area);
  return r;
}

// The helpers return values, so they check with EXPECT: the ASSERT macros work only in functions
// returning void. A failed helper may therefore return a null pointer, which a test has to check
// before using it.
class TerrainDrawing : public CivilDrawingInFolder {
 protected:
  CComPtr<IGrdxSurfaces> surfaces() {
    CComPtr<IGrdxSurfaces> s;
    EXPECT_EQ(m_database->get_Surfaces(&s), S_OK);
    return s;
  }
  CComPtr<IGrdxPoints> points() {
    CComPtr<IGrdxPoints> p;
    EXPECT_EQ(m_database->get_Points(&p), S_OK);
    return p;
  }
  CComPtr<IGrdxPointGroups> pointGroups() {
    CComPtr<IGrdxPointGroups> g;
    EXPECT_EQ(m_database->get_PointGroups(&g), S_OK);
    return g;
  }

  // Creates the object through its ProgID, as an outside client would, so the class has to be
  // registered and COM started. Only the name is set; style and layer are left for the test to
  // fill in.
  static CComPtr<IGrdxTinCreationData> tinData(const wchar_t* name) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kGrdxTinCreationDataProgId, &clsid), S_OK);
    CComPtr<IGrdxTinCreationData> data;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidOf<IGrdxTinCreationData>(),
                               reinterpret_cast<void**>(&data)),
              S_OK);
    if (data) data->put_Name(CComBSTR(name));
    return data;
  }
  static CComPtr<IGrdxTinVolumeCreationData> volumeData(const wchar_t* name, IGrdxSurface* base,
                                                        IGrdxSurface* comparison) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kGrdxTinVolumeCreationDataProgId, &clsid), S_OK);
    CComPtr<IGrdxTinVolumeCreationData> data;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidOf<IGrdxTinVolumeCreationData>(),
                               reinterpret_cast<void**>(&data)),
              S_OK);
    // Returns the null pointer early, since the setters below would call through it.
    if (!data) return data;
    data->put_Name(CComBSTR(name));
    data->putref_BaseSurface(base);
    data->putref_ComparisonSurface(comparison);
    return data;
  }

  CComPtr<IGrdxTinVolumeSurface> addVolume(const wchar_t* name, IGrdxSurface* base, IGrdxSurface* comparison) {
    CComPtr<IGrdxTinVolumeSurface> v;
    EXPECT_EQ(surfaces()->AddTinVolumeSurface(volumeData(name, base, comparison), &v), S_OK);
    return v;
  }

  CComPtr<IGrdxTinSurface> addSurface(const wchar_t* name) {
    CComPtr<IGrdxTinSurface> s;
    EXPECT_EQ(surfaces()->AddTinSurface(tinData(name), &s), S_OK);
    return s;
  }
  // A TIN surface of the points, through a point file as the system makes one.
  CComPtr<IGrdxTinSurface> surfaceOfPoints(const wchar_t* name, const std::vector<XYZ>& pts) {
    CComPtr<IGrdxTinSurface> s = addSurface(name);
    if (!s) return s;
    // Each file gets a new number, 1.txt, 2.txt and so on, so a second surface in a test does not
    // overwrite the file the first one was made from.
    const std::filesystem::path file = m_folder / (std::to_string(++m_files) + ".txt");
    std::ofstream out(file);
    // 17 significant digits bring a double back unchanged from text. Tests that compare
    // coordinates exactly depend on this.
    out.precision(17);
    // Each line holds a number counted from 1, then x, y and z: a seventh point {2, 5, 10} is
    // written as "7 2 5 10".
    for (std::size_t i = 0; i < pts.size(); ++i)
      out << i + 1 << ' ' << pts[i].x << ' ' << pts[i].y << ' ' << pts[i].z << "\r\n";
    // Closing writes out the buffered lines; the file is read by the Add call below, while the
    // stream would otherwise still be open.
    out.close();
    CComPtr<IGrdxSurfacePointFiles> files;
    EXPECT_EQ(s->get_PointFiles(&files), S_OK);
    EXPECT_EQ(files->Add(CComBSTR(file.wstring().c_str()), CComBSTR(L"PENZ (space delimited)"), VARIANT_FALSE,
                         VARIANT_FALSE, VARIANT_FALSE),
              S_OK);
    return s;
  }

  // Closes the entity once it is in model space, so callers must go on with the returned id and
  // not with the pointer they passed in.
  PwDbObjectId append(PwDbEntity* entity) {
    PwDbObjectId id;
    EXPECT_EQ(appendToModelSpace(m_drawing.get(), entity, &id), Pwdb::eOk);
    entity->close();
    return id;
  }
  PwDbObjectId add3dPolyline(const std::vector<XYZ>& pts, bool closed = false) {
    PwGePoint3dArray vertices;
    for (const XYZ& p : pts) vertices.append(PwGePoint3d(p.x, p.y, p.z));
    return append(new PwDb3dPolyline(PwDb::k3dSimplePoly, vertices, closed));
  }
  // Closed unless told otherwise, the opposite of add3dPolyline, because it mostly serves as a
  // frame. The z values are dropped, and vertices beyond the end of bulges get 0, a straight
  // segment.
  PwDbObjectId addLightPolyline(const std::vector<XYZ>& pts, bool closed = true, const std::vector<double>& bulges = {}) {
    auto* line = new PwDbPolyline;
    for (std::size_t i = 0; i < pts.size(); ++i)
      line->addVertexAt(static_cast<unsigned int>(i), PwGePoint2d(pts[i].x, pts[i].y), i < bulges.size() ? bulges[i] : 0.0);
    line->setClosed(closed);
    return append(line);
  }
  // The automation object the document gives for a drawing object.
  CComPtr<IDispatch> objectOf(PwDbObjectId id) {
    CComPtr<IDispatch> object;
    EXPECT_EQ(m_document->ObjectIdToObject(id.asOldId(), &object), S_OK);
    return object;
  }
  // SafeArrayPutElement adds a reference for each object stored, so the array stays valid after
  // the caller's pointers are released. The CComVariant then owns the array and frees it when
  // cleared.
  CComVariant arrayOf(const std::vector<CComPtr<IDispatch>>& objects) {
    SAFEARRAY* a = SafeArrayCreateVector(VT_DISPATCH, 0, static_cast<ULONG>(objects.size()));
    for (LONG i = 0; i < static_cast<LONG>(objects.size()); ++i)
      SafeArrayPutElement(a, &i, static_cast<IDispatch*>(objects[static_cast<std::size_t>(i)]));
    CComVariant v;
    v.vt = VT_ARRAY | VT_DISPATCH;
    v.parray = a;
    return v;
  }

  int m_files = 0;
};

}  // namespace grdx::testing
