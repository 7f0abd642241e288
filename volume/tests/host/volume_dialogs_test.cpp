// The tab dialogs through pwhost on the embankment drawing: the materials grid with its
// rules and refusals, the definitions kept in the drawing and read back by the other
// procedures, the station range, the control values and the rebuild question.
#include "volume_host_fixture.h"

namespace {

using voltest::VolumeInPwhost;

class VolumeDialogs : public VolumeInPwhost {
 protected:
  void SetUp() override {
    VolumeInPwhost::SetUp();
    if (!IsSkipped()) putEmbankment(false);
  }
  // Runs the setup, then the lines, saving the drawing as end.dxf.
  void runLines(const std::string& lines) {
    run(std::string(voltest::kEmbankmentSetup) + lines + "SAVEAS end.dxf\nQUIT\n");
    ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  }
  // The transcript from the first occurrence of a text on.
  std::string after(const std::string& text) const {
    const auto at = m_last.transcript.find(text);
    return at == std::string::npos ? std::string() : m_last.transcript.substr(at);
  }
};

const char kDammMaterial[] =
    "dlg set IDC_MATERIAL Damm\ndlg click IDC_ADDMATERIAL\n"
    "dlg select IDC_SURFACE Boden\ndlg click IDC_ADDSURFACE\n"
    "dlg select IDC_SURFACE Schuettung\ndlg click IDC_ADDSURFACE\n"
    "dlg click 4097 Schuettung 1\ndlg select focus Obere Begrenzung\n";
// 21.033 has layers: surfaces without roles, a thickness typed with a decimal comma.
const char kDammLayer[] =
    "dlg set IDC_MATERIAL Damm\ndlg click IDC_ADDMATERIAL\ndlg select IDC_SURFACE Boden\n"
    "dlg click IDC_ADDSURFACE\ndlg select IDC_SURFACE Schuettung\ndlg click IDC_ADDSURFACE\n"
    "dlg click 4097 Damm 1\ndlg click 4097 Damm 1\ndlg set 4659 0,3\ndlg focus IDC_MATERIAL\n";

// The station rows of a position in a VOL list (its preset row left out).
int stationRows(const std::string& list, const std::string& position) {
  int rows = 0;
  std::istringstream in(list);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(position + " ", 0) == 0 && line.find("VORGABE") == std::string::npos) ++rows;
  return rows;
}

TEST_F(VolumeDialogs, MaterialsGridRefusesWhatBreaksTheDefinitions) {
  runLines(
      "GWX_REB21003\ndlg set IDC_VOL x.vol\n"
      // A forbidden character in a new name.
      "dlg set IDC_MATERIAL Da;mm\ndlg click IDC_ADDMATERIAL\nmsg ok\n"
      "dlg set IDC_MATERIAL Damm\ndlg click IDC_ADDMATERIAL\n"
      "dlg select IDC_SURFACE Boden\ndlg click IDC_ADDSURFACE\n"
      // One surface is no material.
      "dlg click IDOK\nmsg ok\n"
      "dlg select IDC_SURFACE Schuettung\ndlg click IDC_ADDSURFACE\n"
      // The same surface twice; a corridor shape among surfaces.
      "dlg click IDC_ADDSURFACE\nmsg ok\n"
      "dlg select IDC_SHAPE Belag\ndlg click IDC_ADDSHAPE\nmsg ok\n"
      // Only one left bound per material.
      "dlg click 4097 Schuettung 1\ndlg select focus Linke Begrenzung\n"
      "dlg click 4097 Boden 1\ndlg select focus Linke Begrenzung\nmsg ok\n"
      "dlg click 4097 Schuettung 1\ndlg select focus Obere Begrenzung\n"
      // A second material renamed to the first one's name.
      "dlg set IDC_MATERIAL Decke\ndlg click IDC_ADDMATERIAL\n"
      "dlg select IDC_SHAPE Belag\ndlg click IDC_ADDSHAPE\n"
      "dlg click 4097 Decke\ndlg set 4659 Damm\ndlg focus IDC_MATERIAL\nmsg ok\n"
      "dlg click IDOK\n");
  const std::string boxes[] = {
      "Message box (warning): Der Name darf keines der Zeichen",
      "Message box (error): Ein Material aus DGMs braucht mindestens zwei DGMs.",
      "Message box: Dieses DGM geh\xC3\xB6rt bereits zum Material.",
      "Message box: Dieses Material besteht aus DGMs; eine Profilk\xC3\xB6rperfl\xC3\xA4" "che kann nicht",
      "Message box (error): Nur ein DGM eines Materials kann die linke Begrenzung bilden.",
      "Message box (warning): Ein Material dieses Namens gibt es schon.",
  };
  for (const std::string& b : boxes) EXPECT_TRUE(says(b)) << b << "\n" << m_last.transcript;
  // What was refused never reached the grid.
  const std::string last = after("dlg click IDOK\nDialog");
  EXPECT_NE(m_last.transcript.find("*#3 Schuettung | Obere Begrenzung"), std::string::npos);
  EXPECT_EQ(m_last.transcript.find("#5 Damm"), std::string::npos);
  EXPECT_TRUE(exists("x.vol") || says("closed: OK")) << last;
}

TEST_F(VolumeDialogs, DefinitionsAndChoicesComeBackFromTheDrawing) {
  runLines(std::string("GWX_REB21003\n") + kDammMaterial +
           "dlg set IDC_MATERIAL Decke\ndlg click IDC_ADDMATERIAL\n"
           "dlg select IDC_SHAPE Belag\ndlg click IDC_ADDSHAPE\n"
           "dlg set IDC_VOL a.vol\ndlg click IDOK\n"
           // 21.013 shares the definitions and greys the corridor-shape material.
           "GWX_REB21013\ndlg click 4097 Decke\ndlg set IDC_VOL b.vol\ndlg click IDOK\n"
           // 21.033 keeps its own.
           "GWX_REB21033\ndlg set IDC_VOL c.vol\ndlg click IDOK\nmsg ok\ncancel\n"
           "GWX_REB21003\ndlg set IDC_VOL d.vol\ndlg click IDOK\n");
  const std::string t013 = after("Command: GWX_REB21013");
  // Read back with roles; the shape material collapsed, not selectable by a click.
  EXPECT_NE(t013.find("#2 Boden | Untere Begrenzung\n     #3 Schuettung | Obere Begrenzung\n     #4 Decke | \n"),
            std::string::npos)
      << t013;
  EXPECT_EQ(t013.substr(0, t013.find("Command: GWX_REB21033")).find("*#4 Decke"), std::string::npos);
  // 21.033 starts with an empty grid: OK has nothing to write.
  EXPECT_TRUE(says("Message box (error): Es ist kein Material definiert.")) << m_last.transcript;
  // Written back unchanged by 21.013, the shape material is there again for 21.003.
  const std::string again = after("Command: GWX_REB21003\nDialog 123");
  const std::string last = again.substr(again.rfind("Dialog 123"));
  EXPECT_NE(last.find("#5 Belag | "), std::string::npos) << last;
  EXPECT_EQ(contents("a.vol"), contents("d.vol"));
  EXPECT_NE(contents("a.vol").find("Decke"), std::string::npos);
  // 21.013 ignores corridor shapes.
  EXPECT_EQ(contents("b.vol").find("Decke"), std::string::npos);
  EXPECT_NEAR(voltest::volTotal(contents("b.vol"), "Damm"), voltest::kArea * voltest::kLength, 0.01);
  // The remembered choices and definitions are xrecords of GWX_MATERIAL_DEFS.
  const std::string dxf = contents("end.dxf");
  for (const char* key : {"GWX_MATERIAL_DEFS", "data1", "site", "alignment", "slGroup", "corridor",
                          "Damm *t 0 *attr =Boden *t 2 *attr 0=Schuettung *t 2 *attr 1;Decke *t 0 *attr =Belag *t 1 *attr ;"})
    EXPECT_NE(dxf.find(key), std::string::npos) << key;
}

TEST_F(VolumeDialogs, ControlValuesTakeTheDecimalCommaAndReachTheFiles) {
  runLines(std::string("GWX_REB21003\n") + kDammMaterial +
           "dlg click IDC_SETTINGS\ndlg set IDC_KWX 0,5\ndlg set IDC_KOEL 0,25\ndlg set IDC_KWRW 2\ndlg click IDOK\n"
           "dlg set IDC_VOL a.vol\ndlg set IDC_DABASE a\ndlg click IDOK\n"
           // The dialog opens with what was stored; for 21.003 KOAZ is hidden, KWRW in its place.
           "GWX_REB21003\ndlg click IDC_SETTINGS\ncancel\ncancel\n");
  const std::string settings = after("Command: GWX_REB21003\nDialog 123");
  const std::string second = settings.substr(settings.rfind("Dialog 136"));
  EXPECT_NE(second.find("155 edit \"0,5\""), std::string::npos) << second;
  EXPECT_NE(second.find("164 edit \"0,25\""), std::string::npos) << second;
  EXPECT_EQ(second.find("160 edit"), std::string::npos) << second;
  // DA051 carries KWX as 0.500 (three implied decimals) and KWRW 2.
  const std::string da051 = contents("a.051");
  EXPECT_NE(da051.find("500"), std::string::npos) << da051;
  EXPECT_NE(da051.find(" 2"), std::string::npos) << da051;
  for (const char* key : {"KWX", "KWY", "KOAZ", "KOEL", "KWRW"})
    EXPECT_NE(contents("end.dxf").find(key), std::string::npos) << key;
}

// A remembered name that the drawing no longer has, or only as the beginning of another
// name, selects nothing: OK then asks for the choice instead of computing on another
// object.
TEST_F(VolumeDialogs, RememberedNamesSelectOnlyThemselves) {
  runLines(std::string("GWX_REB21013\n") + kDammMaterial + "dlg set IDC_VOL a.vol\ndlg click IDOK\n");
  const std::string saved = contents("end.dxf");
  const struct {
    const char* stored;   // the value as the first run stored it
    const char* changed;  // what the drawing now remembers
    const char* list;     // the list left without a selection, as the transcript shows it
    const char* box;      // what OK says
  } cases[] = {
      {"*Achsen ohne Standort", "Nord", "119 drop-down list \"\" of [*Achsen ohne Standort]",
       "Bitte w\xC3\xA4hlen Sie einen Standort."},
      {"Achse", "Achs", "117 drop-down list \"\" of [Achse]", "Bitte w\xC3\xA4hlen Sie eine Achse."},
      {"Achse", "achse", "117 drop-down list \"\" of [Achse]", "Bitte w\xC3\xA4hlen Sie eine Achse."},
      {"Profile", "Profil", "118 drop-down list \"\" of [Profile]", "Bitte w\xC3\xA4hlen Sie eine Schnittliniengruppe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changed);
    const std::string record = std::string("AcDbXrecord\n280\n1\n  1\n") + c.stored + "\n";
    std::string drawing = saved;
    const auto at = drawing.find(record);
    ASSERT_NE(at, std::string::npos) << record;
    drawing.replace(at, record.size(), std::string("AcDbXrecord\n280\n1\n  1\n") + c.changed + "\n");
    put("changed.dxf", drawing);
    run("OPEN changed.dxf\nGWX_REB21013\ndlg set IDC_VOL b.vol\ndlg click IDOK\nmsg ok\ncancel\nQUIT\n");
    ASSERT_EQ(m_last.status, 0) << m_last.transcript;
    EXPECT_TRUE(says(c.list)) << m_last.transcript;
    EXPECT_TRUE(says(std::string("Message box (error): ") + c.box)) << m_last.transcript;
    EXPECT_FALSE(exists("b.vol"));
  }
}

// The remembered corridor is gone: its list stays unselected, OK goes on, and the run
// says that the corridor-shape material gets no sections instead of leaving it out
// without a word.
TEST_F(VolumeDialogs, AShapeMaterialWithoutCorridorIsSaid) {
  runLines(
      "GWX_REB21003\ndlg set IDC_MATERIAL Decke\ndlg click IDC_ADDMATERIAL\ndlg select IDC_SHAPE Belag\n"
      "dlg click IDC_ADDSHAPE\ndlg set IDC_VOL a.vol\ndlg click IDOK\n");
  EXPECT_NEAR(voltest::volTotal(contents("a.vol"), "Decke"), 1.5 * 100, 0.01) << contents("a.vol");
  std::string drawing = contents("end.dxf");
  const std::string record = "AcDbXrecord\n280\n1\n  1\nDamm\n";
  const auto at = drawing.find(record);
  ASSERT_NE(at, std::string::npos);
  drawing.replace(at, record.size(), "AcDbXrecord\n280\n1\n  1\nDam\n");
  put("changed.dxf", drawing);
  run("OPEN changed.dxf\nGWX_REB21003\ndlg set IDC_VOL b.vol\ndlg click IDOK\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("122 drop-down list \"\" of [Damm]")) << m_last.transcript;
  EXPECT_TRUE(says("\nDas Material Decke besteht aus Profilk\xC3\xB6rperfl\xC3\xA4" "chen; ohne gew\xC3\xA4hlten "
                   "Korridor erh\xC3\xA4lt es keine Querschnitte."))
      << m_last.transcript;
  EXPECT_EQ(stationRows(contents("b.vol"), "Decke"), 0);
}

// Eleven positions of 21.013: from the eleventh on the section lines are numbered with
// three characters. The files give them short forms and say so, and the files tab reads
// back what the drawing tab computed.
TEST_F(VolumeDialogs, MoreThanNinePositionsAreWrittenWithShortLineIdentifiers) {
  runLines(std::string("GWX_REB21013\n") + kDammMaterial + "dlg set IDC_VOL a.vol\ndlg click IDOK\n");
  const std::string one = "Damm *t 0 *attr =Boden *t 2 *attr 0=Schuettung *t 2 *attr 1;";
  std::string eleven;
  for (int p = 0; p < 11; ++p) eleven += "M" + std::to_string(p) + one.substr(4);
  std::string drawing = contents("end.dxf");
  const auto at = drawing.find("\n" + one + "\n");
  ASSERT_NE(at, std::string::npos);
  drawing.replace(at + 1, one.size(), eleven);
  put("eleven.dxf", drawing);
  run("OPEN eleven.dxf\nGWX_REB21013\ndlg set IDC_VOL a.vol\ndlg set IDC_CONTROLFILE damm.6D\n"
      "dlg set IDC_DABASE damm\ndlg click IDOK\n"
      "GWX_REB21013\ndlg select IDC_TABS #1\ndlg set IDC_CONTROLFILE damm.6D\ndlg set IDC_VOL b.vol\ndlg click IDOK\n"
      "QUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  for (const char* file : {"damm.6D", "damm.066", "damm.068"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(says(std::string(file) + ": Die Kennzahl \"101\" hat mehr als 2 Zeichen; sie steht in der Datei als \"10\"."))
        << m_last.transcript;
    EXPECT_TRUE(says(std::string(file) + ": Die Kennzahl \"102\" hat mehr als 2 Zeichen; sie steht in der Datei als \"~1\"."));
  }
  // Every position is the embankment: 26 m2 over 100 m.
  for (int p = 0; p < 11; ++p) {
    const std::string position = "M" + std::to_string(p);
    SCOPED_TRACE(position);
    EXPECT_NEAR(voltest::volTotal(contents("a.vol"), position), voltest::kArea * voltest::kLength, 0.01);
    EXPECT_NEAR(voltest::volTotal(contents("b.vol"), position), voltest::kArea * voltest::kLength, 0.05);
  }
}

TEST_F(VolumeDialogs, StationRangeKeepsTheStartBeforeTheEnd) {
  // 21.003 refuses a start at the end; the end may then be set just after the start.
  runLines(std::string("GWX_REB21003\n") + kDammMaterial +
           "dlg select IDC_START SL 11\ndlg select IDC_END SL 2\ndlg set IDC_VOL a.vol\ndlg click IDOK\n");
  const std::string t = after("dlg select IDC_END SL 2");
  EXPECT_NE(t.find("156 label \"0+010.000\""), std::string::npos) << t;
  // Two sections 10 m apart.
  EXPECT_NEAR(voltest::volTotal(contents("a.vol"), "Damm"), voltest::kArea * 10, 0.01);
}

// 21.013 and 21.033 take a start after the end; no sample line lies from the one to the
// other, so the position gets no section and the list no station row.
TEST_F(VolumeDialogs, ReversedStationRangeIsTakenAndFindsNoSection) {
  const struct {
    const char* command;
    const char* material;
    const char* control;
  } cases[] = {{"GWX_REB21013", kDammMaterial, "a.6D"}, {"GWX_REB21033", kDammLayer, "a.7D"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    runLines(std::string(c.command) + "\n" + c.material + "dlg select IDC_START SL 11\ndlg select IDC_END SL 2\n" +
             "dlg set IDC_VOL a.vol\ndlg set IDC_CONTROLFILE " + c.control + "\ndlg click IDOK\n");
    const std::string t = after("dlg select IDC_START SL 11");
    EXPECT_NE(t.find("123 drop-down list \"SL 11\""), std::string::npos) << t;
    EXPECT_NE(t.find("151 label \"0+100.000\""), std::string::npos) << t;
    EXPECT_NE(t.find("124 drop-down list \"SL 2\""), std::string::npos) << t;
    EXPECT_NE(t.find("156 label \"0+010.000\""), std::string::npos) << t;
    EXPECT_FALSE(says("Message box")) << m_last.transcript;
    const std::string list = contents("a.vol");
    EXPECT_NE(list.find("Damm"), std::string::npos) << list;
    EXPECT_EQ(stationRows(list, "Damm"), 0) << list;
    // The control file holds the axis and no section (DA054, DA066, DA068).
    const std::string control = contents(c.control);
    EXPECT_NE(control.find("\n50 "), std::string::npos) << control;
    for (const char* type : {"\n54", "\n66", "\n68"}) EXPECT_EQ(control.find(type), std::string::npos) << control;
  }
}

TEST_F(VolumeDialogs, MissingCorridorSectionsAreAddedAfterTheQuestion) {
  // Sample lines every 15 m miss most of the corridor's 10 m sections.
  runLines(
      "SAMPLELINES\nAchse\nDichter\n5\n95\n15\n20\n20\n"
      "GWX_REB21003\ndlg select IDC_SLGROUP Dichter\n"
      "dlg set IDC_MATERIAL Decke\ndlg click IDC_ADDMATERIAL\ndlg select IDC_SHAPE Belag\ndlg click IDC_ADDSHAPE\n"
      "dlg set IDC_VOL a.vol\ndlg click IDOK\ndlg click 9\ndlg click IDOK\n");
  EXPECT_TRUE(says("Dialog 122")) << m_last.transcript;
  // The question's Help shows the procedure's topic and leaves the question open.
  EXPECT_TRUE(says("Help: Plotwyn Gradewell Extension.chm::/project-resources/GWX_005.html")) << m_last.transcript;
  // With the sections added every sample line has its pavement of 3 m x 0.5 m.
  EXPECT_NEAR(voltest::volTotal(contents("a.vol"), "Decke"), 1.5 * 90, 0.01) << contents("a.vol");
}

}  // namespace

namespace {

// Each procedure's control file, written from the drawing, read on the files tab gives
// the same list.
struct ControlFileCase {
  const char* command;
  const char* extension;
  const char* singles[3];  // the files after DA050, in the files tab's order
};

class ControlFileRoundTrip : public VolumeDialogs, public ::testing::WithParamInterface<ControlFileCase> {};

TEST_P(ControlFileRoundTrip, FilesTabReadsWhatTheDrawingTabWrote) {
  const ControlFileCase c = GetParam();
  const std::string control = std::string("damm.") + c.extension;
  const bool layer = std::string(c.extension) == "7D";
  const std::string material = layer ? kDammLayer : kDammMaterial;
  runLines(std::string(c.command) + "\n" + material + "dlg set IDC_VOL a.vol\ndlg set IDC_CONTROLFILE " +
           control + "\ndlg set IDC_DABASE damm\ndlg click IDOK\n" + c.command +
           "\ndlg select IDC_TABS #1\ndlg set IDC_CONTROLFILE " + control +
           "\ndlg set IDC_VOL b.vol\ndlg click IDOK\n" + c.command +
           "\ndlg select IDC_TABS #1\ndlg set IDC_DA1 damm.050\ndlg set IDC_DA2 damm." + c.singles[0] +
           "\ndlg set IDC_DA3 damm." + c.singles[1] + "\ndlg set IDC_DA4 damm." + c.singles[2] +
           "\ndlg set IDC_VOL c.vol\ndlg click IDOK\n");
  const std::string a = contents("a.vol");
  ASSERT_NE(a.find("Damm"), std::string::npos) << m_last.transcript;
  EXPECT_NEAR(voltest::volTotal(a, "Damm"), voltest::volTotal(contents("b.vol"), "Damm"), 0.05) << a << contents("b.vol");
  // The single DA files say the same.
  EXPECT_EQ(contents("b.vol"), contents("c.vol"));
  EXPECT_TRUE(exists("damm.050"));
  if (layer) {
    EXPECT_NE(m_last.transcript.find("#1 Damm | 0.300"), std::string::npos) << m_last.transcript;
  }
}

INSTANTIATE_TEST_SUITE_P(Procedures, ControlFileRoundTrip,
                         ::testing::Values(ControlFileCase{"GWX_REB21003", "13D", {"051", "053", "054"}},
                                           ControlFileCase{"GWX_REB21013", "6D", {"066", "067", "068"}},
                                           ControlFileCase{"GWX_REB21033", "7D", {"051", "053", "054"}}),
                         [](const auto& info) { return std::string(info.param.extension); });

}  // namespace

namespace {

// Stored definitions that break the form (a kind missing after "*t", a role outside
// the list) are shown in a box and written back as they were; nothing else is lost.
TEST_F(VolumeDialogs, UnreadableStoredDefinitionsAreKept) {
  runLines(std::string("GWX_REB21003\n") + kDammMaterial +
           "dlg set IDC_MATERIAL Decke\ndlg click IDC_ADDMATERIAL\n"
           "dlg select IDC_SHAPE Belag\ndlg click IDC_ADDSHAPE\n"
           "dlg set IDC_VOL a.vol\ndlg click IDOK\n");
  std::string dxf = contents("end.dxf");
  const std::string stored =
      "Damm *t 0 *attr =Boden *t 2 *attr 0=Schuettung *t 2 *attr 1;Decke *t 0 *attr =Belag *t 1 *attr ;";
  const std::string broken =
      "Damm *t 0 *attr =Boden *t 2 *attr 0=Schuettung *t 2 *attr 1;Decke *t 0 *attr =Belag *t;Kies *t 0 "
      "*attr =Boden *t 2 *attr 7=Schuettung *t 2 *attr 1;";
  const auto at = dxf.find(stored);
  ASSERT_NE(at, std::string::npos);
  dxf.replace(at, stored.size(), broken);
  put("broken.dxf", dxf);
  run("OPEN broken.dxf\nGWX_REB21003\nmsg ok\ndlg set IDC_VOL b.vol\ndlg click IDOK\nSAVEAS again.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("Message box (warning): Diese gespeicherte Materialdefinition kann nicht gelesen werden"))
      << m_last.transcript;
  // The readable material is in the grid and in the list; the others come back as stored.
  EXPECT_NE(contents("b.vol").find("Damm"), std::string::npos);
  EXPECT_NE(contents("again.dxf").find("Decke *t 0 *attr =Belag *t;Kies *t 0 *attr =Boden *t 2 *attr 7="),
            std::string::npos);
}

}  // namespace

namespace {

TEST_F(VolumeDialogs, WithoutTheCivilHostTheCommandEndsSilently) {
  m_last = velm::testing::runPwhost(m_folder, "GWX_REB21003\nQUIT\n",
                                    "--search-path '" VELM_SUPPORT "' --load GWX_VOLUME");
  EXPECT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_FALSE(says("Dialog")) << m_last.transcript;
}

// A material of two surfaces removed, the next material clicked and folded by double
// clicks: the rows stay those of the tree and the host lives on.
TEST_F(VolumeDialogs, RemovingAMaterialOfTwoSurfacesLeavesTheNextOneWhole) {
  runLines(std::string("GWX_REB21003\n") + kDammMaterial +
           "dlg set IDC_MATERIAL Decke\ndlg click IDC_ADDMATERIAL\n"
           "dlg select IDC_SHAPE Belag\ndlg click IDC_ADDSHAPE\n"
           "dlg click 4097 Damm\ndlg click IDC_REMOVE\n"
           "dlg click 4097 Decke\ndlg dblclick 4097 Decke\ndlg dblclick 4097 Decke\n"
           "dlg click 4097 Belag\ndlg set IDC_VOL a.vol\ndlg click IDOK\n");
  const std::string removed = after("dlg click IDC_REMOVE");
  EXPECT_EQ(removed.find("Schuettung |"), std::string::npos) << removed;
  const std::string folded = after("dlg dblclick 4097 Decke\n");
  EXPECT_NE(folded.find("#1 Decke | \n"), std::string::npos) << folded;
  EXPECT_EQ(folded.find("#3 "), std::string::npos) << folded;
  EXPECT_NE(contents("a.vol").find("Decke"), std::string::npos) << m_last.transcript;
  EXPECT_EQ(contents("a.vol").find("Damm"), std::string::npos);
}

TEST_F(VolumeDialogs, ButtonsAndComponentsCarryTheirPictures) {
  struct Case {
    const char* command;
    bool corridor;
  };
  for (const Case& c : {Case{"GWX_REB21003", true}, Case{"GWX_REB21013", false}, Case{"GWX_REB21033", false}}) {
    SCOPED_TRACE(c.command);
    run(std::string(c.command) + "\ndlg select IDC_TABS #1\ncancel\nQUIT\n");
    ASSERT_EQ(m_last.status, 0) << m_last.transcript;
    // The drawing tab: components, add and remove, the output choosers; then the files
    // tab's choosers and viewers.
    for (const char* line : {"152 picture 14x14", "153 picture 14x14", "154 picture 14x14",
                             "100 button \"Add\" [picture 16x16]", "103 button \"Add\" [picture 16x16]",
                             "102 button \"R\" [picture 16x16]", "112 button \"B9\" [picture 14x14]",
                             "115 button \"B10\" [picture 14x14]", "176 button \"B11\" [picture 14x14]",
                             "100 button \"B1\" [picture 14x14]", "108 button \"B7\" [picture 14x14]",
                             "114 button \"B14\" [picture 14x14]", "102 button \"B2\" [picture 14x14]",
                             "116 button \"B15\" [picture 14x14]"})
      EXPECT_TRUE(says(line)) << line << "\n" << m_last.transcript;
    EXPECT_EQ(says("155 picture 14x14"), c.corridor);
    EXPECT_EQ(says("101 button \"Add\" [picture 16x16]"), c.corridor);
  }
}

TEST_F(VolumeDialogs, GridKeysRemoveRowsAndEditTheCurrentCell) {
  runLines(std::string("GWX_REB21003\n") + kDammMaterial +
           // Delete on the root does nothing; on a surface it removes the row.
           "dlg click 4097 #0\ndlg key 4097 Delete\n"
           "dlg click 4097 Boden\ndlg key 4097 Delete\n"
           // Return edits the material's name as text, in the tree column's editor.
           "dlg click 4097 Damm\ndlg key 4097 Return\ndlg set 4659 Schuettkoerper\ndlg focus IDC_MATERIAL\n"
           "cancel\n");
  const std::string t = after("dlg key 4097 Delete");
  EXPECT_NE(t.find("#0 Materialien"), std::string::npos);
  const std::string removed = after("dlg click 4097 Boden\n");
  EXPECT_EQ(removed.substr(removed.find("dlg key 4097 Delete")).find("Boden |"), std::string::npos) << removed;
  EXPECT_TRUE(says("#1 Schuettkoerper | ")) << m_last.transcript;
}

}  // namespace

namespace {

TEST_F(VolumeDialogs, NumberEditorHoldsTheFocusUntilItHoldsANumber) {
  runLines(
      "GWX_REB21033\ndlg set IDC_MATERIAL Kies\ndlg click IDC_ADDMATERIAL\n"
      "dlg click 4097 Kies 1\ndlg set 4659 abc\ndlg focus IDC_MATERIAL\n"
      "dlg set 4659 1,5\ndlg focus IDC_MATERIAL\ncancel\n");
  // "abc" kept the editor open (the second set found it); "1,5" became 1.500.
  EXPECT_NE(after("dlg set 4659 1,5").find("#1 Kies | 1.500"), std::string::npos) << m_last.transcript;
  EXPECT_EQ(after("dlg set 4659 abc").substr(0, after("dlg set 4659 abc").find("dlg set 4659 1,5")).find("Kies | abc"),
            std::string::npos);
}

}  // namespace
