// GWX_REB045IMPORT, GWX_REB045EXPORT and GWX_REB058EXPORT through pwhost scripts: the
// dialogs' file-group rules and checks, one REB file against three, breaklines alone,
// the identifiers and the interchange files.
#include <regex>

#include "common/core/da045.h"
#include "reb/core/da049.h"
#include "reb/core/da058.h"
#include "reb/tests/pwhost_run.h"
#include "testing/testdata.h"

namespace {

using reb::testing::HostRun;
using reb::testing::RebInPwhost;
namespace fs = std::filesystem;

// Four points of a square with a centre, two triangles of code A, one of code B and a
// breakline of code A over three points (and one of code B over a single known point).
void squareData(tsurfacedata& data) {
  const struct {
    const wchar_t* name;
    double y, x, z;
  } points[] = {{L"1", 0, 0, 10}, {L"2", 10, 0, 11}, {L"3", 10, 10, 12}, {L"4", 0, 10, 13}, {L"5", 5, 5, 14}};
  for (const auto& p : points) {
    auto* t = new tpoint;
    t->name = t->description = p.name;
    t->Y = p.y;
    t->X = p.x;
    t->Z = p.z;
    data.points.Add(t);
  }
  const struct {
    int a, b, c;
    const wchar_t* kz;
  } triangles[] = {{0, 1, 4, L"A"}, {1, 2, 4, L"A"}, {2, 3, 4, L"B"}};
  for (const auto& t : triangles) {
    auto* r = new ttriangle;
    r->point1 = t.a;
    r->point2 = t.b;
    r->point3 = t.c;
    r->kz = t.kz;
    data.triangles.Add(r);
  }
  auto* line = new tbreakline;
  line->code = L"A";
  for (UINT v : {0u, 4u, 2u}) line->vertices.Add(v);
  data.breaklines.Add(line);
}

class SurfaceExchange : public RebInPwhost {
 protected:
  HostRun run(const std::string& lines) const { return runWithEnglishTexts(lines); }
  std::string at(const char* name) const { return (folder / name).string(); }
  void writeSquare(bool oneFile) const {
    tsurfacedata data;
    squareData(data);
    if (oneFile) {
      std::ofstream(folder / "gel.reb", std::ios::binary) << "00\r\n";
      ASSERT_GT(writeReb045(CString(at("gel.reb").c_str()), data, 1), 0);
      ASSERT_GT(writeReb058(CString(at("gel.reb").c_str()), data, 1), 0);
      ASSERT_GT(writeReb049(CString(at("gel.reb").c_str()), data, 1), 0);
      std::ofstream(folder / "gel.reb", std::ios::binary | std::ios::app) << "99\r\n";
    } else {
      ASSERT_GT(writeReb045(CString(at("gel.d45").c_str()), data, 0), 0);
      ASSERT_GT(writeReb058(CString(at("gel.d58").c_str()), data, 0), 0);
      ASSERT_GT(writeReb049(CString(at("gel.d49").c_str()), data, 0), 0);
    }
  }
};

// The figures of a surface in the drawing's dump, from its name on.
std::string surfaceFigures(const std::string& transcript, const std::string& name) {
  const size_t at = transcript.find("GRDX_TIN_SURFACE owner C\n  layer \"C-DGM\"\n  name \"" + name + "\"");
  if (at == std::string::npos) return {};
  const size_t points = transcript.find("  points ", at);
  const size_t end = transcript.find("  minimum elevation", points);
  return transcript.substr(points, end - points);
}

TEST_F(SurfaceExchange, RealFileBecomesPointsGroupAndSurfaceAndComesBackAsTheSameTriangles) {
  VELM_REQUIRE_TESTDATA();
  // A copy, so that the interchange file goes beside it.
  fs::copy_file(VELM_TESTDATA "/ifcterrain/002.reb", folder / "002.reb");
  const std::string reb = at("002.reb");
  const HostRun first = run("GWX_REB045IMPORT\ndlg set IDC_REB " + reb +
                            "\ndlg check IDC_DRAWPOINTS 1\ndlg set IDC_POINTGROUP Gelaende\ndlg click IDOK\n"
                            "GWX_REB058EXPORT\ndlg set IDC_REB back.reb\ndlg click IDOK\nSAVEAS first.dxf\nDUMP\n");
  ASSERT_EQ(first.status, 0) << first.errors << first.transcript;
  EXPECT_FALSE(first.says("Message box")) << first.transcript;
  const std::string figures = surfaceFigures(first.transcript, "01");
  EXPECT_NE(figures.find("points 191\n  triangles 317\n  plan area 1401.5013"), std::string::npos) << figures;
  EXPECT_NE(figures.find("sloped area 1533.6577"), std::string::npos) << figures;
  const std::regex cogo("GRDX_COGO_POINT owner");
  EXPECT_EQ(std::distance(std::sregex_iterator(first.transcript.begin(), first.transcript.end(), cogo),
                          std::sregex_iterator()),
            191);
  EXPECT_TRUE(first.says("GRDX_POINT_GROUP owner")) << first.transcript;
  EXPECT_TRUE(fs::exists(folder / "DA45002SURF01.xml"));

  const std::string back = contents("back.reb");
  EXPECT_EQ(back.rfind("00\r\n45", 0), 0u);
  EXPECT_TRUE(back.ends_with("\r\n99\r\n"));
  const HostRun second = run("GWX_REB045IMPORT\ndlg set IDC_REB back.reb\ndlg click IDOK\nDUMP\n");
  ASSERT_EQ(second.status, 0) << second.errors << second.transcript;
  // The surface is named after its code "01", and the code comes back with it.
  EXPECT_EQ(surfaceFigures(second.transcript, "01"), figures);
}

TEST_F(SurfaceExchange, ImportDialogRefusesWhatItCannotImport) {
  writeSquare(false);
  std::ofstream(folder / "points.reb") << std::ifstream(folder / "gel.d45").rdbuf();
  const struct {
    const char* lines;
    const char* refusal;
  } cases[] = {
      {"", "Input file was not specified: DA45"},
      {"dlg set IDC_DA045 none.d45\n", "Error opening file: none.d45"},
      {"dlg set IDC_DA045 gel.d45\n", "Point group was not specified!"},
      {"dlg set IDC_DA045 gel.d45\ndlg set IDC_POINTGROUP P\ndlg set IDC_POINTLAYER a*b\n", "Invalid layer name."},
      {"dlg set IDC_DA045 gel.d45\ndlg set IDC_DA058 gel.d58\ndlg unselect IDC_CODES #all\n",
       "Surface was not specified!"},
      {"dlg set IDC_DA045 gel.d45\ndlg set IDC_DA058 gel.d58\ndlg check IDC_DRAWPOINTS 1\n",
       "Point group was not specified!"},
      {"dlg set IDC_DA045 gel.d45\ndlg set IDC_DA049 none.d49\n", "Error opening file: none.d49"},
      // A REB file of points alone offers no code; the same file as the DA045 file is fine.
      {"dlg set IDC_REB points.reb\n", "Surface was not specified!"},
      // Files that give no code at all say what is wrong with them.
      {"dlg set IDC_DA045 gel.d45\ndlg set IDC_DA058 folder.d58\n",
       "The file folder.d58 cannot be read: it is a folder."},
      {"dlg set IDC_DA045 gel.d45\ndlg set IDC_DA058 empty.d58\n", "The file empty.d58 is empty."},
      {"dlg set IDC_REB nul.reb\n", "NUL byte in line 2 of nul.reb"},
  };
  fs::create_directory(folder / "folder.d58");
  std::ofstream(folder / "empty.d58");
  std::ofstream(folder / "nul.reb", std::ios::binary)
      << std::string("45      1    1000000   2000000    300000\r\n58\0\r\n", 47);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const HostRun r = run(std::string("GWX_REB045IMPORT\n") + c.lines + "dlg click IDOK\nmsg ok\ncancel\n");
    EXPECT_EQ(r.status, 0) << r.errors << r.transcript;
    EXPECT_TRUE(r.says(std::string("Message box (error): ") + c.refusal + "\n")) << r.transcript;
  }
}

TEST_F(SurfaceExchange, FileRowsOfTheImportDialogAreOneFileOrThree) {
  writeSquare(false);
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_REB x.reb\ndlg set IDC_REB \ndlg set IDC_DA058 gel.d58\n"
      "dlg set IDC_DA045 gel.d45\ncancel\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  // The REB row disables the three data-type rows, a data-type row the REB row.
  EXPECT_TRUE(r.says("  235 edit \"x.reb\"\n  200 button \"...\" [picture 12x12] [disabled]\n  201 edit \"\" [disabled]"))
      << r.transcript;
  EXPECT_TRUE(r.says("  234 button \"...\" [picture 12x12] [disabled]\n  235 edit \"\" [disabled]\n"
                     "  236 button \"V\" [picture 12x12] [disabled]\n  213 edit \"gel.d58\""))
      << r.transcript;
  // With points and triangles read, the codes are offered and selected, in order.
  EXPECT_TRUE(r.says("224 multi-list [A | B] of [A | B]")) << r.transcript;
}

TEST_F(SurfaceExchange, OneRebFileMakesASurfacePerCodeWithItsBreaklinesAndNamesThatClashGetASuffix) {
  writeSquare(true);
  // An absolute path: the interchange files go beside it.
  const std::string import = "GWX_REB045IMPORT\ndlg set IDC_REB " + at("gel.reb") + "\ndlg click IDOK\n";
  const HostRun r = run(import + import + import + "DUMP\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  for (const char* name : {"A", "B", "A-(1)", "B-(1)", "A-(1)-(1)"})
    EXPECT_TRUE(r.says(std::string("  name \"") + name + "\"\n")) << name;
  EXPECT_NE(surfaceFigures(r.transcript, "A").find("points 4\n  triangles 2\n"), std::string::npos);
  // The interchange files lie beside the input, named after it, the surface and its code.
  for (const char* file : {"DA45gelSURFA.xml", "DA45gelSURFB.xml", "DA45gelSURFA-(1).xml", "DA45gelSURFA-(1)-(1).xml"})
    EXPECT_TRUE(fs::exists(folder / file)) << file;
  EXPECT_NE(contents("DA45gelSURFB.xml").find("<F>1 2 3</F>"), std::string::npos);
  // Each surface of code A has the breakline; B has none.
  EXPECT_TRUE(r.says("POLYLINE")) << r.transcript;
}

TEST_F(SurfaceExchange, UnknownPointReferencesAreLinesOfTheirOwnOnTheCommandLine) {
  writeSquare(false);
  // A triangle and a breakline that name a point the DA045 file does not hold.
  std::ofstream(folder / "gel.d58", std::ios::binary | std::ios::app)
      << "58      A          4         1         2         X\r\n";
  std::ofstream(folder / "gel.d49", std::ios::binary | std::ios::app) << "49  1R  A  1       1         Z\r\n";
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_DA045 gel.d45\ndlg set IDC_DA058 gel.d58\ndlg set IDC_DA049 gel.d49\n"
      "dlg click IDOK\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  // Each message is a line of its own: what follows it (the progress of the surface)
  // starts a new one.
  for (const char* message :
       {"\nBruchkante (Zeile 2) hat eine unbekannte Punktreferenz Z\n", "\nDreieck 4 hat eine unbekannte Punktreferenz X\n"}) {
    SCOPED_TRACE(message);
    EXPECT_TRUE(r.says(message)) << r.transcript;
  }
}

TEST_F(SurfaceExchange, AnExportedSurfaceComesBackUnderItsNameWhereTheCodeHoldsIt) {
  writeSquare(true);
  // The second import's surfaces clash and are named A-(1) and B-(1): too long for a code.
  const std::string import = "GWX_REB045IMPORT\ndlg set IDC_REB " + at("gel.reb") + "\ndlg click IDOK\n";
  const struct {
    const char* surface;
    const char* names;  // the identifier choice
    const char* back;   // the name of the surface imported from the file written
  } cases[] = {{"B", "Names", "B"}, {"A", "Numbers", "A"}, {"A-(1)", "Names", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.surface);
    const HostRun written = run(import + import + "GWX_REB058EXPORT\ndlg select IDC_SURFACE " + c.surface +
                                "\ndlg set IDC_REB back.reb\ndlg select IDC_IDENTIFIERS " + c.names +
                                "\ndlg click IDOK\n");
    ASSERT_EQ(written.status, 0) << written.errors << written.transcript;
    const HostRun again = run("GWX_REB045IMPORT\ndlg set IDC_REB back.reb\ndlg click IDOK\nDUMP\n");
    ASSERT_EQ(again.status, 0) << again.errors << again.transcript;
    EXPECT_TRUE(again.says(std::string("  name \"") + c.back + "\"\n")) << again.transcript;
    fs::remove(folder / "back.reb");
  }
}

TEST_F(SurfaceExchange, TheLastSurfacesBreaklineKeepsItsPointsToTheEnd) {
  // Code A alone: its surface is the last, and its breakline is drawn after its file.
  tsurfacedata data;
  squareData(data);
  delete data.triangles[2];
  data.triangles.RemoveAt(2);
  ASSERT_GT(writeReb045(CString(at("a.d45").c_str()), data, 0), 0);
  ASSERT_GT(writeReb058(CString(at("a.d58").c_str()), data, 0), 0);
  ASSERT_GT(writeReb049(CString(at("a.d49").c_str()), data, 0), 0);
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_DA045 a.d45\ndlg set IDC_DA058 a.d58\ndlg set IDC_DA049 a.d49\n"
      "dlg set IDC_BREAKLINELAYER Kanten\ndlg click IDOK\nDUMP\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_NE(surfaceFigures(r.transcript, "A").find("points 4\n  triangles 2\n"), std::string::npos) << r.transcript;
  // The breakline over points 1, 5 and 3, at their places (easting, northing, height).
  size_t at = r.transcript.find("POLYLINE owner");
  for (const char* vertex : {"VERTEX owner", "(10 0 0 10)", "VERTEX owner", "(10 5 5 14)", "VERTEX owner",
                             "(10 10 10 12)"}) {
    at = at == std::string::npos ? at : r.transcript.find(vertex, at);
    EXPECT_NE(at, std::string::npos) << vertex << '\n' << r.transcript;
  }
}

TEST_F(SurfaceExchange, BreaklinesAloneBecomePolylinesOnTheirLayer) {
  writeSquare(false);
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_DA045 gel.d45\ndlg set IDC_DA049 gel.d49\ndlg set IDC_BREAKLINELAYER Kanten\n"
      "dlg click IDOK\nDUMP\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  EXPECT_FALSE(r.says("GRDX_TIN_SURFACE owner")) << r.transcript;
  EXPECT_FALSE(r.says("GRDX_COGO_POINT owner")) << r.transcript;
  EXPECT_TRUE(r.says("\"Kanten\"")) << r.transcript;
  EXPECT_TRUE(r.says("POLYLINE")) << r.transcript;
}

TEST_F(SurfaceExchange, PointGroupExportRefusesWithoutAFileWritesNumbersAndAsksBeforeOverwriting) {
  writeSquare(false);
  const std::string importPoints =
      "GWX_REB045IMPORT\ndlg set IDC_DA045 gel.d45\ndlg set IDC_POINTGROUP P\ndlg click IDOK\n";
  const HostRun refused = run(importPoints + "GWX_REB045EXPORT\ndlg click IDOK\nmsg ok\ncancel\n");
  EXPECT_TRUE(refused.says("Message box (error): Output file was not specified!\n")) << refused.transcript;

  const HostRun numbers = run(importPoints +
                              "GWX_REB045EXPORT\ndlg set IDC_FILE out.d45\ndlg select IDC_IDENTIFIERS Numbers\n"
                              "dlg click IDOK\n");
  ASSERT_EQ(numbers.status, 0) << numbers.errors << numbers.transcript;
  tsurfacedata read;
  ASSERT_EQ(readReb045(CString(at("out.d45").c_str()), read), 3);
  ASSERT_EQ(read.points.GetSize(), 5);
  EXPECT_EQ(read.points[4]->name, L"5");

  // An existing file is overwritten only after the question.
  const HostRun asked = run(importPoints +
                            "GWX_REB045EXPORT\ndlg set IDC_FILE out.d45\ndlg click IDOK\nmsg cancel\ncancel\n");
  EXPECT_TRUE(asked.says("already exists and will be overwritten!")) << asked.transcript;
}

// Point names longer than the seven columns are written in short forms; each export
// lists them on the command line, each name once however many files it wrote.
TEST_F(SurfaceExchange, ExportsNameTheShortFormsTheyWrite) {
  std::ofstream(folder / "p.txt") << "0 0 100 Oberboden1\n20 0 101 Oberboden2\n20 20 102 Rand\n0 20 103 Achspunkt\n";
  // The surface over the same corners (LandXML gives northing, easting, elevation).
  std::ofstream(folder / "s.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">\n<Surfaces>\n"
         "<Surface name=\"Gelaende\">\n<Definition surfType=\"TIN\">\n<Pnts>\n"
         "<P id=\"1\">0 0 100</P>\n<P id=\"2\">0 20 101</P>\n<P id=\"3\">20 20 102</P>\n<P id=\"4\">20 0 103</P>\n"
         "</Pnts>\n<Faces>\n<F>1 2 3</F>\n<F>1 3 4</F>\n</Faces>\n</Definition>\n</Surface>\n</Surfaces>\n</LandXML>\n";
  const std::string shortForms =
      "\nPoint identifier \"Oberboden1\" is written to the file as \"Oberbod\"."
      "\nPoint identifier \"Oberboden2\" is written to the file as \"Oberb~1\"."
      "\nPoint identifier \"Achspunkt\" is written to the file as \"Achspun\".";
  const struct {
    const char* lines;
    const char* file;
  } cases[] = {
      {"GWX_REB045EXPORT\ndlg set IDC_FILE out.d45\ndlg click IDOK\n", "out.d45"},
      {"IMPORTLANDXML\ns.xml\nGWX_REB058EXPORT\ndlg set IDC_REB out.reb\ndlg click IDOK\n", "out.reb"},
      {"IMPORTLANDXML\ns.xml\nGWX_REB058EXPORT\ndlg set IDC_DA045 o.d45\ndlg set IDC_DA058 o.d58\ndlg click IDOK\n",
       "o.d58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const HostRun r = run(std::string("COGOPOINTS\np.txt\nP\n") + c.lines);
    ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
    const size_t at = r.transcript.find(shortForms);
    ASSERT_NE(at, std::string::npos) << r.transcript;
    EXPECT_EQ(r.transcript.find("Point identifier", at + shortForms.size()), std::string::npos) << r.transcript;
    // The forms named are the file's.
    EXPECT_NE(contents(c.file).find("Oberb~1"), std::string::npos) << contents(c.file);
  }
}

TEST_F(SurfaceExchange, SurfaceExportAsThreeFilesAsksPerFileAndWarnsWithoutBreaklines) {
  writeSquare(false);
  const std::string importSurface =
      "GWX_REB045IMPORT\ndlg set IDC_DA045 gel.d45\ndlg set IDC_DA058 gel.d58\ndlg click IDOK\n";
  const struct {
    const char* lines;
    const char* says;
  } cases[] = {
      {"dlg set IDC_DA045 o.d45\ndlg click IDOK\nmsg ok\ncancel\n", "Message box (error): Output file was not specified!"},
      {"dlg set IDC_DA045 o.d45\ndlg set IDC_DA058 o.d58\ndlg set IDC_DA049 o.d49\ndlg click IDOK\nmsg ok\n",
       "Message box: No breaklines to export."},
      {"dlg set IDC_DA045 gel.d45\ndlg set IDC_DA058 gel.d58\ndlg click IDOK\nmsg ok\nmsg cancel\ncancel\n",
       "gel.d58 already exists"},
      {"dlg click IDC_PICK\npick -45,-45\nmsg ok\n\ncancel\n", "Selected entity is not a TinSurface or a TinVolumeSurface!"},
      // One REB file or the three data-type files.
      {"dlg set IDC_REB x.reb\ncancel\n", "  201 edit \"\" [disabled]"},
      {"dlg set IDC_DA049 x.d49\ncancel\n", "  214 edit \"\" [disabled]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const HostRun r = run(importSurface + "LINE\n-50,-50\n-40,-40\n\nGWX_REB058EXPORT\n" + c.lines);
    EXPECT_EQ(r.status, 0) << r.errors << r.transcript;
    EXPECT_TRUE(r.says(c.says)) << r.transcript;
  }
  EXPECT_TRUE(fs::exists(folder / "o.d45"));
  EXPECT_TRUE(fs::exists(folder / "o.d58"));
  EXPECT_FALSE(fs::exists(folder / "o.d49"));
}

}  // namespace
