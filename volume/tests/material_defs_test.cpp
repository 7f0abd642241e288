/*
 * Checks the text form of material definitions, reading and writing, and the rules a material must
 * meet. An element is a name, a kind and attributes; a head element with its children makes a
 * record, and records become the positions of a tVolumeData. The tests climb in that order, then
 * check rule results on records built in code, and last how typed numbers are read. Each parse
 * gets a fresh tVolumeData, so the expected position counts start from zero.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "volume/core/material_defs.h"

using namespace vol;

namespace {

// Spelled exactly as formatMaterialRecord writes it, because the round trip compares against this
// text. The closing ";" also lets other records be joined directly before or after it.
const CString kFill = L"Fill *t 0 *attr =Ground *t 2 *attr 1=Design *t 2 *attr 0;";

TEST(MaterialDefs, ElementGrammarBothWays) {
  struct Case {
    const wchar_t* text;
    const wchar_t* name;
    const wchar_t* kind;
    std::vector<CString> attributes;
  };
  // Words are split at blanks and joined again with one, so the double blank in "Two  words" comes
  // back single.
  const Case cases[] = {
      {L"Dam *t 0 *attr ", L"Dam", L"0", {}},
      {L"Top *t 2 *attr 1", L"Top", L"2", {L"1"}},
      {L"Two  words *t 2 *attr 3", L"Two words", L"2", {L"3"}},
      {L"Layer *t 0 *attr 0.250", L"Layer", L"0", {L"0.250"}},
      // Without *attr every word from the second on is an attribute.
      {L"Top *t 2 9", L"Top", L"2", {L"*t", L"2", L"9"}},
      // Without *t the name is empty and the second word is the kind.
      {L"Top 2 *attr 1", L"", L"2", {L"1"}},
      // The last *t ends the name.
      {L"a *t b *t 1 *attr ", L"a *t b", L"1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.text));
    MaterialElement e;
    ASSERT_TRUE(readMaterialElement(c.text, e));
    EXPECT_EQ(e.name, c.name);
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.attributes, c.attributes);
  }
  MaterialElement broken;
  // Nothing follows *t, so there is no kind to read and the element is refused.
  EXPECT_FALSE(readMaterialElement(L"Top *t", broken));

  MaterialRecord r;
  r.head = {L"Dam", L"0", {}};
  r.children = {{L"Top", L"2", {L"1"}}, {L"Base", L"2", {L"0"}}};
  EXPECT_EQ(formatMaterialRecord(r), L"Dam *t 0 *attr =Top *t 2 *attr 1=Base *t 2 *attr 0;");
  r.head.attributes = {L"0.250"};
  r.children = {{L"Top", L"2", {}}, {L"Base", L"2", {}}};
  // An empty attribute list still leaves "*attr " with its trailing blank before "=" or ";".
  EXPECT_EQ(formatMaterialRecord(r), L"Dam *t 0 *attr 0.250=Top *t 2 *attr =Base *t 2 *attr ;");
}

TEST(MaterialDefs, RecordsReadBackAsWritten) {
  const auto records = readMaterialDefinitions(kFill + L"Dam *t 0 *attr =Shape *t 1 *attr ;");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(formatMaterialRecord(records[0]), kFill);
  EXPECT_EQ(records[1].children.front().kind, L"1");
  // A record that breaks the grammar is kept with its fault, not thrown away.
  const auto broken = readMaterialDefinitions(L"Bad *t 0 *attr =Top *t;" + kFill);
  ASSERT_EQ(broken.size(), 2u);
  // The fault holds just the element that failed, while the source holds the whole record without
  // its ";".
  EXPECT_EQ(broken[0].fault, L"Top *t");
  EXPECT_EQ(broken[0].source, L"Bad *t 0 *attr =Top *t");
  EXPECT_TRUE(broken[1].fault.IsEmpty());
}

TEST(MaterialDefs, PositionsPerProcedure) {
  tVolumeData d;
  ASSERT_TRUE(parseMaterialDefs(kFill, kReb21003, d));
  ASSERT_EQ(d.positions.size(), 1u);
  const tPosition& p = *d.positions[0];
  EXPECT_EQ(p.name, L"Fill");
  ASSERT_EQ(p.surfaces.size(), 2u);
  EXPECT_EQ(p.surfaces[0]->name, L"Ground");
  EXPECT_EQ(p.surfaces[0]->role, L"1");
  EXPECT_EQ(p.surfaces[1]->role, L"0");

  // The closing ";" lost: the last material is read all the same.
  tVolumeData unclosed;
  parseMaterialDefs(kFill.Left(kFill.GetLength() - 1), kReb21003, unclosed);
  EXPECT_EQ(unclosed.positions.size(), 1u);

  // Corridor shapes count for 21.003 only.
  const CString shapes = L"Pave *t 0 *attr =Belag *t 1 *attr ;";
  for (int procedure : {kReb21003, kReb21013, kReb21033}) {
    SCOPED_TRACE(procedure);
    tVolumeData s;
    parseMaterialDefs(shapes, procedure, s);
    // The shape is the record's sole child, so under the other procedures no position is created
    // at all, not even an empty one.
    EXPECT_EQ(s.positions.size(), procedure == kReb21003 ? 1u : 0u);
  }

  // 21.033: thickness from the head, surfaces without role; a decimal comma counts.
  tVolumeData layer;
  parseMaterialDefs(L"Kies *t 0 *attr 0,25=Top *t 2 *attr 1=Base *t 2 *attr ;", kReb21033, layer);
  ASSERT_EQ(layer.positions.size(), 1u);
  EXPECT_DOUBLE_EQ(layer.positions[0]->thickness, 0.25);
  // Top carries the attribute 1, which 21.003 would take as its role; here it is dropped.
  EXPECT_TRUE(layer.positions[0]->surfaces[0]->role.IsEmpty());
}

TEST(MaterialDefs, RulesOfAMaterial) {
  // Builds a material with one surface per role, named S0, S1 and so on, so the names stay
  // distinct and the roles make the difference.
  auto material = [](std::vector<const wchar_t*> roles) {
    MaterialRecord r;
    r.head = {L"M", L"0", {}};
    int i = 0;
    for (const wchar_t* role : roles) {
      CString n;
      n.Format(L"S%d", i++);
      r.children.push_back({n, L"2", {role}});
    }
    return r;
  };
  struct Case {
    std::vector<const wchar_t*> roles;
    int procedure;
    int result;
  };
  // Roles 0 and 1 may each occur twice, 2 and 3 once; one more gives -2 to -5 in role order. A
  // single surface is enough for 21.033 but not for 21.003.
  const Case cases[] = {
      {{L"0", L"1"}, kReb21003, 0},
      {{L"0"}, kReb21003, -1},
      {{L"0"}, kReb21033, 0},
      {{L"0", L"0", L"0"}, kReb21003, -2},
      {{L"1", L"1", L"1", L"0"}, kReb21013, -3},
      {{L"0", L"1", L"2", L"2"}, kReb21003, -4},
      {{L"0", L"1", L"3", L"3"}, kReb21003, -5},
      {{L"0", L"7"}, kReb21003, -6},
      {{L"0", L"0", L"1", L"1", L"2", L"3"}, kReb21003, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.result));
    EXPECT_EQ(checkMaterialRecord(material(c.roles), c.procedure), c.result);
  }
  MaterialRecord shapes;
  shapes.head = {L"P", L"0", {}};
  // One shape over the limit gives -7; removing it below leaves exactly kMaxCorridorShapes, which
  // passes.
  for (int i = 0; i < kMaxCorridorShapes + 1; ++i) shapes.children.push_back({L"C", L"1", {}});
  EXPECT_EQ(checkMaterialRecord(shapes, kReb21003), -7);
  shapes.children.pop_back();
  EXPECT_EQ(checkMaterialRecord(shapes, kReb21003), 0);
}

TEST(MaterialDefs, UserNumbersTakeTheDecimalComma) {
  struct Case {
    const wchar_t* text;
    double value;
    bool whole;
  };
  // The value comes from the leading number, so "1,5m" reads 1.5 though it is not wholly a number.
  // "abc" and "" read 0, which isUserNumber tells apart from a typed zero.
  const Case cases[] = {{L"0,5", 0.5, true},   {L"0.5", 0.5, true}, {L"  2", 2, true},
                        {L"1,5m", 1.5, false}, {L"abc", 0, false}, {L"", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.text));
    EXPECT_DOUBLE_EQ(readUserNumber(c.text), c.value);
    EXPECT_EQ(isUserNumber(c.text), c.whole);
  }
  EXPECT_EQ(readUserInteger(L"3x"), 3);
  EXPECT_EQ(readUserInteger(L"x3"), 0);
}

}  // namespace
