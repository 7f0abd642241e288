/*
 * Feeds definition texts to parseCorridorDefinition and definitionLines: one complete example
 * file, then short strings made in place. Accepted text is judged by the fields it fills, refused
 * text by the line and message of its DefinitionError. An expected line of 0 stands for a fault
 * that belongs to the definition as a whole, such as a missing corridor. The example test reads
 * from the source tree, so VELM_SOURCE_ROOT must point to it when the test runs.
 */
#include "grdx/corridor/corridor_definition.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "grdx/corridor/definition_text.h"
#include "grdx/geom/horizontal_alignment.h"

using namespace grdx::corridor;

namespace {

constexpr double kTolerance = 1e-9;  // m

// Binary mode hands the bytes over with their line ends unchanged. A file that cannot be opened
// gives an empty string, so a wrong path shows up at the parse and not here.
std::string exampleFile() {
  std::ifstream in(std::string(VELM_SOURCE_ROOT) + "/examples/corridor.txt", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(CorridorDefinition, ExampleFileDescribesTheWholeCorridor) {
  CorridorDefinition d;
  DefinitionError e;
  ASSERT_TRUE(parseCorridorDefinition(exampleFile(), &d, &e)) << e.line << ": " << std::string(e.message.begin(), e.message.end());
  EXPECT_EQ(d.name, L"Ortsstraße");
  EXPECT_EQ(d.description, L"Beispielstraße RQ 9");
  EXPECT_EQ(d.alignment.name, L"Achse K1");
  ASSERT_TRUE(d.alignment.placed);
  ASSERT_EQ(d.alignment.entities.size(), 5u);
  // The elements join end to end into one chain of 240 m.
  grdx::geom::HorizontalAlignment plan;
  int previous = 0;
  // Each add receives what the one before returned, starting from 0. A return of 0 stops the test,
  // so an element that does not join is caught before the length is compared.
  for (const auto& entity : d.alignment.entities) ASSERT_NE(previous = plan.add(entity, previous), 0);
  EXPECT_NEAR(plan.length(), 240.0, kTolerance);
  EXPECT_NEAR(d.alignment.entities[0].end().point.x, 60.0, kTolerance);
  EXPECT_NEAR(d.alignment.entities[0].end().point.y, 0.0, kTolerance);
  EXPECT_GT(d.alignment.entities.back().end().point.y, 0.0) << "the curve turns left";
  EXPECT_EQ(d.profile.pvis.size(), 3u);
  EXPECT_EQ(d.profile.pvis[1].curve, grdx::geom::VerticalCurve::Parabolic);
  ASSERT_EQ(d.assembly.subassemblies.size(), 4u);
  EXPECT_EQ(d.assembly.subassemblies[1].side, Side::Left);
  EXPECT_TRUE(d.assembly.subassemblies[1].lane);
  EXPECT_EQ(d.assembly.subassemblies[2].attachCode, L"ETW");
  EXPECT_EQ(d.assembly.subassemblies[0].points[1].codes, (Codes{L"ETW", L"Fahrspurrand_Außen"}));
  EXPECT_EQ(d.assembly.subassemblies[0].links[0].codes, (Codes{L"Oberkante", L"Belag", L"Pave"}));
  ASSERT_EQ(d.regions.size(), 1u);
  EXPECT_EQ(d.regions[0].frequency, 10.0);
}

TEST(CorridorDefinition, NamesExistingPartsWithoutGeometry) {
  CorridorDefinition d;
  DefinitionError e;
  // Each part is given by name alone. Without a start line the alignment counts as not placed, and
  // the profile and assembly stay empty.
  ASSERT_TRUE(parseCorridorDefinition("corridor K\nalignment A\nprofile P\nassembly RQ\nregion 0 100 20\n", &d, &e));
  EXPECT_FALSE(d.alignment.placed);
  EXPECT_TRUE(d.profile.pvis.empty());
  EXPECT_TRUE(d.assembly.subassemblies.empty());
}

TEST(CorridorDefinition, FaultsNameTheirLine) {
  const std::string head = "corridor K\nalignment A\nprofile P\nassembly RQ\n";
  struct Case {
    std::string text;
    int line;
  };
  // Many of the range cases break a limit of road_limits.h while the rest of the line is in order:
  // 100000.5 is just over the longest element, and a radius of 0.5 is under the smallest. In the
  // overlong spirals the radius 0 means straight and is allowed, so the length is at fault.
  const Case cases[] = {
      {head + "region 0 100\n", 5},
      {head + "region 0 1x0 10\n", 5},
      {head + "region 100 0 10\n", 5},
      {head + "bogus 1\n", 5},
      {head + "line 20\n", 5},                          // no start
      {"corridor K\nalignment A\nstart 0 0 100\narc 10 0 left\n", 4},
      {"corridor K\nalignment A\nstart 0 0 100\narc 10 50 up\n", 4},
      {"corridor K\nalignment A\nstart 0 0 100\nspiral 10 50 50 left\n", 4},
      {"corridor K\nprofile P\npvi 0 10 parabolic -5\n", 3},
      {head + "subassembly S\nlink 0 1\n", 0},          // no points: the assembly check
      {head + "subassembly S\npoint 0 0\nshape 0 0\n", 7},
      {head + "region 0 100 10\nsubassembly S\npoint 0 0\nattach X\n", 0},
      {"alignment A\nprofile P\nassembly RQ\nregion 0 1 1\n", 0},  // no corridor
      // Values no road has.
      {"corridor K\nalignment A\nstart 0 0 100\nspiral 2e10 0 300 left\n", 4},
      {"corridor K\nalignment A\nstart 0 0 100\nspiral 1e22 0 300 left\n", 4},
      {"corridor K\nalignment A\nstart 0 0 100\nline 100000.5\n", 4},
      {"corridor K\nalignment A\nstart 0 0 100\narc 50 0.5 left\n", 4},
      {"corridor K\nalignment A\nstart 0 0 100\nspiral 50 0 2e6 left\n", 4},
      {"corridor K\nalignment A\nstart 1e9 0 100\n", 3},
      {"corridor K\nalignment A\nstart 0 0 100 -2e7\n", 3},
      {"corridor K\nprofile P\npvi 0 2e5\n", 3},
      {"corridor K\nprofile P\npvi 3e7 10\n", 3},
      {"corridor K\nprofile P\npvi 0 10 circular 1e8\n", 3},
      {"corridor K\nprofile P\npvi 0 10 parabolic 2e5\n", 3},
      {head + "subassembly S\nlane 150\n", 6},
      {head + "subassembly S\npoint 5000 0\n", 6},
      {head + "subassembly S\npoint 0 -1e4\n", 6},
      {head + "region 0 2e7 0\n", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // New objects for each case keep a line or message from an earlier refusal out of the
    // comparison.
    CorridorDefinition d;
    DefinitionError e;
    EXPECT_FALSE(parseCorridorDefinition(c.text, &d, &e));
    EXPECT_EQ(e.line, c.line);
    EXPECT_FALSE(e.message.empty());
  }
  CorridorDefinition d;
  DefinitionError e;
  // Pins the full wording that outsideRange builds, including bounds printed without an exponent.
  ASSERT_FALSE(parseCorridorDefinition("alignment A\nstart 0 0 0\nspiral 2e10 0 300 left\n", &d, &e));
  EXPECT_EQ(e.message, L"the length must lie between 0 and 100000 m");
}

TEST(CorridorDefinition, ReadsLatin1WhereTheTextIsNoUtf8) {
  CorridorDefinition d;
  DefinitionError e;
  // The literal is split after \xdf because a hex escape takes in every hex digit that follows,
  // and the e would be one. In UTF-8 the byte DF needs a continuation byte, which e is not, so the
  // text is read as Latin-1.
  ASSERT_TRUE(parseCorridorDefinition("corridor Stra\xdf" "e\nalignment A\nprofile P\nassembly RQ\nregion 0 1 1\n", &d, &e));
  EXPECT_EQ(d.name, L"Straße");
}

TEST(CorridorDefinition, LinesAreUtf8OrElseTheDefaultCodePage) {
  // The first case also shows that the byte order mark and the carriage return are dropped. Empty
  // text still yields one empty line, not an empty list.
  const struct {
    const char* bytes;
    std::vector<std::wstring> lines;
  } cases[] = {
      {"\xEF\xBB\xBFStra\xC3\x9F" "e\r\nAchse", {L"Straße", L"Achse"}},
      {"Stra\xDF" "e\nH\xF6he", {L"Straße", L"Höhe"}},
      // A surrogate written as UTF-8 is not UTF-8: the line is read byte for byte.
      {"a\xED\xA0\x80", {L"a\u00ED\u00A0\u0080"}},
      {"", {L""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(definitionLines(c.bytes), c.lines);
  }
}
