/*
 * Checks the requests for points, numbers, texts and keywords against prepared input lines. A test
 * puts a source on the one shared console, calls pwedInitGet where the next request needs flags or
 * keywords, makes the request and compares the return code, the value and the console's state. The
 * source decides what an unfit answer does: a script stops with its name and line, a terminal is
 * asked again.
 */
#include "pwsdk/ed/ed_input.h"

#include <gtest/gtest.h>

#include <deque>

#include "pwsdk/ed/ed_sysvar.h"
#include "pwsdk/db/rb_chain.h"
#include "win/console.h"

using pwin::Console;

namespace {

// The input stream of one test, and its transcript.
class Input {
 public:
  // The capture is a member and so already runs when the source is set; the destructor takes the
  // source away before the capture ends.
  explicit Input(const std::wstring& lines) { Console::instance().setSource(pwin::textSource(lines, L"t.scr")); }
  ~Input() { Console::instance().setSource(nullptr); }
  const std::wstring& transcript() const { return m_capture.text(); }

 private:
  pwin::TranscriptCapture m_capture;
};

// A terminal: a person who can try again.
class Terminal : public pwin::InputSource {
 public:
  explicit Terminal(std::deque<std::wstring> lines) : m_lines(std::move(lines)) {}
  // False means the end of the input, here once the prepared lines are used up.
  bool next(std::wstring& line) override {
    if (m_lines.empty()) return false;
    line = m_lines.front();
    m_lines.pop_front();
    return true;
  }
  std::wstring where() const override { return L"terminal"; }
  // This answer is what makes the console ask again instead of stopping.
  bool interactive() const override { return true; }

 private:
  std::deque<std::wstring> m_lines;
};

void setLastPoint(double x, double y, double z) {
  resbuf rb{};
  rb.restype = RT3DPOINT;
  rb.resval.rpoint[0] = x;
  rb.resval.rpoint[1] = y;
  rb.resval.rpoint[2] = z;
  ASSERT_EQ(pwedSetVar(L"LASTPOINT", &rb), RTNORM);
}

}  // namespace

TEST(EdInput, PointAnswers) {
  // With the base (100, 200, 300), @10,5 gives (110, 205, 300): a relative point without z keeps
  // the z it starts from, while a plain 1,2 gets z 0. After an empty line or a cancel the point
  // keeps the zeros it had.
  struct Case {
    const wchar_t* answer;
    bool withBase;
    int rc;
    double x, y, z;
  } cases[] = {
      {L"1,2", false, RTNORM, 1, 2, 0},
      {L"1,2,3", true, RTNORM, 1, 2, 3},
      {L"@10,5", true, RTNORM, 110, 205, 300},     // relative to the base point
      {L"@10,5", false, RTNORM, 11, 12, 13},       // relative to the last point
      {L"", false, RTNONE, 0, 0, 0},
      {L"cancel", true, RTCAN, 0, 0, 0},
      {L"  CANCEL ", true, RTCAN, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.answer)));
    // Set anew for each case, so the relative answers do not depend on the cases before.
    setLastPoint(1, 7, 13);
    Input input(std::wstring(c.answer) + L"\n");
    const double base[3] = {100, 200, 300};
    double p[3] = {0, 0, 0};
    EXPECT_EQ(pwedGetPoint(c.withBase ? base : nullptr, L"Point: ", p), c.rc);
    EXPECT_EQ(p[0], c.x);
    EXPECT_EQ(p[1], c.y);
    EXPECT_EQ(p[2], c.z);
    // A typed cancel is a valid answer and does not stop the script.
    EXPECT_FALSE(Console::instance().aborted());
  }
}

TEST(EdInput, AnAnswerThatDoesNotFitStopsTheScriptWithTheLineNamed) {
  // The lambdas capture nothing and so fit a plain function pointer; each brings its own flags and
  // buffers.
  struct Case {
    const wchar_t* lines;
    int (*ask)();
    const wchar_t* error;
  } cases[] = {
      {L"1,2\nabc\n",
       [] {
         double p[3];
         pwedGetPoint(nullptr, L"P1: ", p);
         return pwedGetPoint(nullptr, L"P2: ", p);
       },
       L"t.scr:2: the answer \"abc\" does not fit: expected a point x,y[,z]"},
      {L"40000\n",
       [] {
         // The limit is that of 16 bits, although the int behind the pointer could hold 40000.
         int i;
         return pwedGetInt(L"N: ", &i);
       },
       L"t.scr:1: the answer \"40000\" does not fit: expected a whole number from -32768 to 32767"},
      {L"-1\n",
       [] {
         // Both flags are set; -1 breaks the one against negative numbers, and the message names
         // that one.
         pwedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
         double r;
         return pwedGetReal(L"R: ", &r);
       },
       L"t.scr:1: the answer \"-1\" does not fit: expected a number that is not negative"},
      {L"\n",
       [] {
         pwedInitGet(RSG_NONULL, L"Ja Nein");
         double r;
         return pwedGetReal(L"R: ", &r);
       },
       L"t.scr:1: the answer \"\" does not fit: an empty line is not allowed here (or one of the keywords Ja Nein)"},
      {L"two words\n",
       [] {
         // The 0 forbids blanks within the text; a 1 allows them, as the next case passes.
         wchar_t s[20];
         return pwedGetString(0, L"S: ", s);
       },
       L"t.scr:1: the answer \"two words\" does not fit: expected a text without blanks"},
      {L"abcdef\n",
       [] {
         // The size of the array counts, less one place for the terminator: six leave room for
         // five characters.
         wchar_t s[6];
         return pwedGetString(1, L"S: ", s);
       },
       L"t.scr:1: the answer \"abcdef\" does not fit: expected a text of at most 5 characters"},
      {L"li\n",
       [] {
         // li begins both keywords and so chooses neither; an abbreviation has to fit one alone.
         pwedInitGet(0, L"Links Linie");
         wchar_t k[20];
         return pwedGetKword(L"K: ", k);
       },
       L"t.scr:1: the answer \"li\" does not fit: expected one of the keywords Links Linie"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.error)));
    Input input(c.lines);
    EXPECT_EQ(c.ask(), RTCAN);
    EXPECT_TRUE(Console::instance().aborted());
    EXPECT_EQ(Console::instance().error(), c.error);
    // Once the run is stopped every further request cancels without reading.
    double p[3];
    EXPECT_EQ(pwedGetPoint(nullptr, L"Again: ", p), RTCAN);
  }
}

TEST(EdInput, OnTheTerminalAnAnswerThatDoesNotFitIsAskedAgain) {
  pwin::TranscriptCapture capture;
  // The first answer does not fit and is reported in the transcript, then the same request takes
  // the second.
  Console::instance().setSource(std::make_unique<Terminal>(std::deque<std::wstring>{L"abc", L"3,4"}));
  double p[3];
  EXPECT_EQ(pwedGetPoint(nullptr, L"Point: ", p), RTNORM);
  EXPECT_EQ(p[0], 3.0);
  EXPECT_FALSE(Console::instance().aborted());
  EXPECT_NE(capture.text().find(L"*** the answer \"abc\" does not fit: expected a point x,y[,z]"), std::wstring::npos);
  Console::instance().setSource(nullptr);
}

TEST(EdInput, KeywordsAnswerOtherRequestsForTheNextRequestOnly) {
  // One line for each request: the keyword's abbreviation, an empty line, a number.
  Input input(L"b\n\n7\n");
  pwedInitGet(RSG_NONULL, L"Bulge Close");
  double p[3];
  // The return code tells only that a keyword came; pwedGetInput then gives its full spelling,
  // Bulge for the typed b.
  EXPECT_EQ(pwedGetPoint(nullptr, L"Next point [Bulge/Close]: ", p), RTKWORD);
  wchar_t keyword[8];
  EXPECT_EQ(pwedGetInput(keyword), RTNORM);
  EXPECT_EQ(std::wstring(keyword), L"Bulge");
  // The flags and keywords are gone: an empty line is allowed again.
  double r = 1;
  EXPECT_EQ(pwedGetReal(L"Bulge: ", &r), RTNONE);
  // An empty line leaves the variable as it was.
  EXPECT_EQ(r, 1.0);
  int i = 0;
  EXPECT_EQ(pwedGetInt(L"N: ", &i), RTNORM);
  EXPECT_EQ(i, 7);
  // A buffer too small for the keyword is refused, not overrun.
  wchar_t tiny[3];
  EXPECT_EQ(pwedGetInput(tiny), RTERROR);
}

TEST(EdInput, TextsAndKeywords) {
  // Blanks around a text are dropped from the value but stay in the transcript, which repeats the
  // line as typed.
  Input input(L"  Achse 1  \n\nhöhen\nX\n");
  wchar_t text[20];
  EXPECT_EQ(pwedGetString(1, L"Name: ", text), RTNORM);
  EXPECT_EQ(std::wstring(text), L"Achse 1");
  // For a text an empty line is an answer, the empty string with RTNORM, where a number request
  // gives RTNONE.
  EXPECT_EQ(pwedGetString(0, L"Name: ", text), RTNORM);
  EXPECT_EQ(std::wstring(text), L"");
  pwedInitGet(0, L"Höhenzahlen Tiefenzahlen");
  EXPECT_EQ(pwedGetKword(L"Art: ", text), RTNORM);
  EXPECT_EQ(std::wstring(text), L"Höhenzahlen");
  // RSG_OTHER lets an answer through that is no keyword, just as it was typed.
  pwedInitGet(RSG_OTHER, L"Höhenzahlen Tiefenzahlen");
  EXPECT_EQ(pwedGetKword(L"Art: ", text), RTNORM);
  EXPECT_EQ(std::wstring(text), L"X");
  EXPECT_EQ(input.transcript(), L"Name:   Achse 1  \nName: \nArt: höhen\nArt: X\n");
}

TEST(EdInput, TheInputEndingInsideARequestCancelsIt) {
  Input input(L"");
  int i = 5;
  EXPECT_EQ(pwedGetInt(L"N: ", &i), RTCAN);
  EXPECT_EQ(i, 5);
  // Running out of lines stops the run, unlike a typed cancel, though both return RTCAN.
  EXPECT_TRUE(Console::instance().aborted());
}
