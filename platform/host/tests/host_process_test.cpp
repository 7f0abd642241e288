// pwhost as a program: a script in, the transcript and the exit status out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// A run with standard error kept apart, and the dumps its DUMP commands wrote.
struct HostRun : velm::testing::HostRun {
  // The dump a DUMP command wrote (the n-th, from 0).
  std::string dump(int n = 0) const {
    // The searched text is 14 characters long with its newline, so adding 14 lands on the dump's
    // first character. A DUMP followed by a handle does not match. With fewer than n + 1 dumps the
    // result is empty.
    size_t at = 0;
    for (int i = 0; i <= n; ++i) {
      at = transcript.find("Command: DUMP\n", at);
      if (at == std::string::npos) return {};
      at += 14;
    }
    // The dump ends at the next command prompt. If there is none, find gives npos and the
    // oversized length makes substr run to the end of the transcript.
    return transcript.substr(at, transcript.find("Command: ", at) - at);
  }
};

// Each test gets its own fixture object and so its own scratch folder, while several runs within
// one test share it. That lets a later run open a drawing an earlier one saved.
class Pwhost : public testing::Test {
 protected:

  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // pwhost starts.
  void write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }

  // Runs pwhost in the test's folder with the arguments; the input is typed on the
  // terminal when given. A shell command before it (a limit) applies to it.
  HostRun run(const std::string& arguments, const std::string& typed = "", const std::string& before = "") const {
    velm::testing::HostRunOptions how;
    how.input = typed;
    // An empty text means no terminal, so a test that needs one has to type at least one line.
    how.terminal = !typed.empty();
    how.separateErrors = true;
    how.before = before;
    return {velm::testing::runPwhostIn(folder, arguments, how)};
  }

  // The lines piped into pwhost's standard input.
  HostRun piped(const std::string& lines, const std::string& arguments) const {
    velm::testing::HostRunOptions how;
    how.input = lines;
    how.separateErrors = true;
    return {velm::testing::runPwhostIn(folder, arguments, how)};
  }

  // Each call overwrites s.scr, and the expected messages below name that file with line numbers
  // counted from the start of the text given here. Options go before the script name.
  HostRun script(const std::string& lines, const std::string& options = "") const {
    write("s.scr", lines);
    return run(options + " s.scr");
  }

  // Must stay declared before folder, which is initialized from it; members are initialized in the
  // order of their declaration.
  velm::testing::ScratchFolder m_scratch;
  const fs::path& folder = m_scratch.path();
};

// A drawing of every kind the host's commands make.
constexpr char kBuildDrawing[] =
    "LAYER\nAchsen\n1\n"
    "LINE\n0,0\n100,0\n100,50\n\n"
    "PLINE\n0,10\nb\n0.5\n20,10\nc\n"
    "LAYER\nGelände\n\n"
    "3DPOLY\n0,0,100\n10,0,101.5\n10,10,102.25\n\n"
    "TEXT\n5,5\n2.5\n90\nKm 0+000 Ä\n";

}  // namespace

TEST_F(Pwhost, PromptsAndAnswersAreEchoedToTheTranscript) {
  // One answer for each prompt. The relative point @1,2 comes back as 1,2,0, the text loses its
  // outer blanks though the echo keeps them, and "t" is enough to choose Tiefenzahlen.
  const HostRun r = script("TESTPROMPTS\n@1,2\n2.5\n-7\n  Achse 1 \nt\nQUIT\n", "--load host_test_plugin");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("Command: TESTPROMPTS\n"
                     "Point: @1,2\npoint RTNORM 1,2,0\n"
                     "Real: 2.5\nreal RTNORM 2.5\n"
                     "Integer: -7\ninteger RTNORM -7\n"
                     "Text:   Achse 1 \ntext RTNORM [Achse 1]\n"
                     "Beschriftungsausgabe als [Höhenzahlen/Tiefenzahlen] <Tiefenzahlen>: t\n"
                     "keyword RTNORM [Tiefenzahlen]\n"
                     "Command: QUIT\n"))
      << r.transcript;
}

TEST_F(Pwhost, CancelAndEmptyAnswersEndWhatTheyEndAndTheRunGoesOn) {
  // Two empty answers give RTNONE for the point and the real, and "cancel" gives RTCAN at the
  // integer. The command ends there without asking for the text, so LAYER is read as the next
  // command.
  const HostRun r = script("TESTPROMPTS\n\n\ncancel\nLAYER\nRoads\n\n", "--load host_test_plugin");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("Point: \npoint RTNONE 0,0,0\nReal: \nreal RTNONE 0\nInteger: cancel\ninteger RTCAN 0\n")) << r.transcript;
  EXPECT_TRUE(r.says("Current layer: Roads (colour 7).\n"));
}

TEST_F(Pwhost, AScriptErrorStopsTheRunNamingTheLine) {
  // The expected error is stored bare: the transcript shows it after "*** " and standard error
  // after "pwhost: ". The number is that of the line that did not fit, so FOO after a three-line
  // LAYER is 4.
  struct Case {
    std::string lines;
    std::string error;
  } cases[] = {
      {"LAYER\nA\n\nFOO\n", "s.scr:4: Unknown command \"FOO\"."},
      {"LINE\n0,0\nabc\n", "s.scr:3: the answer \"abc\" does not fit: expected a point x,y[,z]"},
      {"LINE 0,0\n", "s.scr:1: the command LINE takes its input on the lines that follow, not on the command line"},
      {"DUMP xyz\n", "s.scr:1: DUMP takes a handle (hexadecimal), not \"xyz\""},
      {"select FFFF\n", "s.scr:1: no object has the handle FFFF"},
      {"LAYER\nbad<name\n", "s.scr:2: \"bad<name\" is not a valid layer name"},
      {"LAYER\nA\n300\n", "s.scr:3: expected a colour index from 1 to 255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    // The appended SAVEAS is a tripwire: if any line after the failed one ran, after.dxf would
    // exist.
    const HostRun r = script(c.lines + "SAVEAS after.dxf\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.says("*** " + c.error + "\n")) << r.transcript;
    // Compared whole, so nothing else may appear on standard error.
    EXPECT_EQ(r.errors, "pwhost: " + c.error + "\n");
    EXPECT_FALSE(fs::exists(folder / "after.dxf"));
  }
}

TEST_F(Pwhost, OnTheTerminalAnUnknownCommandIsOnlyReported) {
  // The same unknown command that stops a script leaves status 0 here, and the LAYER typed after
  // it still takes effect.
  const HostRun r = run("", "FOO\nLAYER\nRoads\n\nQUIT\n");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("*** Unknown command \"FOO\".\n"));
  EXPECT_TRUE(r.says("Current layer: Roads (colour 7).\n"));
}

TEST_F(Pwhost, OnTheTerminalAnErrorBoxIsShownOnceAndTheSessionGoesOn) {
  // TESTBOX reads the kind of box and its text from the lines that follow, and "msg ok" answers
  // the box. The box has shown the reason, so runCommand must not print it again with "*** ".
  const HostRun r = run("--load host_test_plugin", "TESTBOX\nerror\nNo data.\nmsg ok\nLAYER\nRoads\n\nQUIT\n");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("Message box (error): No data.\n")) << r.transcript;
  EXPECT_FALSE(r.says("*** No data.")) << r.transcript;
  EXPECT_TRUE(r.says("Current layer: Roads (colour 7).\n"));
}

TEST_F(Pwhost, LinesPipedInAreAScriptThatStopsAtTheFailedCommand) {
  struct Case {
    std::string lines;
    int status;
    std::string error;  // standard error
  };
  const Case cases[] = {
      {"# a comment\nLAYER\nRoads\n\nOPEN nowhere/a.dxf\nLAYER\nAfter\n\n", 1,
       "pwhost: stdin:5: the command OPEN failed: The drawing was not opened: "},
      {"FOO\nLAYER\nAfter\n\n", 1, "pwhost: stdin:1: Unknown command \"FOO\"."},
      {"TESTBOX\nerror\nNo data.\nmsg ok\nLAYER\nAfter\n\n", 1,
       "pwhost: stdin:4: the command TESTBOX failed: No data."},
      {"TESTBOX\nquestion\nGo on?\nmsg yes\nLAYER\nAfter\n\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const HostRun r = piped(c.lines, "--load host_test_plugin");
    EXPECT_EQ(r.status, c.status) << r.errors;
    // Only the beginning is compared, since the reason for OPEN goes on after the expected text.
    // For the last case the expected text is empty, and the status and the layer do the checking.
    EXPECT_EQ(r.errors.substr(0, c.error.size()), c.error);
    EXPECT_EQ(r.says("Current layer: After"), c.status == 0) << r.transcript;
  }
}

TEST_F(Pwhost, WhatCannotStartIsNamedWithExitStatusTwo) {
  // The value R25 has no quotes and no kind prefix, so the second line is the one refused.
  write("bad.reg", "[HKEY_CURRENT_USER\\Software]\n\"CurVer\"=R25\n");
  write("s.scr", "QUIT\n");
  // The cases fail at different stages: the last two while parsing the arguments, missing.scr when
  // the input is opened, and the others in Session::start. Those others need an existing s.scr, or
  // the missing script would be reported first.
  struct Case {
    std::string arguments;
    std::string error;
  } cases[] = {
      {"--load no_such_module s.scr", "Cannot find the module \"no_such_module\" on the search path."},
      {"--registry bad.reg s.scr", "bad.reg:2: unknown kind of value (a quoted text, dword:, expand: or hex:)"},
      {"missing.dxf s.scr", "missing.dxf"},
      {"missing.scr", "cannot read the script missing.scr"},
      {"--frobnicate", "unknown option --frobnicate"},
      {"a.scr b.scr", "more than one script given: a.scr and b.scr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // No text is typed, so the run gets no terminal to wait on if it should start after all.
    const HostRun r = run(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
  }
}

TEST_F(Pwhost, ADrawingTooLargeForTheMemoryIsNamedAtStart) {
  // 150,000 lines take some 100 MB once read; pwhost starts in less than 25 MB.
  {
    // The inner block closes the stream, so the file is complete before pwhost reads it.
    std::ofstream out(folder / "large.dxf");
    out << "  0\nSECTION\n  2\nENTITIES\n";
    // Handles count up in hexadecimal from 100, so no two lines share one. The stream is switched
    // back to decimal before the coordinates, which would otherwise be written in hexadecimal as
    // well.
    for (int i = 0; i < 150000; ++i)
      out << "  0\nLINE\n  5\n" << std::hex << 0x100 + i << std::dec << "\n  8\nRoads\n 10\n" << i
          << ".5\n 20\n0.0\n 11\n" << i << ".5\n 21\n12.25\n";
    out << "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nENDSEC\n  0\nEOF\n";
  }
  write("s.scr", "QUIT\n");
  // The run without a limit comes first: if the file itself could not be read, the failure under
  // the limit would prove nothing.
  ASSERT_EQ(run("large.dxf s.scr").status, 0) << "the drawing itself is sound";
  // The limit is in units of 1024 bytes, so 65536 is 64 MB: enough for the program to start, too
  // little for the drawing once read.
  const HostRun r = run("large.dxf s.scr", "", "ulimit -v 65536");
  EXPECT_EQ(r.status, 2) << r.errors;
  EXPECT_NE(r.errors.find("pwhost: Cannot read the drawing " + (folder / "large.dxf").string() +
                          ": there is not enough memory for it."),
            std::string::npos)
      << r.errors;
}

TEST_F(Pwhost, SaveAsAndOpenKeepTheDrawing) {
  // The first dump is taken before saving and the second after reopening the saved file, so equal
  // texts mean the listed content survived the round trip.
  const HostRun first = script(std::string(kBuildDrawing) + "DUMP\nSAVEAS plan.dxf\nOPEN plan.dxf\nDUMP\n");
  ASSERT_EQ(first.status, 0) << first.errors << first.transcript;
  EXPECT_TRUE(first.says("Saved " + (folder / "plan.dxf").string() + ".\n"));
  const std::string before = first.dump(0);
  // These checks keep the comparison from passing on two empty or incomplete dumps, and the
  // umlauts show that non-ASCII names and texts are kept.
  EXPECT_NE(before.find("LWPOLYLINE"), std::string::npos) << before;
  EXPECT_NE(before.find("Gelände"), std::string::npos);
  EXPECT_NE(before.find("Km 0+000 Ä"), std::string::npos);
  EXPECT_EQ(first.dump(1), before);

  // And in a run of its own, opened from the command line.
  write("dump.scr", "DUMP\n");
  // A separate process has nothing left in memory from the first run, so this dump can come only
  // from the file.
  const HostRun second = run("plan.dxf dump.scr");
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_EQ(second.dump(), before);
  // SAVE writes back to the file it came from.
  write("save.scr", "LINE\n0,0\n1,1\n\nSAVE\n");
  // SAVE is given no name, so the path in its message must come from the drawing named on the
  // command line.
  const HostRun third = run("plan.dxf save.scr");
  ASSERT_EQ(third.status, 0) << third.errors;
  EXPECT_TRUE(third.says("Saved " + (folder / "plan.dxf").string() + ".\n"));
}

TEST_F(Pwhost, ACommandThatFailsStopsTheScriptAtItsLine) {
  // The file breaks off inside a LINE, with no end of section and no end of file.
  write("broken.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n");
  write("empty.cui", "# no menu yet\n");
  fs::create_directory(folder / "sub");
  const std::string sub = (folder / "sub").string();
  struct Case {
    std::string lines;
    std::string where;
    std::string reason;
  } cases[] = {
      {"OPEN broken.dxf\n", "s.scr:5: the command OPEN failed: ", "The drawing was not opened: Cannot read the drawing "},
      {"OPEN\nmissing.dxf\n", "s.scr:6: the command OPEN failed: ", "/missing.dxf: it does not exist."},
      {"OPEN sub\n", "s.scr:5: the command OPEN failed: ", "Cannot read the drawing " + sub + ": it is a folder."},
      {"MENULOAD sub\n", "s.scr:5: the command MENULOAD failed: ", "Cannot read the menu file " + sub + ": it is a folder."},
      {"MENULOAD empty.cui\n", "s.scr:5: the command MENULOAD failed: ", "/empty.cui: the file holds no menu."},
      {"SAVEAS no-folder/x.dxf\n", "s.scr:5: the command SAVEAS failed: ", "No such file or directory"},
      {"APPLOAD no_such_module\n", "s.scr:5: the command APPLOAD failed: ", "Cannot find the module \"no_such_module\""},
      {"PLOT no-folder/x.svg\n", "s.scr:5: the command PLOT failed: ", "The plot was not written: Cannot write the file "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const HostRun r = script("LINE\n0,0\n1,1\n\n" + c.lines + "SAVEAS after.dxf\n");
    EXPECT_EQ(r.status, 1) << r.transcript;
    // Searching backwards from position 0 can match only there, so this tests how the message
    // begins. The reason is looked for anywhere, as a path may stand before it.
    EXPECT_EQ(r.errors.rfind("pwhost: " + c.where, 0), 0u) << r.errors;
    EXPECT_NE(r.errors.find(c.reason), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(folder / "after.dxf")) << "nothing after the failed line runs";
  }
}

TEST_F(Pwhost, OnTheTerminalAFailedOpenKeepsTheOpenDrawing) {
  write("broken.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n");
  // The line is drawn before the failing OPEN and is not in the broken file, so finding it
  // afterwards shows that the old document is still the current one.
  const HostRun r = run("", "LINE\n0,0\n1,1\n\nOPEN broken.dxf\nDUMP\nQUIT\n");
  EXPECT_EQ(r.status, 0) << r.errors;
  const size_t failed = r.transcript.find("*** The drawing was not opened: ");
  ASSERT_NE(failed, std::string::npos) << r.transcript;
  // The search starts at the failure message, so only the output of the later DUMP can satisfy it.
  EXPECT_NE(r.transcript.find(" LINE owner ", failed), std::string::npos) << r.transcript;
}

TEST_F(Pwhost, AScriptMayStartWithAByteOrderMarkButAnswersMustBeUtf8) {
  // The literal is split before the "e" because that letter is a hexadecimal digit and would be
  // read as part of the escape. The mark at the start must not become part of the first command's
  // name.
  const HostRun good = script("\xEF\xBB\xBFLAYER\nStra\xC3\x9F" "e\n\n");
  EXPECT_EQ(good.status, 0) << good.errors;
  EXPECT_TRUE(good.says("Current layer: Stra\xC3\x9F" "e (colour 7).\n")) << good.transcript;
  // Latin-1 text would once have become U+FFFD and made a layer of that name.
  const HostRun bad = script("LAYER\nStra\xDF" "e\n\nSAVEAS after.dxf\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.errors, "pwhost: s.scr:2: the line is not UTF-8 text\n");
  EXPECT_FALSE(fs::exists(folder / "after.dxf"));
}

TEST_F(Pwhost, PlotWritesModelSpaceAsSvg) {
  const HostRun r = script(std::string(kBuildDrawing) + "PLOT plan.svg\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The file name is given without a folder, but the message shows the full path.
  EXPECT_TRUE(r.says("Plotted model space to " + (folder / "plan.svg").string() + ".\n"));
  const std::string svg = velm::testing::fileContents(folder / "plan.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // The closing tag shows that the file was written to its end.
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  EXPECT_NE(svg.find("Km 0+000"), std::string::npos);
}

TEST_F(Pwhost, SetVarSetsAVariableAsItsKindOfValueIsTyped) {
  // The three variables take a real, a point and an integer. The empty height in TEXT accepts the
  // default, which must now be 1.5. SETVAR GRIDUNIT gives the name on the command line, so only
  // the value follows.
  const HostRun r = script("SETVAR\nTEXTSIZE\n1.5\nTEXT\n0,0\n\n0\nKm\nSETVAR GRIDUNIT\n20,5\nSETVAR\nSORTENTS\n3\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("Height <1.5>: \n")) << r.transcript;
  EXPECT_TRUE(r.says("Set GRIDUNIT.\n")) << r.transcript;
  EXPECT_TRUE(r.says("Set SORTENTS.\n")) << r.transcript;
  // Three ways to be refused: a name that does not exist, a variable that cannot be set, and a
  // number that does not fit, where 3 was accepted above.
  struct Case {
    const char* lines;
    const char* reason;
  } refused[] = {
      {"SETVAR\nNOSUCH\n", "There is no variable named NOSUCH."},
      {"SETVAR\nDWGNAME\nx.dxf\n", "The variable DWGNAME is read-only or does not take that value."},
      {"SETVAR\nSORTENTS\n500\n", "The variable SORTENTS is read-only or does not take that value."},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.lines);
    const HostRun bad = script(std::string(c.lines) + "SAVEAS after.dxf\n");
    EXPECT_EQ(bad.status, 1) << bad.transcript;
    EXPECT_NE(bad.errors.find(c.reason), std::string::npos) << bad.errors;
    EXPECT_FALSE(fs::exists(folder / "after.dxf"));
  }
}

TEST_F(Pwhost, PlotLeavesOutWhatCannotBeDrawnAndSaysSo) {
  // The second line ends at 1e308, beyond the limit of 1e15, while the first is an ordinary one
  // that must still be plotted.
  const HostRun r = script("LINE\n0,0\n100,50\n\nLINE\n0,0\n1e308,1e308\n\nPLOT far.svg\n");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("1 part of the drawing could not be drawn (a coordinate, radius or text height beyond 1e15 or "
                     "not a number) and were left out of the plot.\n"))
      << r.transcript;
  const std::string svg = velm::testing::fileContents(folder / "far.svg");
  // A coordinate that overflowed would be printed as "inf".
  EXPECT_EQ(svg.find("inf"), std::string::npos) << svg;
  // Only the 100 by 50 line counts towards the extents. With a margin of 5 on each side the width
  // is 110 and the height 60, and as y points down in SVG, the top edge is at -50 - 5 = -55.
  EXPECT_NE(svg.find("viewBox=\"-5 -55 110 60\""), std::string::npos) << svg;
}

TEST_F(Pwhost, ASelectionPromptTakesHandlesAndPointsThroughTheCommandsFilter) {
  // The points hit the line, the text and the polyline, and the last hits nothing. The filter
  // drops the text, so 3 found less 1 leaves 2. A point with nothing there is reported without
  // stopping the run.
  const HostRun r = script(std::string(kBuildDrawing) + "TESTSELECT\nselect 50,0 5,5 0,10 500,500\n",
                           "--load host_test_plugin");
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("Lines and polylines: select 50,0 5,5 0,10 500,500\nNothing found at 500,500.\n"
                     "3 found, 1 left out by the filter\nselected RTNORM 2: "))
      << r.transcript;
  EXPECT_TRUE(r.says(" PwDbLine ")) << r.transcript;
  EXPECT_TRUE(r.says(" PwDbPolyline\n")) << r.transcript;
}

TEST_F(Pwhost, ColourDialogJigAndLispCallsAreAnsweredByScriptLines) {
  // Colour 300 is out of range and stops the script, so the answers that succeed are tested in a
  // second run below.
  const HostRun r = script(
      "PLINE\n0,0\n10,0\n10,10\n\n"
      "TESTCOLOR\ncolor 1\n"
      "TESTCOLOR\ncolor bylayer\ncolor 300\n",
      "--load host_test_plugin");
  // The dialog echoes its prompt and a line that does not fit stops the run.
  EXPECT_TRUE(r.says("Color dialog (current 42, layer colour 0): color 1\ncolor OK 1 rgb ff0000\n")) << r.transcript;
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("expected color 1..255"), std::string::npos) << r.errors;

  // The polyline runs from 0,0 over 10,0 to 10,10. The second jig is cancelled after one move, and
  // the run has to go on to the function calls.
  const HostRun good = script(
      "PLINE\n0,0\n10,0\n10,10\n\n"
      "TESTCOLOR\ncancel\n"
      "TESTJIG\npick 5,0\ndrag 4,3\ndrag 12,4\n12,5\n"
      "TESTJIG\npick 5,0\ndrag 1,1\ncancel\n"
      "(TestCount (entlast))\n(TestCount (handent \"1\") 7)\n(TestCount 3)\n(testhalf 5)\n(TestHalf (TestHalf 3.0))\n"
      "QUIT\n",
      "--load host_test_plugin");
  EXPECT_EQ(good.status, 0) << good.errors;
  EXPECT_TRUE(good.says("color cancelled 42 rgb")) << good.transcript;
  // The rubber line follows each cursor move; the accepted point is 15 along the curve.
  EXPECT_TRUE(good.says("Station: drag 4,3\n  jig at 4,3,0\n")) << good.transcript;
  // The point of the curve nearest to 12,5 is 10,5, which is 10 along the first side plus 5 up the
  // second: station 15.
  EXPECT_TRUE(good.says("Station: 12,5\n  jig at 12,5,0\nstation 15.000\n")) << good.transcript;
  EXPECT_TRUE(good.says("jig cancelled\n")) << good.transcript;
  EXPECT_TRUE(good.says("(TestCount (handent \"1\") 7)\n7\n")) << good.transcript;
  // An error the function itself reports is only echoed; the calls after it still run and the
  // status stays 0.
  EXPECT_TRUE(good.says("(TestCount 3)\n; error: First argument should be an entity name.\n")) << good.transcript;
  EXPECT_TRUE(good.says("(testhalf 5)\n2.5\n")) << good.transcript;
  // The inner call gives 1.5 and the outer one halves it again. The call before, in lower case,
  // shows that case does not matter in function names.
  EXPECT_TRUE(good.says("(TestHalf (TestHalf 3.0))\n0.75\n")) << good.transcript;

  // A function no module defines stops the run like an unknown command; after the
  // module is unloaded its functions are gone.
  const HostRun gone = script("(TestHalf 2)\nAPPUNLOAD host_test_plugin\n(TestHalf 2)\n", "--load host_test_plugin");
  // The same call works before APPUNLOAD, so the later failure is due to the unloading.
  EXPECT_TRUE(gone.says("(TestHalf 2)\n1.0\n")) << gone.transcript;
  EXPECT_EQ(gone.status, 1);
  EXPECT_NE(gone.errors.find("no function definition: TestHalf"), std::string::npos) << gone.errors;
}

TEST_F(Pwhost, AnExtensionsFatalStopEndsTheHostAtOnce) {
  const HostRun r = script("TESTABORT\nLINE\n0,0\n1,0\n\n", "--load host_test_plugin");
  // Status 3 cannot come from runCommands, which returns only 0 or 1: the process ends inside the
  // command.
  EXPECT_EQ(r.status, 3);
  EXPECT_TRUE(r.says("Command: TESTABORT\n*** Fatal error: Class mismatch\n")) << r.transcript;
  EXPECT_FALSE(r.says("Command: LINE")) << r.transcript;
  EXPECT_NE(r.errors.find("fatal error: Class mismatch"), std::string::npos) << r.errors;
}

TEST_F(Pwhost, AnApplicationClassRegistersItsTablesAndReachesTheHostsAutomation) {
  // "hallo" calls APPHELLO by its local name in lower case. The last two lines repeat earlier
  // requests after the module is unloaded, and the final one is meant to stop the run with status
  // 1.
  const HostRun r = script("COMMANDS TESTAPP\nhallo\n(AppEcho \"x\")\nAPPMENU\nAPPMENU\nMENUGROUPS\n"
                           "APPUNLOAD host_test_app\nCOMMANDS TESTAPP\n(AppEcho 1)\n",
                           std::string("--load host_test_app --search-path '") + VELM_SUPPORT + "'");
  EXPECT_TRUE(r.says("host_test_app: 2 command(s) registered\n")) << r.transcript;
  EXPECT_TRUE(r.says("TESTAPP APPHELLO (HALLO), flags 1\nTESTAPP APPMENU, flags 1\n2 command(s) in the group TESTAPP."))
      << r.transcript;
  EXPECT_TRUE(r.says("hello from the application class")) << r.transcript;
  EXPECT_TRUE(r.says("(AppEcho \"x\")\n\"x\"\n")) << r.transcript;
  EXPECT_TRUE(r.says("Command: APPMENU\n\nLoading... GWX_Extension.cui -> OK")) << r.transcript;
  // The second APPMENU finds the group already loaded and replaces it, so an unload precedes the
  // load.
  EXPECT_TRUE(r.says("Unloading... GWX_EXTENSION -> OK\nLoading... GWX_Extension.cui -> OK")) << r.transcript;
  EXPECT_TRUE(r.says("0 command(s) in the group TESTAPP.")) << r.transcript;
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.errors.find("no function definition: AppEcho"), std::string::npos) << r.errors;
}

TEST_F(Pwhost, UndoTakesBackTheLastCommandThatChangedTheDrawing) {
  // COMMANDS changes nothing, yet runCommand starts an undo mark for it as well. The first UNDO
  // must pass over that mark and reach LINE; the second then finds nothing.
  const HostRun r = script("LINE\n0,0\n10,0\n\nCOMMANDS\nUNDO\nUNDO\nPLOT a.svg\n");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("Command: UNDO\nUndone: LINE\nCommand: UNDO\nNothing to undo.\n")) << r.transcript;
  EXPECT_EQ(velm::testing::fileContents(folder / "a.svg").find("<path"), std::string::npos)
      << "the line is gone from the plot";
}

TEST_F(Pwhost, TheKitsMenuFileLoadsFromTheSearchPathAsItsGroup) {
  // Loading the same file twice gives only a message, and the MENUGROUPS after it must still run.
  const HostRun r = script("MENUGROUPS\nMENULOAD GWX_Extension.cui\nMENULOAD GWX_Extension.cui\nMENUGROUPS\n",
                           std::string("--search-path '") + VELM_SUPPORT + "'");
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.says("Command: MENUGROUPS\nNo menu group is loaded.\nMenu bar:\n")) << r.transcript;
  EXPECT_TRUE(r.says("Loaded the menu group GWX_EXTENSION.\n")) << r.transcript;
  EXPECT_TRUE(r.says("*** The menu group GWX_EXTENSION is loaded already.\n")) << r.transcript;
  EXPECT_TRUE(r.says("GWX_Extension.cui: 3 menu(s)\n  VELM REB: [Import profile (DA021) = GWX_REB021IMPORT]"))
      << r.transcript;

  // Choosing an item runs its command; an item the menu does not have stops the run.
  write("tools.cui", "menu Tools\nitem List commands = COMMANDS PWHOST\nitem Again = menu Tools | Again\nend\n");
  // Both names are typed in another case than in the file, so the lookup must ignore case. The
  // transcript shows the item's command line below the chosen line, before its output.
  const HostRun chosen = script("MENULOAD tools.cui\nmenu tools | list COMMANDS\nmenu Tools | Nothing\n");
  EXPECT_TRUE(chosen.says("Command: menu tools | list COMMANDS\nCOMMANDS PWHOST\nPWHOST OPEN")) << chosen.transcript;
  EXPECT_EQ(chosen.status, 1);
  EXPECT_NE(chosen.errors.find("the menu Tools has no item Nothing"), std::string::npos) << chosen.errors;
  // The item's own command line starts with "menu", which commandLine refuses instead of following
  // it in circles.
  const HostRun again = script("MENULOAD tools.cui\nmenu Tools | Again\n");
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.errors.find("chooses another menu item"), std::string::npos) << again.errors;
}

TEST_F(Pwhost, ModulesAreToldOfLoadDrawingsAndUnload) {
  // The point 5,0.2 lies slightly off the line at y = 0 and must still pick it. OPEN then replaces
  // the document while the module is loaded, and APPLOAD names a module that is loaded already.
  const HostRun r = script("LINE\n0,0\n10,0\n\nSAVEAS a.dxf\nTESTPICK\npick 5,0.2\nOPEN a.dxf\nAPPLOAD host_test_plugin\n",
                       "--load host_test_plugin");
  ASSERT_EQ(r.status, 0) << r.errors;
  // The module's attempt to add a second LINE is refused because Session::start registers the
  // host's commands before it loads modules.
  const size_t init = r.transcript.find("host_test_plugin: init, a second LINE: eDuplicateKey\n");
  const size_t opened = r.transcript.find("host_test_plugin: drawing opened\n");
  const size_t pick = r.transcript.find("pick 5100 ");
  // Closing and opening are searched as one text, which matches the exchange made by OPEN and not
  // the closing at the end of the run.
  const size_t closed = r.transcript.find("host_test_plugin: drawing closed\nhost_test_plugin: drawing opened\n");
  const size_t again = r.transcript.find("\"host_test_plugin.pwx\" is loaded already.\n");
  const size_t unload = r.transcript.find("host_test_plugin: unload, group removed: eOk\n");
  // Only the last position needs this check. Any other text that is missing gives npos, the
  // largest value, and fails the comparison with its successor.
  ASSERT_NE(unload, std::string::npos) << r.transcript;
  EXPECT_LT(init, opened);
  EXPECT_LT(opened, pick);
  EXPECT_LT(pick, closed);
  EXPECT_LT(closed, again);
  EXPECT_LT(again, unload);
  EXPECT_TRUE(r.says(" PwDbLine at 5,0.2\n"));
}
