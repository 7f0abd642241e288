// GWX_VOLUMES1 through pwhost scripts: the real file against a plane, two surfaces
// whose null contour is drawn, the dialog's checks.
#include <algorithm>
#include <regex>
#include <sstream>

#include "common/core/da045.h"
#include "reb/core/da058.h"
#include "reb/tests/pwhost_run.h"
#include "testing/testdata.h"

namespace {

using reb::testing::HostRun;
using reb::testing::RebInPwhost;
namespace fs = std::filesystem;

// Two tilted planes over the same 20 m square, as the horizons AA (z = 100 + y/10) and
// BB (z = 100 + x/10): they meet along x = y. Their names are the ones a careless
// temporary surface would take.
void writeTwoPlanes(const std::string& file) {
  tsurfacedata data;
  for (const wchar_t* code : {L"AA", L"BB"}) {
    const int first = static_cast<int>(data.points.GetSize());
    for (int i = 0; i < 9; ++i) {
      auto* p = new tpoint;
      p->name.Format(L"%s%d", code, i + 1);
      p->Y = (i % 3) * 10.0;
      p->X = (i / 3) * 10.0;
      p->Z = 100 + (code[0] == L'A' ? p->X : p->Y) / 10;
      data.points.Add(p);
    }
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) {
        const int a = first + r * 3 + c;
        for (const auto& [p2, p3] : {std::pair{a + 1, a + 4}, std::pair{a + 4, a + 3}}) {
          auto* t = new ttriangle;
          t->point1 = a;
          t->point2 = p2;
          t->point3 = p3;
          t->kz = code;
          data.triangles.Add(t);
        }
      }
  }
  const CString path(Utf8ToWide(file).c_str());
  std::ofstream(file, std::ios::binary) << "00\r\n";
  ASSERT_GT(writeReb045(path, data, 1), 0);
  ASSERT_GT(writeReb058(path, data, 1), 0);
}

class PrismVolumes : public RebInPwhost {
 protected:
  HostRun run(const std::string& lines) const { return runWithEnglishTexts(lines); }
  // The last line of the report that is not empty: its (last) result row.
  std::string resultRow(const char* name) const {
    std::string text = contents(name);
    while (text.ends_with("\r\n\r\n")) text.resize(text.size() - 2);
    const size_t end = text.rfind("\r\n");
    const size_t start = text.rfind("\r\n", end - 1);
    return start == std::string::npos ? std::string() : text.substr(start + 2, end - start - 2);
  }
};

TEST_F(PrismVolumes, RealFileAboveAPlaneGivesItsVolume) {
  VELM_REQUIRE_TESTDATA();
  fs::copy_file(VELM_TESTDATA "/ifcterrain/002.reb", folder / "002.reb");
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_REB 002.reb\ndlg click IDOK\n"
      "GWX_VOLUMES1\ndlg set IDC_REPORT v.txt\ndlg set IDC_LOWER_HEIGHT 120\ndlg click IDOK\nDUMP\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  const std::string row = resultRow("v.txt");
  // Upper 01, lower plane 120.000; base area, surface area, mass, fill, cut.
  EXPECT_EQ(row,
            "         01                                          120.000       1401.501                              "
            "       1533.658       7307.629          0.000       7307.629 ")
      << row;
  // 317 triangles in the report, numbered from 1.
  EXPECT_NE(contents("v.txt").find("\r\nDreieck 317\r\n"), std::string::npos);
  // The temporary surfaces of the step are gone again.
  EXPECT_FALSE(r.says("$PRISM")) << r.transcript;
}

TEST_F(PrismVolumes, NullContourOfTwoPlanesAndTheUsersSurfacesStay) {
  writeTwoPlanes((folder / "planes.reb").string());
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_REB planes.reb\ndlg click IDOK\n"
      "GWX_VOLUMES1\ndlg set IDC_REPORT v.txt\ndlg select IDC_UPPER_SURFACE AA\ndlg check IDC_LOWER_IS_SURFACE 1\n"
      "dlg select IDC_LOWER_SURFACE BB\ndlg check IDC_CONTOURS 1\ndlg set IDC_CONTOUR_LAYER Nulllinie\n"
      "dlg click IDOK\nDUMP\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  EXPECT_TRUE(r.says("  name \"AA\"\n")) << r.transcript;
  EXPECT_TRUE(r.says("  name \"BB\"\n")) << r.transcript;
  // Where the planes meet, x = y: lines on the new layer, each end on the diagonal.
  const std::regex line("LINE owner [0-9A-F]+\n  \\(8 . \"Nulllinie\"\\)\n  \\(10 ([-0-9.e]+) ([-0-9.e]+) [^)]*\\)\n"
                        "  \\(11 ([-0-9.e]+) ([-0-9.e]+)");
  int lines = 0;
  for (auto it = std::sregex_iterator(r.transcript.begin(), r.transcript.end(), line); it != std::sregex_iterator();
       ++it) {
    ++lines;
    EXPECT_NEAR(std::stod((*it)[1]), std::stod((*it)[2]), 1e-6);
    EXPECT_NEAR(std::stod((*it)[3]), std::stod((*it)[4]), 1e-6);
  }
  EXPECT_GT(lines, 0) << r.transcript;
  // The same plan area and extents: cut and fill balance, the mass is 0.
  const std::string row = resultRow("v.txt");
  EXPECT_NE(row.find("  0.000 "), std::string::npos) << row;
}

TEST_F(PrismVolumes, ShiftedSurfacesAreComparedThroughTheirCopies) {
  // AA lifted by 1 m over BB: the mass is the 400 m2 times 1 m (the two planes hold the
  // same prisms), and the host's cut and fill of the shifted copies carry it.
  writeTwoPlanes((folder / "planes.reb").string());
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_REB planes.reb\ndlg click IDOK\n"
      "GWX_VOLUMES1\ndlg set IDC_REPORT v.txt\ndlg select IDC_UPPER_SURFACE AA\ndlg set IDC_UPPER_HEIGHT 1\n"
      "dlg check IDC_LOWER_IS_SURFACE 1\ndlg select IDC_LOWER_SURFACE BB\ndlg click IDOK\nDUMP\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  EXPECT_FALSE(r.says("$PRISM")) << r.transcript;
  const std::string row = resultRow("v.txt");
  std::istringstream cells(row);
  std::string upper, dz, lower, baseUpper, baseLower, difference, mass, fill, cut;
  cells >> upper >> dz >> lower >> baseUpper >> baseLower >> difference >> mass >> fill >> cut;
  EXPECT_EQ(upper + " " + dz + " " + lower, "AA 1.000 BB") << row;
  EXPECT_EQ(mass, "400.000") << row;
  // Where BB rises above the lifted AA there is fill; the rest is cut.
  EXPECT_GT(std::stod(fill), 0.0) << row;
  EXPECT_NEAR(std::stod(cut) - std::stod(fill), 400.0, 1e-3) << row;
}

// The files through which the surfaces are made leave nothing in the temporary folder
// (pwhost's is the scratch folder): those of the temporary surfaces go with them, and
// a surface made from a LandXML file holds all of it. Only the DA045 import's files
// beside its input stay.
TEST_F(PrismVolumes, InterchangeFilesLeaveNothingInTheTemporaryFolder) {
  writeTwoPlanes((folder / "planes.reb").string());
  // Position 1.A: from BB up to AA.
  const std::string position = "59     1A" + std::string(31, ' ') + "AA" + std::string(8, ' ') + "BB" +
                               std::string(8, ' ') + "\r\n";
  std::ofstream(folder / "pos.d59", std::ios::binary) << position;
  {
    std::ifstream in(folder / "planes.reb", std::ios::binary);
    std::ofstream all(folder / "all.reb", std::ios::binary);
    all << in.rdbuf() << "57        100000         0         0\r\n" << position;
  }
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_REB " + (folder / "planes.reb").string() + "\ndlg click IDOK\n"
      "GWX_REB045IMPORT\ndlg set IDC_REB planes.reb\ndlg click IDOK\n"
      "GWX_VOLUMES1\ndlg set IDC_REPORT v.txt\ndlg select IDC_UPPER_SURFACE AA\ndlg set IDC_UPPER_HEIGHT 1\n"
      "dlg check IDC_LOWER_IS_SURFACE 1\ndlg select IDC_LOWER_SURFACE BB\ndlg check IDC_CONTOURS 1\n"
      "dlg set IDC_CONTOUR_LAYER Nulllinie\ndlg click IDOK\n"
      "GWX_VOLUMES2\ndlg set IDC_REPORT w.txt\ndlg set IDC_REB all.reb\ndlg click IDOK\nDUMP\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  // The surfaces of both imports and of GWX_VOLUMES2 are there; the temporary ones are gone.
  for (const char* name : {"AA", "BB", "AA-(1)", "AA-(1)-(1)"})
    EXPECT_TRUE(r.says(std::string("  name \"") + name + "\"\n")) << name << r.transcript;
  EXPECT_FALSE(r.says("$PRISM")) << r.transcript;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find("SURF") != std::string::npos) left.push_back(name);
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"DA45planesSURFAA.xml", "DA45planesSURFBB.xml"}));
}

TEST_F(PrismVolumes, DialogRefusesWhatItCannotCompute) {
  writeTwoPlanes((folder / "planes.reb").string());
  const std::string import = "GWX_REB045IMPORT\ndlg set IDC_REB planes.reb\ndlg click IDOK\n";
  const struct {
    const char* lines;
    const char* refusal;
  } cases[] = {
      {"dlg click IDOK\n", "Output file was not specified!"},
      {"dlg set IDC_REPORT v.txt\ndlg check IDC_UPPER_IS_SURFACE 0\ndlg click IDOK\n", "Surface was not specified!"},
      {"dlg set IDC_REPORT v.txt\ndlg check IDC_CONTOURS 1\ndlg set IDC_CONTOUR_LAYER a*b\ndlg click IDOK\n",
       "Invalid layer name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const HostRun r = run(import + "GWX_VOLUMES1\n" + c.lines + "msg ok\ncancel\n");
    EXPECT_EQ(r.status, 0) << r.errors << r.transcript;
    EXPECT_TRUE(r.says(std::string("Message box (error): ") + c.refusal + "\n")) << r.transcript;
  }
  // The label settings refuse a bad layer of a ticked kind.
  const HostRun labels = run(import +
                             "GWX_VOLUMES1\ndlg click IDC_UPPER_LABELS\ndlg check IDC_LABEL_SIDES 1\n"
                             "dlg set IDC_LAYER_SIDES c?d\ndlg click IDOK\nmsg ok\ncancel\ncancel\n");
  EXPECT_EQ(labels.status, 0) << labels.errors << labels.transcript;
  EXPECT_TRUE(labels.says("Message box (error): Invalid layer name.\n")) << labels.transcript;
  // Unticking the upper surface makes its height a plane's Z.
  const HostRun r = run(import + "GWX_VOLUMES1\ndlg check IDC_UPPER_IS_SURFACE 0\ncancel\n");
  EXPECT_TRUE(r.says("206 label \"Z=\"")) << r.transcript;
  // A picked line is no surface; Enter returns to the dialog.
  const HostRun picked = run(import + "LINE\n-50,-50\n-40,-40\n\nGWX_VOLUMES1\ndlg click IDC_UPPER_PICK\npick -45,-45\n"
                                      "msg ok\n\ncancel\n");
  EXPECT_EQ(picked.status, 0) << picked.errors << picked.transcript;
  EXPECT_TRUE(picked.says("Selected entity is not a TinSurface or a TinVolumeSurface!")) << picked.transcript;
  EXPECT_FALSE(fs::exists(folder / "v.txt"));
}

// Two level surfaces over the same 20 m square, Planum2 at 101 m listed before Planum
// at 100 m. Their two triangles meet along different diagonals, so a pick on Planum's
// diagonal finds Planum alone.
std::string planumSurfaces() {
  auto surface = [](const char* name, double z, const char* faces) {
    std::ostringstream s;
    s << "<Surface name=\"" << name << "\">\n<Definition surfType=\"TIN\">\n<Pnts>\n";
    const double corners[4][2] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};  // x, y
    for (int i = 0; i < 4; ++i)
      s << "<P id=\"" << i + 1 << "\">" << corners[i][1] << " " << corners[i][0] << " " << z << "</P>\n";
    s << "</Pnts>\n<Faces>\n" << faces << "</Faces>\n</Definition>\n</Surface>\n";
    return s.str();
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">\n<Surfaces>\n" +
         surface("Planum2", 101, "<F>1 2 3</F>\n<F>1 3 4</F>\n") + surface("Planum", 100, "<F>1 2 4</F>\n<F>2 3 4</F>\n") +
         "</Surfaces>\n</LandXML>\n";
}

TEST_F(PrismVolumes, APickedSurfaceIsSelectedByItsWholeName) {
  std::ofstream(folder / "planum.xml") << planumSurfaces();
  const HostRun r = run(
      "IMPORTLANDXML\nplanum.xml\n"
      "GWX_VOLUMES1\ndlg set IDC_REPORT v.txt\ndlg select IDC_UPPER_SURFACE Planum2\n"
      "dlg check IDC_LOWER_IS_SURFACE 1\ndlg click IDC_LOWER_PICK\npick 5,15\ndlg click IDOK\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_TRUE(r.says("211 drop-down list \"Planum\" of [Planum2 | Planum]")) << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  // 400 m2 between two planes 1 m apart.
  std::istringstream cells(resultRow("v.txt"));
  std::string upper, lower, baseUpper, baseLower, difference, mass;
  cells >> upper >> lower >> baseUpper >> baseLower >> difference >> mass;
  EXPECT_EQ(upper + " " + lower, "Planum2 Planum");
  EXPECT_EQ(baseUpper + " " + baseLower + " " + mass, "400.000 400.000 400.000");
}

TEST_F(PrismVolumes, TheDialogShownAgainAfterAPickKeepsItsPictures) {
  writeTwoPlanes((folder / "planes.reb").string());
  const HostRun r = run("GWX_REB045IMPORT\ndlg set IDC_REB planes.reb\ndlg click IDOK\n"
                        "LINE\n-50,-50\n-40,-40\n\nGWX_VOLUMES1\ndlg click IDC_UPPER_PICK\npick -45,-45\n"
                        "msg ok\n\ncancel\n");
  EXPECT_EQ(r.status, 0) << r.errors << r.transcript;
  const auto again = r.transcript.rfind("Dialog 214");
  ASSERT_NE(again, r.transcript.find("Dialog 214")) << r.transcript;
  const std::string shown = r.transcript.substr(again);
  for (const char* line : {"200 button \"...\" [picture 12x12]", "202 button \"<\" [picture 12x12]",
                           "203 button \"<\" [picture 12x12]", "239 picture 12x12", "240 picture 12x12",
                           "244 picture 12x12"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
}

}  // namespace

namespace {

// One position: horizon 01 over a plane at 120.000 m.
void writePosition(const fs::path& file) {
  std::ofstream(file, std::ios::binary) << "59     1A" << std::string(31, ' ') << "01" << std::string(10, ' ')
                                        << "  120000\r\n";
}

TEST_F(PrismVolumes, RebFilesAgainstAPlaneGiveTheVolumeInOneFileOrFour) {
  VELM_REQUIRE_TESTDATA();
  fs::copy_file(VELM_TESTDATA "/ifcterrain/002.reb", folder / "002.reb");
  writePosition(folder / "pos.d59");
  std::ofstream(folder / "ctl.d57", std::ios::binary) << "57        120000         0         0\r\n";
  // The one REB file: the reference file's records, the control value and the position.
  {
    std::ifstream in(folder / "002.reb", std::ios::binary);
    std::ofstream all(folder / "all.reb", std::ios::binary);
    all << in.rdbuf() << "57        120000         0         0\r\n";
    std::ifstream position(folder / "pos.d59", std::ios::binary);
    all << position.rdbuf();
  }
  const HostRun r = run(
      "GWX_VOLUMES2\ndlg set IDC_REPORT four.txt\ndlg set IDC_DA045 002.reb\ndlg set IDC_DA058 002.reb\n"
      "dlg set IDC_DA057 ctl.d57\ndlg set IDC_DA059 pos.d59\ndlg click IDOK\n"
      "GWX_VOLUMES2\ndlg set IDC_REPORT one.txt\ndlg set IDC_REB all.reb\ndlg click IDOK\nDUMP\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_FALSE(r.says("Message box")) << r.transcript;
  const std::string four = contents("four.txt");
  EXPECT_EQ(resultRow("four.txt"),
            "     1.A              01                             120.000       1401.501                              "
            "       1533.658       7307.629          0.000       7307.629 ");
  // 317 triangles of horizon 01 with their volumes above KOBH, and the horizon's total.
  EXPECT_NE(four.find("\r\nDreieck 317\r\n"), std::string::npos);
  EXPECT_NE(four.find("GESAMT       1401.501       1533.658       7307.629 \r\n"), std::string::npos);
  EXPECT_EQ(contents("one.txt"), four);
  // Each run made a surface of horizon 01; the second one's name got its suffix.
  EXPECT_TRUE(r.says("  name \"01\"\n")) << r.transcript;
  EXPECT_TRUE(r.says("  name \"01-(1)\"\n")) << r.transcript;
  EXPECT_FALSE(r.says("$PRISM")) << r.transcript;
}

TEST_F(PrismVolumes, RebFileDialogChecksAndItsTwoWaysOfInput) {
  std::ofstream(folder / "p.d45") << "450000001 34454191195539731290    126220\r\n";
  const struct {
    const char* lines;
    const char* refusal;
  } cases[] = {
      {"dlg click IDOK\n", "Output file was not specified!"},
      {"dlg set IDC_REPORT r.txt\ndlg click IDOK\n", "Input file was not specified: DA45"},
      {"dlg set IDC_REPORT r.txt\ndlg set IDC_DA045 p.d45\ndlg click IDOK\n", "Input file was not specified: DA58"},
      {"dlg set IDC_REPORT r.txt\ndlg set IDC_DA045 p.d45\ndlg set IDC_DA058 none.d58\ndlg click IDOK\n",
       "Error opening file: none.d58"},
      {"dlg set IDC_REPORT r.txt\ndlg set IDC_REB none.reb\ndlg click IDOK\n", "Error opening file: none.reb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const HostRun r = run(std::string("GWX_VOLUMES2\n") + c.lines + "msg ok\ncancel\n");
    EXPECT_EQ(r.status, 0) << r.errors << r.transcript;
    EXPECT_TRUE(r.says(std::string("Message box (error): ") + c.refusal + "\n")) << r.transcript;
  }
  // Text in a single-file row disables the REB row, and the other way round.
  const HostRun rows = run("GWX_VOLUMES2\ndlg set IDC_DA059 x\ndlg set IDC_DA059 \ndlg set IDC_REB y\ncancel\n");
  EXPECT_TRUE(rows.says("  220 edit \"\" [disabled]")) << rows.transcript;
  EXPECT_TRUE(rows.says("  201 edit \"\" [disabled]")) << rows.transcript;
  // A file that cannot be read is told with its name; no report is made.
  const HostRun bad = run(
      "GWX_VOLUMES2\ndlg set IDC_REPORT r.txt\ndlg set IDC_DA045 p.d45\ndlg set IDC_DA058 p.d45\ndlg click IDOK\n"
      "msg ok\n");
  EXPECT_TRUE(bad.says("Message box (error): Error opening file p.d45 or no data in the file.")) << bad.transcript;
  EXPECT_FALSE(fs::exists(folder / "r.txt"));
}

}  // namespace

namespace {

TEST_F(PrismVolumes, TriangleTableOfTheRealFileSumsItsAreas) {
  VELM_REQUIRE_TESTDATA();
  fs::copy_file(VELM_TESTDATA "/ifcterrain/002.reb", folder / "002.reb");
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_REB 002.reb\ndlg click IDOK\n"
      "GWX_REBDA11EXPORT\ndlg set IDC_FILE plan.txt\ndlg click IDOK\n"
      "GWX_REBDA11EXPORT\ndlg set IDC_FILE sloped.txt\ndlg select IDC_RESULT 3D Ergebnis\ndlg click IDOK\n"
      "GWX_REBDA11EXPORT\ndlg set IDC_FILE missing/t.txt\ndlg click IDOK\nmsg ok\n");
  // The last export failed: the script ends with it, non-zero.
  ASSERT_EQ(r.status, 1) << r.errors << r.transcript;
  EXPECT_TRUE(contents("plan.txt").ends_with("Summe : 1401.501")) << contents("plan.txt").substr(0, 300);
  EXPECT_TRUE(contents("sloped.txt").ends_with("Summe : 1533.658"));
  EXPECT_NE(contents("plan.txt").find("     317 \r\n"), std::string::npos);
  EXPECT_TRUE(r.says("Message box (error): Error writing file: missing/t.txt\n")) << r.transcript;
}

}  // namespace

namespace {

TEST_F(PrismVolumes, LabelsCarryTheirSurfaceAndASecondRunReplacesThem) {
  writeTwoPlanes((folder / "planes.reb").string());
  const auto volumes = [](const std::string& report) {
    return "GWX_VOLUMES1\ndlg set IDC_REPORT " + report + "\ndlg select IDC_UPPER_SURFACE AA\ndlg check IDC_LOWER_IS_SURFACE 1\n"
      "dlg select IDC_LOWER_SURFACE BB\ndlg click IDC_UPPER_LABELS\ndlg check IDC_LABEL_POINTS 1\n"
      "dlg check IDC_LABEL_TRIANGLES 1\ndlg check IDC_LABEL_SIDES 1\ndlg set IDC_LAYER_SIDES Seiten\n"
           "dlg set IDC_HEIGHT_SIDES 0\ndlg set IDC_HEIGHT_POINTS 2.5\ndlg click IDOK\ndlg click IDOK\n";
  };
  const HostRun once = run("GWX_REB045IMPORT\ndlg set IDC_REB planes.reb\ndlg click IDOK\n" + volumes("a.txt") + "DUMP\n");
  const HostRun twice =
      run("GWX_REB045IMPORT\ndlg set IDC_REB planes.reb\ndlg click IDOK\n" + volumes("b.txt") + volumes("c.txt") + "DUMP\n");
  ASSERT_EQ(once.status, 0) << once.errors << once.transcript;
  ASSERT_EQ(twice.status, 0) << twice.errors << twice.transcript;
  const auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // The 9 corners are no drawing points and get numbers and labels; 8 triangles, 16 sides.
  EXPECT_EQ(count(once.transcript, "    (1000 . \"AA\")"), 9u + 8u + 16u) << once.transcript;
  EXPECT_EQ(count(once.transcript, "xdata \"TRIANGLE_NAME\""), 8u);
  EXPECT_EQ(count(once.transcript, "xdata \"POINT_NAME\""), 9u);
  EXPECT_EQ(count(twice.transcript, "    (1000 . \"AA\")"), 9u + 8u + 16u) << "the first run's labels are gone";
  // The second run numbers its triangles as the first did.
  EXPECT_EQ(count(twice.transcript, "xdata \"TRIANGLE_NAME\"\n    (1000 . \"8\")"), 1u);
  EXPECT_EQ(count(once.transcript, "(8 . \"Seiten\")"), 16u);
  EXPECT_EQ(count(once.transcript, "(40 . 2.5)"), 9u);
  EXPECT_EQ(count(once.transcript, "(40 . 1)"), 8u + 16u) << "a height of 0 became 1.0";
}

}  // namespace

namespace {

TEST_F(PrismVolumes, AVolumeSurfaceIsExportedWithItsPointsAndTriangles) {
  writeTwoPlanes((folder / "planes.reb").string());
  const HostRun r = run(
      "GWX_REB045IMPORT\ndlg set IDC_REB planes.reb\ndlg click IDOK\nTINVOLUME\nDiff\nAA\nBB\n"
      "GWX_REB058EXPORT\ndlg select IDC_SURFACE Diff\ndlg set IDC_DA045 d.d45\ndlg set IDC_DA058 d.d58\n"
      "dlg set IDC_DA049 d.d49\ndlg click IDOK\nmsg ok\n");
  ASSERT_EQ(r.status, 0) << r.errors << r.transcript;
  EXPECT_TRUE(r.says("Message box: No breaklines to export.\n")) << r.transcript;
  tsurfacedata read;
  ASSERT_GT(readReb045(CString(Utf8ToWide((folder / "d.d45").string()).c_str()), read), 0);
  EXPECT_GT(readReb058(CString(Utf8ToWide((folder / "d.d58").string()).c_str()), read, 0), 0);
  EXPECT_GE(read.triangles.GetSize(), 8);
  EXPECT_FALSE(fs::exists(folder / "d.d49"));
}

}  // namespace

// Positions whose limits are both planes name no horizon: nothing is computed and no
// report is written, so the command has failed and a script stops there.
TEST_F(PrismVolumes, PositionsBetweenTwoPlanesWriteNoReportAndFailTheCommand) {
  writeTwoPlanes((folder / "planes.reb").string());
  // Position 1A from the plane at 130.000 m down to the plane at 120.000 m.
  std::ofstream(folder / "pos.d59", std::ios::binary)
      << "59     1A" << std::string(31, ' ') << "    130000    120000\r\n";
  const HostRun r = run(
      "GWX_VOLUMES2\ndlg set IDC_REPORT v.txt\ndlg set IDC_DA045 planes.reb\ndlg set IDC_DA058 planes.reb\n"
      "dlg set IDC_DA059 pos.d59\ndlg click IDOK\nLAYER\nAfter\n\n");
  EXPECT_EQ(r.status, 1) << r.errors << r.transcript;
  EXPECT_NE(r.errors.find("the command GWX_VOLUMES2 failed: No horizon to compute"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("pos.d59"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(folder / "v.txt"));
  EXPECT_FALSE(r.says("Current layer: After"));
}
