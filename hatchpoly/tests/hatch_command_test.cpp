// The slope-hatch commands through the host: the dialog's rules, the records in the
// drawing, the edge reactor and the clean-up of records.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hatchpoly/plugin/hatch_poly.h"
#include "hatchpoly/plugin/record_lookup.h"
#include "hatchpoly/ui/hatch_poly_dlg.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "host/host_session.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/xlib/zarn_xrecord.h"
#include "mfc/cstring.h"
#include "mfc/recording_dc.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "testing/scratch_folder.h"
#include "win/console.h"

using pwin::Console;
using namespace hatchpoly;

namespace {

// Upper edge y = 0 and foot y = -4, both from x = 0 to x = 20.
const wchar_t kEdges[] =
    L"LINE\n0,0\n20,0\n\n"
    L"LINE\n0,-4\n20,-4\n\n";

// A fill hatch between the two edges, picked by points on them.
const wchar_t kHatch[] =
    L"GWX_HATCHPOLY\n"
    L"dlg click IDC_UPPER\nselect 1,0\n"
    L"dlg click IDC_LOWER\nselect 1,-4\n"
    L"dlg check IDC_PERPENDICULAR 0\n"
    L"dlg click IDOK\n";

// Every test drives a host session with script text through run() and then reads the drawing
// directly with the helpers below. start() has to come first, since db() and everything built on
// it need a working drawing. Edges changed by hand go through open, change and close, and the
// records are checked after the close.
class HatchCommand : public testing::Test {
 protected:
  // The session ends while the console still has its source. The console is a single instance that
  // outlives the fixture, so its source is cleared here, and the system variables are reset with
  // it; otherwise one test's script or settings would reach the next.
  void TearDown() override {
    session.end();
    Console::instance().setSource(nullptr);
    pwhost::resetSystemVariables();
  }

  // An empty drawing name leaves options.drawing empty; the tests that reopen a saved file pass
  // its path. The ASSERT leaves only this helper, so after a failed start the test body still runs
  // on.
  void start(const std::string& drawing = {}, bool civil = false) {
    pwhost::Options options;
    options.searchPath = {Utf8ToWide(VELM_BIN_DIR), Utf8ToWide(VELM_SUPPORT)};
    options.modules = {L"GWX_HatchPoly"};
    // The civil module goes to the front of the list, ahead of GWX_HatchPoly.
    if (civil) options.modules.insert(options.modules.begin(), L"grdxuiland");
    options.drawing = drawing;
    ASSERT_TRUE(session.start(options)) << session.error();
  }
  // Each call replaces the console source with a new script, while the session and its drawing
  // carry on, so a test can split its work over several runs. A script that clicks OK while it is
  // greyed comes back with kExitStopped, a completed or cancelled dialog with kExitOk.
  int run(const std::wstring& lines) {
    Console::instance().setSource(pwin::textSource(lines, L"t.scr"));
    return session.runCommands();
  }

  // Asked anew on each call, because a test may end the session and start another one with a
  // different drawing.
  static PwDbDatabase* db() { return pwdbHostApplicationServices()->workingDatabase(); }
  // Also false when the dictionary cannot be opened, which is why tests mostly pair an absent
  // record with one that must be present.
  static bool hasEntry(const CString& name) {
    PwDbDictionary* named = nullptr;
    if (db()->getNamedObjectsDictionary(named, PwDb::kForRead) != Pwdb::eOk) return false;
    bool has = named->has(name.GetString());
    named->close();
    return has;
  }
  // Reads the value as text under code 1. Numbers typed into the dialog are kept this way too, so
  // a density compares with "2.5" or "4"; the colour is read elsewhere as an integer under code
  // 90.
  static CString value(int record, const wchar_t* key) {
    CString v;
    ZarnXrecord(recordName(kHatchPolyKey, record)).Get(key, 1, &v, 0);
    return v;
  }
  // Live entities of the record's HANDLES list, by kind.
  static void countEntities(int record, int& lines, int& solids) {
    // Both counts are set afresh, so the same two variables can be passed again for another
    // record.
    lines = solids = 0;
    CStringArray list;
    getRecordHandles(kHatchPolyKey, record, list);
    for (int i = 0; i < list.GetSize(); ++i) {
      PwDbObject* obj = nullptr;
      // A listed handle whose entity has been erased does not open and is passed over, so the
      // counts tell what is still in the drawing and not how long the list is. A four-point holder
      // is neither a line nor a hatch and adds to neither count.
      if (pwdbOpenObject(obj, idFromHandle(list[i]), PwDb::kForRead) != Pwdb::eOk) continue;
      if (PwDbLine::cast(obj)) ++lines;
      if (PwDbHatch::cast(obj)) ++solids;
      obj->close();
    }
  }
  // The first line in model space from (x, y) level to the right.
  static PwDbObjectId edgeAt(double y, double x = 0) {
    // Stays null when no line matches, and tests use that to show that a line is gone.
    PwDbObjectId found;
    PwDbBlockTableRecord* ms = nullptr;
    if (pwdbOpenObject(ms, db()->modelSpaceId(), PwDb::kForRead) != Pwdb::eOk) return found;
    std::unique_ptr<PwDbBlockTableRecordIterator> it(ms->newIterator());
    for (; !it->done(); it->step()) {
      PwDbEntity* e = nullptr;
      if (it->getEntity(e, PwDb::kForRead) != Pwdb::eOk) continue;
      // The exact comparison of doubles holds because the tests set whole coordinates. Both ends
      // must lie at y, which leaves out hatch lines: one from (0,0) to (0,-4) starts on the upper
      // edge but ends elsewhere. The isNull test keeps the first match, as the loop runs on to
      // close every entity it opens.
      if (auto* l = PwDbLine::cast(e))
        if (l->startPoint().y == y && l->endPoint().y == y && l->startPoint().x == x && found.isNull())
          found = l->objectId();
      e->close();
    }
    ms->close();
    return found;
  }
  static int modelSpaceCount() {
    PwDbBlockTableRecord* ms = nullptr;
    // The -1 cannot be mistaken for a real count, so a failed open fails the comparison in the
    // test.
    if (pwdbOpenObject(ms, db()->modelSpaceId(), PwDb::kForRead) != Pwdb::eOk) return -1;
    int n = 0;
    std::unique_ptr<PwDbBlockTableRecordIterator> it(ms->newIterator());
    for (; !it->done(); it->step()) ++n;
    ms->close();
    return n;
  }
  bool transcriptHas(const std::wstring& text) const { return capture.text().find(text) != std::wstring::npos; }
  // The edge reactor's count as a saved drawing files it: group 90 behind the reactor's
  // subclass marker; -1 when the file has none.
  int filedReactorCount(const std::string& name) {
    // Saves the drawing under the given name in the scratch folder and searches the file's text,
    // so it checks what is filed and not what the reactor holds in memory. Each call in a test
    // uses its own file name.
    const std::string file = (scratch.path() / name).string();
    if (db()->saveAs(Utf8ToWide(file).c_str()) != Pwdb::eOk) return -1;
    std::istringstream text(scratch.contents(name));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Code and value stand on alternate lines: "100", the marker, " 90", "2" gives 2. The code 90
    // is matched with its leading blank. Starting at 1 and stopping while i + 2 is still inside
    // keeps both the line before the marker and the count after it within the vector.
    for (size_t i = 1; i + 2 < lines.size(); ++i)
      if (lines[i - 1] == "100" && lines[i] == "ZARNGWX_HatchPolyReactor" && lines[i + 1] == " 90")
        return std::stoi(lines[i + 2]);
    return -1;
  }

  // Declared before the session, so it is built first and destroyed last and spans the session's
  // whole life. TearDown has already ended the session by the time the scratch folder goes.
  pwin::TranscriptCapture capture;
  pwhost::Session session;
  velm::testing::ScratchFolder scratch;
};

}  // namespace

TEST_F(HatchCommand, OkWaitsForEdgesOnBothSidesAndCancelLeavesNoRecord) {
  start();
  EXPECT_EQ(run(std::wstring(kEdges) + L"GWX_HATCHPOLY\ndlg click IDC_UPPER\nselect 10,0\ndlg click IDCANCEL\n"),
            pwhost::kExitOk);
  // Cancelling is a normal end of the command, so the exit code alone says nothing about the
  // record; its absence has to be checked separately.
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
  // Only an upper edge: OK is still greyed at the second showing.
  EXPECT_EQ(run(L"GWX_HATCHPOLY\ndlg click IDC_UPPER\nselect 10,0\ndlg click IDOK\n"), pwhost::kExitStopped);
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
}

TEST_F(HatchCommand, AnEdgeOnBothSidesKeepsOkGreyedUntilOneSideIsPickedAgain) {
  start();
  // The road edge as upper and as lower edge: a hatch of no width.
  EXPECT_EQ(run(std::wstring(kEdges) + L"GWX_HATCHPOLY\ndlg click IDC_UPPER\nselect 1,0\ndlg click IDC_LOWER\n"
                                      L"select 1,0\ndlg click IDOK\n"),
            pwhost::kExitStopped);
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
  // So also when it is one of several on a side.
  EXPECT_EQ(run(L"GWX_HATCHPOLY\ndlg click IDC_UPPER\nselect 1,0\ndlg click IDC_LOWER\nselect 1,-4 1,0\n"
                L"dlg click IDOK\n"),
            pwhost::kExitStopped);
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
  // The second pick for the lower side takes the place of the first one. Were it added instead,
  // the edge at y = 0 would still be on both sides and OK would stay greyed, ending the run with
  // kExitStopped.
  ASSERT_EQ(run(L"GWX_HATCHPOLY\ndlg click IDC_UPPER\nselect 1,0\ndlg click IDC_LOWER\nselect 1,0\n"
                L"dlg click IDC_LOWER\nselect 1,-4\ndlg click IDOK\n"),
            pwhost::kExitOk);
  EXPECT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
}

TEST_F(HatchCommand, AHatchIsRecordedOnceAndSurvivesSaveAndOpen) {
  start();
  ASSERT_EQ(run(std::wstring(kEdges) + kHatch), pwhost::kExitOk);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 2)));
  // The working record stands beside the numbered ones and holds the settings last used.
  EXPECT_TRUE(hasEntry(workingRecordName(kHatchPolyKey)));
  int lines = 0, solids = 0;
  countEntities(1, lines, solids);
  EXPECT_EQ(lines, 10);  // stations 0, 2, ..., 18
  EXPECT_EQ(solids, 1);
  EXPECT_EQ(value(1, L"HATCH_TYPE"), L"FILL");
  // With one edge picked on a side, the holder list is just that edge's handle, without a
  // separator.
  EXPECT_EQ(value(1, L"HOLDER_HANDLES_EDGES_UP"), handleToString(edgeAt(0)));

  const std::string file = (scratch.path() / "hatch.dxf").string();
  ASSERT_EQ(db()->saveAs(Utf8ToWide(file).c_str()), Pwdb::eOk);
  // The first session has to end before the file is opened in a new one. The counts afterwards go
  // through the handles in the record, so they also show that the handles still name the same
  // entities after loading.
  session.end();
  start(file);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
  countEntities(1, lines, solids);
  EXPECT_EQ(lines, 10);
  EXPECT_EQ(solids, 1);
}

// A drawing filed by the edge reactor's earlier class (two edges hatched): it opens with
// the reactor's count, which goes on counting and is filed again.
TEST_F(HatchCommand, ADrawingFiledBeforeOpensWithItsReactorCount) {
  const std::string file = (scratch.path() / "filed_before.dxf").string();
  // A copy is opened, so the test data in the source tree stays untouched.
  std::filesystem::copy_file(VELM_SOURCE_ROOT "/hatchpoly/tests/data/hatch_reactor_count.dxf", file);
  start(file);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
  // One count for each of the two watched edges; erasing the foot below brings it down to 1.
  EXPECT_EQ(filedReactorCount("opened.dxf"), 2);

  PwDbObject* foot = nullptr;
  ASSERT_EQ(pwdbOpenObject(foot, edgeAt(-4), PwDb::kForWrite), Pwdb::eOk);
  foot->erase();
  foot->close();
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1))) << "the reactor still watches the edge";
  EXPECT_EQ(filedReactorCount("erased.dxf"), 1);
}

TEST_F(HatchCommand, AHatchThatDrawsNothingIsRecordedAndDrawnOnceItsEdgesOverlap) {
  start();
  // Both patterns off: a record with no entities.
  ASSERT_EQ(run(std::wstring(kEdges) +
                L"GWX_HATCHPOLY\ndlg click IDC_UPPER\nselect 10,0\ndlg click IDC_LOWER\nselect 10,-4\n"
                L"dlg check IDC_LINES 0\ndlg check IDC_SOLID 0\ndlg click IDOK\n"),
            pwhost::kExitOk);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
  // Neither pattern was drawn, so the list is empty, yet the holders and settings are kept. They
  // are what a later change of an edge needs to make the hatch.
  EXPECT_EQ(value(1, L"HANDLES"), L"");
  EXPECT_EQ(value(1, L"HOLDER_HANDLES_EDGES_UP"), handleToString(edgeAt(0)));
  EXPECT_EQ(value(1, L"PATTERN_LINES"), L"0");

  // A foot beside the road edge, not below it: nothing to hatch yet, but recorded.
  ASSERT_EQ(run(L"LINE\n30,-8\n50,-8\n\nGWX_HATCHPOLY\ndlg check IDC_LINES 1\ndlg check IDC_SOLID 1\n"
                L"dlg click IDC_UPPER\nselect 1,0\ndlg click IDC_LOWER\nselect 40,-8\n"
                L"dlg check IDC_PERPENDICULAR 0\ndlg click IDOK\n"),
            pwhost::kExitOk);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 2)));
  EXPECT_EQ(value(2, L"HANDLES"), L"");
  // Moved below the road edge, the foot gets its hatch, which takes the record's place.
  PwDbLine* foot = nullptr;
  // This foot starts at x = 30, so the default x = 0 of edgeAt would not find it.
  ASSERT_EQ(pwdbOpenObject(foot, edgeAt(-8, 30), PwDb::kForWrite), Pwdb::eOk);
  // Both ends are moved within one open, before the close, so that the foot lies wholly under the
  // road edge when the result is checked.
  foot->setStartPoint(PwGePoint3d(0, -8, 0));
  foot->setEndPoint(PwGePoint3d(20, -8, 0));
  foot->close();
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 2)));
  // The new record is numbered while 1 and 2 are both still taken, hence 3; the empty record 2
  // goes afterwards. Record 1 has other edges at its foot and is not touched by this move.
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 3)));
  int lines = 0, solids = 0;
  countEntities(3, lines, solids);
  EXPECT_EQ(lines, 10);  // stations 0, 2, ..., 18
  EXPECT_EQ(solids, 1);
}

TEST_F(HatchCommand, AnEditThatDrawsNothingKeepsTheHatchAndRegeneratingItAddsNoRecords) {
  start();
  ASSERT_EQ(run(std::wstring(kEdges) + kHatch), pwhost::kExitOk);
  // The pick at y = -3 can hit only a long line: the short ones stop half-way, at y = -2. Stations
  // 0, 4, 8 and so on carry the long lines.
  ASSERT_EQ(run(L"GWX_HATCHPOLY_EDIT\npick 4,-3\ndlg check IDC_LINES 0\ndlg check IDC_SOLID 0\ndlg click IDOK\n"),
            pwhost::kExitOk);
  // The old hatch stays beside a record of the edit that drew nothing.
  int lines = 0, solids = 0;
  countEntities(1, lines, solids);
  EXPECT_EQ(lines, 10);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 2)));
  EXPECT_EQ(value(2, L"HANDLES"), L"");
  // Every change of the foot makes the drawn hatch again, at the first free number (3,
  // then 1 again); the empty one draws nothing again and keeps its one record.
  for (double y : {-5.0, -6.0}) {
    SCOPED_TRACE(y);
    PwDbLine* foot = nullptr;
    // y + 1 is where the previous pass left the foot: the first pass finds it at -4 and moves it
    // to -5, the second finds it at -5 and moves it to -6.
    ASSERT_EQ(pwdbOpenObject(foot, edgeAt(y + 1.0), PwDb::kForWrite), Pwdb::eOk);
    foot->setStartPoint(PwGePoint3d(0, y, 0));
    foot->setEndPoint(PwGePoint3d(20, y, 0));
    foot->close();
  }
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 2)));
  EXPECT_EQ(value(2, L"HANDLES"), L"");
  // In the first pass 1 and 2 are taken, so the drawn hatch moves to 3 and frees 1; in the second
  // 2 and 3 are taken, so it moves back to 1 and frees 3. A record 4 would mean that the empty
  // hatch had been recorded again.
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 3)));
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 4)));
  countEntities(1, lines, solids);
  EXPECT_EQ(lines, 10);
  EXPECT_EQ(solids, 1);
}

TEST_F(HatchCommand, MovingAnEdgeRegeneratesAndErasingTheFootRemovesTheHatch) {
  start();
  ASSERT_EQ(run(std::wstring(kEdges) + kHatch), pwhost::kExitOk);
  CStringArray before;
  // The handles are copied out now, because the record that lists them is gone after the move and
  // they are needed to show that the entities went too.
  getRecordHandles(kHatchPolyKey, 1, before);

  PwDbLine* foot = nullptr;
  ASSERT_EQ(pwdbOpenObject(foot, edgeAt(-4), PwDb::kForWrite), Pwdb::eOk);
  foot->setStartPoint(PwGePoint3d(0, -6, 0));
  foot->setEndPoint(PwGePoint3d(20, -6, 0));
  // The id is kept because it goes on naming the foot after the move, so the second half of the
  // test need not search for it again.
  const PwDbObjectId footId = foot->objectId();
  foot->close();

  // One new record; the old one and its entities are gone.
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 2)));
  PwDbObject* old = nullptr;
  EXPECT_NE(pwdbOpenObject(old, idFromHandle(before[0]), PwDb::kForRead), Pwdb::eOk);
  CStringArray after;
  getRecordHandles(kHatchPolyKey, 2, after);
  PwDbLine* first = nullptr;
  ASSERT_EQ(pwdbOpenObject(first, idFromHandle(after[0]), PwDb::kForRead), Pwdb::eOk);
  // The first listed entity is the long line at station 0, which reaches the foot, so its end
  // shows that the hatch was drawn to the new position.
  EXPECT_DOUBLE_EQ(first->endPoint().y, -6.0);
  first->close();

  PwDbObject* edge = nullptr;
  ASSERT_EQ(pwdbOpenObject(edge, footId, PwDb::kForWrite), Pwdb::eOk);
  edge->erase();
  edge->close();
  // Without a foot there is nothing to hatch to, so the record goes and no other takes its place.
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 2)));
  EXPECT_NE(pwdbOpenObject(old, idFromHandle(after[0]), PwDb::kForRead), Pwdb::eOk);
}

TEST_F(HatchCommand, DeleteFindsARecordAboveTheDictionaryCountAndSkipsEdges) {
  start();
  ASSERT_EQ(run(std::wstring(kEdges) + kHatch + kHatch + kHatch), pwhost::kExitOk);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 3)));
  // Leave few entries in the dictionary, so that record 3 lies above their count.
  for (int n : {1, 2}) ASSERT_TRUE(removeRecord(kHatchPolyKey, n));
  CStringArray list;
  getRecordHandles(kHatchPolyKey, 3, list);
  PwDbLine* line = nullptr;
  ASSERT_EQ(pwdbOpenObject(line, idFromHandle(list[0]), PwDb::kForRead), Pwdb::eOk);
  // The middle of the first line, (0,-2) for a line from (0,0) to (0,-4), lies clear of both
  // edges, so the pick cannot land on one of them.
  const PwGePoint3d mid((line->startPoint().x + line->endPoint().x) / 2, (line->startPoint().y + line->endPoint().y) / 2, 0);
  line->close();
  CString pick;
  // The first pick names the upper edge by its handle. An edge is a holder and not an entity of
  // the hatch, so the command must pass over it and go on to the second pick, which is on a hatch
  // line.
  pick.Format(L"GWX_HATCHPOLY_DELETE\npick %s\npick %g,%g\n", handleToString(edgeAt(0)).GetString(), mid.x, mid.y);
  ASSERT_EQ(run(std::wstring(pick.GetString())), pwhost::kExitOk);
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 3)));
  PwDbObject* gone = nullptr;
  EXPECT_NE(pwdbOpenObject(gone, idFromHandle(list[0]), PwDb::kForRead), Pwdb::eOk);
}

TEST_F(HatchCommand, UndoAfterDeletingEditingOrRegeneratingBringsTheHatchBackWithItsRecord) {
  struct Case {
    const char* name;
    const wchar_t* change;
  };
  // Three ways for record 1 to disappear: deleted outright, replaced by an edit, or replaced
  // because the foot moved, here from y = -4 to y = -6.
  const Case cases[] = {
      {"delete", L"GWX_HATCHPOLY_DELETE\npick 4,-3\n"},
      {"edit", L"GWX_HATCHPOLY_EDIT\npick 4,-3\ndlg set IDC_DENSITY 4\ndlg click IDOK\n"},
      {"regenerate", L"MOVE\nselect 1,-4\n0,0\n0,-2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case has a session and drawing of its own, so that its hatch is again record 1 and the
    // entity count at the end is exact.
    start();
    ASSERT_EQ(run(std::wstring(kEdges) + kHatch), pwhost::kExitOk);
    CStringArray before;
    getRecordHandles(kHatchPolyKey, 1, before);
    ASSERT_EQ(before.GetSize(), 11);  // ten lines and the solid

    ASSERT_EQ(run(c.change), pwhost::kExitOk);
    // Makes sure that the change took effect; otherwise the checks after UNDO would pass without
    // anything having been undone.
    ASSERT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
    ASSERT_EQ(run(L"UNDO\n"), pwhost::kExitOk);

    // The hatch as it was: its record, every entity it lists, and nothing the change made.
    ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
    CStringArray after;
    getRecordHandles(kHatchPolyKey, 1, after);
    ASSERT_EQ(after.GetSize(), before.GetSize());
    // Comparing handles one by one shows that the same entities came back in the same order, and
    // not a newly drawn hatch that merely looks alike.
    for (int i = 0; i < after.GetSize(); ++i) EXPECT_EQ(after[i], before[i]);
    int lines = 0, solids = 0;
    countEntities(1, lines, solids);
    EXPECT_EQ(lines, 10);
    EXPECT_EQ(solids, 1);
    EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 2)));
    // Matters for the MOVE case, where the undo must also bring the foot back up from y = -6.
    EXPECT_FALSE(edgeAt(-4).isNull());
    EXPECT_EQ(modelSpaceCount(), 2 + 11);  // the edges and the hatch, no more

    // And the delete command finds it again by any of its lines.
    ASSERT_EQ(run(L"GWX_HATCHPOLY_DELETE\npick 4,-3\n"), pwhost::kExitOk);
    EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
    PwDbObject* gone = nullptr;
    EXPECT_NE(pwdbOpenObject(gone, idFromHandle(before[0]), PwDb::kForRead), Pwdb::eOk);
    // Ends this case's session before the next start(); TearDown calls end() once more after the
    // last case.
    session.end();
  }
}

TEST_F(HatchCommand, TheDialogKeepsOnlyUsableNumbersAndSlopeKindsSetLayerAndColour) {
  struct Case {
    const char* name;
    const wchar_t* lines;  // dialog lines before the edges are picked
    const wchar_t* key;
    const wchar_t* expected;
  };
  // A value that is refused leaves the default standing: 2.0 for the density, 100 for the long
  // lines and 50 for the short ones. So long 40 fails against short 50, and short 100 fails
  // against long 100. A value that is kept loses its trailing zeros, as 2.50 becomes 2.5.
  const Case cases[] = {
      {"density trimmed", L"dlg set IDC_DENSITY 2.50\n", L"HATCH_DENSITY", L"2.5"},
      {"density zero", L"dlg set IDC_DENSITY 0\n", L"HATCH_DENSITY", L"2.0"},
      {"density no number", L"dlg set IDC_DENSITY abc\n", L"HATCH_DENSITY", L"2.0"},
      {"long below short", L"dlg set IDC_LONG 40\n", L"SCALE_LONG_LINES", L"100"},
      {"long above 100", L"dlg set IDC_LONG 101\n", L"SCALE_LONG_LINES", L"100"},
      {"short not below long", L"dlg set IDC_SHORT 100\n", L"SCALE_SHORT_LINES", L"50"},
      {"short kept", L"dlg set IDC_SHORT 30\n", L"SCALE_SHORT_LINES", L"30"},
      {"cut slope", L"dlg check IDC_CUT 1\n", L"LAYER", L"Böschung_Abtrag"},
      {"fill slope", L"dlg check IDC_FILL 1\n", L"HATCH_TYPE", L"FILL"},
  };
  start();
  // A layer whose name begins with the cut slope's layer name must not take its place.
  ASSERT_EQ(run(std::wstring(L"LAYER\nBöschung_Abtrag_alt\n\n") + kEdges), pwhost::kExitOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every run starts from defaults: the working record goes first.
    PwDbDictionary* named = nullptr;
    ASSERT_EQ(db()->getNamedObjectsDictionary(named, PwDb::kForWrite), Pwdb::eOk);
    // The dialog starts from the working record, so without this a density or slope kind set by
    // one case would still be there in the next.
    named->remove(workingRecordName(kHatchPolyKey).GetString());
    named->close();
    ASSERT_EQ(run(std::wstring(L"GWX_HATCHPOLY\n") + c.lines +
                  L"dlg click IDC_UPPER\nselect 1,0\ndlg click IDC_LOWER\nselect 1,-4\ndlg click IDOK\n"),
              pwhost::kExitOk);
    CString v;
    // Read from the working record because its name stays the same, whereas each confirmed case
    // adds a numbered record of its own.
    ZarnXrecord(workingRecordName(kHatchPolyKey)).Get(c.key, 1, &v, 0);
    EXPECT_EQ(v, c.expected);
  }
  // Starts at a value other than the expected one, so a Get that leaves it alone fails the check.
  int color = 0;
  ASSERT_EQ(run(L"GWX_HATCHPOLY\ndlg check IDC_CUT 1\ndlg click IDC_UPPER\nselect 1,0\ndlg click IDC_LOWER\n"
                L"select 1,-4\ndlg click IDOK\n"),
            pwhost::kExitOk);
  ZarnXrecord(workingRecordName(kHatchPolyKey)).Get(L"SOLID_COLOR", 90, &color, 0);
  EXPECT_EQ(color, 42);
}

TEST_F(HatchCommand, FourPickedPointsMakeAHolderThatTheHatchListsFirst) {
  start();
  // Three points and a cancel leave OK greyed.
  EXPECT_EQ(run(L"GWX_HATCHPOLY\ndlg check IDC_4POINTS 1\ndlg click IDC_POINTS\n0,10\n10,10\n10,6\ncancel\n"
                L"dlg click IDOK\n"),
            pwhost::kExitStopped);
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
  ASSERT_EQ(run(L"GWX_HATCHPOLY\ndlg check IDC_4POINTS 1\ndlg click IDC_POINTS\n0,10\n10,10\n10,6\n0,0\n"
                L"dlg click IDOK\n"),
            pwhost::kExitOk);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
  EXPECT_EQ(value(1, L"BOUNDARY_TYPE"), L"4BOUNDING_POINTS");
  CStringArray list;
  getRecordHandles(kHatchPolyKey, 1, list);
  ASSERT_GE(list.GetSize(), 2);
  // The holder polyline made from the picked points belongs to the hatch itself, so it is listed
  // with the hatch's entities, ahead of them. Picked edges, by contrast, stay out of the list.
  EXPECT_EQ(list[0], value(1, L"HOLDER_HANDLE_4BOUNDING_POINTS"));
  PwDbPolyline* holder = nullptr;
  ASSERT_EQ(pwdbOpenObject(holder, idFromHandle(list[0]), PwDb::kForRead), Pwdb::eOk);
  EXPECT_TRUE(holder->isClosed());
  // The outline closes by its flag, so the first corner is not repeated as a fifth vertex.
  EXPECT_EQ(holder->numVerts(), 4u);
  holder->close();
  int lines = 0, solids = 0;
  countEntities(1, lines, solids);
  // The top side is 10 long; no line is drawn at either of its ends, which leaves four.
  EXPECT_EQ(lines, 4);  // stations 2, 4, 6, 8 along the top
  EXPECT_EQ(solids, 1);
  // The temporary lines of the picking are gone again.
  EXPECT_TRUE(edgeAt(10).isNull());
}

TEST_F(HatchCommand, EditCancelledKeepsTheHatchAndEditConfirmedReplacesIt) {
  start();
  ASSERT_EQ(run(std::wstring(kEdges) + kHatch), pwhost::kExitOk);
  CStringArray first;
  getRecordHandles(kHatchPolyKey, 1, first);
  // The long line at station 4 is picked half-way down.
  ASSERT_EQ(run(L"GWX_HATCHPOLY_EDIT\npick 4,-3\ndlg click IDCANCEL\n"), pwhost::kExitOk);
  EXPECT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
  ASSERT_EQ(run(L"GWX_HATCHPOLY_EDIT\npick 4,-3\ndlg set IDC_DENSITY 4\ndlg click IDOK\n"), pwhost::kExitOk);
  EXPECT_FALSE(hasEntry(recordName(kHatchPolyKey, 1)));
  // The edited hatch is recorded while the old one still holds number 1, and only then is the old
  // one removed.
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 2)));
  EXPECT_EQ(value(2, L"HATCH_DENSITY"), L"4");
  int lines = 0, solids = 0;
  countEntities(2, lines, solids);
  // Density 4 on an edge 20 long gives stations 0, 4, 8, 12 and 16; the end of the edge gets no
  // line.
  EXPECT_EQ(lines, 5);
  PwDbObject* gone = nullptr;
  EXPECT_NE(pwdbOpenObject(gone, idFromHandle(first[0]), PwDb::kForRead), Pwdb::eOk);
}

TEST_F(HatchCommand, AnAlignmentServesAsFootAndLeavesNoImageBehind) {
  // The alignment needs the civil module loaded besides the hatch module.
  start({}, true);
  ASSERT_EQ(run(L"LINE\n0,0\n20,0\n\n"), pwhost::kExitOk);
  IGrdxDocument* document = nullptr;
  IGrdxDatabase* database = nullptr;
  // A result above 0 means that both interfaces were obtained; they are given back together by
  // zarn_gwx_releaseGrdxObject below.
  ASSERT_GT(zarn_gwx_getGrdxObject(&document, &database), 0);
  {
    // The inner block lets these smart pointers release their interfaces before the document and
    // database they came from are released.
    CComPtr<IGrdxSites> sites;
    CComPtr<IGrdxSite> site;
    CComPtr<IGrdxAlignments> alignments;
    CComPtr<IGrdxAlignment> foot;
    CComPtr<IGrdxAlignmentEntities> entities;
    ASSERT_EQ(database->get_Sites(&sites), S_OK);
    ASSERT_EQ(sites->Add(CComBSTR(L"Damm"), &site), S_OK);
    site->get_Alignments(&alignments);
    ASSERT_EQ(alignments->Add(CComBSTR(L"Fuss"), nullptr, nullptr, nullptr, &foot), S_OK);
    foot->get_Entities(&entities);
    // The alignment gets the same course as the foot line in kEdges, so the pick at 1,-4 in kHatch
    // meets it and the same ten lines are expected.
    const double a[3] = {0, -4, 0}, b[3] = {20, -4, 0};
    CComVariant va, vb;
    pwcom::makeDoubleArray(a, 3, &va);
    pwcom::makeDoubleArray(b, 3, &vb);
    ASSERT_EQ(entities->AddFixedLine(va, vb, nullptr), S_OK);
  }
  zarn_gwx_releaseGrdxObject();
  ASSERT_EQ(run(kHatch), pwhost::kExitOk);
  ASSERT_TRUE(hasEntry(recordName(kHatchPolyKey, 1)));
  int lines = 0, solids = 0;
  countEntities(1, lines, solids);
  EXPECT_EQ(lines, 10);
  CStringArray list;
  getRecordHandles(kHatchPolyKey, 1, list);
  PwDbLine* first = nullptr;
  ASSERT_EQ(pwdbOpenObject(first, idFromHandle(list[0]), PwDb::kForRead), Pwdb::eOk);
  EXPECT_NEAR(first->endPoint().y, -4.0, 1e-9);
  first->close();
  // The alignment's polyline image was only borrowed.
  PwDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(pwdbOpenObject(ms, db()->modelSpaceId(), PwDb::kForRead), Pwdb::eOk);
  std::unique_ptr<PwDbBlockTableRecordIterator> it(ms->newIterator());
  // No polyline was drawn by the test, so any found here would be the image made for hatching and
  // left behind.
  int images = 0;
  for (; !it->done(); it->step()) {
    PwDbEntity* e = nullptr;
    if (it->getEntity(e, PwDb::kForRead) != Pwdb::eOk) continue;
    if (PwDbPolyline::cast(e)) ++images;
    e->close();
  }
  ms->close();
  EXPECT_EQ(images, 0);
}

TEST_F(HatchCommand, EveryInfoButtonShowsItsPicturesAndReturns) {
  start();
  std::wstring script = L"GWX_HATCHPOLY\ndlg check IDC_PERPENDICULAR 1\n";
  // Each info button opens a dialog of its own, which the IDOK closes before the next button is
  // clicked; the final IDCANCEL then closes the hatch dialog.
  for (int id : {214, 215, 216, 217, 236, 237}) script += L"dlg click " + std::to_wstring(id) + L"\ndlg click IDOK\n";
  script += L"dlg click IDCANCEL\n";
  ASSERT_EQ(run(script), pwhost::kExitOk);
  size_t pictures = 0;
  // Stepping one character past each hit keeps it from being found again; npos ends the loop.
  for (size_t at = 0; (at = capture.text().find(L"picture 360x233", at)) != std::wstring::npos; ++at) ++pictures;
  // Three of the buttons show one picture and three show two, nine in all.
  EXPECT_EQ(pictures, 3u * 1 + 3u * 2);
  EXPECT_TRUE(transcriptHas(L"Dialog 204 \"Variable Schraffurdichte\""));
}

namespace {

TEST_F(HatchCommand, TheLayerListShowsItsLayerInATooltipWhenTheMouseIsOverIt) {
  start();
  ASSERT_EQ(run(L"GWX_HATCHPOLY\ndlg hover IDC_LAYER\ndlg hover IDC_UPPER\ndlg select IDC_LAYER 0\n"
                L"dlg hover IDC_LAYER\ncancel\n"),
            pwhost::kExitOk);
  const std::wstring& t = capture.text();
  // The fill slope's layer at first; off the list the tip goes; then the layer chosen.
  const size_t first = t.find(L"Tooltip: \"B\u00f6schung_Auftrag\"");
  // The transcript echoes the script's own lines, so this line marks the moment of the choice and
  // splits the tips into those before and those after it.
  const size_t chosen = t.find(L"dlg select IDC_LAYER 0");
  ASSERT_NE(first, std::wstring::npos) << WideToUtf8(t);
  ASSERT_NE(chosen, std::wstring::npos);
  EXPECT_LT(first, chosen);
  EXPECT_NE(t.find(L"Tooltip: \"0\"", chosen), std::wstring::npos) << WideToUtf8(t);
  // The next tip after the first one is already the tip for layer "0", so hovering over the upper
  // pick button in between showed none.
  EXPECT_EQ(t.find(L"Tooltip:", first + 1), t.find(L"Tooltip: \"0\"", chosen)) << "nothing over the pick button";
}

using velm::CImageButtonWithStyle;

// The dialog of the command, asked at its opening what it made of its controls.
class ProbedDialog : public CMyDialog1 {
 public:
  using CMyDialog1::CMyDialog1;
  // No real width is negative, so -1 shows that OnInitDialog was not reached.
  int dropped = -1;
  int themed = 0;  // pick buttons drawn by the themed button class

 protected:
  // The controls exist only while the dialog is open, so they have to be asked here and the
  // answers kept in members that can still be read after DoModal returns. The base class goes
  // first, since it sets up the list and the buttons that are being examined.
  BOOL OnInitDialog() override {
    CMyDialog1::OnInitDialog();
    dropped = static_cast<CComboBox*>(GetDlgItem(kIdLayerList))->GetDroppedWidth();
    for (int id : {kIdUpperPick, kIdLowerPick, kIdPointsPick})
      if (GetDlgItem(id)->IsKindOf(RUNTIME_CLASS(CImageButtonWithStyle))) ++themed;
    return TRUE;
  }
};

TEST_F(HatchCommand, ThePickButtonsDrawThemedAndTheLayerListFitsItsLongestName) {
  start();
  ASSERT_EQ(run(L"LAYER\nBoeschungsschraffur_Nord_Ost\n\n"), pwhost::kExitOk);
  ASSERT_TRUE(velm::themeApi().bind(Utf8ToWide(VELM_STANDIN_THEME).c_str()));
  // The test opens the dialog itself instead of through a command, so the script is set without
  // run(). It has to be in place before DoModal, which would otherwise have no input to end it.
  Console::instance().setSource(pwin::textSource(L"cancel\n", L"t.scr"));
  // Created before the dialog so that it catches the buttons' painting.
  pwui::DrawingLog log;
  {
    ProbedDialog dialog(nullptr, 0);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The longest layer name, 28 characters of 6 pixels, one more, edges and scroll bar.
    EXPECT_EQ(dialog.dropped, 28 * 6 + 6 + 2 * 2 + 17);
    EXPECT_EQ(dialog.themed, 3);
  }
  velm::themeApi().bind(L"UxTheme.dll");
  // The edge buttons are enabled, the points button not: its picture greyed.
  const auto upper = log.lastPaint(kIdUpperPick);
  const auto points = log.lastPaint(kIdPointsPick);
  // The size is asserted first because entries 1 and 2 are read below: the themed background and
  // then the picture over it.
  ASSERT_GE(upper.size(), 3u);
  ASSERT_GE(points.size(), 3u);
  // The 27 characters cover the text up to the state number; whatever the log adds after it is not
  // compared. For a push button, state 1 is normal and state 4 is disabled.
  EXPECT_EQ(upper[1].substr(0, 27), L"theme BUTTON part 1 state 1");
  EXPECT_EQ(upper[2].substr(0, 19), L"state bitmap 16x16 ");
  EXPECT_EQ(points[1].substr(0, 27), L"theme BUTTON part 1 state 4");
  EXPECT_EQ(points[2].substr(points[2].size() - 9), L" disabled");
}

}  // namespace
