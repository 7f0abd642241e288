// GWX_REB040/050 IMPORT and EXPORT through pwhost: round trips in both draw modes, the
// dialogs' checks, the Kennzahl rules, choices kept with their sites, interleaved axes,
// names made unique, compound spirals and curves shrunk until the civil host takes them.
// The REB plug-in runs with its German texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/plugin/horizontal_reading.h"
#include "grdx/automation/civil_model.h"
#include "grdx/tests/civil_fixture.h"
#include "pwsdk/db/db_id.h"
#include "reb/core/da040.h"
#include "common/core/da050.h"
#include "reb/tests/reb_exchange_fixture.h"

namespace {

using grdx::testing::point;

// Line, clothoid, arc (R 120 m), clothoid, line, from (0, 0) eastwards, turning left.
constexpr char kAxis040[] =
    "0401          0       0           0        0  1000000000           0           0\r\n"
    "0401      70000   70000           0   -60000  1000000000       70000           0\r\n"
    "0401     100000   30000    -1200000        0   920422528       99953        1249\r\n"
    "0401     140000   40000    -1200000   -60000   708215938      138087       12697\r\n"
    "0401     170000   30000           0        0   628638466      163774       28154\r\n"
    "0401     230000   60000           0        0   628638466      213852       61202\r\n";
// The same axis with one row for each element: start and end station, signed radius, clothoid
// parameter, then start point and direction. A 040 row instead closes the element before it and
// opens the next, so five elements take six rows there and five here. Radii also differ in unit:
// the arc of 120 m is -1200000 in the 040 rows and -120000 in these.
constexpr char kAxis050[] =
    "501              0       70000         0         0         0         01000000000\r\n"
    "501          70000      100000         0    -60000     70000         01000000000\r\n"
    "501         100000      140000   -120000         0     99953      1249 920422528\r\n"
    "501         140000      170000   -120000    -60000    138087     12697 708215938\r\n"
    "501         170000      230000         0         0    163774     28154 628638466\r\n";

// One unit of the last digit the files carry for a coordinate: 99953 in a row stands for 99.953 m.
// Points that went through a file cannot be expected to agree more closely.
constexpr double kMm = 0.001;  // m

// The object's handle as text, in the form the script's pick command takes it. The automation
// interface hands out the id as a plain 64-bit number, so it first has to be turned back into a
// database id that can be asked for its handle.
std::string handleOf(IGrdxAlignment* a) {
  LONGLONG raw = 0;
  a->get_ObjectId(&raw);
  PwDbObjectId id;
  id.setFromOldId(raw);
  return WideToUtf8(id.handle().text());
}

// Owns the axes a reader puts into the list and frees them at the end of the scope, also when a
// failed ASSERT leaves the test early. Pass it by reference: the list holds plain pointers, and a
// second owner would delete them again.
struct Axes {
  ThalignArray list;
  ~Axes() { deleteAxes(list); }
};

// The using declarations make these members of the base public, because hairpin() is a free
// function and reaches them through a reference to the fixture. The helpers below prepare a
// drawing, build the dialog scripts and read back what a run left in the drawing or in a file.
class Reb040Exchange : public reb::testing::ExchangeInPwhost {
 public:
  using ExchangeInPwhost::addAlignment;
  using ExchangeInPwhost::entities;
  using ExchangeInPwhost::siteless;

 protected:
  // A single fixed line of 100 m running east from (x, y). Tests give each alignment its own x or
  // y, so that the coordinates in an exported file tell which one was written.
  CComPtr<IGrdxAlignment> addLine(IGrdxAlignments* collection, const wchar_t* name, double x, double y) {
    CComPtr<IGrdxAlignment> a = addAlignment(collection, name);
    entities(a)->AddFixedLine(point(x, y), point(x + 100, y), nullptr);
    return a;
  }
  // Looks the site up first and adds it only if that fails, so repeated calls with one name give
  // the same site. On a reopened drawing this means a missing site is made empty rather than
  // reported; tests therefore check for the alignment, not for the site.
  CComPtr<IGrdxAlignments> site(const wchar_t* name) {
    CComPtr<IGrdxSite> s;
    if (FAILED(sites()->Item(CComVariant(name), &s))) sites()->Add(CComBSTR(name), &s);
    CComPtr<IGrdxAlignments> list;
    s->get_Alignments(&list);
    return list;
  }
  // A null list or a name that is not found leaves the pointer empty, and the tests use that to
  // show that an alignment was not made.
  CComPtr<IGrdxAlignment> alignmentIn(IGrdxAlignments* list, const wchar_t* name) {
    CComPtr<IGrdxAlignment> a;
    if (list) list->Item(CComVariant(name), &a);
    return a;
  }
  // Copies the records by value before deleting the reader's own, so the result does not depend on
  // the array's lifetime. The starting station is passed on only if the caller gives a place for
  // it.
  std::vector<taxel> elementsOf(IGrdxAlignment* a, double* start = nullptr) {
    TaxelArray records;
    velm::readHorizontalElements(a, start, &records, nullptr);
    std::vector<taxel> out;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) out.push_back(*records[i]);
    deleteRecords<taxel>(records);
    return out;
  }
  // Returns the reader's own count, which is not the number of axes: the sample files hold one
  // axis each and give 6 and 5. Elsewhere the tests only ask for more than zero, as a sign that
  // the file could be read.
  int readAxes(const std::string& name, Axes& axes, bool da040) {
    const CString file(Utf8ToWide(path(name)).c_str());
    return da040 ? readReb040(file, axes.list) : readReb050(file, axes.list);
  }
  // Every element of the drawn alignment ends where the file's element ends.
  void expectSameEnds(const std::vector<taxel>& drawn, const thalign& axis, double tolerance = kMm) {
    // The sizes have to agree before the loop, which uses the index of a drawn element for the
    // file's elements too. A failure here leaves only this helper; the calling test is marked as
    // failed but goes on.
    ASSERT_EQ(drawn.size(), static_cast<size_t>(axis.elements.GetSize()));
    for (size_t i = 0; i < drawn.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(drawn[i].kind, axis.elements[static_cast<INT_PTR>(i)]->kind);
      EXPECT_NEAR(drawn[i].x2, axis.elements[static_cast<INT_PTR>(i)]->x2, tolerance);
      EXPECT_NEAR(drawn[i].y2, axis.elements[static_cast<INT_PTR>(i)]->y2, tolerance);
    }
  }
  // Sets no site, so the tests look for the result among the siteless alignments. The draw mode is
  // chosen by its position: "#0" draws by tangent intersections, "#1" element by element with
  // floating entities.
  static std::string importScript(const char* file, const char* name, const char* mode) {
    return std::string("GWX_REB040IMPORT\ndlg set IDC_FILE ") + file + "\ndlg set IDC_ALIGNMENT " + name +
           "\ndlg select IDC_DRAWMODE " + mode + "\ndlg click IDOK\n";
  }
  // The two IDOK clicks at the end go to different dialogs. IDC_CHOOSE opens the one for the
  // Kennzahl, which the first click closes; the second click confirms the write dialog and starts
  // the export.
  static std::string exportScript(const char* command, const char* file, const char* left, const char* kennzahl) {
    return std::string(command) + "\ndlg set IDC_FILE " + file + "\ndlg select IDC_LEFT " + left +
           "\ndlg click IDC_CHOOSE\ndlg set IDC_KENNZAHL " + kennzahl + "\ndlg click IDOK\ndlg click IDOK\n";
  }
  // Loads the drawing that the script saved, so the script must contain SAVEAS end.dxf before its
  // QUIT. Until this call the fixture still looks at the drawing from before the run.
  void reopenEnd() { ASSERT_NO_FATAL_FAILURE(reopen(m_folder / "end.dxf")); }
};

TEST_F(Reb040Exchange, AxisFilesComeBackOutInBothDrawModes) {
  struct Case {
    const char* name;
    bool da040;
    const char* mode;
  } const cases[] = {{"040 by PI", true, "#0"},
                     {"040 floating", true, "#1"},
                     {"050 by PI", false, "#0"},
                     {"050 floating", false, "#1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* in = c.da040 ? "in.040" : "in.050";
    const char* out = c.da040 ? "out.040" : "out.050";
    put(in, c.da040 ? kAxis040 : kAxis050);
    // Both draw modes write to the same output name. Without the removal, a file left by the first
    // case could hide an export that wrote nothing in the second.
    std::filesystem::remove(m_folder / out);
    const std::string import = c.da040 ? "GWX_REB040IMPORT" : "GWX_REB050IMPORT";
    const std::string exportCommand = c.da040 ? "GWX_REB040EXPORT" : "GWX_REB050EXPORT";
    // The drawing is saved between import and export, so end.dxf shows what the import alone
    // produced. The export then works on the same session's alignment and gives it the Kennzahl 1,
    // the one in the sample rows; another one would make the comparison of the file contents below
    // fail.
    run(import + "\ndlg set IDC_FILE " + in + "\ndlg set IDC_SITE Nord\ndlg set IDC_ALIGNMENT Achse\n" +
        "dlg select IDC_DRAWMODE " + c.mode + "\ndlg click IDOK\nSAVEAS end.dxf\n" +
        exportScript(exportCommand.c_str(), out, "Achse", "1") + "QUIT\n");
    ASSERT_EQ(m_last.status, 0) << m_last.transcript;
    EXPECT_FALSE(says("Fehler")) << m_last.transcript;
    Axes file, written;
    // Six rows for 040 and five for 050, although both describe the same five elements.
    ASSERT_EQ(readAxes(in, file, c.da040), c.da040 ? 6 : 5);
    ASSERT_GT(readAxes(out, written, c.da040), 0);
    reopenEnd();
    // Starts at a value the axis does not have, so that a reader that leaves it untouched fails
    // the check for station 0.
    double start = -1;
    const std::vector<taxel> drawn = elementsOf(alignmentIn(site(L"Nord"), L"Achse"), &start);
    EXPECT_NEAR(start, 0.0, kMm);
    expectSameEnds(drawn, *file.list[0]);
    ASSERT_EQ(written.list.GetSize(), 1);
    EXPECT_EQ(written.list[0]->name, CString(L"1"));
    expectSameEnds(drawn, *written.list[0]);
    // Element by element the file comes back as it was.
    if (std::string(c.mode) == "#1") {
      // Compared character by character only for floating entities. By tangent intersections the
      // elements are calculated anew from the polygon, so that mode is held to the tolerance of
      // expectSameEnds instead.
      EXPECT_EQ(contents(out), contents(in));
    }
    // Back to the drawing from before the import. Otherwise the site Nord would already have an
    // alignment called Achse, and the dialog of the next case would refuse the name.
    reopen(m_folder / "start.dxf");
  }
}

TEST_F(Reb040Exchange, KennzahlIsUpToTwoCharactersUpperCaseAndUnique) {
  addLine(siteless(), L"Erste", 0, 0);
  addLine(siteless(), L"Zweite", 0, 50);
  addLine(siteless(), L"Dritte", 0, 100);
  // Each refusal leaves the Kennzahl dialog open, so after "msg ok" the next entry is typed
  // without another IDC_CHOOSE. In the line with the blank, the first space ends the control's
  // name and the second belongs to the value, which is therefore " x".
  run("GWX_REB040EXPORT\ndlg set IDC_FILE out.040\n"
      "dlg select IDC_LEFT Erste\ndlg click IDC_CHOOSE\n"
      "dlg set IDC_KENNZAHL abc\ndlg click IDOK\n"                        // cut to AB
      "dlg select IDC_LEFT Zweite\ndlg click IDC_CHOOSE\n"
      "dlg click IDOK\nmsg ok\n"                                          // empty
      "dlg set IDC_KENNZAHL ab\ndlg click IDOK\nmsg ok\n"                 // taken
      "dlg set IDC_KENNZAHL  x\ndlg click IDOK\n"                         // blank and a letter
      "dlg select IDC_LEFT Dritte\ndlg click IDC_CHOOSE\ncancel\n"        // nothing moves
      "dlg click IDOK\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  const std::string& t = m_last.transcript;
  EXPECT_NE(t.find("213 edit \"ab\""), std::string::npos) << t;
  // Two refusals are expected: the empty entry, and "ab", which becomes AB in capitals and so
  // collides with Erste.
  size_t refusals = 0;
  for (size_t at = t.find("Die Kennzahl ist ungültig oder bereits vorhanden!"); at != std::string::npos;
       at = t.find("Die Kennzahl ist ungültig oder bereits vorhanden!", at + 1))
    ++refusals;
  EXPECT_EQ(refusals, 2u) << t;
  // The list on the right shows each Kennzahl with its alignment. Dritte is missing because its
  // Kennzahl dialog was cancelled, and the blank in front of X is still there at this point; it is
  // lost when the file is read back.
  EXPECT_NE(t.find("225 list [] of [AB [Erste] |  X [Zweite]]"), std::string::npos) << t;
  Axes written;
  ASSERT_GT(readAxes("out.040", written, true), 0);
  ASSERT_EQ(written.list.GetSize(), 2);
  EXPECT_EQ(written.list[0]->name, CString(L"AB"));
  EXPECT_EQ(written.list[1]->name, CString(L"X")) << "the Kennzahl field keeps no leading blank";
}

TEST_F(Reb040Exchange, WriteDialogKeepsEachChoiceWithItsSiteAndKennzahl) {
  addLine(site(L"West"), L"Achse", 0, 0);
  addLine(site(L"West"), L"Rampe", 0, 50);
  // Has the same name as the one in West but starts at x = 500, so the first coordinate in the
  // file shows which of the two was exported.
  addLine(site(L"Ost"), L"Achse", 500, 0);
  // The two alignments called Achse can be told apart in the list only by position. #2 is taken
  // first, so that its removal does not move #0. The list on the right then holds O and W in that
  // order, and giving back its #0 leaves W, the alignment in West. The empty pick in between
  // closes and shows the dialog again, which must not lose or mix up the choices.
  run("GWX_REB040EXPORT\ndlg click IDOK\nmsg ok\n"  // no file
      "dlg set IDC_FILE out.040\n"
      "dlg select IDC_LEFT #2\ndlg click IDC_CHOOSE\ndlg set IDC_KENNZAHL O\ndlg click IDOK\n"
      "dlg select IDC_LEFT #0\ndlg click IDC_CHOOSE\ndlg set IDC_KENNZAHL W\ndlg click IDOK\n"
      // Shown again after a pick that picks nothing.
      "dlg click IDC_PICK\n\n"
      "dlg select IDC_RIGHT #0\ndlg click IDC_GIVEBACK\n"
      "dlg click IDOK\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("Es wurde keine Ausgabedatei angegeben!")) << m_last.transcript;
  Axes written;
  ASSERT_GT(readAxes("out.040", written, true), 0);
  ASSERT_EQ(written.list.GetSize(), 1);
  EXPECT_EQ(written.list[0]->name, CString(L"W"));
  ASSERT_FALSE(written.list[0]->elements.IsEmpty());
  EXPECT_NEAR(written.list[0]->elements[0]->x1, 0.0, kMm) << "the alignment of the site chosen, not the other";
}

TEST_F(Reb040Exchange, WriteDialogRefusesAnEmptyChoice) {
  // No alignment at all: both lists are empty.
  run("GWX_REB040EXPORT\ndlg set IDC_FILE out.040\ndlg click IDOK\nmsg ok\ncancel\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("Es wurde keine Achse gewählt!")) << m_last.transcript;
  EXPECT_FALSE(std::filesystem::exists(m_folder / "out.040"));
}

TEST_F(Reb040Exchange, AlignmentsWithoutEntitiesAreLeftOutAndNamed) {
  addLine(siteless(), L"Achse", 0, 0);
  addAlignment(siteless(), L"Leer");
  // The empty alignment is named, then there is nothing left to write: the export failed.
  run(exportScript("GWX_REB040EXPORT", "out.040", "Leer", "L") + "msg ok\nmsg ok\nQUIT\n");
  // The failed export gives the run the status 1 and stops the script, which is why the 050 export
  // below has a run of its own.
  ASSERT_EQ(m_last.status, 1) << m_last.transcript;
  EXPECT_TRUE(says("Leer: Keine Objekte gefunden!")) << m_last.transcript;
  // Here the alignment is only selected in the list on the left, without IDC_CHOOSE, and is still
  // the one the export tries to write.
  run("GWX_REB050EXPORT\ndlg set IDC_FILE out.050\ndlg select IDC_LEFT Leer\ndlg click IDOK\nmsg ok\nmsg ok\nQUIT\n");
  ASSERT_EQ(m_last.status, 1) << m_last.transcript;
  EXPECT_TRUE(says("Leer: Keine Objekte gefunden!")) << m_last.transcript;
  // Nothing but the empty alignment was chosen: no file.
  EXPECT_FALSE(std::filesystem::exists(m_folder / "out.040"));
  EXPECT_FALSE(std::filesystem::exists(m_folder / "out.050"));
}

TEST_F(Reb040Exchange, PickedAlignmentIsWrittenAfterAWrongPick) {
  addLine(siteless(), L"Achse", 0, 0);
  CComPtr<IGrdxAlignment> ramp = addLine(siteless(), L"Rampe", 0, 50);
  // The first pick at (5, 200) hits the plain line drawn just before from (0, 200) to (10, 200).
  // After the message the prompt is still waiting, so the second pick, by handle, needs no new
  // click on IDC_PICK. The y of 50 checked below belongs to Rampe alone.
  run("LINE\n0,200\n10,200\n\nGWX_REB050EXPORT\ndlg set IDC_FILE out.050\ndlg click IDC_PICK\npick 5,200\nmsg ok\n"
      "pick " + handleOf(ramp) + "\ndlg click IDOK\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("Achse wählen <Eingabe>:")) << m_last.transcript;
  EXPECT_TRUE(says("Das gewählte Objekt ist keine Achse!")) << m_last.transcript;
  Axes written;
  ASSERT_GT(readAxes("out.050", written, false), 0);
  ASSERT_EQ(written.list.GetSize(), 1);
  EXPECT_NEAR(written.list[0]->elements[0]->y1, 50.0, kMm);
}

TEST_F(Reb040Exchange, ReadDialogChecksEachEntryInTurn) {
  addLine(site(L"Nord"), L"Achse", 0, 0);
  put("in.040", kAxis040);
  // Every wrong entry is put right just before the next is tried, so each IDOK gets one check
  // further: file name, file, site, alignment name, name already in the site, layer. A "dlg set"
  // with nothing after the blank empties the field. The layer a<b is refused because layer names
  // may not contain "<".
  run("GWX_REB040IMPORT\n"
      "dlg click IDOK\nmsg ok\n"
      "dlg set IDC_FILE fehlt.040\ndlg click IDOK\nmsg ok\n"
      "dlg set IDC_FILE in.040\ndlg set IDC_SITE \ndlg click IDOK\nmsg ok\n"
      "dlg set IDC_SITE Nord\ndlg set IDC_ALIGNMENT \ndlg click IDOK\nmsg ok\n"
      "dlg set IDC_ALIGNMENT Achse\ndlg click IDOK\nmsg ok\n"
      "dlg set IDC_ALIGNMENT Achse 2\ndlg set IDC_LAYER a<b\ndlg click IDOK\nmsg ok\n"
      "dlg set IDC_LAYER Achsen\ndlg click IDOK\nSAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  const char* const kInOrder[] = {
      "Keine Eingabedatei angegeben: KA40",  "Fehler beim Öffnen der Datei: fehlt.040",
      "Es wurde kein Lageplan angegeben!",   "Es wurde keine Achse angegeben!",
      "Eine Achse mit diesem Namen ist bereits vorhanden!", "Ungültiger Layername.",
  };
  // Each search starts where the last text was found, so the loop proves the order of the messages
  // and not just that they appear.
  size_t at = 0;
  for (const char* text : kInOrder) {
    SCOPED_TRACE(text);
    at = m_last.transcript.find(text, at);
    ASSERT_NE(at, std::string::npos) << m_last.transcript;
  }
  reopenEnd();
  CComPtr<IGrdxAlignment> made = alignmentIn(site(L"Nord"), L"Achse 2");
  ASSERT_TRUE(made);
  CComBSTR layer;
  made->get_Layer(&layer);
  EXPECT_EQ(layer.str(), L"Achsen");
}

TEST_F(Reb040Exchange, InterleavedAxesImportAsChosenWithUniqueNames) {
  // Two axes of one line each and a third, their lines interleaved.
  put("in.040",
      "040K1         0       0           0        0           0           0           0\r\n"
      "040K2         0       0           0        0   100000000           0      100000\r\n"
      "040K1    100000  100000           0        0           0      100000           0\r\n"
      "040K3         0       0           0        0           0           0      200000\r\n"
      "040K2    100000  100000           0        0   100000000           0      200000\r\n"
      "040K3     50000   50000           0        0           0       50000      200000\r\n");
  // With several axes in the file they are chosen from a list, and the alignments take their names
  // from the Kennzahlen. The first IDOK comes before anything is selected and must be refused with
  // the dialog left open.
  const std::string once =
      "GWX_REB040IMPORT\ndlg set IDC_FILE in.040\ndlg click IDOK\nmsg ok\n"  // nothing chosen
      "dlg select IDC_AXES K1\ndlg select IDC_AXES K3\ndlg click IDOK\n";
  // The second pass runs in the same session and finds K1 and K3 already there, so it has to make
  // K1-(1) and K3-(1): two axes in two passes give the four alignments counted below.
  run(once + once + "SAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("Es wurde keine Achse angegeben!")) << m_last.transcript;
  reopenEnd();
  CComPtr<IGrdxAlignments> none = siteless();
  LONG count = 0;
  none->get_Count(&count);
  EXPECT_EQ(count, 4);
  for (const wchar_t* name : {L"K1", L"K3", L"K1-(1)", L"K3-(1)"}) {
    SCOPED_TRACE(WideToUtf8(name));
    EXPECT_TRUE(alignmentIn(none, name));
  }
  EXPECT_FALSE(alignmentIn(none, L"K2"));
  // K3 has its rows in fourth and sixth place. Its line must run from (0, 200) to (50, 200);
  // taking the K2 row between them as its end would give x = 0.
  const std::vector<taxel> k3 = elementsOf(alignmentIn(none, L"K3"));
  ASSERT_EQ(k3.size(), 1u);
  EXPECT_NEAR(k3[0].x2, 50.0, kMm);
  EXPECT_NEAR(k3[0].y2, 200.0, kMm);
}

TEST_F(Reb040Exchange, CompoundSpiralSwitchesToFloatingEntitiesOnce) {
  // Line, then spiral, arc R 300, spiral from R 300 to R 150, arc R 150, spiral.
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"Eiklothoide");
  CComPtr<IGrdxAlignmentEntity> first;
  entities(a)->AddFixedLine(point(0, 0), point(50, 0), &first);
  LONG id = 0, group = 0;
  first->get_Id(&id);
  grdx::geom::AlignmentEntity egg;
  egg.type = grdx::geom::EntityType::SpiralArcSpiralArcSpiral;
  // Each piece is given as length, curvature at its start and curvature at its end, beginning at
  // (50, 0), where the fixed line stops. The curvature goes 0, 1/300, 1/300, 1/150, 1/150, 0, so
  // the middle spiral joins two arcs without returning to straight.
  egg.pieces = grdx::geom::layOut(
      {{50, 0}, 0}, {{40, 0, 1 / 300.0}, {30, 1 / 300.0, 1 / 300.0}, {40, 1 / 300.0, 1 / 150.0},
                     {30, 1 / 150.0, 1 / 150.0}, {40, 1 / 150.0, 0}});
  ASSERT_EQ(grdx::addAlignmentEntity(a, egg, id, &group), S_OK);
  addLine(siteless(), L"Gerade", 0, 300);
  run("GWX_REB040EXPORT\ndlg set IDC_FILE in.040\ndlg select IDC_LEFT Eiklothoide\ndlg click IDC_CHOOSE\n"
      "dlg set IDC_KENNZAHL E\ndlg click IDOK\ndlg select IDC_LEFT Gerade\ndlg click IDC_CHOOSE\n"
      "dlg set IDC_KENNZAHL G\ndlg click IDOK\ndlg click IDOK\n"
      // Leaving the typed path reads the file's axes.
      "GWX_REB040IMPORT\ndlg set IDC_FILE in.040\ndlg select IDC_DRAWMODE #0\n"
      "dlg select IDC_AXES E\ndlg select IDC_AXES G\ndlg click IDOK\nmsg ok\nSAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  const std::string message = "Tangentenschnittpunkte mit Eiklothoiden können nicht gezeichnet werden.";
  // The import was asked to draw by tangent intersections. The axis E cannot be drawn that way, so
  // one message is shown and E is made from floating entities; the script has a single "msg ok"
  // for it.
  const size_t once = m_last.transcript.find(message);
  ASSERT_NE(once, std::string::npos) << m_last.transcript;
  EXPECT_EQ(m_last.transcript.find(message, once + 1), std::string::npos) << "shown once";
  Axes file;
  ASSERT_GT(readAxes("in.040", file, true), 0);
  reopenEnd();
  // E was chosen first in the export and so is the first axis in the file. G shows that the change
  // of mode for E does not keep the other chosen axis from being drawn.
  expectSameEnds(elementsOf(alignmentIn(siteless(), L"E")), *file.list[0]);
  EXPECT_EQ(elementsOf(alignmentIn(siteless(), L"G")).size(), 1u);
}

TEST_F(Reb040Exchange, CurvesSharingATangentAreShrunkUntilTheyFit) {
  // Two arcs one after the other: each rounds its own PI, and between them their curves
  // use up the whole tangent, which the civil host refuses until a curve gives way.
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"Korbbogen");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  CComPtr<IGrdxAlignmentEntity> line, arc1, arc2;
  list->AddFixedLine(point(0, 0), point(50, 0), &line);
  LONG id = 0;
  line->get_Id(&id);
  // Each entity is attached to the one before it, so id is overwritten after every step. An arc of
  // radius R and length L reaches R * tan(L / 2R) along its tangents: 100 * tan(0.2) = 20.27 m and
  // 200 * tan(0.15) = 30.23 m. Together that is the whole 50.50 m between the two intersection
  // points, which leaves no room for rounding.
  list->AddFloatingCurve(id, 100, kGrdxCurveByLength, 40, VARIANT_FALSE, &arc1);
  arc1->get_Id(&id);
  list->AddFloatingCurve(id, 200, kGrdxCurveByLength, 60, VARIANT_FALSE, &arc2);
  arc2->get_Id(&id);
  list->AddFloatingLine(id, 50, nullptr);
  run(exportScript("GWX_REB040EXPORT", "in.040", "Korbbogen", "K") + importScript("in.040", "Neu", "#0") +
      "SAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_FALSE(says("Fehler beim Erzeugen")) << m_last.transcript;
  reopenEnd();
  const std::vector<taxel> drawn = elementsOf(alignmentIn(siteless(), L"Neu"));
  std::vector<double> radii;
  // The sign of a radius tells the direction of the turn, so only its size is compared.
  for (const taxel& e : drawn)
    if (e.kind == kElementArc) radii.push_back(std::fabs(e.radius));
  ASSERT_EQ(radii.size(), 2u) << m_last.transcript;
  // Shrunk by a small part of a per cent, never grown.
  EXPECT_LE(radii[0], 100.0 + kMm);
  // The lower limits allow each radius to lose one per cent, 1 m of 100 and 2 m of 200. A loop
  // that shrank the curves much further than needed would fail here.
  EXPECT_GT(radii[0], 99.0);
  EXPECT_LE(radii[1], 200.0 + kMm);
  EXPECT_GT(radii[1], 198.0);
}

TEST_F(Reb040Exchange, AnAxisThatStartsWithASpiralKeepsItsStations) {
  // Spiral, arc, spiral from station 500, then a line; no tangent before the spiral.
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"Kurve");
  a->put_StartingStation(500);
  grdx::geom::AlignmentEntity sas;
  sas.type = grdx::geom::EntityType::SpiralArcSpiral;
  sas.pieces = grdx::geom::layOut({{0, 0}, 0}, {{40, 0, 1 / 150.0}, {50, 1 / 150.0, 1 / 150.0}, {40, 1 / 150.0, 0}});
  LONG group = 0;
  // The 0 stands in the place of the preceding entity's id: nothing comes before this spiral. The
  // id returned in group is what the closing line is then attached to.
  ASSERT_EQ(grdx::addAlignmentEntity(a, sas, 0, &group), S_OK);
  entities(a)->AddFloatingLine(group, 60, nullptr);
  run(exportScript("GWX_REB040EXPORT", "in.040", "Kurve", "K") + importScript("in.040", "Neu", "#1") +
      "SAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  Axes file;
  ASSERT_GT(readAxes("in.040", file, true), 0);
  reopenEnd();
  CComPtr<IGrdxAlignment> made = alignmentIn(siteless(), L"Neu");
  ASSERT_TRUE(made);
  // Every element of the file ends at its own station on the new alignment, the short
  // lead-in in front of the first spiral notwithstanding.
  double station = file.list[0]->station;
  for (INT_PTR i = 0; i < file.list[0]->elements.GetSize(); ++i) {
    SCOPED_TRACE(i);
    const taxel& e = *file.list[0]->elements[i];
    station += e.length;
    double at = 0, offset = 0;
    ASSERT_EQ(made->StationOffset(e.x2, e.y2, &at, &offset), S_OK);
    EXPECT_NEAR(at, station, kMm);
    EXPECT_NEAR(offset, 0.0, kMm);
  }
}

TEST_F(Reb040Exchange, TwoSpiralsMeetingWithoutAnArcAreDrawnByPi) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"Scheitel");
  CComPtr<IGrdxAlignmentEntity> first;
  entities(a)->AddFixedLine(point(0, 0), point(80, 0), &first);
  LONG id = 0, group = 0;
  first->get_Id(&id);
  grdx::geom::AlignmentEntity ss;
  ss.type = grdx::geom::EntityType::SpiralSpiral;
  // The curvature rises from 0 to 1/200 over 50 m and falls back at once. Each spiral turns by 50
  // / (2 * 200) = 0.125 rad, so the outer tangents do meet and there is an intersection point to
  // draw from, though there is no arc between the spirals.
  ss.pieces = grdx::geom::layOut({{80, 0}, 0}, {{50, 0, 1 / 200.0}, {50, 1 / 200.0, 0}});
  ASSERT_EQ(grdx::addAlignmentEntity(a, ss, id, &group), S_OK);
  entities(a)->AddFloatingLine(group, 80, nullptr);
  run(exportScript("GWX_REB040EXPORT", "in.040", "Scheitel", "S") + importScript("in.040", "Neu", "#0") +
      "SAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_FALSE(says("Fehler beim Erzeugen")) << m_last.transcript;
  Axes file;
  ASSERT_GT(readAxes("in.040", file, true), 0);
  reopenEnd();
  expectSameEnds(elementsOf(alignmentIn(siteless(), L"Neu")), *file.list[0]);
}

// A line, then a clothoid from straight to R 20 that turns by pi, so that its tangents
// never meet, then an arc of that radius (the file can say where the spiral ends) or a
// line (the file cannot: the spiral's radius falls from 20 to nothing at its end).
void hairpin(Reb040Exchange& test, bool arcAfter) {
  constexpr double kPi = 3.14159265358979323846;
  CComPtr<IGrdxAlignment> a = test.addAlignment(test.siteless(), L"Kehre");
  grdx::geom::AlignmentEntity ls;
  ls.type = grdx::geom::EntityType::LineSpiral;
  // A clothoid that starts straight turns by L / (2R). With L = 2 * pi * 20 = 125.66 m and R = 20
  // m that is pi, so the tangent at its end runs exactly opposite to the one at its start.
  ls.pieces = grdx::geom::layOut({{0, 0}, 0}, {{50, 0, 0}, {2 * kPi * 20, 0, 1 / 20.0}});
  LONG group = 0;
  // An ASSERT in a free function leaves only that function. The tests therefore call hairpin()
  // inside ASSERT_NO_FATAL_FAILURE, so as not to go on with an alignment that was only half built.
  ASSERT_EQ(grdx::addAlignmentEntity(a, ls, 0, &group), S_OK);
  if (arcAfter)
    test.entities(a)->AddFloatingCurve(group, 20, kGrdxCurveByLength, 10, VARIANT_FALSE, nullptr);
  else
    test.entities(a)->AddFloatingLine(group, 50, nullptr);
}

TEST_F(Reb040Exchange, ASpiralTurningByHalfACircleIsDrawnElementByElement) {
  ASSERT_NO_FATAL_FAILURE(hairpin(*this, true));
  // Drawn with mode "#1", which places one element after another and needs no intersection of the
  // tangents.
  run(exportScript("GWX_REB040EXPORT", "in.040", "Kehre", "K") + importScript("in.040", "Neu", "#1") +
      "SAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  Axes file;
  ASSERT_GT(readAxes("in.040", file, true), 0);
  reopenEnd();
  expectSameEnds(elementsOf(alignmentIn(siteless(), L"Neu")), *file.list[0]);
}

TEST_F(Reb040Exchange, ALoneSpiralWhoseTangentsDoNotMeetHasNoPi) {
  ASSERT_NO_FATAL_FAILURE(hairpin(*this, false));
  run(exportScript("GWX_REB040EXPORT", "in.040", "Kehre", "K") + importScript("in.040", "Neu", "#0") +
      "msg ok\nQUIT\n");
  // The missing tangent polygon is reported in a message box, but the run still ends with status
  // 0, unlike the axis without elements in the next test.
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("Für die angegebene Achse konnte kein Tangentenpolygon ermittelt werden!")) << m_last.transcript;
}

}  // namespace

TEST_F(Reb040Exchange, AnAxisWithoutAnElementIsNamedWithItsLine) {
  // A single 040 line only starts an element; a file whose records run together without
  // line ends reads as one over-long line, of which only the first record counts. Drawn
  // from floating entities such an axis is an empty alignment; by its tangent polygon none,
  // and with nothing else to draw the import fails in an error box.
  const struct {
    const char* fixture;
    bool floating;
  } cases[] = {{"single_line.reb", true}, {"single_line.reb", false}, {"lines_without_ends.reb", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + (c.floating ? " floating" : " by PI"));
    // The fixture is copied under the name in.040 because the messages checked below name the file
    // that was given to the dialog.
    put("in.040", velm::testing::fileContents(std::filesystem::path(VELM_SOURCE_ROOT) / "fuzz/corpus/fuzz_reb040" /
                                              c.fixture));
    // Only drawing by tangent polygon ends in an error box, so only that script has a "msg ok" for
    // it. A surplus or missing one would put the remaining lines out of step.
    const std::string lines =
        std::string("GWX_REB040IMPORT\ndlg set IDC_FILE in.040\ndlg set IDC_SITE Nord\ndlg set IDC_ALIGNMENT Leer\n"
                    "dlg select IDC_DRAWMODE ") +
        (c.floating ? "#1\ndlg click IDOK\n" : "#0\ndlg click IDOK\nmsg ok\n") + "SAVEAS end.dxf\nQUIT\n";
    run(lines);
    if (!c.floating) {
      // The import that made nothing failed: a script stops there. Typed, the session goes
      // on and the drawing it left is saved.
      EXPECT_EQ(m_last.status, 1) << m_last.transcript;
      EXPECT_TRUE(says("no alignment is made for it.")) << m_last.transcript;
      // Runs the same lines again as typed input, because the script stopped before its SAVEAS.
      // This also replaces m_last, so the checks from here on look at the typed session, which
      // must end with status 0.
      run(lines, true);
    }
    ASSERT_EQ(m_last.status, 0) << m_last.transcript;
    EXPECT_TRUE(says("in.040, line 1: the axis \"1\" holds no element")) << m_last.transcript;
    EXPECT_TRUE(says(c.floating ? "its alignment is made without elements." : "no alignment is made for it."))
        << m_last.transcript;
    reopenEnd();
    if (c.floating) {
      ASSERT_TRUE(alignmentIn(site(L"Nord"), L"Leer"));
      EXPECT_TRUE(elementsOf(alignmentIn(site(L"Nord"), L"Leer")).empty());
    } else {
      // site() adds Nord if the drawing does not have it, so this holds whether or not the import
      // made the site.
      EXPECT_FALSE(alignmentIn(site(L"Nord"), L"Leer"));
    }
    reopen(m_folder / "start.dxf");
  }
}

TEST_F(Reb040Exchange, ReadDialogSaysWhatIsWrongWithAFileThatGivesNoAxis) {
  std::filesystem::create_directory(m_folder / "ordner.040");
  put("leer.040", "");
  // The first 80 characters are the first row of the sample without its line end, so the NUL byte
  // follows a row that is otherwise complete. The length 1 is needed: without it the string
  // constructor would stop at the NUL and add nothing.
  put("nul.040", std::string(kAxis040).substr(0, 80) + std::string("\0", 1) + "\r\n");
  // Site and name are valid from the start, so the file is the one thing left to refuse. The
  // dialog stays open after each refusal and is closed with IDCANCEL in the end, which does not
  // count as a failure.
  run("GWX_REB040IMPORT\ndlg set IDC_SITE Nord\ndlg set IDC_ALIGNMENT Achse\n"
      "dlg set IDC_FILE ordner.040\ndlg click IDOK\nmsg ok\n"
      "dlg set IDC_FILE leer.040\ndlg click IDOK\nmsg ok\n"
      "dlg set IDC_FILE nul.040\ndlg click IDOK\nmsg ok\n"
      "dlg click IDCANCEL\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  for (const char* text : {"ordner.040 cannot be read: it is a folder.", "The file leer.040 is empty.",
                           "NUL byte in line 1 of nul.040"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(says(text)) << m_last.transcript;
  }
  // The reason found in the file takes the place of the general message that no axis was given.
  EXPECT_FALSE(says("Es wurde keine Achse angegeben!")) << m_last.transcript;
}
