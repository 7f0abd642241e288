// Interchange files of the surface creation: what is gathered per code, the two file
// variants, the numbered names and where the files are placed.
#include "reb/core/tin_interchange.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/tests/reb_test_files.h"
#include "grdx/tin/landxml_reader.h"
#include "common/tests/surface_records.h"

namespace {

using reb_test::addPoint;
using reb_test::addTriangle;
using reb_test::ScratchFolder;

// tm_year counts from 1900 and tm_mon from 0, so these values are 17 May 2024, 08:30:00. The
// header test looks for exactly that date and time, so the two have to be changed together.
std::tm fixedTime() {
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 4;
  t.tm_mday = 17;
  t.tm_hour = 8;
  t.tm_min = 30;
  return t;
}

TEST(InterchangeMesh, OnlyTheCodesTrianglesAndTheirPointsNumberedWithoutGaps) {
  tsurfacedata data;
  for (int i = 0; i < 6; ++i) addPoint(data, L"", i, 10 * i, 100 + i);
  addTriangle(data, 0, 1, 2, L"A");
  addTriangle(data, 3, 4, 5, L"B");
  addTriangle(data, 5, 2, 4, L"B");
  const reb::InterchangeMesh b = reb::gatherInterchangeMesh(data, L"B");
  // The list follows first use, not the point order. Triangle (3,4,5) gives positions 0, 1, 2. In
  // (5,2,4) the 5 is already at 2, the 2 is new and gets 3, and the 4 is at 1, hence the face {2,
  // 3, 1}. Points 0 and 1 belong to code A alone and stay out.
  EXPECT_EQ(b.sources, (std::vector<int>{3, 4, 5, 2}));
  ASSERT_EQ(b.faces.size(), 2u);
  EXPECT_EQ(b.faces[0], (std::array<int, 3>{0, 1, 2}));
  EXPECT_EQ(b.faces[1], (std::array<int, 3>{2, 3, 1}));
  // The code is compared with case.
  EXPECT_TRUE(reb::gatherInterchangeMesh(data, L"b").faces.empty());
  // A code without triangles gives no points as long as the data holds triangles of other codes.
  // All points go out just when the data has no triangle at all, as in the next case.
  EXPECT_TRUE(reb::gatherInterchangeMesh(data, L"b").sources.empty());
  // Without any triangle every point goes out, in order.
  tsurfacedata pointsOnly;
  for (int i = 0; i < 3; ++i) addPoint(pointsOnly, L"", i, i, i);
  EXPECT_EQ(reb::gatherInterchangeMesh(pointsOnly, L"A").sources, (std::vector<int>{0, 1, 2}));
}

// Checks the numbering on the builder itself, without surface data. In the third case 5, 2, 7 take
// 0, 1, 2; then 9 takes 3 and 0 takes 4, so the triangle (9,5,0) becomes {3, 0, 4}.
TEST(InterchangeMesh, TheBuilderNumbersThePointsInOrderOfFirstUse) {
  const struct {
    const char* name;
    std::vector<std::array<int, 3>> handed;
    std::vector<int> sources;
    std::vector<std::array<int, 3>> faces;
  } cases[] = {
      {"nothing handed", {}, {}, {}},
      {"one triangle", {{7, 3, 9}}, {7, 3, 9}, {{0, 1, 2}}},
      {"shared corners keep their first position",
       {{5, 2, 7}, {2, 7, 9}, {9, 5, 0}},
       {5, 2, 7, 9, 0},
       {{0, 1, 2}, {1, 2, 3}, {3, 0, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reb::InterchangeMeshBuilder builder(10);
    for (const auto& t : c.handed) builder.add(t[0], t[1], t[2]);
    const reb::InterchangeMesh mesh = builder.take();
    EXPECT_EQ(mesh.sources, c.sources);
    EXPECT_EQ(mesh.faces, c.faces);
  }
}

// The name is written into an XML attribute. A raw tab or line feed there would be read back as a
// blank, so both go out as character references. The character 0x01 is not allowed in XML 1.0 even
// as a reference and becomes a question mark.
TEST(InterchangeName, UmlautsAsUtf8AndMarkupEscaped) {
  const struct {
    const wchar_t* name;
    std::string bytes;
  } cases[] = {
      {L"B\u00f6schung", "B\xC3\xB6schung"},
      {L"\u00e4\u00fc\u00df", "\xC3\xA4\xC3\xBC\xC3\x9F"},
      {L"\u00c4ste", "\xC3\x84ste"},
      {L"A<B & \"C\"", "A&lt;B &amp; &quot;C&quot;"},
      {L"O'Neil", "O&#39;Neil"},
      {L"a\tb\nc", "a&#9;b&#10;c"},
      {L"a\x01z", "a?z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bytes));
    EXPECT_EQ(reb::landXmlName(c.name), c.bytes);
  }
}

class InterchangeFiles : public ScratchFolder {
 protected:
  // One triangle of code "01".
  static void oneTriangle(tsurfacedata& data) {
    // Easting and northing differ clearly, so exchanged axes would show in the expected text.
    addPoint(data, L"", 100.5, 200.25, 10);
    addPoint(data, L"", 101, 200, 11);
    addPoint(data, L"", 100, 201, 12);
    addTriangle(data, 0, 1, 2, L"01");
  }
};

TEST_F(InterchangeFiles, LandXmlHasTheHeaderThePointsAsNorthingEastingAndOneBasedFaces) {
  tsurfacedata data;
  oneTriangle(data);
  const reb::InterchangeMesh mesh = reb::gatherInterchangeMesh(data, L"01");
  std::vector<int> steps;
  ASSERT_TRUE(reb::writeLandXmlSurface(path("s.xml"), L"Gel\u00e4nde", data, mesh, fixedTime(),
                                       [&steps](int p) { steps.push_back(p); }));
  // The progress callback is handed 2 and then 3 for this surface of three points and one face.
  EXPECT_EQ(steps, (std::vector<int>{2, 3}));
  const std::string text = contents("s.xml");
  // With a start position of 0, rfind compares at the beginning only, so the result 0 means that
  // the text starts with this header.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" ?>\r\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.0\"", 0),
            0u);
  EXPECT_NE(text.find("date=\"17.05.2024\" time=\"08:30:00\" version=\"1.0\""), std::string::npos);
  EXPECT_NE(text.find("\r\n  <Surface name=\"Gel\xC3\xA4nde\" desc=\"Description\">\r\n"), std::string::npos);
  // Northing comes before easting here, with eight decimals. The ids start at 1, so the face {0,
  // 1, 2} of the mesh is written as 1 2 3.
  EXPECT_NE(text.find("\r\n     <P id=\"1\">200.25000000 100.50000000 10.00000000</P>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n     <F>1 2 3</F>\r\n    </Faces>\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("</LandXML>\r\n"));
}

// The civil host reads the name back as it was given, quotes and tab included.
TEST_F(InterchangeFiles, TheSurfaceNameReadsBackThroughTheHostsReader) {
  tsurfacedata data;
  oneTriangle(data);
  const CString name = L"O'Neil \"alt\"\t<Gel\u00e4nde> & 2";
  ASSERT_TRUE(reb::writeLandXmlSurface(path("s.xml"), name, data, reb::gatherInterchangeMesh(data, L"01"), fixedTime(),
                                       {}));
  std::vector<grdx::tin::LandXmlSurface> surfaces;
  const grdx::tin::TinStatus read = grdx::tin::readLandXmlSurfaces(WideToUtf8(path("s.xml").view()), surfaces);
  ASSERT_TRUE(read.ok) << read.message;
  ASSERT_EQ(surfaces.size(), 1u);
  EXPECT_EQ(surfaces[0].name, WideToUtf8(name.view()));
}

// The plain point file puts easting first, the reverse of the LandXML order. The data has no
// triangles, so the code given to the gathering does not matter and both points are written.
TEST_F(InterchangeFiles, PointFileIsPositionEastingNorthingElevation) {
  tsurfacedata data;
  addPoint(data, L"", 1, 2, 3);
  addPoint(data, L"", 4, 5, 6);
  ASSERT_TRUE(reb::writeInterchangePoints(path("p.txt"), data, reb::gatherInterchangeMesh(data, L"0")));
  EXPECT_EQ(contents("p.txt"), "1 1.00000000 2.00000000 3.00000000\r\n2 4.00000000 5.00000000 6.00000000\r\n");
}

TEST_F(InterchangeFiles, AFolderThatCannotBeWrittenGivesFalseAndNoFile) {
  tsurfacedata data;
  addPoint(data, L"", 1, 2, 3);
  EXPECT_FALSE(reb::writeInterchangePoints(path("missing/p.txt"), data, reb::gatherInterchangeMesh(data, L"0")));
}

TEST_F(InterchangeFiles, NumberedNamesFollowTheUnnumberedOneAndRunOut) {
  const CString base = path("DA45gelSURFA1");
  EXPECT_EQ(reb::freeInterchangeFileName(base, L"xml"), base + L".xml");
  // A name counts as taken per extension: the two xml files put here leave the txt name free
  // without a number.
  put("DA45gelSURFA1.xml", "x");
  EXPECT_EQ(reb::freeInterchangeFileName(base, L"xml"), base + L"_1.xml");
  put("DA45gelSURFA1_1.xml", "x");
  EXPECT_EQ(reb::freeInterchangeFileName(base, L"xml"), base + L"_2.xml");
  EXPECT_EQ(reb::freeInterchangeFileName(base, L"txt"), base + L".txt");
}

// The plain name and the numbers 1 to kLastInterchangeNumber are all occupied, and an empty file
// occupies its name too. The result is then an empty string, which a caller has to test for before
// opening a file.
TEST_F(InterchangeFiles, NoFreeNameOnceEveryNumberIsTaken) {
  put("b.xml", "x");
  for (int i = 1; i <= reb::kLastInterchangeNumber; ++i) put(("b_" + std::to_string(i) + ".xml").c_str(), "");
  EXPECT_TRUE(reb::freeInterchangeFileName(path("b"), L"xml").IsEmpty());
}

// The base name is the prefix, the stem of the reference file, "SURF" and the surface part: DA45 +
// gel + SURF + A1. An empty reference gives the stem ZRKTemp. The stem is also found behind
// backslashes, even when the folder itself cannot be used.
TEST_F(InterchangeFiles, PlacedBesideAWritableReferenceElseInTheTemporaryFolder) {
  const CString folder = path("");
  EXPECT_EQ(reb::interchangeBasePath(path("gel.d58"), L"DA45", L"A1", L"/temp/"), folder + L"DA45gelSURFA1");
  EXPECT_EQ(fileCount(), 0u) << "the probe file is removed";
  EXPECT_EQ(reb::interchangeBasePath(path("nofolder/gel.d58"), L"DA45", L"A1", L"/temp/"), L"/temp/DA45gelSURFA1");
  EXPECT_EQ(reb::interchangeBasePath(L"", L"VOLUME", L"X", L"/temp/"), L"/temp/VOLUMEZRKTempSURFX");
  EXPECT_EQ(reb::interchangeBasePath(L"C:\\proj\\gel.d58", L"DA45", L"A1", L"/temp/"), L"/temp/DA45gelSURFA1");
  // Whether the temporary folder was taken, also when the reference lies in it.
  const struct {
    CString reference;
    bool inTempFolder;
  } cases[] = {{path("gel.d58"), false}, {path("nofolder/gel.d58"), true}, {L"", true}, {L"gel.d58", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.reference.view()));
    // The flag starts as the opposite of the expected value, so a call that leaves it unset fails.
    // The scratch folder serves as temporary folder as well, so in the first case the path alone
    // could not tell which of the two was taken.
    bool inTempFolder = !c.inTempFolder;
    reb::interchangeBasePath(c.reference, L"DA45", L"A1", folder, &inTempFolder);
    EXPECT_EQ(inTempFolder, c.inTempFolder);
  }
}

}  // namespace
