// GWX_REB021IMPORT and GWX_REB021EXPORT through pwhost, on the sample civil drawing: a
// site "Ortsumgehung" with "Achse 1" (stations 1000 to 1420), its layout profile
// "Entwurf" and its profile view "Höhenplan". The REB plug-in runs with its German
// texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "grdx/tests/sample_drawing.h"
#include "pwsdk/db/db_id.h"
#include "reb/tests/reb_exchange_fixture.h"

namespace {

using grdx::testing::point;

// One vertex of a profile, copied out of its COM object so that tests can compare plain values.
// The defaults stand for a vertex without a vertical curve: kGrdxCurveNone with radius and length
// 0.
struct Pvi {
  double station = 0, elevation = 0;
  LONG curve = kGrdxCurveNone;
  double radius = 0, length = 0;
};

// Gives the handle text of an object, which the scripts put after "pick" to say what the user
// clicked on.
std::string handleOf(LONGLONG objectId) {
  PwDbObjectId id;
  id.setFromOldId(objectId);
  return WideToUtf8(id.handle().text());
}

// Takes a raw interface pointer of whatever type offers get_ObjectId. T cannot be deduced from a
// CComPtr, so callers pass its member p.
template <typename T>
std::string handleOf(T* object) {
  LONGLONG id = 0;
  object->get_ObjectId(&id);
  return handleOf(id);
}

// Three vertices on Achse 1 with curves at the inner one.
constexpr char kThreeVertices[] =
    "021 1   1000000  100000           0\r\n"
    "021 1   1200000  108000   200000000\r\n"
    "021 1   1420000  101400           0\r\n";

// Each test puts its input files into the scratch folder and gives run() a script of commands,
// dialog actions and answers to message boxes. It then checks m_last, the files written or, for an
// import, the drawing that the script saved as end.dxf and reopenEnd() loads. Tests with several
// cases go back to start.dxf in between, so that one case does not see the profile made by
// another.
class Reb021Exchange : public reb::testing::ExchangeInPwhost {
 protected:
  void SetUp() override {
    ExchangeInPwhost::SetUp();
    // A skip in the base class's SetUp only returns from that function, so it has to be asked for
    // here before the drawing is built.
    if (IsSkipped()) return;
    grdx::testing::buildSampleDrawing(sites());
  }

  // An empty site name means the alignments that belong to no site. The result stays null when the
  // site or the alignment is not found, and the helpers below accept such a null.
  CComPtr<IGrdxAlignment> alignment(const wchar_t* site, const wchar_t* name) {
    CComPtr<IGrdxAlignments> list;
    if (*site == 0) {
      list = siteless();
    } else {
      CComPtr<IGrdxSite> s;
      sites()->Item(CComVariant(site), &s);
      if (s) s->get_Alignments(&list);
    }
    CComPtr<IGrdxAlignment> a;
    if (list) list->Item(CComVariant(name), &a);
    return a;
  }
  CComPtr<IGrdxAlignment> mainAlignment() { return alignment(L"Ortsumgehung", L"Achse 1"); }

  // A second alignment without a site: a straight 200 m long, with no profile.
  CComPtr<IGrdxAlignment> addSitelessAlignment(const wchar_t* name) {
    // The line runs from (0, 0) to (200, 0), so a profile on this alignment has room for stations
    // 0 to 200, unlike Achse 1 with its 1000 to 1420.
    CComPtr<IGrdxAlignment> a = addAlignment(siteless(), name);
    entities(a)->AddFixedLine(point(0, 0), point(200, 0), nullptr);
    return a;
  }

  // Null if the alignment is null, its profiles cannot be had or none has this name, so a test
  // asserts the result before it uses it.
  CComPtr<IGrdxProfile> profile(IGrdxAlignment* a, const wchar_t* name) {
    CComPtr<IGrdxProfiles> profiles;
    CComPtr<IGrdxProfile> p;
    if (a && SUCCEEDED(a->get_Profiles(&profiles))) profiles->Item(CComVariant(name), &p);
    return p;
  }
  // Returns -1 when there is no alignment or no list, which keeps a failed lookup apart from an
  // alignment with 0 profiles.
  LONG profileCount(IGrdxAlignment* a) {
    CComPtr<IGrdxProfiles> profiles;
    LONG n = -1;
    if (a && SUCCEEDED(a->get_Profiles(&profiles))) profiles->get_Count(&n);
    return n;
  }
  LONG viewCount(IGrdxAlignment* a) {
    CComPtr<IGrdxProfileViews> views;
    LONG n = -1;
    if (a && SUCCEEDED(a->get_ProfileViews(&views))) views->get_Count(&n);
    return n;
  }
  // Reads the vertices in the order of the collection, whose index starts at 0. A missing profile
  // or a failed call gives an empty vector, so callers assert the size before they index into it.
  std::vector<Pvi> pvisOf(IGrdxProfile* p) {
    std::vector<Pvi> out;
    CComPtr<IGrdxPVIs> pvis;
    LONG n = 0;
    if (!p || FAILED(p->get_PVIs(&pvis)) || FAILED(pvis->get_Count(&n))) return out;
    for (LONG i = 0; i < n; ++i) {
      CComPtr<IGrdxPVI> pvi;
      pvis->Item(i, &pvi);
      Pvi v;
      pvi->get_Station(&v.station);
      pvi->get_Elevation(&v.elevation);
      CComPtr<IGrdxVerticalCurve> curve;
      // Both the exact S_OK and a pointer are asked for: another success code without a curve must
      // leave the defaults of v untouched.
      if (pvi->get_VerticalCurve(&curve) == S_OK && curve) {
        curve->get_Type(&v.curve);
        curve->get_Radius(&v.radius);
        curve->get_Length(&v.length);
      }
      out.push_back(v);
    }
    return out;
  }

  // Loads what the script left behind. The tests look up alignments, profiles and views again
  // after this call, because those fetched earlier belong to the drawing that was open before.
  void reopenEnd() { ASSERT_NO_FATAL_FAILURE(reopen(m_folder / "end.dxf")); }
};

// ---------------------------------------------------------------- export

TEST_F(Reb021Exchange, ExportWritesTheProfileVerticesWithTheirCurveRadii) {
  // Nothing but the file is set, so this also checks the dialog's initial choice, Achse 1 with
  // Entwurf. Stations and elevations are written in millimetres and radii in hundredths of a
  // millimetre: 1150 m becomes 1150000, 106 m becomes 106000 and 1363.63636 m becomes 136363636.
  run("GWX_REB021EXPORT\ndlg set IDC_FILE out.021\ndlg click IDOK\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  // The parabola of length 100 between grades +4 % and -3.33 % has the radius 1363.636 m;
  // the circle keeps its 3000 m.
  EXPECT_EQ(contents("out.021"),
            "021 1   1000000  100000           0\r\n"
            "021 1   1150000  106000   136363636\r\n"
            "021 1   1300000  101000   300000000\r\n"
            "021 1   1420000  104000           0\r\n");
}

// One script runs through the refusals: after each message box the same dialog takes the next
// line, and the last IDOK exports. The alignment without a site gives *Keine* something to list
// while its list of layout profiles stays empty.
TEST_F(Reb021Exchange, ExportDialogRefusesEachMissingEntryInTurnAndKeepsOpen) {
  addSitelessAlignment(L"Zubringer");
  run("GWX_REB021EXPORT\n"
      "dlg click IDOK\nmsg ok\n"                       // no file
      "dlg set IDC_FILE out.021\n"
      "dlg select IDC_SITE *Keine*\n"                  // Zubringer has no layout profile
      "dlg click IDOK\nmsg ok\n"
      "dlg select IDC_SITE Ortsumgehung\n"
      "dlg click IDOK\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  const std::string& t = m_last.transcript;
  const size_t noFile = t.find("Es wurde keine Ausgabedatei angegeben!");
  const size_t noProfile = t.find("Es wurde kein Längsschnitt angegeben!");
  ASSERT_NE(noFile, std::string::npos) << t;
  ASSERT_NE(noProfile, std::string::npos) << t;
  // The order in the transcript shows that the file is checked before the profile.
  EXPECT_LT(noFile, noProfile);
  EXPECT_NE(t.find("211 drop-down list \"Zubringer\" of [Zubringer]"), std::string::npos) << t;
  EXPECT_NE(t.find("212 drop-down list \"\" of []"), std::string::npos) << "no layout profile to list\n" << t;
  // 35 characters are the first record without its line end. Station 1000000 shows that the export
  // took Achse 1 again after the change of site, as Zubringer would start at 0.
  EXPECT_EQ(contents("out.021").substr(0, 35), "021 1   1000000  100000           0");
}

TEST_F(Reb021Exchange, ExportWithoutAnyAlignmentListsNothingAndRefusesTheSite) {
  // A fresh drawing of its own: no site, no alignment.
  m_drawing = std::make_unique<PwDbDatabase>();
  // The working database has to follow the exchange of m_drawing, which destroyed the drawing
  // built in SetUp.
  pwdbHostApplicationServices()->setWorkingDatabase(m_drawing.get());
  // The refusal leaves the dialog open, so the script needs a cancel of its own before QUIT.
  run("GWX_REB021EXPORT\ndlg set IDC_FILE out.021\ndlg click IDOK\nmsg ok\ncancel\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("209 drop-down list \"\" of []")) << m_last.transcript;
  EXPECT_TRUE(says("Es wurde kein Lageplan gewählt!")) << m_last.transcript;
  EXPECT_FALSE(std::filesystem::exists(m_folder / "out.021"));
  // The drawing was exchanged beneath the connection, so the connection is made anew before the
  // test ends.
  disconnect();
  connect();
}

TEST_F(Reb021Exchange, ExportAsksBeforeOverwritingAndCancelKeepsTheDialogAndTheFile) {
  put("out.021", "old\r\n");
  // The first answer declines and returns to the dialog with its entries kept. The second IDOK
  // therefore needs no new file name and raises the same question, this time confirmed.
  run("GWX_REB021EXPORT\ndlg set IDC_FILE out.021\n"
      "dlg click IDOK\nmsg cancel\n"
      "dlg click IDOK\nmsg ok\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_NE(m_last.transcript.find("out.021 ist bereits vorhanden und wird überschrieben!"), std::string::npos)
      << m_last.transcript;
  EXPECT_EQ(contents("out.021").substr(0, 4), "021 ") << "replaced, not appended";
  EXPECT_EQ(contents("out.021").find("old"), std::string::npos);
}

TEST_F(Reb021Exchange, ExportPickRoundTripSetsTheNamesOfWhatWasPicked) {
  CComPtr<IGrdxAlignment> feeder = addSitelessAlignment(L"Zubringer");
  CComPtr<IGrdxProfiles> profiles;
  feeder->get_Profiles(&profiles);
  CComPtr<IGrdxProfile> existing, layout;
  // The existing-ground profile is added before the layout profile, so that picking the alignment
  // has to pass over Gelände to arrive at Gradiente.
  profiles->Add(CComBSTR(L"Gelände"), kGrdxProfileExisting, 0, &existing);
  profiles->Add(CComBSTR(L"Gradiente"), kGrdxProfileLayout, 0, &layout);
  CComPtr<IGrdxPVIs> pvis;
  layout->get_PVIs(&pvis);
  // The vertices sit at both ends of the 200 m straight. Their elevations 50 and 52 differ from
  // those of Entwurf, so the file's content tells which profile was exported.
  pvis->Add(0, 50, kGrdxCurveNone, 0, 0, nullptr);
  pvis->Add(200, 52, kGrdxCurveNone, 0, 0, nullptr);
  CComPtr<IGrdxProfileViews> views;
  mainAlignment()->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  views->Item(CComVariant(0), &view);
  CComPtr<IGrdxProfile> design = profile(mainAlignment(), L"Entwurf");

  // Four rounds of IDC_PICK in one dialog. A refused object costs a message box and a second pick
  // within the same round, while Enter or an unsuitable profile returns to the dialog without a
  // box.
  run("GWX_REB021EXPORT\ndlg set IDC_FILE out.021\n"
      // A profile view is neither: the error, then the prompt again; then the main
      // alignment's layout profile.
      "dlg click IDC_PICK\npick " + handleOf(view.p) + "\nmsg ok\npick " + handleOf(design.p) + "\n" +
      // Enter keeps the choice.
      "dlg click IDC_PICK\n\n"
      // A profile that is no layout profile leaves the choice as it was.
      "dlg click IDC_PICK\npick " + handleOf(existing.p) + "\n" +
      // An alignment chooses itself and its first layout profile.
      "dlg click IDC_PICK\npick " + handleOf(feeder.p) + "\n" +
      "dlg click IDOK\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  const std::string& t = m_last.transcript;
  EXPECT_NE(t.find("Das gewählte Objekt ist weder ein Längsschnitt noch eine Achse!"), std::string::npos) << t;
  // After the first pick and after Enter the dialog shows the main profile; after the
  // profile of the other kind it still does.
  size_t at = 0;
  for (int showing = 0; showing < 3; ++showing) {
    // Each search starts one character behind the previous hit, so three separate showings are
    // needed. The position of the last one then serves as the start for Gradiente, which must come
    // later.
    at = t.find("212 drop-down list \"Entwurf\"", at + 1);
    ASSERT_NE(at, std::string::npos) << "showing " << showing << "\n" << t;
  }
  EXPECT_NE(t.find("212 drop-down list \"Gradiente\" of [Gradiente]", at), std::string::npos) << t;
  EXPECT_EQ(contents("out.021"),
            "021 1         0   50000           0\r\n"
            "021 1    200000   52000           0\r\n");
}

TEST_F(Reb021Exchange, ExportThatCannotBeWrittenSaysSoAndLeavesNoFile) {
  // A PVI too high for the elevation's columns.
  CComPtr<IGrdxProfiles> profiles;
  mainAlignment()->get_Profiles(&profiles);
  CComPtr<IGrdxProfile> high;
  ASSERT_EQ(profiles->Add(CComBSTR(L"Hoch"), kGrdxProfileLayout, 0, &high), S_OK);
  CComPtr<IGrdxPVIs> pvis;
  high->get_PVIs(&pvis);
  // 123456 m is 123456000 in millimetres, nine digits, while the records have eight columns from
  // the end of the station to the end of the elevation. The second vertex fits, so the first alone
  // makes the value too wide.
  ASSERT_EQ(pvis->Add(1000, 123456, kGrdxCurveNone, 0, 0, nullptr), S_OK);
  ASSERT_EQ(pvis->Add(1420, 100, kGrdxCurveNone, 0, 0, nullptr), S_OK);
  struct Case {
    const char* name;
    const char* file;
  } const cases[] = {{"a value too wide", "out.021"}, {"a missing folder", "fehlt/out.021"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(std::string("GWX_REB021EXPORT\ndlg set IDC_FILE ") + c.file +
        "\ndlg select IDC_PROFILE Hoch\ndlg click IDOK\nmsg ok\nQUIT\n");
    // The export failed: the script stops there.
    ASSERT_EQ(m_last.status, 1) << m_last.transcript;
    EXPECT_TRUE(says(std::string("Fehler beim Schreiben der Datei: ") + c.file)) << m_last.transcript;
    // For the value too wide this means that no partly written file stays behind.
    EXPECT_FALSE(std::filesystem::exists(m_folder / c.file));
  }
}

// ---------------------------------------------------------------- import

TEST_F(Reb021Exchange, ImportDialogChecksEachEntryInTurnThenImportsIntoTheChosenView) {
  put("in.021", kThreeVertices);
  // Each step repairs the entry that was just refused and presses IDOK again, so the next check in
  // line is reached. The empty IDC_PROFILEVIEW clears the view that the dialog offered by itself.
  run("GWX_REB021IMPORT\n"
      "dlg click IDOK\nmsg ok\n"                          // no file
      "dlg set IDC_FILE fehlt.021\ndlg click IDOK\nmsg ok\n"  // cannot be opened
      "dlg set IDC_FILE in.021\n"
      "dlg set IDC_PROFILEVIEW \n"
      "dlg click IDOK\nmsg ok\n"                          // no profile view
      "dlg select IDC_PROFILEVIEW Höhenplan\n"
      "dlg click IDOK\nmsg ok\n"                          // no profile name
      "dlg set IDC_PROFILE Entwurf\ndlg click IDOK\nmsg ok\n"  // taken
      "dlg set IDC_PROFILE Import\n"
      "dlg set IDC_LAYER Ebene:1\ndlg click IDOK\nmsg ok\n"  // invalid layer
      "dlg set IDC_LAYER Gradiente\n"
      "dlg click IDOK\nSAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  const std::string& t = m_last.transcript;
  const char* const kInOrder[] = {
      "Keine Eingabedatei angegeben: KA21",     "Fehler beim Öffnen der Datei: fehlt.021",
      "Es wurde kein Höhenplan angegeben!",      "Es wurde kein Längsschnitt angegeben!",
      "Ein Längsschnitt mit diesem Namen ist bereits vorhanden!", "Ungültiger Layername.",
  };
  size_t at = 0;
  for (const char* text : kInOrder) {
    SCOPED_TRACE(text);
    // Starting each search at the previous hit makes the loop check the order of the messages as
    // well as their presence.
    at = t.find(text, at);
    ASSERT_NE(at, std::string::npos) << t;
  }
  EXPECT_EQ(t.find("Einfügepunkt des Höhenplans"), std::string::npos) << "the view exists: no point asked";

  reopenEnd();
  CComPtr<IGrdxProfile> imported = profile(mainAlignment(), L"Import");
  ASSERT_TRUE(imported);
  LONG type = 0;
  imported->get_Type(&type);
  EXPECT_EQ(type, kGrdxProfileLayout);
  CComBSTR layer;
  imported->get_Layer(&layer);
  EXPECT_EQ(layer.str(), L"Gradiente");
  // Still the one view of the sample drawing: an existing name reuses the view and adds none.
  EXPECT_EQ(viewCount(mainAlignment()), 1);
  // The view shows the new profile.
  CComPtr<IGrdxProfileViews> views;
  mainAlignment()->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  views->Item(CComVariant(0), &view);
  CComPtr<IGrdxProfileEntries> entries;
  view->get_Entries(&entries);
  CComPtr<IGrdxProfileEntry> entry;
  // Entries count from 0: Entwurf holds entry 0 and the imported profile entry 1.
  entries->Item(1, &entry);
  // Starts as false, so a call that sets nothing fails the check below.
  VARIANT_BOOL shown = VARIANT_FALSE;
  entry->get_Display(&shown);
  EXPECT_EQ(shown, VARIANT_TRUE);
}

TEST_F(Reb021Exchange, ImportedVerticesCarryTheCurveTypeChosen) {
  // Grades +4 % and -3 %: a 2000 m curve needs tangents of 70 m.
  put("in.021", kThreeVertices);
  struct Case {
    const char* item;
    LONG curve;
  } const cases[] = {{"#0", kGrdxCurveParabolic}, {"#1", kGrdxCurveCircular}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The item is chosen by its position in the list: #0 is the parabola, #1 the circle.
    run(std::string("GWX_REB021IMPORT\ndlg set IDC_FILE in.021\ndlg set IDC_PROFILE Import\n") +
        "dlg select IDC_CURVETYPE " + c.item + "\ndlg click IDOK\nSAVEAS end.dxf\nQUIT\n");
    ASSERT_EQ(m_last.status, 0) << m_last.transcript;
    reopenEnd();
    const std::vector<Pvi> pvis = pvisOf(profile(mainAlignment(), L"Import"));
    ASSERT_EQ(pvis.size(), 3u);
    const double kMm = 1e-3;  // m
    // The first vertex lies on the alignment's start and is moved just inside it.
    EXPECT_NEAR(pvis[0].station, 1000.0, kMm);
    EXPECT_NEAR(pvis[1].station, 1200.0, kMm);
    EXPECT_NEAR(pvis[2].station, 1420.0, kMm);
    EXPECT_NEAR(pvis[1].elevation, 108.0, kMm);
    EXPECT_EQ(pvis[0].curve, kGrdxCurveNone);
    EXPECT_EQ(pvis[1].curve, c.curve);
    // The file's 200000000 hundredths of a millimetre come back as 2000 m for both curve types.
    EXPECT_NEAR(pvis[1].radius, 2000.0, kMm);
    // Length = radius times change of grade: 2000 * (0.04 + 0.03) = 140 m, half of it on each side
    // of the vertex. This holds for the parabola; a circle's length differs slightly and is not
    // compared.
    if (c.curve == kGrdxCurveParabolic) {
      EXPECT_NEAR(pvis[1].length, 140.0, kMm);
    }
    // Back to the drawing the next case starts from.
    reopen(m_folder / "start.dxf");
  }
}

TEST_F(Reb021Exchange, ImportWithANewViewNamePlacesItAtThePickedPoint) {
  CComPtr<IGrdxAlignment> feeder = addSitelessAlignment(L"Zubringer");
  put("in.021",
      "021 1         0   50000           0\r\n"
      "021 1    100000   51000           0\r\n"
      "021 1    200000   50000           0\r\n");
  run("GWX_REB021IMPORT\ndlg set IDC_FILE in.021\ndlg select IDC_SITE *Keine*\n"
      "dlg set IDC_PROFILEVIEW Neuer Plan\ndlg set IDC_PROFILE Import\ndlg click IDOK\n"
      "0,-800\nSAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("Einfügepunkt des Höhenplans wählen:")) << m_last.transcript;
  reopenEnd();
  CComPtr<IGrdxAlignment> a = alignment(L"", L"Zubringer");
  // addSitelessAlignment makes no view, so the one found here came from the import.
  ASSERT_EQ(viewCount(a), 1);
  CComPtr<IGrdxProfileViews> views;
  a->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  views->Item(CComVariant(L"Neuer Plan"), &view);
  ASSERT_TRUE(view);
  CComVariant origin;
  view->get_Origin(&origin);
  // The point was typed with two coordinates; the origin has 0 as its third.
  EXPECT_EQ(grdx::testing::doubles(origin), (std::vector<double>{0, -800, 0}));
  const std::vector<Pvi> pvis = pvisOf(profile(a, L"Import"));
  ASSERT_EQ(pvis.size(), 3u);
  // The grade does change here, from +1 % to -1 % at station 100, so it is the radius alone that
  // decides against a curve.
  EXPECT_EQ(pvis[1].curve, kGrdxCurveNone) << "a radius of 0 gives no curve";
}

TEST_F(Reb021Exchange, CancelledOriginPickOrDialogChangesNothing) {
  addSitelessAlignment(L"Zubringer");
  put("in.021", kThreeVertices);
  // The first script gets past IDOK and cancels at the prompt for the view's origin, the second
  // cancels the dialog itself.
  const char* const scripts[] = {
      "GWX_REB021IMPORT\ndlg set IDC_FILE in.021\ndlg set IDC_PROFILEVIEW Neuer Plan\n"
      "dlg set IDC_PROFILE Import\ndlg click IDOK\ncancel\nSAVEAS end.dxf\nQUIT\n",
      "GWX_REB021IMPORT\ndlg set IDC_FILE in.021\ndlg set IDC_PROFILE Import\ncancel\nSAVEAS end.dxf\nQUIT\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    run(script);
    // Cancelling does not count as a failure: the script runs on to SAVEAS and QUIT and ends with
    // 0.
    ASSERT_EQ(m_last.status, 0) << m_last.transcript;
    reopenEnd();
    // One view and one profile are what the sample drawing starts with. A view or profile made
    // before the point was asked for would show up here.
    EXPECT_EQ(viewCount(mainAlignment()), 1);
    EXPECT_EQ(profileCount(mainAlignment()), 1);
    reopen(m_folder / "start.dxf");
  }
}

TEST_F(Reb021Exchange, BadFilesAreReportedAndNothingIsMade) {
  // Syntax errors name the line, counted from 1. A file with fewer than two vertices or without
  // 021 records shares its message with a file that cannot be opened.
  struct Case {
    const char* name;
    std::string content;
    const char* message;
  } const cases[] = {
      // The last record broke off inside its elevation: its line is named.
      {"a record cut in a field",
       velm::testing::fileContents(std::filesystem::path(VELM_SOURCE_ROOT) /
                                   "fuzz/corpus/fuzz_reb021/cut_in_a_field.reb"),
       "Syntaxfehler in Zeile 3 (Datei in.021)."},
      {"letters in a number",
       "021 1   1000000  100000           0\r\n021 1   1200000  1O8000   200000000\r\n"
       "021 1   1420000  101400           0\r\n",
       "Syntaxfehler in Zeile 2 (Datei in.021)."},
      {"one vertex", "021 1   1000000  100000           0\r\n",
       "Fehler beim Öffnen der Datei in.021 oder keine Daten in der Datei."},
      {"no profile records", "045 1\r\n99\r\n", "Fehler beim Öffnen der Datei in.021 oder keine Daten in der Datei."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put("in.021", c.content);
    const std::string lines =
        "GWX_REB021IMPORT\ndlg set IDC_FILE in.021\ndlg set IDC_PROFILE Import\ndlg click IDOK\nmsg ok\n";
    // A script stops at the failed import; typed, the session goes on and the drawing
    // it left is saved.
    run(lines + "SAVEAS end.dxf\nQUIT\n");
    EXPECT_EQ(m_last.status, 1) << m_last.transcript;
    EXPECT_TRUE(says(c.message)) << m_last.transcript;
    // The last argument feeds the lines as if typed. The same failure then does not end the
    // session, so SAVEAS and QUIT are reached and the status is 0.
    run(lines + "SAVEAS end.dxf\nQUIT\n", true);
    ASSERT_EQ(m_last.status, 0) << m_last.transcript;
    EXPECT_TRUE(says(c.message)) << m_last.transcript;
    reopenEnd();
    // Only Entwurf is left, so the failed import did not leave an empty or half-filled profile
    // behind.
    EXPECT_EQ(profileCount(mainAlignment()), 1);
    reopen(m_folder / "start.dxf");
  }
}

TEST_F(Reb021Exchange, AVertexAtTheStationOfTheOneBeforeIsLeftOutWithItsMessage) {
  // Another program's file: a step in the grade line at station 1200 (108 and 101.4).
  put("in.021",
      "021 1   1000000  100000           0\r\n021 1   1200000  108000   200000000\r\n"
      "021 1   1200000  101400           0\r\n021 1   1420000  101400           0\r\n");
  run("GWX_REB021IMPORT\ndlg set IDC_FILE in.021\ndlg set IDC_PROFILE Import\ndlg click IDOK\nSAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  // The message numbers the vertices from 0: the third record of the file is number 2, and in the
  // second file below the second record is number 1.
  EXPECT_TRUE(says("Tangentenschnittpunkt 2 (Station 1200.000, Höhe 101.400) liegt auf der Station des vorigen und "
                   "wird ausgelassen.\n"))
      << m_last.transcript;
  // The omission is reported as text in the transcript. A message box would wait for an answer
  // that this script does not give.
  EXPECT_FALSE(says("Message box")) << m_last.transcript;
  reopenEnd();
  // The kept vertices make the profile of kThreeVertices: grades +4 % and -3 %.
  const std::vector<Pvi> pvis = pvisOf(profile(mainAlignment(), L"Import"));
  ASSERT_EQ(pvis.size(), 3u);
  const double kMm = 1e-3;  // m
  EXPECT_NEAR(pvis[1].station, 1200.0, kMm);
  EXPECT_NEAR(pvis[1].elevation, 108.0, kMm);
  EXPECT_EQ(pvis[1].curve, kGrdxCurveParabolic);
  // 140 m results only if the grade after the vertex runs from 108 to 101.4 over 220 m, so the
  // omitted vertex had no part in the curve.
  EXPECT_NEAR(pvis[1].length, 140.0, kMm);
  EXPECT_NEAR(pvis[2].station, 1420.0, kMm);
  EXPECT_NEAR(pvis[2].elevation, 101.4, kMm);
  // The first import's profile must be gone, or the name Import would be refused as taken and the
  // count at the end would be wrong.
  reopen(m_folder / "start.dxf");

  // Two vertices at one station leave one: no data for a profile, nothing made.
  put("in.021", "021 1   1000000  100000           0\r\n021 1   1000000  100000           0\r\n");
  // Typed: the session goes on after the failed import, and the drawing it left is saved.
  run("GWX_REB021IMPORT\ndlg set IDC_FILE in.021\ndlg set IDC_PROFILE Import\ndlg click IDOK\nmsg ok\n"
      "SAVEAS end.dxf\nQUIT\n",
      true);
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  EXPECT_TRUE(says("Tangentenschnittpunkt 1 (Station 1000.000, Höhe 100.000) liegt auf der Station des vorigen"))
      << m_last.transcript;
  EXPECT_TRUE(says("Fehler beim Öffnen der Datei in.021 oder keine Daten in der Datei.")) << m_last.transcript;
  reopenEnd();
  EXPECT_EQ(profileCount(mainAlignment()), 1);
}

TEST_F(Reb021Exchange, ImportPickRoundTripChoosesAViewOrAnAlignment) {
  CComPtr<IGrdxAlignment> feeder = addSitelessAlignment(L"Zubringer");
  CComPtr<IGrdxProfileViews> views;
  mainAlignment()->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  views->Item(CComVariant(0), &view);
  CComPtr<IGrdxProfile> design = profile(mainAlignment(), L"Entwurf");
  put("in.021", kThreeVertices);
  // The first pick moves the choice to Zubringer. In the second round the profile is refused, the
  // prompt comes again, and the view leads back to Achse 1.
  run("GWX_REB021IMPORT\ndlg set IDC_FILE in.021\ndlg set IDC_PROFILE Import\n"
      "dlg click IDC_PICK\npick " + handleOf(feeder.p) + "\n" +
      "dlg click IDC_PICK\npick " + handleOf(design.p) + "\nmsg ok\npick " + handleOf(view.p) + "\n" +
      "dlg click IDOK\nSAVEAS end.dxf\nQUIT\n");
  ASSERT_EQ(m_last.status, 0) << m_last.transcript;
  const std::string& t = m_last.transcript;
  EXPECT_NE(t.find("Das gewählte Objekt ist weder ein Höhenplan noch eine Achse!"), std::string::npos) << t;
  EXPECT_NE(t.find("211 drop-down list \"Zubringer\""), std::string::npos) << t;
  EXPECT_NE(t.find("213 edit \"Import\""), std::string::npos) << "entries survive a pick\n" << t;
  reopenEnd();
  // The import went to the alignment of the view picked last. The file's stations 1000 to 1420 lie
  // on Achse 1 and beyond the 200 m of Zubringer.
  EXPECT_TRUE(profile(mainAlignment(), L"Import"));
}

}  // namespace
