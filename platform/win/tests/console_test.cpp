/*
 * Feeds scripts to the one shared console and checks the answers, the abort state and the
 * transcript. A script stays set until the next setSource, so tests that abort remove theirs at
 * the end.
 */
#include "win/console.h"

#include <gtest/gtest.h>

using pwin::Console;

TEST(Console, AnswersComeFromTheScriptAndAreEchoed) {
  pwin::TranscriptCapture capture;
  Console& c = Console::instance();
  // Comment lines are skipped, indented ones too, but the empty line is an answer.
  c.setSource(pwin::textSource(L"# comment\nLINE\n\n  # indented comment\n1,2\n", L"t.scr"));
  EXPECT_EQ(c.ask(L"Command: ", true), L"LINE");
  EXPECT_EQ(c.ask(L"Name: "), L"");
  EXPECT_EQ(c.ask(L"Point: "), L"1,2");
  // Skipped lines count: "1,2" is the fifth line.
  EXPECT_EQ(c.where(), L"t.scr:5");
  // With true as second argument, running out of input is a normal end.
  EXPECT_EQ(c.ask(L"Command: ", true), std::nullopt);
  EXPECT_FALSE(c.aborted());
  EXPECT_EQ(capture.text(), L"Command: LINE\nName: \nPoint: 1,2\nCommand: \n");
}

TEST(Console, MismatchAbortsAndLaterAsksCancel) {
  pwin::TranscriptCapture capture;
  Console& c = Console::instance();
  c.setSource(pwin::textSource(L"abc\nmore\n", L"t.scr"));
  ASSERT_EQ(c.ask(L"Point: "), L"abc");
  EXPECT_FALSE(c.mismatch(L"expected a point"));
  EXPECT_TRUE(c.aborted());
  EXPECT_EQ(c.error(), L"t.scr:1: expected a point");
  EXPECT_EQ(c.ask(L"Again: "), std::nullopt);
  EXPECT_NE(capture.text().find(L"*** t.scr:1: expected a point"), std::wstring::npos);
  // Also clears the abort.
  c.setSource(nullptr);
  EXPECT_FALSE(c.aborted());
}

TEST(Console, InputEndingInsideAPromptIsAnError) {
  pwin::TranscriptCapture capture;
  Console& c = Console::instance();
  c.setSource(pwin::textSource(L"", L"t.scr"));
  EXPECT_EQ(c.ask(L"Point: "), std::nullopt);
  EXPECT_TRUE(c.aborted());
  c.setSource(nullptr);
}
