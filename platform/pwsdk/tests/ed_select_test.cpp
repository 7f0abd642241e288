/*
 * Runs entity picking, selection sets, their filters and the wildcard matcher, mostly against a
 * small drawing. The fixture opens that drawing as the current document and feeds scripted lines
 * to the console, from which pwedEntSel and pwedSSGet take their answers; prompts and replies are
 * read back from the transcript. A set is held by a name that must be freed, which members() does
 * after copying the ids. The order in which SetUp adds entities matters, because filter results,
 * the topmost hit and the last entity depend on it.
 */
#include "pwsdk/ed/ed_select.h"

#include <gtest/gtest.h>

#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "win/console.h"

using pwin::Console;

namespace {

// Filter items built by hand: pwutBuildList ends its list at code 0, the type code.
resbuf* item(int code, const wchar_t* text) {
  resbuf* rb = pwutNewRb(code);
  rb->resval.rstring = pwutNewString(text);
  return rb;
}
// Overloaded beside double, so a call has to pass a real short, as in short{1}: a plain int would
// fit both equally and not compile.
resbuf* item(int code, short value) {
  resbuf* rb = pwutNewRb(code);
  rb->resval.rint = value;
  return rb;
}
resbuf* item(int code, double value) {
  resbuf* rb = pwutNewRb(code);
  rb->resval.rreal = value;
  return rb;
}
resbuf* item(int code) { return pwutNewRb(code); }
// Links the items in the given order and hands the list to the caller, who releases it with
// pwutRelRb.
resbuf* chain(std::initializer_list<resbuf*> items) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  // tail is null only for the first item, which becomes the head; later ones hang on the previous
  // item's rbnext.
  for (resbuf* rb : items) {
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
  }
  return head;
}

// A drawing with a few entities as the open document; the input stream is a script.
class Picking : public testing::Test {
 protected:
  void SetUp() override {
    // The manager takes over the database, so db below is a borrowed pointer that must not be used
    // after closeDocument().
    pwDocManagerPtr()->openDocument(std::make_unique<PwDbDatabase>(), L"");
    db = pwdbHostApplicationServices()->workingDatabase();
    PwDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, PwDb::kForWrite), Pwdb::eOk);
    auto* achsen = new PwDbLayerTableRecord;
    achsen->setName(L"Achsen");
    achsen->setColorIndex(1);
    ASSERT_EQ(layers->add(achsen), Pwdb::eOk);
    achsen->close();
    layers->close();
    // The name is registered before add() attaches extended data under it further down.
    ASSERT_EQ(pwdbRegApp(L"VELM"), RTNORM);

    lower = add(new PwDbLine({0, 0, 0}, {10, 0, 0}));
    auto* onAchsen = new PwDbLine({0, 5, 0}, {10, 5, 0});
    // The layer has colour 1 but the line gets none of its own, which is why the colour filter
    // finds only the polyline.
    onAchsen->setLayer(L"Achsen");
    axis = add(onAchsen);
    auto* pline = new PwDbPolyline;
    pline->addVertexAt(0, {0, 10});
    pline->addVertexAt(1, {10, 10});
    pline->setColorIndex(1);
    polyline = add(pline);
    auto* label = new PwDbText({20, 20, 0}, L"Km 0+100");
    resbuf* xdata = pwutBuildList(1001, L"VELM", 1000, L"label", 0);
    text = add(label, xdata);
    pwutRelRb(xdata);
    upper = add(new PwDbLine({0, 0, 0}, {10, 0, 0}));  // drawn over `lower`
    // The id is kept after erasing, so that tests can name a handle that still resolves but cannot
    // be selected.
    erased = add(new PwDbLine({0, 30, 0}, {10, 30, 0}));
    PwDbEntity* e = nullptr;
    ASSERT_EQ(pwdbOpenObject(e, erased, PwDb::kForWrite), Pwdb::eOk);
    e->erase();
    e->close();
  }

  void TearDown() override {
    Console::instance().setSource(nullptr);
    pwhost::clearPickFirst();
    pwDocManagerPtr()->closeDocument();
  }

  PwDbObjectId add(PwDbEntity* entity, const resbuf* xdata = nullptr) {
    PwDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForWrite), Pwdb::eOk);
    PwDbObjectId id;
    EXPECT_EQ(space->appendPwDbEntity(id, entity), Pwdb::eOk);
    if (xdata) {
      EXPECT_EQ(entity->setXData(xdata), Pwdb::eOk);
    }
    entity->close();
    space->close();
    return id;
  }

  static std::wstring hex(PwDbObjectId id) { return id.handle().text(); }
  void input(const std::wstring& lines) { Console::instance().setSource(pwin::textSource(lines, L"t.scr")); }

  // The entities of a set, freed afterwards.
  static std::vector<PwDbObjectId> members(const pw_name set) {
    std::vector<PwDbObjectId> out;
    long n = 0;
    EXPECT_EQ(pwedSSLength(set, &n), RTNORM);
    for (long i = 0; i < n; ++i) {
      pw_name entity;
      EXPECT_EQ(pwedSSName(set, i, entity), RTNORM);
      PwDbObjectId id;
      pwdbGetObjectId(id, entity);
      out.push_back(id);
    }
    pwedSSFree(set);
    return out;
  }

  PwDbDatabase* db = nullptr;
  PwDbObjectId lower, axis, polyline, text, upper, erased;
};

}  // namespace

TEST_F(Picking, EntSelPicksByHandleOrNearestToAPoint) {
  // For the handle pick the expected point is 0,5, where the axis line starts. For a point pick it
  // is the typed point, not the nearest one on the entity: 5,5.3 stays 5.3 although the axis lies
  // at y 5.
  struct Case {
    std::wstring answer;
    int rc;
    PwDbObjectId entity;
    double x, y;
  } cases[] = {
      {L"pick " + hex(axis), RTNORM, axis, 0, 5},
      {L"PICK 5,5.3", RTNORM, axis, 5, 5.3},
      {L"pick 5,0.1", RTNORM, upper, 5, 0.1},  // the one on top
      {L"pick 20.2,20", RTNORM, text, 20.2, 20},
      {L"pick 50,50", RTERROR, {}, 0, 0},
      {L"", RTERROR, {}, 0, 0},
      {L"cancel", RTCAN, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.answer));
    pwin::TranscriptCapture capture;
    input(c.answer + L"\n");
    pw_name entity = {0, 0};
    pw_point at = {0, 0, 0};
    ASSERT_EQ(pwedEntSel(L"\nSelect a line: ", entity, at), c.rc);
    // An empty answer, a miss and a cancel are answers in their own right and do not stop the
    // script.
    EXPECT_FALSE(Console::instance().aborted());
    if (c.rc != RTNORM) continue;
    EXPECT_EQ(c.rc, 5100);
    PwDbObjectId id;
    ASSERT_EQ(pwdbGetObjectId(id, entity), Pwdb::eOk);
    EXPECT_EQ(id, c.entity);
    EXPECT_EQ(at[0], c.x);
    EXPECT_EQ(at[1], c.y);
  }
}

TEST_F(Picking, APickThatNamesNoEntityOfModelSpaceDoesNotFit) {
  struct Case {
    std::wstring answer;
    std::wstring error;
  } cases[] = {
      {L"pick " + hex(db->namedObjectsDictionaryId()),
       L"the object " + hex(db->namedObjectsDictionaryId()) + L" is not an entity (PwDbDictionary)"},
      {L"pick " + hex(erased), L"the entity " + hex(erased) + L" is erased"},
      {L"pick FFFF", L"no object has the handle FFFF"},
      {L"pick @1,1", L"expected pick HANDLE or pick x,y"},
      {L"select 1,1", L"expected pick HANDLE or pick x,y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.answer));
    input(c.answer + L"\n");
    pw_name entity;
    pw_point at;
    // An answer of the wrong form or one naming an unusable object gives RTCAN, whereas a point
    // with nothing near it gives RTERROR in the test above.
    EXPECT_EQ(pwedEntSel(nullptr, entity, at), RTCAN);
    EXPECT_EQ(Console::instance().error(), L"t.scr:1: the answer \"" + c.answer + L"\" does not fit: " + c.error);
  }
}

TEST_F(Picking, FiltersTestTypeLayerColourAndApplication) {
  // A row holds its filter until the loop releases it. Items next to each other must all match, so
  // LINE with layer 0 leaves axis out. Inside <OR one match is enough, and the result still comes
  // in drawing order: axis before text, though TEXT is named first.
  struct Case {
    const char* what;
    resbuf* filter;
    std::vector<PwDbObjectId> expected;
  } cases[] = {
      {"type", chain({item(0, L"LINE")}), {lower, axis, upper}},
      {"type wild cards", chain({item(0, L"*POLYLINE,TEXT")}), {polyline, text}},
      {"negated type", chain({item(0, L"~LINE")}), {polyline, text}},
      {"layer ignoring case", chain({item(8, L"achsen")}), {axis}},
      {"colour", chain({item(62, short{1})}), {polyline}},
      {"application", chain({item(-3), item(1001, L"VELM")}), {text}},
      {"next to each other", chain({item(0, L"LINE"), item(8, L"0")}), {lower, upper}},
      {"or", chain({item(-4, L"<OR"), item(0, L"TEXT"), item(8, L"Achsen"), item(-4, L"OR>")}), {axis, text}},
      {"not", chain({item(-4, L"<not"), item(0, L"LINE"), item(-4, L"NOT>")}), {polyline, text}},
      {"another group code", chain({item(40, 2.5)}), {}},
      {"open group", chain({item(-4, L"<OR"), item(0, L"LINE")}), {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    pw_name set = {0, 0};
    // "X" goes through the whole drawing and needs no line from the console.
    const int rc = pwedSSGet(L"X", nullptr, nullptr, c.filter, set);
    pwutRelRb(c.filter);
    // A filter without matches and a group left open both end in RTERROR, with no set to read or
    // free.
    if (c.expected.empty()) {
      EXPECT_EQ(rc, RTERROR);
      continue;
    }
    ASSERT_EQ(rc, RTNORM);
    EXPECT_EQ(members(set), c.expected);
  }
  EXPECT_EQ(pwhost::openSelectionSets(), 0);
}

TEST_F(Picking, ASelectionLineTakesHandlesAndPointsThroughTheFilter) {
  pwin::TranscriptCapture capture;
  // Three lines for three calls: a selection, an empty line for Enter and a cancel. Of the
  // targets, 50,50 hits nothing, the text fails the filter, 5,10 hits the polyline and the
  // repeated axis joins once, which leaves axis and polyline.
  input(L"select " + hex(axis) + L" 50,50 " + hex(text) + L" 5,10 " + hex(axis) + L"\n\ncancel\n");
  resbuf* filter = chain({item(0, L"LINE,LWPOLYLINE")});
  // The "$" in the mode makes pwedSSGet use these; the calls below without it show "Select
  // objects: ".
  const wchar_t* prompts[2] = {L"Lines: ", L"Remove: "};
  pw_name set = {0, 0};
  ASSERT_EQ(pwedSSGet(L":$", prompts, nullptr, filter, set), RTNORM);
  EXPECT_EQ(members(set), (std::vector<PwDbObjectId>{axis, polyline}));
  EXPECT_EQ(pwedSSGet(nullptr, nullptr, nullptr, filter, set), RTERROR);
  EXPECT_EQ(pwedSSGet(L"_:S", nullptr, nullptr, filter, set), RTCAN);
  pwutRelRb(filter);
  EXPECT_EQ(capture.text(), L"Lines: select " + hex(axis) + L" 50,50 " + hex(text) + L" 5,10 " + hex(axis) +
                                L"\nNothing found at 50,50.\n3 found, 1 left out by the filter\n"
                                L"Select objects: \nSelect objects: cancel\n");
  EXPECT_FALSE(Console::instance().aborted());
}

TEST_F(Picking, SingleSelectionWithOwnPromptsAnswersEnterWithTheErrorStatus) {
  pwin::TranscriptCapture capture;
  input(L"\nselect " + hex(polyline) + L"\n");
  // The edge filter of the hatch dialogs: types between <OR and OR>.
  resbuf* filter = chain({item(-4, L"<OR"), item(0, L"LINE"), item(0, L"LWPOLYLINE"), item(0, L"GRDX_ALIGNMENT"),
                          item(-4, L"OR>")});
  const wchar_t* prompts[2] = {L"\nDGM wählen <Eingabetaste ruft Auswahlliste auf>: ", L"\nDGM abwählen: "};
  pw_name set = {0, 0};
  // Enter is how a user asks for the list instead: -5001.
  EXPECT_EQ(pwedSSGet(L"_:S:$", prompts, nullptr, filter, set), -5001);
  ASSERT_EQ(pwedSSGet(L"_:S:$", prompts, nullptr, filter, set), RTNORM);
  EXPECT_EQ(members(set), (std::vector<PwDbObjectId>{polyline}));
  pwedSSFree(set);
  EXPECT_EQ(capture.text(), L"\nDGM wählen <Eingabetaste ruft Auswahlliste auf>: \n"
                            L"\nDGM wählen <Eingabetaste ruft Auswahlliste auf>: select " + hex(polyline) +
                                L"\n1 found\n");

  // The second prompt of the pair is the removing one.
  capture.clear();
  // Axis and polyline join, REMOVE switches to taking out, and axis leaves again, so the polyline
  // remains.
  input(L"select " + hex(axis) + L" " + hex(polyline) + L" REMOVE " + hex(axis) + L"\n");
  ASSERT_EQ(pwedSSGet(L":$", prompts, nullptr, filter, set), RTNORM);
  EXPECT_EQ(members(set), (std::vector<PwDbObjectId>{polyline}));
  pwedSSFree(set);
  pwutRelRb(filter);
  EXPECT_NE(capture.text().find(L"\nDGM abwählen: " + hex(axis) + L"\n1 found\n"), std::wstring::npos)
      << WideToUtf8(capture.text());
}

TEST_F(Picking, PickFirstPreviousAndLastSelections) {
  std::wstring problem;
  // The handles are given against the drawing order, and the set keeps the order given.
  ASSERT_TRUE(pwhost::selectPickFirst(hex(text) + L" " + hex(lower), problem)) << problem;
  // The refused call leaves the earlier selection in place, as the "I" call below shows.
  EXPECT_FALSE(pwhost::selectPickFirst(hex(erased), problem));
  EXPECT_EQ(problem, L"the entity " + hex(erased) + L" is erased");
  pw_name set;
  ASSERT_EQ(pwedSSGet(L"I", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(members(set), (std::vector<PwDbObjectId>{text, lower}));
  ASSERT_EQ(pwedSSGet(L"P", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(members(set), (std::vector<PwDbObjectId>{text, lower}));
  // The line added last is erased, so the last entity is upper.
  ASSERT_EQ(pwedSSGet(L"L", nullptr, nullptr, nullptr, set), RTNORM);
  EXPECT_EQ(members(set), (std::vector<PwDbObjectId>{upper}));
  pwhost::clearPickFirst();
  EXPECT_EQ(pwedSSGet(L"I", nullptr, nullptr, nullptr, set), RTERROR);
  EXPECT_EQ(pwedSSGet(L"W", nullptr, nullptr, nullptr, set), RTERROR);
}

TEST_F(Picking, SetsAreEditedAndFreedByName) {
  pw_name name, set, other;
  pwdbGetPwName(name, axis);
  // Without an entity and a set the call makes a new, empty set.
  ASSERT_EQ(pwedSSAdd(nullptr, nullptr, set), RTNORM);
  ASSERT_EQ(pwedSSAdd(name, set, other), RTNORM);
  // Adding to a set answers the same set, so other is a second copy of its name and needs no
  // freeing of its own.
  EXPECT_EQ(other[0], set[0]);
  EXPECT_EQ(pwedSSAdd(name, set, other), RTNORM);  // once only
  EXPECT_EQ(pwedSSMemb(name, set), RTNORM);
  int length = 0;
  EXPECT_EQ(pwedSSLength(set, &length), RTNORM);
  EXPECT_EQ(length, 1);
  pw_name entity;
  EXPECT_EQ(pwedSSName(set, 1, entity), RTERROR);
  EXPECT_EQ(pwedSSDel(name, set), RTNORM);
  EXPECT_EQ(pwedSSMemb(name, set), RTERROR);
  EXPECT_EQ(pwedSSFree(set), RTNORM);
  EXPECT_EQ(pwedSSFree(set), RTERROR);
  EXPECT_EQ(pwedSSLength(set, &length), RTERROR);
  EXPECT_EQ(pwhost::openSelectionSets(), 0);
}

// Deletions anywhere in a large set keep the others' positions in join order, and an
// entity added again joins at the end.
TEST_F(Picking, SetPositionsFollowDeletionsAndReadding) {
  std::vector<PwDbObjectId> ids;
  for (int i = 0; i < 150; ++i) ids.push_back(add(new PwDbLine({i * 1.0, 50, 0}, {i * 1.0, 60, 0})));
  pw_name set, result, name;
  ASSERT_EQ(pwedSSAdd(nullptr, nullptr, set), RTNORM);
  for (const auto& id : ids) {
    pwdbGetPwName(name, id);
    ASSERT_EQ(pwedSSAdd(name, set, result), RTNORM);
  }
  std::vector<PwDbObjectId> expected;
  for (size_t i = 0; i < ids.size(); ++i) {
    pwdbGetPwName(name, ids[i]);
    // Takes out the 34 multiples of three from 0 to 99 and the 49 entries from 101 to 149, 83 of
    // 150, so 67 stay. Scattered and adjoining positions both occur, and the 76th deletion, at i =
    // 142, is the first to leave less than half.
    if (i % 3 == 0 || i > 100) {
      ASSERT_EQ(pwedSSDel(name, set), RTNORM);  // past half gone: the set is packed again
      EXPECT_EQ(pwedSSDel(name, set), RTERROR);
    } else {
      expected.push_back(ids[i]);
    }
  }
  pwdbGetPwName(name, ids[0]);
  ASSERT_EQ(pwedSSAdd(name, set, result), RTNORM);
  // It was first at the start and now belongs at position 67, after the 67 that stayed.
  expected.push_back(ids[0]);
  long length = 0;
  ASSERT_EQ(pwedSSLength(set, &length), RTNORM);
  ASSERT_EQ(length, static_cast<long>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "position " << i);
    pw_name entity;
    ASSERT_EQ(pwedSSName(set, static_cast<long>(i), entity), RTNORM);
    PwDbObjectId id;
    ASSERT_EQ(pwdbGetObjectId(id, entity), Pwdb::eOk);
    EXPECT_EQ(id, expected[i]);
    EXPECT_EQ(pwedSSMemb(entity, set), RTNORM);
  }
  // Taking the first and deleting it empties the set in order.
  for (size_t i = 0; i < expected.size(); ++i) {
    // Asking for position 0 on every turn shows that the rest move up after a deletion.
    pw_name first;
    ASSERT_EQ(pwedSSName(set, 0, first), RTNORM);
    PwDbObjectId id;
    ASSERT_EQ(pwdbGetObjectId(id, first), Pwdb::eOk);
    EXPECT_EQ(id, expected[i]);
    ASSERT_EQ(pwedSSDel(first, set), RTNORM);
  }
  pw_name none;
  EXPECT_EQ(pwedSSName(set, 0, none), RTERROR);
  EXPECT_EQ(pwedSSFree(set), RTNORM);
}

TEST(Wildcards, MatchLikeTheHostsSelectionFilters) {
  // A comma separates alternatives and a backquote takes the next character literally. A leading ~
  // turns round the whole list, not just its first part: "~LINE,ARC" refuses ARC, though ARC is
  // not LINE. # stands for a digit and @ for a letter, ä included.
  struct Case {
    const wchar_t* pattern;
    const wchar_t* text;
    bool match;
  } cases[] = {
      {L"LINE", L"line", true},        {L"*LINE", L"LWPOLYLINE", true},   {L"*LINE", L"LINES", false},
      {L"A?", L"AB", true},            {L"A?", L"A", false},              {L"L#", L"L1", true},
      {L"L#", L"LX", false},           {L"@1", L"ä1", true},              {L"~LINE", L"ARC", true},
      {L"~LINE,ARC", L"ARC", false},   {L"ARC,TEXT", L"TEXT", true},      {L"A`,B", L"A,B", true},
      {L"A`*", L"AB", false},          {L"", L"", true},                  {L"*", L"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.pattern) + L" ~ " + c.text));
    EXPECT_EQ(pwed::matchWildcard(c.pattern, c.text), c.match);
  }
}
