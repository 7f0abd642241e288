#include "grdx/tin/landxml_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "grdx/tin/tin_builder.h"

namespace grdx::tin {
namespace {

std::string landXml(const std::string& surfaces) {
  return "<?xml version=\"1.0\"?>\n"
         "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
         "<Surfaces>\n" +
         surfaces + "</Surfaces>\n</LandXML>\n";
}

const std::string kTwoTriangles = landXml(R"(<Surface name="Urgelände" desc="Aufnahme 2024">
<SourceData>
<Breaklines><Breakline desc="Graben"><PntList3D>200 100 5 210 100 6.</PntList3D></Breakline></Breaklines>
<Boundaries><Boundary bndType="outer" name="Rand"><PntList2D>200 100 200 110 210 110</PntList2D></Boundary>
<Boundary bndType="texture"><PntList2D>1 2 3 4 5 6</PntList2D></Boundary></Boundaries>
</SourceData>
<Definition surfType="TIN">
<Pnts>
<P id="7">200.0 100.0 5.0</P>
<P id="8">200.0 110.0 6.0</P>
<P id="9">210.0 110.0 7.0</P>
<P id="12">210.0 100.0 8.0</P>
</Pnts>
<Faces>
<F>7 8 9</F>
<F n="1 0 0">7 9 12</F>
<F i="1">8 9 12</F>
</Faces>
</Definition>
</Surface>
<Surface name="Punkte">
<Definition surfType="TIN"><Pnts><P>0 0 1</P><P>0 10 2</P><P>10 0 3</P></Pnts></Definition>
</Surface>
)");

TEST(LandXmlReader, ReadsPointsFacesSourceDataAndNames) {
  std::vector<LandXmlSurface> surfaces;
  const TinStatus st = readLandXmlText(kTwoTriangles, "two.xml", surfaces);
  ASSERT_TRUE(st.ok) << st.message;
  ASSERT_EQ(surfaces.size(), 2u);
  const LandXmlSurface& s = surfaces[0];
  EXPECT_EQ(s.name, "Urgelände");
  EXPECT_EQ(s.description, "Aufnahme 2024");
  const TinDefinition& d = s.definition;
  ASSERT_EQ(d.points.size(), 4u);
  // Northing first in the file; easting is x.
  EXPECT_EQ(d.points[1], (Point3{110.0, 200.0, 6.0}));
  // The invisible face is not part of the surface.
  ASSERT_EQ(d.fixedTriangles.size(), 2u);
  EXPECT_EQ(d.fixedTriangles[1], (TinTriangle{0, 2, 3}));
  ASSERT_EQ(d.breaklines.size(), 1u);
  EXPECT_EQ(d.breaklines[0].description, "Graben");
  EXPECT_EQ(d.breaklines[0].polylines[0][1], (Point3{100.0, 210.0, 6.0}));
  ASSERT_EQ(d.boundaries.size(), 1u);
  EXPECT_EQ(d.boundaries[0].name, "Rand");
  EXPECT_EQ(d.boundaries[0].kind, TinBoundaryKind::Outer);
  EXPECT_EQ(d.boundaries[0].vertices.size(), 3u);

  // The second surface has no faces: its points are triangulated when built.
  EXPECT_TRUE(surfaces[1].definition.fixedTriangles.empty());
  TinMesh mesh;
  ASSERT_TRUE(buildTinMesh(surfaces[1].definition, mesh).ok);
  EXPECT_EQ(mesh.triangles.size(), 1u);
}

TEST(LandXmlReader, BrokenFilesNameTheLineAndAddNothing) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"unclosed element", landXml("<Surface name=\"a\">\n<Definition>\n<Pnts>\n</Definition>\n</Surface>\n"), 7,
       "XML is broken"},
      {"face naming a missing point",
       landXml("<Surface><Definition><Pnts>\n<P id=\"1\">0 0 0</P><P id=\"2\">0 1 0</P><P id=\"3\">1 0 0</P>\n</Pnts><Faces>\n"
               "<F>1 2 3</F>\n<F>1 2 4</F>\n</Faces></Definition></Surface>\n"),
       8, "point 4"},
      {"point with two numbers", landXml("<Surface><Definition><Pnts>\n<P id=\"1\">0 0</P>\n</Pnts></Definition></Surface>\n"),
       5, "northing, easting and elevation"},
      {"point that is not a number",
       landXml("<Surface><Definition><Pnts>\n\n<P id=\"1\">0 x 1</P>\n</Pnts></Definition></Surface>\n"), 6,
       "northing, easting and elevation"},
      {"point id given twice",
       landXml("<Surface><Definition><Pnts>\n<P id=\"1\">0 0 0</P>\n<P id=\"1\">0 1 0</P>\n</Pnts></Definition></Surface>\n"),
       6, "given twice"},
      {"point id not a number", landXml("<Surface><Definition><Pnts>\n<P id=\"A1\">0 0 0</P>\n</Pnts></Definition></Surface>\n"),
       5, "A1"},
      {"face of two points",
       landXml("<Surface><Definition><Pnts><P id=\"1\">0 0 0</P><P id=\"2\">0 1 0</P></Pnts><Faces>\n<F>1 2</F>\n</Faces></Definition></Surface>\n"),
       5, "three or four"},
      {"not LandXML", "<?xml version=\"1.0\"?>\n<Other/>\n", 2, "not a LandXML file"},
      {"empty file", "", 1, "XML is broken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LandXmlSurface> surfaces(1);
    const TinStatus st = readLandXmlText(c.text, "broken.xml", surfaces);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.line, c.line) << st.message;
    EXPECT_NE(st.message.find("broken.xml, line " + std::to_string(c.line) + ": "), std::string::npos) << st.message;
    EXPECT_NE(st.message.find(c.says), std::string::npos) << st.message;
    EXPECT_EQ(surfaces.size(), 1u);
  }
}

TEST(LandXmlReader, NamesInMixedEncodingsBecomeUtf8) {
  // UTF-8 umlauts beside a single code-page byte, in a file that declares no encoding.
  const std::string text = "<?xml version=\"1.0\" ?>\n<LandXML><Surfaces><Surface name=\"B\xC3\xB6schung \xC4\" "
                           "desc=\"Stra\xDF" "e\"/></Surfaces></LandXML>\n";
  std::vector<LandXmlSurface> surfaces;
  ASSERT_TRUE(readLandXmlText(text, "mixed.xml", surfaces).ok);
  ASSERT_EQ(surfaces.size(), 1u);
  EXPECT_EQ(surfaces[0].name, "Böschung Ä");
  EXPECT_EQ(surfaces[0].description, "Straße");
}

TEST(LandXmlReader, MissingFileIsReported) {
  std::vector<LandXmlSurface> surfaces;
  const TinStatus st = readLandXmlSurfaces("/nonexistent/surface.xml", surfaces);
  EXPECT_FALSE(st.ok);
  EXPECT_EQ(st.message, "/nonexistent/surface.xml: the file cannot be opened");
}

}  // namespace
}  // namespace grdx::tin
