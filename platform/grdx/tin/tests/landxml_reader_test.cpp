/*
 * Feeds LandXML text and files to the reader and checks surfaces, messages and line numbers. Many
 * tests read the same text twice, by the usual route and by readLandXmlTextThroughTree, and
 * require equal results, so the tree serves as the reference for the direct reading of point and
 * face lists. Other expectations are worked out by hand, with northing first in the text and
 * easting as x in the result. Texts of several megabytes and texts with changed bytes cover the
 * cases in which the reader lets go of text already read or meets broken markup.
 */
#include "grdx/tin/landxml_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "grdx/tin/tin_builder.h"
#include "testing/scratch_folder.h"
#include "testing/testdata.h"

namespace grdx::tin {
namespace {

std::string landXml(const std::string& surfaces) {
  return "<?xml version=\"1.0\"?>\n"
         "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
         "<Surfaces>\n" +
         surfaces + "</Surfaces>\n</LandXML>\n";
}


// Points compared to the bit: a -0 or a last digit read differently shows.
bool samePoints(const std::vector<Point3>& a, const std::vector<Point3>& b) {
  // Empty vectors are settled before memcmp, because their data() may be null and memcmp must not
  // be given a null pointer even for a length of 0.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Point3)) == 0);
}

// Sizes are checked with ASSERT before the elements are indexed. An ASSERT that fails returns from
// this helper only, so the calling test goes on to its next text.
void expectSameSurfaces(const std::vector<LandXmlSurface>& direct, const std::vector<LandXmlSurface>& tree) {
  ASSERT_EQ(direct.size(), tree.size());
  for (std::size_t i = 0; i < direct.size(); ++i) {
    SCOPED_TRACE("surface " + std::to_string(i));
    const TinDefinition &a = direct[i].definition, &b = tree[i].definition;
    EXPECT_EQ(direct[i].name, tree[i].name);
    EXPECT_EQ(direct[i].description, tree[i].description);
    EXPECT_TRUE(samePoints(a.points, b.points));
    EXPECT_EQ(a.fixedTriangles, b.fixedTriangles);
    ASSERT_EQ(a.breaklines.size(), b.breaklines.size());
    for (std::size_t k = 0; k < a.breaklines.size(); ++k) {
      EXPECT_EQ(a.breaklines[k].description, b.breaklines[k].description);
      EXPECT_EQ(a.breaklines[k].sourceIds, b.breaklines[k].sourceIds);
      ASSERT_EQ(a.breaklines[k].polylines.size(), b.breaklines[k].polylines.size());
      for (std::size_t m = 0; m < a.breaklines[k].polylines.size(); ++m)
        EXPECT_TRUE(samePoints(a.breaklines[k].polylines[m], b.breaklines[k].polylines[m]));
    }
    ASSERT_EQ(a.boundaries.size(), b.boundaries.size());
    for (std::size_t k = 0; k < a.boundaries.size(); ++k) {
      EXPECT_EQ(a.boundaries[k].name, b.boundaries[k].name);
      EXPECT_EQ(a.boundaries[k].kind, b.boundaries[k].kind);
      EXPECT_EQ(a.boundaries[k].nonDestructive, b.boundaries[k].nonDestructive);
      EXPECT_TRUE(samePoints(a.boundaries[k].vertices, b.boundaries[k].vertices));
    }
  }
}

// A text read as usual (plain point and face lists straight from the text) and read
// wholly through the XML tree: the same surfaces, or the same fault.
void expectBothWaysAlike(const std::string& text, const std::string& label) {
  SCOPED_TRACE(label);
  std::vector<LandXmlSurface> direct, tree;
  // Both calls get the same file name because the name is part of the messages compared below. The
  // surfaces are compared after a failure too, so neither way may leave something behind that the
  // other does not.
  const TinStatus a = readLandXmlText(text, "alike.xml", direct);
  const TinStatus b = readLandXmlTextThroughTree(text, "alike.xml", tree);
  EXPECT_EQ(a.ok, b.ok);
  EXPECT_EQ(a.message, b.message);
  EXPECT_EQ(a.line, b.line);
  expectSameSurfaces(direct, tree);
}

// The same for a file, read from the file.
void expectFileReadAlike(const std::string& path, const std::string& text) {
  SCOPED_TRACE(path);
  std::vector<LandXmlSurface> direct, tree;
  // The usual way opens the path itself, while the tree gets the text passed in, with the path as
  // its name so that the messages can match. The text must therefore be the exact bytes of the
  // file.
  const TinStatus a = readLandXmlSurfaces(path, direct);
  const TinStatus b = readLandXmlTextThroughTree(text, path, tree);
  EXPECT_EQ(a.ok, b.ok);
  EXPECT_EQ(a.message, b.message);
  EXPECT_EQ(a.line, b.line);
  expectSameSurfaces(direct, tree);
}

// The ids 7, 8, 9 and 12 have a gap, so a face can only be resolved by looking its ids up, not by
// subtracting an offset. The number "6." without decimals, an invisible face and a boundary type
// that gives no boundary are put in on purpose.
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
  // The face "7 9 12" becomes 0, 2, 3, the positions of these ids in the point list. It is the
  // second triangle left, as the third face has i="1".
  EXPECT_EQ(d.fixedTriangles[1], (TinTriangle{0, 2, 3}));
  ASSERT_EQ(d.breaklines.size(), 1u);
  EXPECT_EQ(d.breaklines[0].description, "Graben");
  // The second vertex is written "210 100 6.": northing 210 becomes y and easting 100 becomes x.
  EXPECT_EQ(d.breaklines[0].polylines[0][1], (Point3{100.0, 210.0, 6.0}));
  // The file has two boundaries; the one of type "texture" is left out without an error.
  ASSERT_EQ(d.boundaries.size(), 1u);
  EXPECT_EQ(d.boundaries[0].name, "Rand");
  EXPECT_EQ(d.boundaries[0].kind, TinBoundaryKind::Outer);
  EXPECT_EQ(d.boundaries[0].vertices.size(), 3u);

  // The second surface has no faces: its points are triangulated when built.
  EXPECT_TRUE(surfaces[1].definition.fixedTriangles.empty());
  TinMesh mesh;
  // Three points in a definition without faces give the builder exactly one triangle to form.
  ASSERT_TRUE(buildTinMesh(surfaces[1].definition, mesh).ok);
  EXPECT_EQ(mesh.triangles.size(), 1u);
}

TEST(LandXmlReader, ValuesComeOutAsTheParserResolvesThem) {
  // References, line ends and tabs in the attribute values the reader keeps and in the
  // numbers; text in CDATA stays as written.
  const std::string text = landXml(
      "<Surface name=\"Gel&#xE4;nde\r\n&amp;\tCo\" desc='sagt \"&lt;1&gt;\"'>\n<SourceData>\n"
      "<Breaklines><Breakline desc=\"Rand&#10;Graben\"><PntList2D>1 2 &#51; 4</PntList2D></Breakline></Breaklines>\n"
      "<Boundaries><Boundary bndType=\"out&#101;r\" edgeTrim=\"&#102;alse\" name=\"a&apos;b\">"
      "<PntList2D><![CDATA[0 0 0 1 1 1]]></PntList2D></Boundary></Boundaries>\n</SourceData>\n"
      "<Definition><Pnts>\n<P id=\"&#49;\">0 0 1</P>\n<P id=\"2\">0 &#49;0 2</P>\n<P id=\"3\">10\r\n0\t3</P>\n</Pnts>\n"
      "<Faces><F i=\"&#48;\">1 2 3</F><F i=\"&#49;\">1 3 2</F></Faces></Definition>\n</Surface>\n");
  std::vector<LandXmlSurface> surfaces;
  const TinStatus st = readLandXmlText(text, "values.xml", surfaces);
  ASSERT_TRUE(st.ok) << st.message;
  ASSERT_EQ(surfaces.size(), 1u);
  const LandXmlSurface& s = surfaces[0];
  // In an attribute value XML turns a line end, here two bytes, into one blank, and a tab
  // likewise. A line end written as a reference is kept, which is why the breakline's description
  // below still has its newline.
  EXPECT_EQ(s.name, "Gel\xC3\xA4nde & Co");
  EXPECT_EQ(s.description, "sagt \"<1>\"");
  const TinDefinition& d = s.definition;
  // "0 &#49;0 2" reads as 0 10 2, so easting 10 and northing 0 give (10, 0, 2). The third point
  // has a line end and a tab between its numbers, and both separate like a blank.
  EXPECT_EQ(d.points, (std::vector<Point3>{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}));
  // i="&#48;" resolves to 0 and the face stays; i="&#49;" resolves to 1 and makes the second face
  // invisible. Comparing the raw attribute text would keep both.
  EXPECT_EQ(d.fixedTriangles, (std::vector<TinTriangle>{{0, 1, 2}}));
  ASSERT_EQ(d.breaklines.size(), 1u);
  EXPECT_EQ(d.breaklines[0].description, "Rand\nGraben");
  // A list in plan has pairs instead of triples, and its vertices get height 0: 1 2 3 4 becomes
  // (2, 1, 0) and (4, 3, 0).
  EXPECT_EQ(d.breaklines[0].polylines[0], (std::vector<Point3>{{2, 1, 0}, {4, 3, 0}}));
  ASSERT_EQ(d.boundaries.size(), 1u);
  EXPECT_EQ(d.boundaries[0].kind, TinBoundaryKind::Outer);
  EXPECT_FALSE(d.boundaries[0].nonDestructive);
  EXPECT_EQ(d.boundaries[0].name, "a'b");
  EXPECT_EQ(d.boundaries[0].vertices.size(), 3u);
}

// Each broken text must fail with the expected line and words, on the usual way and through the
// tree alike, and must leave the caller's surfaces as they were.
TEST(LandXmlReader, BrokenFilesNameTheLineAndAddNothing) {
  struct Case {
    const char* name;
    // A std::string and not a C string, as one case has a NUL byte in the middle, where a C string
    // would end.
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
      {"point id given by position twice",
       landXml("<Surface><Definition><Pnts>\n<P id=\"2\">0 0 0</P>\n<P>0 1 0</P>\n</Pnts></Definition></Surface>\n"), 6,
       "the point id 2 is given twice"},
      {"repeated id among scattered ids",
       landXml("<Surface><Definition><Pnts>\n<P id=\"90000\">0 0 0</P>\n<P id=\"7\">0 1 0</P>\n<P id=\"90000\">1 1 0</P>\n"
               "</Pnts></Definition></Surface>\n"),
       7, "the point id 90000 is given twice"},
      {"face before the points naming a missing point",
       landXml("<Surface><Definition><Faces>\n<F>1 2 3</F>\n<F>1 2 9</F>\n</Faces><Pnts><P>0 0 0</P><P>0 1 0</P><P>1 0 0</P>"
               "</Pnts></Definition></Surface>\n"),
       6, "point 9"},
      {"comment not closed", landXml("<Surface>\n<!-- open\n"), 7, "XML is broken"},
      {"CDATA section not closed", landXml("<Surface>\n<![CDATA[ 1 2\n"), 5, "XML is broken"},
      {"attribute without quotes", landXml("<Surface name=a>\n</Surface>\n"), 4, "XML is broken"},
      {"document type inside an element", landXml("<Surface>\n<!DOCTYPE x>\n</Surface>\n"), 5, "XML is broken"},
      {"NUL byte ends the text", landXml("<Surface>\n" + std::string(1, '\0') + "</Surface>\n"), 5, "XML is broken"},
      {"reference inside CDATA", landXml("<Surface><Definition><Pnts>\n<P><![CDATA[1 &#49; 1]]></P>\n</Pnts></Definition></Surface>\n"),
       5, "northing, easting and elevation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectBothWaysAlike(c.text, c.name);
    // Starts with one surface in the list, so the size check at the end shows both that nothing
    // was added and that nothing was cleared.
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
  // UTF-8 umlauts beside single code-page bytes, in a file that declares no encoding;
  // bytes that are no UTF-8 (a surrogate, an overlong form, a code point beyond
  // U+10FFFF) are code-page bytes too, never passed on as broken UTF-8.
  struct Case {
    const char* what;
    std::string name;
    std::string utf8;
  } cases[] = {
      {"umlauts of both kinds", "B\xC3\xB6schung \xC4", "Böschung Ä"},
      {"a surrogate", "a\xED\xA0\x80", "a\xC3\xAD\xC2\xA0\xC2\x80"},
      {"an overlong form", "\xE0\x80\xAE", "\xC3\xA0\xC2\x80\xC2\xAE"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The literal is split after \xDF because a hex escape takes in all hex digits that follow,
    // and the "e" of the word is one of them.
    const std::string text = "<?xml version=\"1.0\" ?>\n<LandXML><Surfaces><Surface name=\"" + c.name +
                             "\" desc=\"Stra\xDF" "e\"/></Surfaces></LandXML>\n";
    std::vector<LandXmlSurface> surfaces;
    ASSERT_TRUE(readLandXmlText(text, "mixed.xml", surfaces).ok);
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0].name, c.utf8);
    EXPECT_EQ(surfaces[0].description, "Straße");
  }
}

TEST(LandXmlReader, AMissingFileOrAFolderIsReportedAsSuch) {
  std::vector<LandXmlSurface> surfaces;
  // Both failures are told apart by their full message, which has no line number, since no text
  // was read.
  const TinStatus st = readLandXmlSurfaces("/nonexistent/surface.xml", surfaces);
  EXPECT_FALSE(st.ok);
  EXPECT_EQ(st.message, "the file /nonexistent/surface.xml cannot be read: it does not exist");
  const TinStatus folder = readLandXmlSurfaces("/tmp", surfaces);
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(folder.message, "the file /tmp cannot be read: it is a folder");
}

// Text of code points below 256 as UTF-16, little-endian with a byte order mark.
std::string utf16(const std::string& latin1) {
  std::string out = "\xFF\xFE";
  // Below 256 the code point is the low byte and the high byte is 0, so "A" becomes 41 00. Input
  // with larger code points would come out wrong.
  for (char c : latin1) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// Each text spells the same four points and two triangles, so one expected result serves for all
// cases.
TEST(LandXmlReader, ReadsTheSameSurfaceHoweverTheFileWritesIt) {
  // Four points, two faces, and the ways files spell them. Point ids only need to match
  // between points and faces.
  struct Case {
    const char* name;
    std::string text;
  };
  // ids[i] names the point with values[i], and the faces use the same ids. Other ids therefore
  // change the text but not the surface. The text in before goes ahead of the definition, and the
  // text in after follows the faces inside it.
  auto surface = [&](const char* ids[4], const char* before = "", const char* after = "") {
    std::string points = "<Pnts>";
    const char* values[4] = {"0 0 1", "0 10 2", "10 0 3", "10 10 4"};
    for (int i = 0; i < 4; ++i) points += std::string("<P id=\"") + ids[i] + "\">" + values[i] + "</P>\n";
    points += "</Pnts>";
    const std::string faces = std::string("<Faces><F>") + ids[0] + " " + ids[1] + " " + ids[3] + "</F><F>" + ids[0] + " " +
                              ids[3] + " " + ids[2] + "</F></Faces>";
    return landXml("<Surface name=\"Gel&#xE4;nde &amp; Co\">" + std::string(before) + "<Definition>\n" + points + faces +
                   after + "</Definition></Surface>\n");
  };
  const char* counting[4] = {"1", "2", "3", "4"};
  const char* unordered[4] = {"7", "5", "6", "8"};
  // 1000000000001 does not fit in 32 bits, and the ids neither count up nor lie close together, so
  // they cannot be used as positions.
  const char* scattered[4] = {"1000000000001", "17", "99999", "3"};
  // The second point list holds "x" for a point, so reading it would fail. The document type holds
  // a ">" inside a quoted entity, where a search for the next ">" would stop too early. The ISO
  // 8859-1 text writes one face of four points, 1 2 4 3, which splits from its first corner into
  // the two triangles the others give.
  const Case cases[] = {
      {"ids counting up", surface(counting)},
      {"ids out of order", surface(unordered)},
      {"scattered ids", surface(scattered)},
      {"a second point list is not read", surface(counting, "", "<Pnts><P id=\"1\">x</P></Pnts>")},
      {"source data before the definition", surface(counting, "<SourceData><Breaklines/></SourceData>")},
      {"faces before points",
       landXml("<Surface name=\"Gel&#228;nde &amp; Co\"><Definition><Faces><F>1 2 4</F><F>1 4 3</F></Faces><Pnts>"
               "<P>0 0 1</P><P>0 10 2</P><P>10 0 3</P><P>10 10 4</P></Pnts></Definition></Surface>\n")},
      {"namespace prefixes, CDATA, references, comments and instructions in the numbers",
       "<?xml version=\"1.0\"?>\r\n<!DOCTYPE LandXML [\r\n<!ENTITY x \"<y>\">\r\n]>\r\n<lx:LandXML xmlns:lx=\"u\">"
       "<lx:Surfaces><lx:Surface name=\"Gel\xC3\xA4nde &amp; Co\"><lx:Definition><lx:Pnts>\r\n"
       "<lx:P id=\"1\"><!-- first -->0 0 1</lx:P><lx:P id=\"2\"><![CDATA[0 10 2]]></lx:P>"
       "<lx:P id=\"3\">&#49;0 0 3</lx:P><lx:P id=\"4\"><?mark?>10 10 4</lx:P></lx:Pnts>\r\n"
       "<lx:Faces><lx:F>1 2 4</lx:F><lx:F>1\t4\r\n3 </lx:F><lx:F i=\"1\">1 2 3</lx:F></lx:Faces>"
       "</lx:Definition></lx:Surface></lx:Surfaces></lx:LandXML>\r\n"},
      {"UTF-16", utf16(surface(counting))},
      {"ISO 8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<LandXML><Surfaces><Surface name=\"Gel\xE4nde &amp; Co\">"
                     "<Definition><Pnts><P>0 0 1</P><P>0 10 2</P><P>10 0 3</P><P>10 10 4</P></Pnts>"
                     "<Faces><F>1 2 4 3</F></Faces></Definition></Surface></Surfaces></LandXML>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectBothWaysAlike(c.text, c.name);
    std::vector<LandXmlSurface> surfaces;
    const TinStatus st = readLandXmlText(c.text, "same.xml", surfaces);
    ASSERT_TRUE(st.ok) << st.message;
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0].name, "Gelände & Co");
    const TinDefinition& d = surfaces[0].definition;
    EXPECT_EQ(d.points, (std::vector<Point3>{{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 10, 4}}));
    // The first face names the first, second and fourth id and the second face the first, fourth
    // and third; as positions these are 0, 1, 3 and 0, 3, 2.
    EXPECT_EQ(d.fixedTriangles, (std::vector<TinTriangle>{{0, 1, 3}, {0, 3, 2}}));
  }
}

TEST(LandXmlReader, LinesOfConvertedFilesAreTheFilesLines) {
  // Lines counted in the bytes as they were before conversion would drift with every
  // character that takes more or fewer bytes in UTF-8.
  const std::string body = "<LandXML><Surfaces>\n<Surface name=\"" + std::string(24, '\xE4') + "\">\n<Definition>\n<Pnts>\n"
                           "<P>0 0 0</P>\n<P>0 0</P>\n</Pnts></Definition></Surface></Surfaces></LandXML>\n";
  const std::string texts[] = {utf16("<?xml version=\"1.0\"?>\n" + body),
                               "<?xml version=\"1.0\" encoding=\"latin1\"?>\n" + body};
  for (const std::string& text : texts) {
    std::vector<LandXmlSurface> surfaces;
    const TinStatus st = readLandXmlText(text, "coded.xml", surfaces);
    EXPECT_EQ(st.line, 7) << st.message;
    EXPECT_NE(st.message.find("point 2 does not hold"), std::string::npos) << st.message;
  }
}

// A grid of 330 x 330 points is written out and read from disk, once whole and once with a faulty
// face near the end. The second reading has to count lines over text that may already have been
// given back.
TEST(LandXmlReader, LargeFileReadsWholeAndNamesLinesPastWhatItGaveBack) {
  // Large enough that the reader gives back the part of the file it has read.
  velm::testing::ScratchFolder folder;
  constexpr int kSide = 330;
  std::string text = "<?xml version=\"1.0\"?>\n<LandXML><Surfaces><Surface name=\"Gro\xC3\x9F\"><Definition><Pnts>\n";
  char line[200];
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) {
      std::snprintf(line, sizeof line, "<P id=\"%d\">%.4f %.4f %.4f</P>\n", j * kSide + i + 1, 5300000.0 + j * 0.5,
                    3400000.0 + i * 0.5, 100.0 + 0.001 * (i + j));
      text += line;
    }
  text += "</Pnts><Faces>\n";
  // Counts the newlines written so far, and the loop below adds two per cell. The extra face of
  // the broken file follows that many newlines, so it stands on line lines + 1.
  int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  for (int j = 0; j + 1 < kSide; ++j)
    for (int i = 0; i + 1 < kSide; ++i) {
      // a is the id of the cell's first corner, counted from 1. The corner in the next column is a
      // + 1 and the one in the next row a + kSide; both triangles share the diagonal from a to a +
      // kSide + 1.
      const int a = j * kSide + i + 1;
      std::snprintf(line, sizeof line, "<F>%d %d %d</F>\n<F>%d %d %d</F>\n", a, a + 1, a + kSide + 1, a, a + kSide + 1,
                    a + kSide);
      text += line;
      lines += 2;
    }
  const std::string end = "</Faces></Definition></Surface></Surfaces></LandXML>\n";
  folder.write("large.xml", text + end);
  folder.write("broken.xml", text + "<F>1 2 999999999</F>\n" + end);
  // Holds the premise of the test: with a much shorter text the reader might keep all of it, and
  // the readings below would show nothing about text given back.
  ASSERT_GT(text.size(), std::size_t{9} << 20);

  std::vector<LandXmlSurface> surfaces;
  const TinStatus st = readLandXmlSurfaces(folder.path("large.xml").string(), surfaces);
  ASSERT_TRUE(st.ok) << st.message;
  ASSERT_EQ(surfaces.size(), 1u);
  const TinDefinition& d = surfaces[0].definition;
  ASSERT_EQ(d.points.size(), std::size_t{kSide} * kSide);
  ASSERT_EQ(d.fixedTriangles.size(), std::size_t{2} * (kSide - 1) * (kSide - 1));
  // Steps of 0.5 are exact in a double and in four decimals, so the plan coordinates must match
  // exactly. The heights rise by 0.001, which is not exact, and get a tolerance.
  EXPECT_EQ(d.points.back().x, 3400000.0 + (kSide - 1) * 0.5);
  EXPECT_EQ(d.points.back().y, 5300000.0 + (kSide - 1) * 0.5);
  EXPECT_NEAR(d.points.back().z, 100.0 + 0.001 * 2 * (kSide - 1), 1e-9);  // m
  // The last cell has i = j = kSide - 2. Its ids count from 1 and the triangles from 0, so a
  // becomes (kSide - 2) * kSide + kSide - 2.
  EXPECT_EQ(d.fixedTriangles.back(), (TinTriangle{(kSide - 2) * kSide + kSide - 2, (kSide - 1) * kSide + kSide - 1,
                                                  (kSide - 1) * kSide + kSide - 2}));

  const std::string broken = folder.path("broken.xml").string();
  const TinStatus bad = readLandXmlSurfaces(broken, surfaces);
  EXPECT_EQ(bad.line, lines + 1) << bad.message;
  EXPECT_EQ(bad.message, broken + ", line " + std::to_string(lines + 1) +
                             ": a face names the point 999999999, which the surface does not have");
  // The one surface is that of the good file read before; the failed reading has neither added to
  // the list nor emptied it.
  EXPECT_EQ(surfaces.size(), 1u);
}

TEST(LandXmlReader, LinesAreThoseOfTheTextAsWritten) {
  // The parser shortens line ends, references and white space in values where it reads;
  // a line counted in what it leaves would drift.
  struct Case {
    const char* name;
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"line ends of two bytes",
       "<?xml version=\"1.0\"?>\r\n<LandXML>\r\n<Surfaces>\r\n<Surface name=\"a\r\nb\">\r\n<Definition><Pnts>\r\n"
       "<P>0 0 0</P>\r\n<P>0\r\n0\r\n</P>\r\n</Pnts></Definition></Surface></Surfaces></LandXML>\r\n",
       8},
      {"a name over several lines",
       "<LandXML><Surfaces><Surface name=\"a\nb\nc\" desc=\"&amp;\n&lt;\n\"><Definition><Pnts>\n"
       "<P>0 0 0</P>\n<P id=\"x\">0 0 0</P>\n</Pnts></Definition></Surface></Surfaces></LandXML>\n",
       7},
      {"references and line ends in text before the fault",
       "<LandXML><Surfaces><Surface><Definition><Pnts>\n<P>&#49;\r\n2\r\n3</P>\n<P>&#49; &#50;\r\n\r\n</P>\n"
       "</Pnts></Definition></Surface></Surfaces></LandXML>\n",
       5},
      {"broken XML after changed text",
       "<LandXML name=\"a\r\n\r\nb\">\r\n<Surfaces>&amp;\r\n&amp;\r\n</Surfaces>\r\n<Surfaces></LandXML>\r\n", 7},
  };
  velm::testing::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectBothWaysAlike(c.text, c.name);
    std::vector<LandXmlSurface> surfaces;
    // Read once from memory and once from a file, as the two may hold the text differently while
    // they parse. The same vector serves both and has to stay empty.
    const TinStatus inMemory = readLandXmlText(c.text, "lines.xml", surfaces);
    EXPECT_EQ(inMemory.line, c.line) << inMemory.message;
    folder.write("lines.xml", c.text);
    const TinStatus fromFile = readLandXmlSurfaces(folder.path("lines.xml").string(), surfaces);
    EXPECT_EQ(fromFile.line, c.line) << fromFile.message;
    EXPECT_TRUE(surfaces.empty());
  }
}

TEST(LandXmlReader, FacesBeforeManyPointsAreReadWhole) {
  // Enough points that the reader gives back the text of those it has read; the faces
  // before them must stay.
  constexpr int kPoints = 60000;
  std::string text = "<LandXML><Surfaces><Surface><Definition><Faces>\n";
  char line[120];
  // Each face takes three new points, so 60000 points give 20000 faces and each point belongs to
  // one face. The ids all refer forward to points that come later in the text.
  for (int i = 1; i + 2 <= kPoints; i += 3) {
    std::snprintf(line, sizeof line, "<F>%d %d %d</F>\n", i, i + 1, i + 2);
    text += line;
  }
  text += "</Faces><Pnts>\n";
  for (int i = 1; i <= kPoints; ++i) {
    std::snprintf(line, sizeof line, "<P id=\"%d\">%d.25 %d.5 %d</P>\n", i, i, i + 1, i % 7);
    text += line;
  }
  text += "</Pnts></Definition></Surface></Surfaces></LandXML>\n";
  velm::testing::ScratchFolder folder;
  folder.write("faces_first.xml", text);
  std::vector<LandXmlSurface> surfaces;
  const TinStatus st = readLandXmlSurfaces(folder.path("faces_first.xml").string(), surfaces);
  ASSERT_TRUE(st.ok) << st.message;
  ASSERT_EQ(surfaces.size(), 1u);
  const TinDefinition& d = surfaces[0].definition;
  ASSERT_EQ(d.points.size(), std::size_t{kPoints});
  ASSERT_EQ(d.fixedTriangles.size(), std::size_t{kPoints / 3});
  // Looks at one point in 997 to keep the test short. Index 997 has id 998 and is written 998.25
  // 999.5 4, so it must come out as x 999.5, y 998.25 and height 998 % 7 = 4.
  for (int i = 0; i < kPoints; i += 997) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d.points[static_cast<std::size_t>(i)], (Point3{i + 2.5, i + 1.25, static_cast<double>((i + 1) % 7)}));
  }
  // The last face names the ids 59998, 59999 and 60000, one more than the positions expected here.
  EXPECT_EQ(d.fixedTriangles.back(), (TinTriangle{kPoints - 3, kPoints - 2, kPoints - 1}));
}


std::string fileText(const std::filesystem::path& path) {
  // Opened in binary so that two-byte line ends and NUL bytes arrive unchanged; the comparisons
  // depend on the same bytes reaching both readers.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A grid surface of side x side points as terrain files write it: `point` and `face` are
// the printf forms of a line, `face` given the three point ids.
std::string gridText(int side, const char* point, const char* face, const std::string& after = "") {
  // point must take an int and three doubles, in the order id, northing, easting and height, and
  // face must take three ints; the forms are passed to snprintf as they are, so a mismatch is
  // undefined. The text in after is put behind the last generated face, still inside the face
  // list, which is where the callers place a faulty one.
  std::string text = "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\">\n <Surfaces>\n  <Surface name=\"Gitter\">\n"
                     "   <Definition surfType=\"TIN\">\n    <Pnts>\n";
  char line[200];
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      std::snprintf(line, sizeof line, point, j * side + i + 1, 5539000.0 + j * 0.731, 3445000.0 + i * 1.37,
                    200.0 + 0.013 * i - 0.007 * j);
      text += line;
    }
  text += "    </Pnts>\n    <Faces>\n";
  for (int j = 0; j + 1 < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      const int a = j * side + i + 1;
      std::snprintf(line, sizeof line, face, a, a + 1, a + side + 1);
      text += line;
      std::snprintf(line, sizeof line, face, a, a + side + 1, a + side);
      text += line;
    }
  return text + after + "    </Faces>\n   </Definition>\n  </Surface>\n </Surfaces>\n</LandXML>\n";
}

// Holds the direct reading of plain lists to what the tree gives, over real files, changed copies
// of them, odd markup and large grids. No outcome is written down here: for a broken text it is
// enough that both ways fail alike.
TEST(LandXmlReader, PlainListsReadStraightGiveWhatTheTreeGives) {
  // Every LandXML file at hand: examples, the fuzzing corpus, files of other programs.
  std::vector<std::filesystem::path> files;
  const std::string folders[] = {VELM_SOURCE_ROOT "/examples/data", VELM_SOURCE_ROOT "/fuzz/corpus/fuzz_landxml",
                                 VELM_TESTDATA};
  for (const std::string& folder : folders) {
    // A folder that is not there is skipped, since the iterator would throw on it. The check after
    // the loop makes sure that at least one file was found, as the test would otherwise compare no
    // files at all.
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      const std::filesystem::path& path = entry.path();
      // Files of the corpus folder are taken by the folder's name, so they count without the .xml
      // extension as well.
      if (entry.is_regular_file() && (path.extension() == ".xml" || path.parent_path().filename() == "fuzz_landxml"))
        files.push_back(path);
    }
  }
  ASSERT_FALSE(files.empty());
  // Each also with a few bytes changed, again and again: markup, references, quotes and
  // numbers put in, bytes taken out or replaced, runs of it repeated. Most of these texts are
  // broken; both ways must then name the same fault.
  const std::string inserts[] = {"<", ">", "&", "&amp;", "\"", "'", "/", "<!--", "-->", "<![CDATA[", "]]>", "<?x?>",
                                " ", "\r\n", "\t", "<P>1 2 3</P>", "<F>1 2 3</F>", "</P>", "</F>", "<P id=\"1\">", "e5",
                                "-", "+", ".", "0", std::string(1, '\0'), "i=\"1\"", "id='7'", "<Pnts>", "</Faces>",
                                "x:", "=", "<!DOCTYPE a>", "\xE4"};
  // The seed is constant and one generator serves all files, so the changes a file gets depend on
  // the files visited before it.
  std::mt19937 random(2024);
  for (const auto& path : files) {
    const std::string text = fileText(path);
    expectBothWaysAlike(text, path.string());
    expectFileReadAlike(path.string(), text);
    // An empty text has no position to change, and the modulo below would divide by zero. Long
    // texts are left out because each file is read 600 times here, twice for each changed copy.
    if (text.empty() || text.size() > 100000) continue;
    for (int m = 0; m < 300; ++m) {
      // Each round starts again from the file's own text, so the changes do not pile up.
      std::string changed = text;
      // at is a valid position, so erase, insert and the assignment stay within the text. erase
      // and substr cut a length that reaches past the end, and the repeated run is copied before
      // it is inserted. A run of length 0 leaves the text unchanged, which does no harm.
      const std::size_t at = random() % changed.size();
      switch (random() % 4) {
        case 0: changed.erase(at, 1 + random() % 4); break;
        case 1: changed.insert(at, inserts[random() % std::size(inserts)]); break;
        case 2: changed[at] = static_cast<char>(random()); break;
        default: changed.insert(at, changed.substr(random() % changed.size(), random() % 40)); break;
      }
      expectBothWaysAlike(changed, path.string() + " changed at " + std::to_string(at));
    }
  }

  // Odd corners of the plain form, and NUL bytes where the direct reading might pass
  // over them.
  const std::string nul(1, '\0');
  // Some of these are valid XML, such as the ">" inside a quoted value or the blank in "</P >",
  // and some are not, such as "--" inside a comment or an id given twice on one element. A short
  // search for the next ">" or "-->" would treat several of them wrongly. The face added below
  // needs the points 1, 2 and 3, so a point that is lost shows up as a fault.
  const std::string odd[] = {
      "<P>1 2 3</P><!-- a -- b --><P>4 5 6</P><P>7 8 9</P>",
      "<P>1 2 3</P><!-- a ---><P>4 5 6</P><P>7 8 9</P>",
      "<P>1 2 3</P><P a=\">\" id=\"2\">4 5 6</P><P>7 8 9</P>",
      "<P>1 2 3</P><P id=\"2\" id=\"3\">4 5 6</P><P>7 8 9</P>",
      "<P>1 2 3</P><P id=\"2\" i.d-x=\"q\">4 5 6</P ><P\n>7 8 9</P\n>",
      "<P>1 2 3</P><!-- " + nul + " --><P>4 5 6</P><P>7 8 9</P>",
      "<P>1 2 3</P><P>4 5 6" + nul + "</P><P>7 8 9</P>",
  };
  for (const std::string& points : odd)
    expectBothWaysAlike(landXml("<Surface><Definition><Pnts>" + points + "</Pnts><Faces><F>1 2 3</F></Faces>"
                                "</Definition></Surface>\n"),
                        points);
  // The contents of an invisible face do not reach the surface, so a direct reading could step
  // over them without seeing the NUL.
  expectBothWaysAlike(landXml("<Surface><Definition><Pnts><P>1 2 3</P><P>4 5 6</P><P>7 8 9</P></Pnts><Faces>"
                              "<F i=\"1\">" + nul + "</F><F>1 2 3</F></Faces></Definition></Surface>\n"),
                      "NUL in an invisible face");
  expectBothWaysAlike(landXml("<Surface><Definition><Pnts><P>1 2 3</P><P>4 5 6</P><P>7 8 9</P></Pnts>"
                              "</Definition></Surface>\n") + nul + "<",
                      "NUL after the root");

  // Generated grids, large enough that the text read is given back as it goes: as the
  // interchange writer, the benches and hand-written files give them, and broken near
  // the end, after much of the text is gone.
  velm::testing::ScratchFolder folder;
  const struct {
    const char* name;
    std::string text;
  } grids[] = {
      {"interchange", gridText(260, "     <P id=\"%d\">%.8f %.8f %.8f</P>\n", "     <F>%d %d %d</F>\n")},
      {"bench", gridText(260, "<P id=\"%d\">%.3f %.3f %.3f</P>\n", "<F>%d %d %d</F>\n")},
      {"quoted, attributed, exponents",
       gridText(200, "<P desc='a' id = '%d' >%.6e\t%.4f\r\n%.2f</P >\r\n", "<F n=\"0 0 0\">%d %d %d</F><!-- f -->\n")},
      {"missing point at the end", gridText(260, "<P id=\"%d\">%.3f %.3f %.3f</P>\n", "<F>%d %d %d</F>\n",
                                            "<F>1 2 99999999</F>\n")},
      {"broken point at the end",
       gridText(260, "<P id=\"%d\">%.3f %.3f %.3f</P>\n", "<F>%d %d %d</F>\n", "<F>1 2</F>\n")},
  };
  // Each grid is compared in memory and again from a file, because the file reader can give text
  // back while it reads.
  for (const auto& grid : grids) {
    expectBothWaysAlike(grid.text, grid.name);
    const std::string path = folder.path(std::string(grid.name) + ".xml").string();
    folder.write(std::string(grid.name) + ".xml", grid.text);
    expectFileReadAlike(path, grid.text);
  }
}

// Where the comparison of the two ways would pass if both were wrong alike, these cases have their
// points and triangles written out.
TEST(LandXmlReader, PointAndFaceListsInTheirManyForms) {
  // Each list as files may write it; expected points (x = easting, the second number)
  // and triangles by hand. Lists the direct reading leaves to the tree are among them.
  struct Case {
    const char* name;
    std::string definition;
    std::vector<Point3> points;
    std::vector<TinTriangle> triangles;
  };
  // Easting is x, so "1 2 3" becomes (2, 1, 3). Most cases share this result and differ only in
  // how the text is written.
  const std::vector<Point3> three = {{2, 1, 3}, {5, 4, 6}, {8, 7, 9}};
  const std::string pnts = "<Pnts><P id=\"1\">1 2 3</P><P id=\"2\">4 5 6</P><P id=\"3\">7 8 9</P></Pnts>";
  const std::string face = "<Faces><F>1 2 3</F></Faces>";
  // With some ids left out, the points are 5, then 2 from its position, then 1, so the face "5 2
  // 1" means 0, 1, 2. A face of four points splits into 0, 1, 2 and 0, 2, 3. The invisible face
  // beside it holds "x", which would be a fault if its numbers were read. Points below an element
  // other than the point list are not taken.
  const Case cases[] = {
      {"plain", pnts + face, three, {{0, 1, 2}}},
      {"attributes in other orders",
       "<Pnts><P desc=\"a\" id=\"1\">1 2 3</P><P id=\"2\" code=\"x\">4 5 6</P><P code=\"y\" id=\"3\" desc=\"z\">7 8 9</P>"
       "</Pnts><Faces><F n=\"0 0 0\" i=\"0\">1 2 3</F></Faces>",
       three, {{0, 1, 2}}},
      {"single quotes and blanks around the equals sign",
       "<Pnts><P id='1'>1 2 3</P><P id = \"2\" >4 5 6</P><P\nid='3'\n>7 8 9</P ></Pnts><Faces><F i='0'>1 2 3</F></Faces>",
       three, {{0, 1, 2}}},
      {"comments between the elements",
       "<Pnts><!-- first --><P id=\"1\">1 2 3</P>\n<!-- <P id=\"9\">0 0 0</P> -->\n<P id=\"2\">4 5 6</P><P id=\"3\">7 8 9</P>"
       "<!----></Pnts><Faces><!-- a face --><F>1 2 3</F></Faces>",
       three, {{0, 1, 2}}},
      {"line ends of two bytes",
       "<Pnts>\r\n<P id=\"1\">1\r\n2\r\n3</P>\r\n<P id=\"2\">\r\n4 5 6\r\n</P>\r\n<P id=\"3\">7\t8\t9</P>\r\n</Pnts>\r\n"
       "<Faces>\r\n<F>1\r\n2 3\r\n</F>\r\n</Faces>",
       three, {{0, 1, 2}}},
      {"numbers with exponents and signs",
       "<Pnts><P id=\"1\">1e0 2.0E0 0.3e1</P><P id=\"2\">+4 5000e-3 6.</P><P id=\"3\">7 .8e1 -9e-0</P></Pnts>" + face,
       {{2, 1, 3}, {5, 4, 6}, {8, 7, -9}}, {{0, 1, 2}}},
      {"no ids: points count from one", "<Pnts><P>1 2 3</P><P>4 5 6</P><P>7 8 9</P></Pnts>" + face, three, {{0, 1, 2}}},
      {"some ids missing", "<Pnts><P id=\"5\">1 2 3</P><P>4 5 6</P><P id=\"1\">7 8 9</P></Pnts><Faces><F>5 2 1</F></Faces>",
       three, {{0, 1, 2}}},
      {"extra elements among the points and faces",
       "<Pnts><P id=\"1\">1 2 3</P><Note>x</Note><P id=\"2\">4 5 6</P><P id=\"3\">7 8 9</P></Pnts>"
       "<Faces><F>1 2 3</F><Extra a=\"1\"/></Faces><Other><P>9 9 9</P></Other>",
       three, {{0, 1, 2}}},
      {"references in ids and numbers",
       "<Pnts><P id=\"&#49;\">1 2 3</P><P id=\"2\">4 &#53; 6</P><P id=\"3\">7 8 9</P></Pnts>"
       "<Faces><F>1 2 &#51;</F><F i=\"&#49;\">1 3 2</F></Faces>",
       three, {{0, 1, 2}}},
      {"faces of four points and invisible faces",
       "<Pnts><P>0 0 0</P><P>0 1 0</P><P>1 1 0</P><P>1 0 0</P></Pnts><Faces><F>1 2 3 4</F><F i=\"1\">x</F></Faces>",
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}},
      {"namespace prefixes", "<x:Pnts><x:P id=\"1\">1 2 3</x:P><x:P id=\"2\">4 5 6</x:P><x:P id=\"3\">7 8 9</x:P></x:Pnts>"
                             "<x:Faces><x:F>1 2 3</x:F></x:Faces>",
       three, {{0, 1, 2}}},
      {"CDATA and instructions in the numbers",
       "<Pnts><P id=\"1\"><![CDATA[1 2 3]]></P><P id=\"2\">4 5 6<?x?></P><P id=\"3\">7 8 9</P></Pnts>" + face, three,
       {{0, 1, 2}}},
      {"faces before points", face + pnts, three, {{0, 1, 2}}},
      {"empty lists", "<Pnts></Pnts><Faces/>", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = landXml("<Surface name=\"A &amp; B &#x2013; &lt;1&gt;\"><Definition>" + c.definition +
                                     "</Definition></Surface>\n");
    // A byte order mark in front changes nothing.
    std::vector<LandXmlSurface> marked;
    ASSERT_TRUE(readLandXmlText("\xEF\xBB\xBF" + text, "forms.xml", marked).ok);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].definition.points, c.points);
    EXPECT_EQ(marked[0].definition.fixedTriangles, c.triangles);
    std::vector<LandXmlSurface> surfaces;
    const TinStatus st = readLandXmlText(text, "forms.xml", surfaces);
    ASSERT_TRUE(st.ok) << st.message;
    ASSERT_EQ(surfaces.size(), 1u);
    // The three bytes are the dash U+2013 in UTF-8, written in the file as a reference. The name
    // thus tests references of one and of several bytes together.
    EXPECT_EQ(surfaces[0].name, "A & B \xE2\x80\x93 <1>");
    EXPECT_EQ(surfaces[0].definition.points, c.points);
    EXPECT_EQ(surfaces[0].definition.fixedTriangles, c.triangles);
    expectBothWaysAlike(text, c.name);
  }
}

}  // namespace
}  // namespace grdx::tin
