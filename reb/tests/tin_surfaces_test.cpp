// The surface list and the surface reader on real and on small surfaces.
#include "testing/testdata.h"
#include "common/plugin/object_tree.h"
#include "reb/plugin/tin_surfaces.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>

#include "grdx/automation/point_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "pwsdk/editor.h"
#include "common/plugin/automation_values.h"
#include "common/plugin/drawing_helpers.h"
#include "common/tests/reb_civil_fixture.h"
#include "testing/scratch_folder.h"

namespace fs = std::filesystem;
using reb::testing::RebCivilDrawing;

namespace {

constexpr double kAreaTolerance = 1e-4;  // m2

// A surface of two faces over the square (0,0)-(10,10); the second face is given
// clockwise. LandXML points are northing, easting, elevation.
constexpr char kSquare[] = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
  <Surfaces>
    <Surface name="Quadrat">
      <Definition surfType="TIN">
        <Pnts>
          <P id="1">0 0 100</P>
          <P id="2">0 10 101</P>
          <P id="3">10 10 102</P>
          <P id="4">10 0 103</P>
        </Pnts>
        <Faces>
          <F>1 2 3</F>
          <F>1 4 3</F>
        </Faces>
      </Definition>
    </Surface>
  </Surfaces>
</LandXML>
)";

// Plan area with sign, positive for counter-clockwise corners. Y is the easting and X the
// northing, so the Y differences take the place of the usual x. The first face of the square,
// (0,0), (10,0), (10,10) in easting and northing, gives 0.5 * (10 * 10 - 0 * 10) = 50; the second
// as written in the file gives -50.
double signedArea(const tsurfacedata& d, const ttriangle& t) {
  const tpoint &a = *d.points[t.point1], &b = *d.points[t.point2], &c = *d.points[t.point3];
  return 0.5 * ((b.Y - a.Y) * (c.X - a.X) - (b.X - a.X) * (c.Y - a.Y));
}

// Half the length of the cross product of two edges. The length has no sign, so the direction of
// the corners does not matter here, unlike in signedArea.
double slopedArea(const tsurfacedata& d, const ttriangle& t) {
  const tpoint &a = *d.points[t.point1], &b = *d.points[t.point2], &c = *d.points[t.point3];
  const double ux = b.Y - a.Y, uy = b.X - a.X, uz = b.Z - a.Z;
  const double vx = c.Y - a.Y, vy = c.X - a.X, vz = c.Z - a.Z;
  return 0.5 *
         std::sqrt(std::pow(uy * vz - uz * vy, 2) + std::pow(uz * vx - ux * vz, 2) + std::pow(ux * vy - uy * vx, 2));
}

class TinSurfaces : public RebCivilDrawing {
 protected:
  CComPtr<IGrdxSurfaces> surfaces() {
    CComPtr<IGrdxSurfaces> s;
    reb::civilDatabase()->get_Surfaces(&s);
    return s;
  }
  // A failed import is reported but does not stop the test, and the pointer handed back may then
  // be null.
  CComPtr<IGrdxTinSurface> import(const std::wstring& file) {
    CComPtr<IGrdxTinSurface> surface;
    EXPECT_EQ(surfaces()->ImportLandXML(CComBSTR(file.c_str()), &surface), S_OK);
    return surface;
  }
  CComPtr<IGrdxTinSurface> square() {
    // The stream is a temporary that is destroyed at the end of this statement. The file is
    // therefore written and closed before the import opens it.
    std::ofstream(folder / "square.xml") << kSquare;
    return import((folder / "square.xml").wstring());
  }
  CComPtr<IGrdxPoint> point(double e, double n, double z, const wchar_t* name) {
    CComPtr<IGrdxPoints> points;
    reb::civilDatabase()->get_Points(&points);
    CComPtr<IGrdxPoint> p;
    EXPECT_EQ(points->Add(reb::pointVariant(e, n, z), &p), S_OK);
    p->put_Name(CComBSTR(name));
    return p;
  }
  // A breakline made from a 3D polyline through the points.
  PwDbObjectId addBreakline(IGrdxTinSurface* surface, std::initializer_list<PwGePoint3d> vertices,
                            bool lightweight = false) {
    PwGePoint3dArray points;
    for (const PwGePoint3d& p : vertices) points.append(p);
    PwDbObjectId id;
    if (lightweight) {
      PwGeDoubleArray bulges;
      // A bulge other than 0 turns the segment after its vertex into an arc. Only the first vertex
      // gets one, so a lightweight breakline starts with an arc and goes on straight.
      for (size_t i = 0; i < vertices.size(); ++i) bulges.append(i == 0 ? 0.3 : 0.0);
      id = reb::add2dPolyline(&points, L"Bruchkanten", 7, &bulges);
    } else {
      id = reb::add3dPolyline(&points, L"Bruchkanten");
    }
    CComPtr<IDispatch> object;
    EXPECT_EQ(reb::civilDocument()->ObjectIdToObject(id.asOldId(), &object), S_OK);
    // The breaklines are handed over as a variant holding an array of objects, here with one
    // element. The array takes its own reference to the object when the element is put, and the
    // variant frees the array once it owns it.
    SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, 1);
    LONG at = 0;
    SafeArrayPutElement(array, &at, object.p);
    CComVariant entities;
    entities.vt = VT_ARRAY | VT_DISPATCH;
    entities.parray = array;
    CComPtr<IGrdxSurfaceBreaklines> breaklines;
    surface->get_Breaklines(&breaklines);
    EXPECT_EQ(breaklines->AddStandardBreaklines(entities, CComBSTR(L"1"), 0.1, nullptr), S_OK);
    return id;
  }

  // Must stay declared before `folder`, which refers to the path inside it: members are
  // initialised in the order of their declaration.
  velm::testing::ScratchFolder m_scratch;
  const fs::path& folder = m_scratch.path();
};

}  // namespace

TEST_F(TinSurfaces, ARealSurfaceKeepsEveryTriangleAndItsArea) {
  VELM_REQUIRE_TESTDATA();
  // The connection has to stand before the civil database is used; each test of this fixture
  // starts with it.
  ASSERT_EQ(reb::connectLandApplication(), 1);
  import(VELM_TESTDATA L"/ifcterrain/DGM_LandXML.xml");
  tsurfacedata data;
  // 7 is neither of the flag's two values, so it shows at the end whether the reader wrote to it
  // at all.
  int arc = 7;
  CComPtr<IGrdxSurface> first;
  surfaces()->Item(CComVariant(0L), &first);
  CComBSTR name;
  first->get_Name(&name);
  ASSERT_GT(reb::readTinSurface(CString(static_cast<BSTR>(name)), data, &arc), 0);
  EXPECT_EQ(data.points.GetSize(), 169);
  ASSERT_EQ(data.triangles.GetSize(), 322);
  double plan = 0, sloped = 0;
  for (int i = 0; i < data.triangles.GetSize(); ++i) {
    const ttriangle& t = *data.triangles[i];
    EXPECT_GT(signedArea(data, t), 0) << "triangle " << i << " is counter-clockwise";
    EXPECT_EQ(t.kz, L"0");
    // The sign check above matters for this sum too: a clockwise triangle would be subtracted and
    // the total would come out too small.
    plan += signedArea(data, t);
    sloped += slopedArea(data, t);
  }
  EXPECT_NEAR(plan, 6805.99999995, kAreaTolerance);
  EXPECT_NEAR(sloped, 7715.70825644, kAreaTolerance);
  // No drawing points: the corners carry no names.
  EXPECT_EQ(data.points[0]->number, -1);
  EXPECT_TRUE(data.points[0]->name.IsEmpty());
  EXPECT_EQ(arc, 7) << "no breakline entity was read";
}

// The second face is 1 4 3 in the file, which is clockwise. The reader keeps its first corner and
// exchanges the other two, giving the points 0, 2, 3 with a signed area of +50. The two faces name
// six corners, but two are shared, so four points remain.
TEST_F(TinSurfaces, SharedCornersAreOnePointAndClockwiseFacesAreTurned) {
  ASSERT_EQ(reb::connectLandApplication(), 1);
  square();
  tsurfacedata data;
  ASSERT_GT(reb::readTinSurface(L"Quadrat", data, nullptr), 0);
  ASSERT_EQ(data.points.GetSize(), 4);
  ASSERT_EQ(data.triangles.GetSize(), 2);
  // Points in the order the corners were met: (0,0), (10,0), (10,10), then (0,10).
  EXPECT_EQ(data.points[3]->Y, 0);
  EXPECT_EQ(data.points[3]->X, 10);
  const ttriangle& second = *data.triangles[1];
  EXPECT_EQ(second.point1, 0);
  EXPECT_EQ(second.point2, 2);  // corners 2 and 3 exchanged
  EXPECT_EQ(second.point3, 3);
  EXPECT_EQ(data.triangles[0]->point3, 2) << "the shared corner has one index";
}

// Corners met again long after the reader last saw them, and corners at nearly the same
// place on either side of a border of the corner index's cells (a millionth of a metre
// wide): within the tolerance they are the point met first, beyond it another. The
// surfaces are read one after the other, each with the working lists of the one before.
TEST_F(TinSurfaces, CornersWithinTheToleranceAreThePointMetFirstHoweverFarApart) {
  ASSERT_EQ(reb::connectLandApplication(), 1);
  // A strip of triangles along x, then one triangle whose first corner lies `offset` east
  // of the strip's first corner.
  constexpr int kColumns = 12000;
  constexpr double kBorder = 0.5e-6;  // m; between the cells of 0 and 1e-6
  constexpr double kSameTolerance = 1e-12;  // m; the file's places are given to 1e-12
  // Writes and imports a surface of two rows of points, at northing 0 and 1 and one metre apart in
  // x. Column i has the ids 2i+1 below and 2i+2 above. Three more points follow: the near corner
  // at x0 + offset, then the lower and the upper point one metre west of x0.
  auto strip = [&](const char* name, double x0, double offset) {
    std::ofstream out(folder / (std::string(name) + ".xml"));
    out << std::fixed << std::setprecision(12);  // the reader takes no exponents
    out << "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">"
        << "<Surfaces><Surface name=\"" << name << "\"><Definition surfType=\"TIN\"><Pnts>\n";
    int id = 0;
    for (int i = 0; i < kColumns; ++i)
      for (int row = 0; row < 2; ++row) out << "<P id=\"" << ++id << "\">" << row << ' ' << x0 + i << " 100</P>\n";
    for (const auto& [row, x] : {std::pair{0, x0 + offset}, std::pair{0, x0 - 1}, std::pair{1, x0 - 1}})
      out << "<P id=\"" << ++id << "\">" << row << ' ' << x << " 100</P>\n";
    out << "</Pnts><Faces>\n";
    for (int i = 0; i + 1 < kColumns; ++i) {
      const int a = 2 * i + 1, b = a + 1, c = a + 2, d = a + 3;  // a, c below; b, d above
      out << "<F>" << a << ' ' << c << ' ' << d << "</F>\n<F>" << a << ' ' << d << ' ' << b << "</F>\n";
    }
    // The last three ids form the final triangle, with the near corner named first. It comes after
    // some 24000 other triangles' worth of faces, long after the strip's first corner was met.
    out << "<F>" << id - 2 << ' ' << id << ' ' << id - 1 << "</F>\n</Faces></Definition></Surface></Surfaces></LandXML>\n";
    // Closed by hand because the stream lives until the end of the lambda, and the import needs
    // the complete file.
    out.close();
    import((folder / (std::string(name) + ".xml")).wstring());
  };
  // The second and third case start 2e-10 below the border. An offset of 4e-10 ends 2e-10 above it
  // and is still the same point; 2e-9 ends 1.8e-9 above it and is a point of its own. The
  // tolerance of the reader thus lies between these two offsets.
  const struct {
    const char* name;
    double x0, offset;
    bool samePoint;
  } cases[] = {
      {"Gleich", 10, 0, true},
      {"UeberDieGrenze", kBorder - 2e-10, 4e-10, true},
      {"Daneben", kBorder - 2e-10, 2e-9, false},
  };
  // Reading goes in three steps: fetch, index, build. All surfaces are fetched before the first is
  // indexed, so the readings must exist side by side.
  reb::TinSurfaceReading readings[std::size(cases)];
  for (size_t k = 0; k < std::size(cases); ++k) {
    strip(cases[k].name, cases[k].x0, cases[k].offset);
    ASSERT_TRUE(readings[k].fetch(CString(cases[k].name)));
  }
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    // Each reading takes over the lists of the one before, which is already built by then; the
    // first has none to take. Entries left from the previous surface would show as wrong points in
    // the checks below.
    readings[k].index(k > 0 ? &readings[k - 1] : nullptr);
    tsurfacedata data;
    ASSERT_GT(readings[k].build(data, nullptr), 0);
    ASSERT_EQ(data.triangles.GetSize(), 2 * (kColumns - 1) + 1);
    // The strip has 24000 corners and the last triangle adds its two western ones, which makes
    // 24002. A near corner outside the tolerance is one more, 24003.
    EXPECT_EQ(data.points.GetSize(), 2 * kColumns + 2 + (cases[k].samePoint ? 0 : 1));
    EXPECT_NEAR(data.points[0]->Y, cases[k].x0, kSameTolerance) << "the strip's first corner is the first point";
    const ttriangle& last = *data.triangles[data.triangles.GetUpperBound()];
    const int near = last.point1;  // the near corner is first either way round
    EXPECT_EQ(near == 0, cases[k].samePoint);
    EXPECT_NEAR(data.points[near]->Y, cases[k].x0 + (cases[k].samePoint ? 0 : cases[k].offset), kSameTolerance);
    EXPECT_EQ(data.triangles[0]->point1, 0);
    // Numbers follow the order of meeting. The first column gets 0 below and 3 above, and each
    // later column gets its lower and then its upper corner. The upper corner of the last column
    // is therefore 23999, the second corner of the strip's last triangle.
    EXPECT_EQ(data.triangles[data.triangles.GetSize() - 2]->point2, 2 * kColumns - 1) << "the strip's last corner";
  }
}

TEST_F(TinSurfaces, CornersTakeTheNamesOfTheDrawingPointsAtTheirPlace) {
  ASSERT_EQ(reb::connectLandApplication(), 1);
  // These sixteen points make the number of the named point differ from its place among the
  // corners: P17 gets number 17 and index 16, while its corner is point 2 of the surface.
  for (int i = 1; i < 17; ++i) point(1000 + i, 1000, 0, L"");  // numbers 1 to 16, elsewhere
  CComPtr<IGrdxPoint> named = point(10, 10, 102, L"P17");
  point(10, 10, 102.5, L"höher");  // same plan place, other height: no match
  square();
  tsurfacedata data;
  ASSERT_GT(reb::readTinSurface(L"Quadrat", data, nullptr), 0);
  const tpoint& corner = *data.points[2];
  EXPECT_EQ(corner.name, L"P17");
  EXPECT_EQ(corner.number, 17);
  EXPECT_EQ(corner.index, 16);
  // A corner without a drawing point at its place has the number -1 and an empty name.
  EXPECT_EQ(data.points[0]->number, -1);
  EXPECT_TRUE(data.points[0]->name.IsEmpty());
}

TEST_F(TinSurfaces, BreaklinesOnCornersAreReadAndOthersDropped) {
  ASSERT_EQ(reb::connectLandApplication(), 1);
  CComPtr<IGrdxTinSurface> surface = square();
  addBreakline(surface, {{0, 0, 100}, {10, 10, 102}});
  const PwDbObjectId moved = addBreakline(surface, {{10, 0, 101}, {10, 10, 102}});
  tsurfacedata data;
  int arc = 7;
  ASSERT_GT(reb::readTinSurface(L"Quadrat", data, &arc), 0);
  EXPECT_EQ(data.breaklines.GetSize(), 2);
  // Both breaklines were read and are straight, so the reader replaced the 7 by 0.
  EXPECT_EQ(arc, 0);

  // A vertex moved off the corners after the surface was built: that breakline is dropped.
  PwDb3dPolyline* polyline = nullptr;
  ASSERT_EQ(pwdbOpenObject(polyline, moved, PwDb::kForRead), Pwdb::eOk);
  // The polyline is opened only to get the id of its second vertex, and closed again before that
  // vertex is opened for writing.
  const PwDbObjectId vertexId = polyline->vertexIds()[1];
  polyline->close();
  PwDb3dPolylineVertex* vertex = nullptr;
  ASSERT_EQ(pwdbOpenObject(vertex, vertexId, PwDb::kForWrite), Pwdb::eOk);
  // Northing 9 instead of 10 leaves no corner of the surface at this place.
  vertex->setPosition(PwGePoint3d(10, 9, 102));
  vertex->close();
  // The same data is read into again. The count of 1 below also shows that the two breaklines of
  // the first reading were not kept.
  ASSERT_GT(reb::readTinSurface(L"Quadrat", data, &arc), 0);
  ASSERT_EQ(data.breaklines.GetSize(), 1);
  const tbreakline& kept = *data.breaklines[0];
  EXPECT_EQ(kept.code, L"0");
  ASSERT_EQ(kept.vertices.GetSize(), 2);
  // The vertices of a breakline are indexes into the points of the same data, not coordinates.
  const tpoint& from = *data.points[static_cast<int>(kept.vertices[0])];
  const tpoint& to = *data.points[static_cast<int>(kept.vertices[1])];
  EXPECT_EQ(PwGePoint3d(from.Y, from.X, from.Z), PwGePoint3d(0, 0, 100));
  EXPECT_EQ(PwGePoint3d(to.Y, to.X, to.Z), PwGePoint3d(10, 10, 102));
}

TEST_F(TinSurfaces, AnArcInAnyBreaklineSetsTheArcFlag) {
  ASSERT_EQ(reb::connectLandApplication(), 1);
  CComPtr<IGrdxTinSurface> surface = square();
  // The breakline with the arc is added first and a straight one after it. The flag must still be
  // 1 at the end, so a later straight breakline may not reset it.
  addBreakline(surface, {{0, 0, 100}, {10, 0, 101}}, true);
  addBreakline(surface, {{0, 0, 100}, {10, 10, 102}});
  tsurfacedata data;
  int arc = 0;
  ASSERT_GT(reb::readTinSurface(L"Quadrat", data, &arc), 0);
  EXPECT_EQ(arc, 1);
}

TEST_F(TinSurfaces, AVolumeSurfaceGivesTrianglesWithoutNamesOrBreaklines) {
  ASSERT_EQ(reb::connectLandApplication(), 1);
  square();
  // This point sits exactly on a corner of the square, height included. A plain surface would take
  // its name there; the volume surface must not.
  point(0, 0, 100, L"P1");
  std::string lower(kSquare);
  // The copy differs from the square in its name alone; 7 is the length of the name replaced.
  lower.replace(lower.find("Quadrat"), 7, "Unten");
  std::ofstream(folder / "lower.xml") << lower;
  import((folder / "lower.xml").wstring());
  CComPtr<IGrdxTinVolumeCreationData> creation;
  CLSID creationClass{};
  ASSERT_EQ(CLSIDFromProgID(kGrdxTinVolumeCreationDataProgId, &creationClass), S_OK);
  ASSERT_EQ(CoCreateInstance(creationClass, nullptr, CLSCTX_INPROC_SERVER, IGrdxTinVolumeCreationData::kIid,
                             reinterpret_cast<void**>(&creation)),
            S_OK);
  CComPtr<IGrdxSurface> upper, below;
  surfaces()->Item(CComVariant(L"Quadrat"), &upper);
  surfaces()->Item(CComVariant(L"Unten"), &below);
  creation->put_Name(CComBSTR(L"Differenz"));
  creation->putref_BaseSurface(below);
  creation->putref_ComparisonSurface(upper);
  ASSERT_EQ(surfaces()->AddTinVolumeSurface(creation, nullptr), S_OK);

  TsurfaceArray list;
  ASSERT_EQ(reb::listTinSurfaces(list), 3);
  EXPECT_EQ(list[0]->name, L"Quadrat");
  EXPECT_EQ(list[2]->name, L"Differenz");
  LONGLONG upperId = 0;
  upper->get_ObjectId(&upperId);
  EXPECT_EQ(list[0]->objectId, upperId);
  reb::listTinSurfaces(list);
  EXPECT_EQ(list.GetSize(), 3) << "the list is emptied first";
  // The entries are allocated by the listing and belong to the caller, so they are deleted here;
  // emptying the array alone would not free them.
  for (int i = 0; i < list.GetSize(); ++i) delete list[i];

  tsurfacedata data;
  int arc = 7;
  ASSERT_GT(reb::readTinSurface(L"Differenz", data, &arc), 0);
  // A lower bound, because the overlay of two surfaces may split their faces into more triangles.
  EXPECT_GE(data.triangles.GetSize(), 2);
  EXPECT_EQ(data.breaklines.GetSize(), 0);
  for (int i = 0; i < data.points.GetSize(); ++i) EXPECT_TRUE(data.points[i]->name.IsEmpty());
  EXPECT_EQ(arc, 7);
  // An unknown name gives 0 and leaves no triangles behind, although the same data still held
  // those of the volume surface before the call.
  EXPECT_EQ(reb::readTinSurface(L"nicht da", data, &arc), 0);
  EXPECT_EQ(data.triangles.GetSize(), 0);
}
