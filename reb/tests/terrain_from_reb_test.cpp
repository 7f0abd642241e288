// The terrain of a REB file in the civil host: its surface and the volume surfaces
// against a plane or a second survey, every terrain object kind built beside it saved,
// opened and saved again by pwhost (with the civil host loaded and without it), and the
// land module's commands importing it from a script.
#include <cmath>
#include <map>
#include <sstream>

#include "grdx/terrain_commands.h"
#include "mfc/cstring.h"
#include "pwsdk/editor.h"
#include "reb/tests/reb_terrain.h"
#include "testing/testdata.h"

using namespace grdx;
using namespace grdx::testing;
using reb::testing::RebTerrain;
using reb::testing::readRebTerrain;
using reb::testing::writeRebAndPlane;
namespace fs = std::filesystem;

namespace {

// Half a litre, so any volume that rounds to the expected three decimals passes: 7307.6286 and
// 7307.6294 both count as 7307.629.
constexpr double kVolumeTolerance = 5e-4;  // m3: the REB figure is given to the litre
// One unit in the fourth decimal, the last digit to which the expected areas such as 1401.5014 are
// written.
constexpr double kAreaTolerance = 1e-4;    // m2

// Prism volume of a surface's triangles above a datum, from its triangle coordinates.
double volumeAbove(IGrdxSurface* s, double datum) {
  // The array is flat, nine doubles per triangle: x, y, z of the first corner, then of the second
  // and the third. The loop condition leaves out an incomplete group at the end, and an empty
  // array gives a volume of 0.
  CComVariant v;
  EXPECT_EQ(s->GetTriangles(&v), S_OK);
  const std::vector<double> d = doublesOf(v);
  double volume = 0;
  for (std::size_t i = 0; i + 9 <= d.size(); i += 9) {
    // Half the cross product of two edges in plan. Heights stay out of it, and the absolute value
    // makes the result independent of whether the corners run clockwise or counterclockwise.
    const double area = std::fabs((d[i + 3] - d[i]) * (d[i + 7] - d[i + 1]) - (d[i + 6] - d[i]) * (d[i + 4] - d[i + 1])) / 2;
    // For a plane triangle the mean corner height times the plan area is the exact prism volume.
    // With area 6, heights 101, 102 and 103 and datum 100 it adds 6 * (102 - 100) = 12. A triangle
    // below the datum counts as negative.
    volume += area * ((d[i + 2] + d[i + 5] + d[i + 8]) / 3 - datum);
  }
  return volume;
}

std::wstring text(const CComBSTR& b) { return b.str(); }

// Source entities are written by handle because a handle is stored with the drawing, while an
// object id holds only for the session that opened it. Snapshots from before and after a reopen
// could not be compared by id. An id that resolves to no object becomes a dash.
std::wstring handleOf(LONGLONG oldId) {
  PwDbObjectId id;
  id.setFromOldId(oldId);
  return id.isValid() ? id.handle().text() : L"-";
}

// Everything automation reads of the terrain objects, as text.
std::wstring terrainSnapshot(IGrdxDocument* document, IGrdxDatabase* database) {
  std::wostringstream s;
  // Seventeen significant digits tell any two different doubles apart, so equal snapshots mean
  // equal values. The stream's default of six digits would hide small changes in coordinates and
  // volumes.
  s.precision(17);
  CComPtr<IGrdxSurfaces> surfaces;
  database->get_Surfaces(&surfaces);
  LONG count = 0;
  surfaces->get_Count(&count);
  // Objects are written in the order the collection returns them, so a changed order makes the
  // snapshot differ just as a changed value does.
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSurface> surface;
    surfaces->Item(CComVariant(i), &surface);
    CComBSTR name, style, layer, handle;
    LONG kind = 0;
    surface->get_Name(&name);
    surface->get_StyleName(&style);
    surface->get_Layer(&layer);
    surface->get_Handle(&handle);
    surface->get_Kind(&kind);
    s << L"surface " << text(name) << L" " << kind << L" " << text(style) << L" " << text(layer) << L" "
      << text(handle) << L"\n";
    CComVariant triangles;
    surface->GetTriangles(&triangles);
    for (double v : doublesOf(triangles)) s << v << L" ";
    s << L"\n";
    CComPtr<IGrdxElevationRanges> ranges;
    surface->get_ElevationRanges(&ranges);
    LONG bands = 0;
    ranges->get_Count(&bands);
    s << L"bands " << bands << L"\n";
    // The query gives a null pointer for a surface that does not offer the TIN interface, and the
    // block is then passed over. The volume query further down is a separate test, so a surface
    // offering both interfaces would get both sections.
    if (CComQIPtr<IGrdxTinSurface> tin{surface}) {
      CComPtr<IGrdxSurfaceBreaklines> breaklines;
      tin->get_Breaklines(&breaklines);
      LONG n = 0;
      breaklines->get_Count(&n);
      for (LONG k = 0; k < n; ++k) {
        CComPtr<IGrdxSurfaceBreakline> b;
        breaklines->Item(k, &b);
        CComVariant ids;
        b->get_SourceEntityIds(&ids);
        // These starting values describe an empty range. If the bounds cannot be read, the loop
        // below runs zero times instead of reading elements that do not exist.
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(ids.parray, 1, &lower);
        SafeArrayGetUBound(ids.parray, 1, &upper);
        s << L"breakline from";
        for (LONG j = lower; j <= upper; ++j) {
          LONGLONG id = 0;
          // The element is copied as raw bytes into the variable, so its type must match the
          // 64-bit ids held in the array.
          SafeArrayGetElement(ids.parray, &j, &id);
          s << L" " << handleOf(id);
        }
        s << L"\n";
      }
      CComPtr<IGrdxSurfaceBoundaries> boundaries;
      tin->get_Boundaries(&boundaries);
      boundaries->get_Count(&n);
      for (LONG k = 0; k < n; ++k) {
        CComPtr<IGrdxSurfaceBoundary> b;
        boundaries->Item(k, &b);
        CComBSTR bname;
        LONGLONG id = 0;
        b->get_Name(&bname);
        b->get_SourceEntityId(&id);
        s << L"boundary " << text(bname) << L" " << handleOf(id) << L"\n";
      }
      CComPtr<IGrdxTinDefinition> definition;
      tin->get_Definition(&definition);
      VARIANT_BOOL files = VARIANT_FALSE;
      definition->get_UsePointFiles(&files);
      // The counter of the loops above is reused here and now holds the number of point groups in
      // the definition.
      definition->get_PointGroupCount(&n);
      s << L"definition " << files << L" " << n << L"\n";
    }
    if (CComQIPtr<IGrdxTinVolumeSurface> volume{surface}) {
      CComPtr<IGrdxVolumeStatistics> st;
      volume->get_VolumeStatistics(&st);
      double cut = 0, fill = 0;
      st->get_CutVolume(&cut);
      st->get_FillVolume(&fill);
      CComPtr<IGrdxSurface> base;
      volume->get_BaseSurface(&base);
      CComBSTR baseName;
      // A volume surface without a base leaves the name empty, so losing the base in a save shows
      // up as a difference in this line.
      if (base) base->get_Name(&baseName);
      s << L"volume " << cut << L" " << fill << L" " << text(baseName) << L"\n";
    }
  }
  CComPtr<IGrdxPoints> points;
  document->get_Points(&points);
  points->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxPoint> p;
    points->Item(i, &p);
    LONG number = 0;
    CComBSTR name, description, layer;
    CComVariant at;
    p->get_Number(&number);
    p->get_Name(&name);
    p->get_RawDescription(&description);
    p->get_Layer(&layer);
    p->get_Location(&at);
    s << L"point " << number << L" " << text(name) << L" " << text(description) << L" " << text(layer);
    for (double v : doublesOf(at)) s << L" " << v;
    s << L"\n";
  }
  CComPtr<IGrdxPointGroups> groups;
  document->get_PointGroups(&groups);
  groups->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxPointGroup> g;
    groups->Item(CComVariant(i), &g);
    CComBSTR name, include;
    g->get_Name(&name);
    g->get_IncludeNumbers(&include);
    LONG n = 0;
    g->get_PointCount(&n);
    s << L"group " << text(name) << L" " << text(include) << L" " << n << L"\n";
  }
  CComPtr<IGrdxAlignments> alignments;
  document->get_AlignmentsSiteless(&alignments);
  CComPtr<IGrdxAlignment> alignment;
  // Sample lines are reached through the alignment at index 0 of those outside any site. In a
  // drawing that has none, the call fails and the snapshot simply ends after the point groups.
  if (SUCCEEDED(alignments->Item(CComVariant(0), &alignment))) {
    CComPtr<IGrdxSampleLineGroups> lineGroups;
    alignment->get_SampleLineGroups(&lineGroups);
    lineGroups->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxSampleLineGroup> g;
      lineGroups->Item(CComVariant(i), &g);
      CComBSTR name;
      g->get_Name(&name);
      s << L"sample-line group " << text(name) << L"\n";
      CComPtr<IGrdxSampleLines> lines;
      g->get_SampleLines(&lines);
      LONG n = 0;
      lines->get_Count(&n);
      for (LONG k = 0; k < n; ++k) {
        CComPtr<IGrdxSampleLine> line;
        lines->Item(CComVariant(k), &line);
        CComBSTR lineName;
        double station = 0;
        line->get_Name(&lineName);
        line->get_Station(&station);
        s << L"sample line " << text(lineName) << L" " << station << L"\n";
      }
    }
  }
  return s.str();
}

}  // namespace

class RebTerrainVolumes : public TerrainDrawing {
 protected:
  // A failed import is recorded with EXPECT because the ASSERT macros can only be used in
  // functions returning void. The caller therefore has to test the returned pointer before using
  // it.
  CComPtr<IGrdxTinSurface> import(const std::filesystem::path& file) {
    CComPtr<IGrdxTinSurface> s;
    EXPECT_EQ(surfaces()->ImportLandXML(CComBSTR(file.wstring().c_str()), &s), S_OK);
    return s;
  }
};

TEST_F(RebTerrainVolumes, RebTerrainAgainstAPlaneAt120HoldsTheKnownVolume) {
  VELM_REQUIRE_TESTDATA();
  writeRebAndPlane(m_folder / "reb.xml", m_folder / "plane.xml");
  CComPtr<IGrdxTinSurface> reb = import(m_folder / "reb.xml");
  CComPtr<IGrdxTinSurface> flat = import(m_folder / "plane.xml");
  ASSERT_TRUE(reb && flat);
  CComPtr<IGrdxSurfaceStatistics> st;
  ASSERT_EQ(reb->get_Statistics(&st), S_OK);
  LONG points = 0, triangles = 0;
  double plan = 0, sloped = 0, low = 0, high = 0;
  st->get_PointCount(&points);
  st->get_TriangleCount(&triangles);
  st->get_PlanArea(&plan);
  st->get_SlopedArea(&sloped);
  st->get_MinimumElevation(&low);
  st->get_MaximumElevation(&high);
  EXPECT_EQ(points, 191);
  EXPECT_EQ(triangles, 317);
  EXPECT_NEAR(plan, 1401.5014, kAreaTolerance);
  EXPECT_NEAR(sloped, 1533.6577, kAreaTolerance);
  EXPECT_DOUBLE_EQ(low, 124.479);
  EXPECT_DOUBLE_EQ(high, 127.633);

  // The plane is the base and the terrain the comparison surface, so terrain above the plane
  // counts as fill. The figures agree with each other: 7307.629 / 1401.5014 is about 5.214 m, a
  // mean height of 125.214 between the lowest and highest elevation checked above.
  const Volumes r = volumesOf(addVolume(L"REB über 120", flat, reb));
  EXPECT_NEAR(r.fill, 7307.629, kVolumeTolerance);
  // Exactly zero is expected, without a tolerance, because the lowest terrain point at 124.479 is
  // still above the plane at 120.
  EXPECT_EQ(r.cut, 0.0);
  EXPECT_NEAR(r.area, 1401.5014, kAreaTolerance);
  // With base and comparison exchanged the same volume has to appear as cut, which checks the sign
  // convention as well as the amount.
  const Volumes swapped = volumesOf(addVolume(L"120 unter REB", reb, flat));
  EXPECT_NEAR(swapped.cut, 7307.629, kVolumeTolerance);
  EXPECT_EQ(swapped.fill, 0.0);
}

TEST_F(RebTerrainVolumes, CutMinusFillIsTheDifferenceOfVolumesAboveADatum) {
  VELM_REQUIRE_TESTDATA();
  // Two surveys of the REB terrain, both cut to one frame inside it: all its points,
  // and every second point raised and lowered in waves.
  const RebTerrain t = readRebTerrain();
  std::vector<XYZ> waves;
  for (std::size_t i = 0; i < t.points.size(); i += 2) {
    XYZ p = t.points[i];
    // Only the height changes, by at most 0.8 m either way; x and y stay on the surveyed points.
    p.z += 0.8 * std::sin(p.x / 3.0) * std::cos(p.y / 4.0);
    waves.push_back(p);
  }
  CComPtr<IGrdxTinSurface> first = surfaceOfPoints(L"First", t.points);
  CComPtr<IGrdxTinSurface> second = surfaceOfPoints(L"Second", waves);
  double x0, y0, x1, y1;
  ASSERT_EQ(first->GetExtent(&x0, &y0, &x1, &y1), S_OK);
  // A margin of 30 percent on every side leaves the middle 40 percent of each extent. An extent
  // from 0 to 100 gives a frame from 30 to 70, well away from the irregular outer edges of the two
  // surfaces.
  const double mx = (x1 - x0) * 0.3, my = (y1 - y0) * 0.3;
  const PwDbObjectId frame =
      addLightPolyline({{x0 + mx, y0 + my, 0}, {x1 - mx, y0 + my, 0}, {x1 - mx, y1 - my, 0}, {x0 + mx, y1 - my, 0}});
  // The loop borrows plain pointers; the smart pointers above keep owning both surfaces.
  for (IGrdxTinSurface* s : {first.p, second.p}) {
    CComPtr<IGrdxSurfaceBoundaries> boundaries;
    s->get_Boundaries(&boundaries);
    ASSERT_EQ(boundaries->Add(objectOf(frame), CComBSTR(L"Rahmen"), kGrdxBoundaryOuter, VARIANT_TRUE, 1.0, nullptr), S_OK);
  }
  CComPtr<IGrdxSurfaceStatistics> st;
  first->get_Statistics(&st);
  double firstArea = 0;
  st->get_PlanArea(&firstArea);
  // The clipped area equals the full rectangle only if the first surface covers the frame without
  // gaps. Without that, the comparison of volumes below would not rest on a known footprint.
  ASSERT_NEAR(firstArea, (x1 - x0 - 2 * mx) * (y1 - y0 - 2 * my), 1e-6);

  const Volumes r = volumesOf(addVolume(L"Differenz", first, second));
  // Both parts must be present, otherwise the balance below would be tested on a one-sided
  // difference alone.
  EXPECT_GT(r.cut, 0.1);
  EXPECT_GT(r.fill, 0.1);
  // Over a common footprint, cut minus fill is the volume under the first surface less that under
  // the second. The datum cancels because both areas are equal, so 100.0 could be any height.
  EXPECT_NEAR(r.cut - r.fill, volumeAbove(first, 100.0) - volumeAbove(second, 100.0), 1e-6);
}

class RebTerrainInHost : public TerrainDrawing {
 protected:
  // One of every terrain object kind.
  void buildTerrain() {
    writeRebAndPlane(m_folder / "reb.xml", m_folder / "plane.xml");
    CComPtr<IGrdxTinSurface> reb, flat;
    ASSERT_EQ(surfaces()->ImportLandXML(CComBSTR((m_folder / "reb.xml").wstring().c_str()), &reb), S_OK);
    ASSERT_EQ(surfaces()->ImportLandXML(CComBSTR((m_folder / "plane.xml").wstring().c_str()), &flat), S_OK);
    CComPtr<IGrdxTinVolumeSurface> volume;
    ASSERT_EQ(surfaces()->AddTinVolumeSurface(volumeData(L"Auftrag", flat, reb), &volume), S_OK);

    CComPtr<IGrdxPoints> pts = points();
    // Four corners of a 30 m square and one point inside it. The inner point lies beside the
    // breakline added below, which runs along x = y, and not on it.
    for (const XYZ& p : std::vector<XYZ>{{0, 0, 10}, {30, 0, 11}, {30, 30, 12}, {0, 30, 13}, {15, 14, 11.5}}) {
      CComPtr<IGrdxPoint> point;
      ASSERT_EQ(pts->Add(point3(p), &point), S_OK);
      point->put_Name(CComBSTR(L"P"));
      point->put_RawDescription(CComBSTR(L"Geländepunkt"));
    }
    CComPtr<IGrdxPointGroup> group;
    ASSERT_EQ(pointGroups()->Add(CComBSTR(L"Aufnahme"), &group), S_OK);
    // The group selects by point number, so it holds the five points above as long as they are
    // numbered 1 to 5.
    group->put_IncludeNumbers(CComBSTR(L"1-5"));
    CComPtr<IGrdxTinSurface> built = addSurface(L"Urgelände");
    CComPtr<IGrdxTinDefinition> definition;
    built->get_Definition(&definition);
    ASSERT_EQ(definition->AddPointGroup(group), S_OK);
    CComPtr<IGrdxSurfaceBreaklines> breaklines;
    built->get_Breaklines(&breaklines);
    ASSERT_EQ(breaklines->AddStandardBreaklines(arrayOf({objectOf(add3dPolyline({{5, 5, 10}, {25, 25, 12.5}}))}),
                                                CComBSTR(L"1"), 0.1, nullptr),
              S_OK);
    CComPtr<IGrdxSurfaceBoundaries> boundaries;
    built->get_Boundaries(&boundaries);
    // The boundary lies 2 m inside the square of points and still encloses the whole breakline
    // from 5,5 to 25,25.
    ASSERT_EQ(boundaries->Add(objectOf(addLightPolyline({{2, 2, 0}, {28, 2, 0}, {28, 28, 0}, {2, 28, 0}})),
                              CComBSTR(L"Rand"), kGrdxBoundaryOuter, VARIANT_TRUE, 1.0, nullptr),
              S_OK);
    CComPtr<IGrdxElevationRanges> ranges;
    built->get_ElevationRanges(&ranges);
    ASSERT_EQ(ranges->Divide(3, 20), S_OK);
    CComPtr<IGrdxSurfaceStyle> style;
    built->get_Style(&style);
    CComPtr<IGrdxTriangleDisplay> display;
    style->get_TriangleDisplay(&display);
    // The snapshot does not record this setting, so the save test reads it back separately after
    // reopening.
    ASSERT_EQ(display->put_ElevationMode(kGrdxElevationExaggerate), S_OK);

    CComPtr<IGrdxAlignment> alignment = addAlignment(siteless(), L"Achse");
    ASSERT_EQ(entities(alignment)->AddFixedLine(point(0, 15), point(30, 15), nullptr), S_OK);
    CComPtr<IGrdxSampleLineGroups> lineGroups;
    alignment->get_SampleLineGroups(&lineGroups);
    CComPtr<IGrdxSampleLineGroup> lineGroup;
    ASSERT_EQ(lineGroups->Add(CComBSTR(L"Querprofile"), nullptr, nullptr, nullptr, nullptr, &lineGroup), S_OK);
    CComPtr<IGrdxSampleLines> lines;
    lineGroup->get_SampleLines(&lines);
    ASSERT_EQ(lines->AddByStation(CComBSTR(L"0+010"), 10, 12, 12, nullptr), S_OK);
    // The polyline goes from 19,27 to 21,3 and crosses the axis at y = 15 in its midpoint, x = 20,
    // which fits the name 0+020.
    ASSERT_EQ(lines->AddByPolyline(CComBSTR(L"0+020"), objectOf(addLightPolyline({{19, 27, 0}, {21, 3, 0}}, false)),
                                   VARIANT_TRUE, nullptr),
              S_OK);
  }
};

TEST_F(RebTerrainInHost, EveryTerrainObjectSurvivesSaveAndOpen) {
  VELM_REQUIRE_TESTDATA();
  if (!fs::exists(fs::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "pwhost is not built";
  buildTerrain();
  const std::wstring before = terrainSnapshot(m_document, m_database);
  // Two snapshots that both lack breaklines would also be equal. The trailing space in the search
  // text matters: it is written only in front of a source entity, so a breakline without sources
  // does not satisfy the check.
  ASSERT_NE(before.find(L"breakline from "), std::wstring::npos);
  ASSERT_EQ(m_drawing->saveAs((m_folder / "start.dxf").wstring().c_str()), Pwdb::eOk);

  for (const HostLoad& load : kHostLoads) {
    SCOPED_TRACE(load.name);
    const HostRun run = saveTwiceInHost(m_folder, load);
    ASSERT_EQ(run.status, 0) << run.transcript;
    for (const char* kind : {"GRDX_TIN_SURFACE", "GRDX_TIN_VOLUME_SURFACE", "GRDX_COGO_POINT", "GRDX_POINT_GROUP",
                             "GRDX_SAMPLE_LINE_GROUP", "GRDX_SAMPLE_LINE", "GRDX_SURFACE_STYLE", "GRDX_TERRAIN"})
      EXPECT_NE(run.transcript.find(kind), std::string::npos) << kind;
    ASSERT_NO_FATAL_FAILURE(reopen(m_folder / "again.dxf"));
    // Handles are part of the text, so the objects must keep their identity as well as their
    // values through the saves.
    EXPECT_EQ(terrainSnapshot(m_document, m_database), before);
  }
  // The exaggeration of the style came back too.
  CComPtr<IGrdxSurface> built;
  ASSERT_EQ(surfaces()->Item(CComVariant(L"Urgelände"), &built), S_OK);
  CComPtr<IGrdxSurfaceStyle> style;
  built->get_Style(&style);
  CComPtr<IGrdxTriangleDisplay> display;
  style->get_TriangleDisplay(&display);
  LONG mode = 0;
  display->get_ElevationMode(&mode);
  EXPECT_EQ(mode, kGrdxElevationExaggerate);

  // A nonzero status means that Python or the module is absent. The checks above have already run
  // by then; only the reading by a second program is left out.
  if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) GTEST_SKIP() << "no independent DXF reader";
  // The script prints the number of audit errors and the sorted set of entity types in model
  // space. The file path is passed as its argument.
  const std::string check = "/usr/bin/python3 -c \"import ezdxf,sys; d=ezdxf.readfile(sys.argv[1]); "
                            "a=d.audit(); print(len(a.errors), sorted(set(e.dxftype() for e in d.modelspace())))\" '" +
                            (m_folder / "again.dxf").string() + "'";
  const std::optional<std::string> line = firstLineOf(check);
  ASSERT_TRUE(line);
  // Point groups, styles and sample line groups are not expected here because they are not model
  // space entities. LWPOLYLINE and POLYLINE are the source entities of the boundary, the second
  // sample line and the breakline.
  EXPECT_EQ(*line,
            "0 ['GRDX_ALIGNMENT', 'GRDX_COGO_POINT', 'GRDX_SAMPLE_LINE', 'GRDX_TIN_SURFACE', "
            "'GRDX_TIN_VOLUME_SURFACE', 'LWPOLYLINE', 'POLYLINE']\n");
}

TEST_F(RebTerrainInHost, CommandsImportSurfacesAndMeasureTheVolumeBetweenThem) {
  VELM_REQUIRE_TESTDATA();
  if (!fs::exists(fs::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "pwhost is not built";
  writeRebAndPlane(m_folder / "reb.xml", m_folder / "plane.xml");
  // The only point has two coordinates instead of three and there are no faces, so no surface can
  // come of it; the failing script below imports this file. The temporary stream closes at the end
  // of the statement, so the text is on disk before the host starts.
  std::ofstream(m_folder / "broken.xml") << "<LandXML>\n<Surfaces>\n<Surface name=\"X\">\n<Definition>\n<Pnts>\n"
                                            "<P id=\"1\">1 2</P>\n</Pnts>\n</Definition>\n</Surface>\n</Surfaces>\n"
                                            "</LandXML>\n";
  // Each line after a command answers one of its prompts. TINVOLUME takes the new name, then the
  // base, then the comparison surface, so the terrain over PLANE120 is reported as fill.
  std::ofstream(m_folder / "s.scr") << "IMPORTLANDXML\n" << testFile("DGM_LandXML.xml")
                                    << "\nIMPORTLANDXML\nreb.xml\nIMPORTLANDXML\nplane.xml\n"
                                       "TINVOLUME\nAuftrag\nPLANE120\nREB\n"
                                       "DUMP\nSAVEAS out.dxf\nQUIT\n";
  const HostRun run = runHost(m_folder, "--load grdxuiland s.scr");
  ASSERT_EQ(run.status, 0) << run.transcript;
  const std::string& t = run.transcript;
  // Some figures are cut short on purpose so that they match as the beginning of a longer number:
  // 7307.62 fits 7307.6287 as well as 7307.6291.
  for (const char* expected :
       {"Surface DGM_PW imported: 169 points, 322 triangles.", "Surface REB imported: 191 points, 317 triangles.",
        "Surface PLANE120 imported: 4 points, 2 triangles.",
        "Volume surface Auftrag: cut 0.000 m3, fill 7307.629 m3, net 7307.629 m3 over 1401.501 m2.",
        "GRDX_TIN_VOLUME_SURFACE", "cut 0", "fill 7307.62",
        "triangles 322", "plan area 6805.99", "sloped area 7715.70", "minimum elevation 124.479",
        "maximum elevation 127.633"})
    EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;

  ASSERT_NO_FATAL_FAILURE(reopen(m_folder / "out.dxf"));
  LONG count = 0;
  surfaces()->get_Count(&count);
  EXPECT_EQ(count, 4) << "three surfaces and one volume surface";

  // A command that fails stops the script at its line.
  struct Failing {
    const char* lines;
    const char* error;
  } failing[] = {
      {"IMPORTLANDXML\nbroken.xml\n", "f.scr:2: the command IMPORTLANDXML failed: No surface was imported: "},
      {"IMPORTLANDXML\nplane.xml\nTINVOLUME\nZweiter\nPLANE120\nNirgends\n",
       "f.scr:6: the command TINVOLUME failed: The drawing has no surface named Nirgends."},
  };
  for (const Failing& f : failing) {
    SCOPED_TRACE(f.lines);
    // The file is rewritten for each case. SAVEAS follows the failing command, so a missing
    // after.dxf shows that the script did not go on.
    std::ofstream(m_folder / "f.scr") << f.lines << "SAVEAS after.dxf\n";
    const HostRun failed = runHost(m_folder, "--load grdxuiland f.scr");
    EXPECT_EQ(failed.status, 1) << failed.transcript;
    EXPECT_NE(failed.transcript.find(std::string("*** ") + f.error), std::string::npos) << failed.transcript;
    EXPECT_FALSE(fs::exists(m_folder / "after.dxf"));
  }
}
