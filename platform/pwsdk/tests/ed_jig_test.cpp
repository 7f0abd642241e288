// Drag input: cursor moves, acceptance, cancel, an empty line and other input.
#include <gtest/gtest.h>

#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "win/console.h"

namespace {

// Follows the cursor with the end of a line from the origin; counts the updates.
class LineJig : public PwEdJig {
 public:
  // The first sample always counts as a move: m_cursor starts at a default point, and a first
  // position equal to it would otherwise be lost.
  DragStatus sampler() override {
    PwGePoint3d p;
    acquirePoint(p);
    if (m_samples++ > 0 && p == m_cursor) return kNoChange;
    m_cursor = p;
    return kNormal;
  }
  bool update() override {
    ++m_updates;
    m_line.setEndPoint(m_cursor);
    return true;
  }
  // The line is a member of the jig and lives as long as it does, so the pointer is not for the
  // caller to delete. The cast is needed because the method is const.
  PwDbEntity* entity() const override { return const_cast<PwDbLine*>(&m_line); }

  PwDbLine m_line{PwGePoint3d(0, 0, 0), PwGePoint3d(0, 0, 0)};
  PwGePoint3d m_cursor;
  int m_samples = 0;
  int m_updates = 0;
};

class Jig : public ::testing::Test {
 protected:
  void input(const wchar_t* lines) { pwin::Console::instance().setSource(pwin::textSource(lines, L"j.scr")); }
  // The console outlives the test, so an unfinished or stopped script is replaced by an empty one.
  void TearDown() override { pwin::Console::instance().setSource(pwin::textSource(L"", L"empty")); }
};

TEST_F(Jig, CursorMovesUpdateTheEntityUntilAPointIsAccepted) {
  pwin::TranscriptCapture capture;
  // The first line updates the entity, the second repeats the position and does not, the third and
  // the accepted point do: three updates from four lines.
  input(L"drag 1,1\ndrag 1,1\ndrag 2,3,4\n5,6,7\n");
  LineJig jig;
  jig.setDispPrompt(L"Station: ");
  EXPECT_EQ(jig.drag(), PwEdJig::kNormal);
  EXPECT_EQ(jig.m_updates, 3) << "the repeated position changes nothing";
  EXPECT_EQ(jig.m_line.endPoint(), PwGePoint3d(5, 6, 0)) << "z only with 3D coordinates";
  jig.setUserInputControls(PwEdJig::kAccept3dCoordinates);
  input(L"5,6,7\n");
  EXPECT_EQ(jig.drag(), PwEdJig::kNormal);
  EXPECT_EQ(jig.m_line.endPoint(), PwGePoint3d(5, 6, 7));
  EXPECT_EQ(capture.text().substr(0, 45), L"Station: drag 1,1\n  jig at 1,1,0\nStation: dra");
}

TEST_F(Jig, CancelEmptyLinesAndOtherInputEndTheDragWithTheirStatus) {
  // The end of the input counts as a cancel, but an empty line gives kNull.
  struct Case {
    const wchar_t* lines;
    int controls;
    PwEdJig::DragStatus status;
  } cases[] = {
      {L"drag 1,1\ncancel\n", 0, PwEdJig::kCancel},
      {L"", 0, PwEdJig::kCancel},
      {L"\n", 0, PwEdJig::kNull},
      {L"Station 100\n", PwEdJig::kAcceptOtherInputString, PwEdJig::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status);
    input(c.lines);
    LineJig jig;
    jig.setUserInputControls(c.controls);
    EXPECT_EQ(jig.drag(), c.status);
  }
  wchar_t other[32];
  // The text accepted in the last case is still held here, so that row has to stay last.
  pwedGetInput(other);
  EXPECT_STREQ(other, L"Station 100");

  // Without other input strings such a line does not fit: a script stops there.
  input(L"Station 100\n");
  // A new jig accepts no other input, since the controls set in the loop belonged to the earlier
  // ones.
  LineJig jig;
  EXPECT_EQ(jig.drag(), PwEdJig::kCancel);
  EXPECT_TRUE(pwin::Console::instance().aborted());
  EXPECT_NE(pwin::Console::instance().error().find(L"expected a point x,y[,z] or drag x,y[,z]"), std::wstring::npos);
}

}  // namespace
