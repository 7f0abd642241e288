/*
 * Meshes and breaklines go out as text and come back by point name, and the tests compare exact
 * bytes, indices, return values and messages. A surface needs its points before 58 or 49 lines are
 * read into it, so they are added by hand or read from 45 lines first. Reading replaces the
 * triangles already there, which lets one surface be written and then read again. Counts are lines
 * of the file, so a line of four points adds two triangles but counts once. The last tests write
 * the same points through three writers, whose identifiers must agree or the references would be
 * lost.
 */
#include "reb/core/da058.h"

#include "common/core/da045.h"
#include "reb/core/da049.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/tests/reb_test_files.h"
#include "common/tests/surface_records.h"

using reb_test::addBreakline;
using reb_test::addTriangle;
using reb_test::crlf;
using reb_test::memory;

namespace {

// A point whose description is its name.
void addPoint(tsurfacedata& data, const wchar_t* name, double y = 0, double x = 0, double z = 0) {
  reb_test::addPoint(data, name, y, x, z)->description = name;
}

// Collects what a reader sends to the command line.
struct Transcript {
  // Messages stay in order of arrival and add up when one transcript serves several readings.
  std::vector<reb::ReaderMessage> messages;
  // The function returned holds a pointer to this object, so the transcript must stay alive and in
  // its place while a reader uses it.
  reb::ReaderMessageSink sink() {
    return [this](const reb::ReaderMessage& m) { messages.push_back(m); };
  }
};

class Da058 : public reb_test::ScratchFolder {
 protected:
  tsurfacedata m_data;
};

}  // namespace

TEST_F(Da058, WritesTheColumnsTheReaderReads) {
  // The names differ from the indices, so a reader that took the text for an index could not pass.
  for (const wchar_t* name : {L"10", L"11", L"12"}) addPoint(m_data, name);
  addTriangle(m_data, 0, 1, 2, L"1");
  ASSERT_EQ(writeReb058(path("t.reb"), m_data, 0), 1);
  // The code ends in column 9, the mesh number in column 20, and the three names in columns 30, 40
  // and 50.
  EXPECT_EQ(contents("t.reb"), crlf({"58      1          1        10        11        12"}));
  m_data.triangles[0]->kz = L"x";  // must be replaced by the reader
  // The surface still holds the triangle just written; a single one afterwards shows that the
  // reader starts afresh.
  ASSERT_EQ(readReb058(path("t.reb"), m_data, 0), 1);
  ASSERT_EQ(m_data.triangles.GetSize(), 1);
  const ttriangle& t = *m_data.triangles[0];
  EXPECT_EQ(t.number, 1);
  EXPECT_EQ(t.kz, L"1");
  EXPECT_EQ(t.point1, 0);
  EXPECT_EQ(t.point2, 1);
  EXPECT_EQ(t.point3, 2);
}

TEST_F(Da058, AHorizonCodeTheRecordsKeepWholeComesBackFromBothFiles) {
  // A whole code is one or two characters of ISO 8859-1 without a blank, not even a leading one.
  // Two characters is the limit because triangle records have only columns 8-9 for it and the
  // breakline reader keeps no more. The euro sign is outside ISO 8859-1, so even a code of two
  // characters fails with it.
  const struct {
    const wchar_t* code;
    bool whole;
  } cases[] = {
      {L"01", true}, {L"GE", true},  {L"7", true},     {L"\u00c41", true},  // one byte of ISO 8859-1
      {L"", false},  {L"ABC", false}, {L"A B", false}, {L" A", false},      {L"\u20ac1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.code).str().size());
    EXPECT_EQ(isWholeKennzahl(c.code), c.whole);
    // The remaining codes are tested against the check alone; only whole ones are expected to
    // survive the files.
    if (!c.whole) continue;
    tsurfacedata data;
    for (const wchar_t* name : {L"10", L"11", L"12"}) addPoint(data, name);
    // Triangle and breakline both start with the code 0, so either one missed by setHorizonCode
    // would show after the round trip.
    addTriangle(data, 0, 1, 2, L"0");
    auto* line = new tbreakline;
    line->code = L"0";
    for (UINT v : {0u, 2u}) line->vertices.Add(v);
    data.breaklines.Add(line);
    setHorizonCode(data, c.code);
    ASSERT_EQ(writeReb058(path("t.d58"), data, 0), 1);
    ASSERT_EQ(writeReb049(path("t.d49"), data, 0), 1);
    // A second surface with the same point names receives both files, so its codes can have come
    // only from the records.
    tsurfacedata back;
    for (const wchar_t* name : {L"10", L"11", L"12"}) addPoint(back, name);
    ASSERT_EQ(readReb058(path("t.d58"), back, 0), 1);
    ASSERT_EQ(readReb049(path("t.d49"), back, 0), 1);
    ASSERT_EQ(back.triangles.GetSize(), 1);
    ASSERT_EQ(back.breaklines.GetSize(), 1);
    EXPECT_EQ(back.triangles[0]->kz, CString(c.code));
    EXPECT_EQ(back.breaklines[0]->code, CString(c.code));
  }
}

TEST_F(Da058, MeshNumbersAbove9999SurviveRoundTrip) {
  // The third corner has index i % 10 + 2, at most 11, so twelve points are enough for any number
  // of triangles.
  for (int i = 0; i < 12; ++i) addPoint(m_data, std::to_wstring(i + 1).c_str());
  // The meshes from 10000 to 10005 have numbers of five digits, which fill columns 16-20
  // completely.
  constexpr int kCount = 10005;
  for (int i = 0; i < kCount; ++i) addTriangle(m_data, i % 10, i % 10 + 1, i % 10 + 2, i < 5000 ? L"01" : L"2");
  ASSERT_EQ(writeReb058(path("t.reb"), m_data, 0), kCount);
  const std::string text = contents("t.reb");
  const size_t line10000 = 9999 * 52;  // 50 columns and CR LF a line
  // Mesh 10000 follows 9999 lines of 52 bytes and so starts at byte 519948; 15 bytes further is
  // column 16, where its number begins.
  EXPECT_EQ(text.substr(line10000 + 15, 5), "10000");
  ASSERT_EQ(readReb058(path("t.reb"), m_data, 0), kCount);
  ASSERT_EQ(m_data.triangles.GetSize(), kCount);
  for (int i = 0; i < kCount; ++i) {
    const ttriangle& t = *m_data.triangles[i];
    // The mesh number is the position in the list counted from 1, also after the change of code at
    // the 5001st triangle.
    ASSERT_EQ(t.number, i + 1);
    ASSERT_EQ(t.point1, i % 10);
    ASSERT_EQ(t.point3, i % 10 + 2);
    ASSERT_EQ(t.kz, i < 5000 ? L"01" : L"2");
  }
}

TEST(Da058Reader, MeshNumberAndIdentifiers) {
  tsurfacedata data;
  // The name A occurs at index 0 and again at index 4; a lookup must settle on the first.
  for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"A"}) addPoint(data, name);
  // A fourth name turns one line into two triangles of the same number: A B C D gives 0, 1, 2 and
  // 1, 2, 3. If the columns before the number hold other text, it is taken from the last four:
  // AB001234 ends in column 20 and gives 1234. Two words in the place of the fourth name leave an
  // ordinary triangle and no error.
  const struct {
    const char* name;
    const char* line;
    std::vector<std::vector<int>> triangles;  // number, then the three indices
  } cases[] = {
      {"number in columns 16-20", "58     01      12345         A         B         C", {{12345, 0, 1, 2}}},
      {"other text in columns 10-16 leaves the number in 17-20", "58     01  X      17         A         B         C",
       {{17, 0, 1, 2}}},
      {"text glued to the number", "58     01   AB001234         A         B         C", {{1234, 0, 1, 2}}},
      {"quadrilateral mesh", "58     01          7         A         B         C      D", {{7, 0, 1, 2}, {7, 1, 2, 3}}},
      {"a shared name is the first point of that name", "58     01          8         D         C         A",
       {{8, 3, 2, 0}}},
      {"two words after column 53 are no fourth point", "58     01          9         A         B         C   D E",
       {{9, 0, 1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = memory(std::string(c.line) + "\n");
    // The result is 1 for the quadrilateral as well, because it counts the line and not the
    // triangles.
    ASSERT_EQ(readReb058(in, data, 0), 1);
    ASSERT_EQ(static_cast<size_t>(data.triangles.GetSize()), c.triangles.size());
    for (size_t k = 0; k < c.triangles.size(); ++k) {
      const ttriangle& t = *data.triangles[static_cast<INT_PTR>(k)];
      EXPECT_EQ((std::vector<int>{t.number, t.point1, t.point2, t.point3}), c.triangles[k]);
      EXPECT_EQ(t.kz, L"01");
    }
  }
}

TEST(Da058Reader, UnknownPointsSkipTheMeshWithAMessage) {
  tsurfacedata data;
  addPoint(data, L"A");
  addPoint(data, L"B");
  // The third mesh has three known points and an unknown fourth; it is left out entirely, not
  // reduced to its first triangle. The fourth mesh names B twice and is still accepted.
  auto text = crlf({"58     01          1         X         Y         Z",
                    "58     01          2         A         Q         B",
                    "58     01          3         A         B         B      W",
                    "58     01          4         A         B         B"});
  Transcript transcript;
  auto in = memory(text);
  EXPECT_EQ(readReb058(in, data, 0, transcript.sink()), 4) << "meshes that add nothing still count";
  ASSERT_EQ(data.triangles.GetSize(), 1);
  EXPECT_EQ(data.triangles[0]->number, 4);
  ASSERT_EQ(transcript.messages.size(), 3u);
  // Only the first unknown name of a mesh is reported, so X stands for X, Y and Z. The value is
  // the mesh number from the record, whereas the breakline reader reports the line number.
  const struct { int number; const wchar_t* id; } want[] = {{1, L"X"}, {2, L"Q"}, {3, L"W"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(transcript.messages[i].number, reb::kMsgUnknownTrianglePoint);
    EXPECT_EQ(transcript.messages[i].value, want[i].number);
    EXPECT_EQ(transcript.messages[i].identifier, want[i].id);
  }
  EXPECT_EQ(reb::formatReaderMessage(transcript.messages[0]), L"Dreieck 1 hat eine unbekannte Punktreferenz X");

  Transcript quiet;
  auto again = memory(text);
  // Silencing the messages does not change the count of lines.
  EXPECT_EQ(readReb058(again, data, 1, quiet.sink()), 4);
  EXPECT_TRUE(quiet.messages.empty());
}

TEST(Da058Reader, MissingFieldsMakeTheLineBad) {
  tsurfacedata data;
  for (const wchar_t* name : {L"A", L"B", L"C"}) addPoint(data, name);
  const std::string good = "58     01          1         A         B         C";
  // A blank code, number or one of the three names makes a line bad. So does a first name of two
  // words, which differs from the breakline reader, where such a field is merely passed over.
  const struct { const char* name; std::string bad; } cases[] = {
      {"no horizon code", "58                 2         A         B         C"},
      {"no mesh number", "58     01                    A         B         C"},
      {"third identifier missing", "58     01          3         A         B"},
      {"first identifier of two words", "58     01          4      A  A         B         C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The good line at the end must not be reached: the result is -3, with the empty line counted,
    // and one triangle is kept from the first line.
    auto in = memory(crlf({good, "", c.bad, good}));
    EXPECT_EQ(readReb058(in, data, 0), -3);
    EXPECT_EQ(data.triangles.GetSize(), 1);
  }
}

TEST(Da058Reader, CodesAloneAreTheDistinctCodesOfTheTrianglesReadInFirstOrder) {
  tsurfacedata data;
  for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) addPoint(data, name);
  const std::string b = "58      B          1         A         B         C";
  const std::string a = "58      A          2         A         B         C";
  const std::string quad = "58     QA          3         A         B         C      D";
  // X is not among the points, so this mesh would give no triangle, and its code must not be
  // listed either.
  const std::string unknown = "58     ZZ          4         A         X         C";
  const std::string other = "45 a line of another type";
  // The count covers 58 lines whether or not they bring a new code: B, A, B, A gives 4 lines and 2
  // codes. A bad line stops the reading with its negated number, and the codes found before it
  // remain.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    reb::LineNumber read;
    std::vector<const wchar_t*> codes;
  } cases[] = {
      {"first appearance, each once", {b, a, b, a}, 4, {L"B", L"A"}},
      {"a quadrilateral mesh gives its code once", {quad, b}, 2, {L"QA", L"B"}},
      {"a mesh naming an unknown point gives none", {unknown, a}, 2, {L"A"}},
      {"no 58 line", {other}, 0, {}},
      {"a bad line", {b, "58      A                    A         B         C", a}, -2, {L"B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStringArray codes;
    // An entry from before, which the reader has to remove; the sizes compared below would be one
    // too great otherwise.
    codes.Add(L"left over");
    std::string text;
    for (const std::string& line : c.lines) text += line + "\r\n";
    auto in = memory(text);
    // Needs the points to tell whether a mesh would be read, but builds no triangles.
    EXPECT_EQ(readReb058Codes(in, data.points, codes), c.read);
    ASSERT_EQ(static_cast<size_t>(codes.GetSize()), c.codes.size());
    for (size_t k = 0; k < c.codes.size(); ++k) EXPECT_EQ(codes[static_cast<INT_PTR>(k)], c.codes[k]);
    EXPECT_EQ(data.triangles.GetSize(), 0);
  }
}

TEST_F(Da058, RefusesWhatTheReaderCouldNotReadBack) {
  put("k.reb", "45 kept\r\n");
  for (const wchar_t* name : {L"1", L"2", L"3"}) addPoint(m_data, name);
  addTriangle(m_data, 0, 1, 2, L"01");
  // The first triangle stays valid, so the writer meets the fault only after a mesh that could be
  // written. The file must show no trace of that mesh.
  ttriangle* t = addTriangle(m_data, 0, 1, 2, L"01");
  // The lambdas change the second triangle through the pointer t. Index 3 is the first one outside
  // a surface of three points.
  const struct { const char* name; std::function<void()> spoil; const wchar_t* error; } cases[] = {
      {"horizon code of three characters", [&] { t->kz = L"001"; },
       L"58 triangle 2: horizon code \"001\" does not fit columns 8-9"},
      {"empty horizon code", [&] { t->kz = L""; },
       L"58 triangle 2: horizon code \"\" is not one word without blanks for columns 8-9"},
      {"point index outside the points", [&] { t->point3 = 3; },
       L"58 triangle 2: point index 3 is not a point of the surface"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the case before has spoiled, so that each message comes from one fault.
    t->kz = L"01";
    t->point3 = 2;
    m_data.points[1]->name = L"2";
    c.spoil();
    for (int append : {0, 1}) {
      CString error;
      EXPECT_EQ(writeReb058(path("k.reb"), m_data, append, &error), -1);
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(contents("k.reb"), "45 kept\r\n");
    }
  }
  EXPECT_EQ(fileCount(), 1u);
  tsurfacedata none;
  EXPECT_EQ(writeReb058(path("k.reb"), none, 0), 0);
}

// Identifiers the seven columns of a point record cannot hold are written in one short
// form in the points, the triangles and the breaklines, so the files still fit together.
TEST_F(Da058, IdentifiersTooLongForThePointRecordsAreShortenedAlikeInEveryFile) {
  // Oberboden has nine characters for seven columns. Cut to seven it would be Oberbod, the name of
  // the third point, so it becomes Oberb~1. Fill A is short enough, but its blank would split it
  // into two words, so it is written as Fill_A.
  for (const wchar_t* name : {L"Oberboden", L"Fill A", L"Oberbod", L"3"}) addPoint(m_data, name, 1, 2, 3);
  addTriangle(m_data, 0, 1, 2, L"01");
  addBreakline(m_data, L"1", {0, 1, 3});
  std::vector<reb::RenamedName> renamed;
  // A point record holds two points, so four points make two lines. The two names that changed are
  // handed back in the order of the points.
  ASSERT_EQ(writeReb045(path("s.reb"), m_data, 0, nullptr, &renamed), 2);
  // The append argument is 1 from here on, so points, triangles and breaklines end up in one file,
  // and each reader later picks its own record type from it.
  ASSERT_EQ(writeReb058(path("s.reb"), m_data, 1), 1);
  ASSERT_EQ(writeReb049(path("s.reb"), m_data, 1), 1);
  ASSERT_EQ(renamed.size(), 2u);
  EXPECT_EQ(reb::formatShortenedMessage(renamed[0]), L"Point identifier \"Oberboden\" is written to the file as \"Oberb~1\".");
  EXPECT_EQ(renamed[1].shortForm, L"Fill_A");

  tsurfacedata back;
  Transcript transcript;
  // Points are read first, since the two readers below look up their names in this surface.
  ASSERT_EQ(readReb045(path("s.reb"), back), 2);
  ASSERT_EQ(back.points.GetSize(), 4);
  EXPECT_EQ(back.points[0]->name, L"Oberb~1");
  EXPECT_EQ(back.points[1]->name, L"Fill_A");
  EXPECT_EQ(back.points[2]->name, L"Oberbod");
  EXPECT_EQ(readReb058(path("s.reb"), back, 0, transcript.sink()), 1);
  EXPECT_EQ(readReb049(path("s.reb"), back, 0, transcript.sink()), 1);
  EXPECT_TRUE(transcript.messages.empty()) << "every reference finds its point";
  ASSERT_EQ(back.triangles.GetSize(), 1);
  // The reference to Fill_A leads back to index 1, as it was before the writing.
  EXPECT_EQ(back.triangles[0]->point2, 1);
  ASSERT_EQ(back.breaklines.GetSize(), 1);
  EXPECT_EQ(back.breaklines[0]->vertices[1], 1u);
}

// Identifiers are formed once, as the bytes of the file: the point, triangle and
// breakline writers give the second point the same form, or refuse it alike.
TEST_F(Da058, EveryWriterGivesAPointTheSameFormOrRefusesItAlike) {
  const struct {
    const char* name;
    const wchar_t* id;  // name and description of the second point
    int number;         // its number, for a point without a name
    const char* inPoints;  // columns 43-49 of the point record
    const char* inOthers;  // the columns of the triangle and breakline records
    const wchar_t* character;  // when refused: the columns of each writer's message
  } cases[] = {
      {"letter of ISO 8859-1", L"M\u00fcller", -1, " M\xfc" "ller", " M\xfc" "ller", nullptr},
      {"seven characters", L"1234567", -1, "1234567", "1234567", nullptr},
      {"shortened into a clash", L"Oberboden", -1, "Oberb~1", "Oberb~1", nullptr},
      {"no name: the number, the position", L"", 12, "     12", "      2", nullptr},
      {"letter beyond ISO 8859-1", L"\u0141\u00f3d\u017a", -1, nullptr, nullptr, L"\u0141\u00f3d\u017a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tsurfacedata data;
    // Oberbod comes first in the surface for the whole table, which is what makes a plain cut of
    // Oberboden clash.
    for (const wchar_t* name : {L"Oberbod", c.id, L"3"}) addPoint(data, name, 1, 2, 3);
    data.points[1]->number = c.number;
    addTriangle(data, 0, 1, 2, L"01");
    addBreakline(data, L"1", {0, 1, 2});
    // One text per writer, since the three messages share the reason but differ in their beginning
    // and their columns.
    CString errors[3];
    const int written[] = {writeReb045(path("p.reb"), data, 0, &errors[0]), writeReb058(path("t.reb"), data, 0, &errors[1]),
                           writeReb049(path("b.reb"), data, 0, &errors[2])};
    if (c.character) {
      const std::wstring refused = std::wstring(L"\"") + c.character + L"\" has a character that ISO 8859-1 cannot hold for columns ";
      EXPECT_EQ(written[0], -1);
      // The first six characters of the shared text are the name of four letters with its two
      // quotes, which the point writer also puts in brackets after the point number.
      EXPECT_EQ(errors[0], L"45 point 2 (" + refused.substr(0, 6) + L"): point identifier " + refused + L"43-49");
      EXPECT_EQ(errors[1], L"58 triangle 1: second point identifier " + refused + L"34-40");
      EXPECT_EQ(errors[2], L"49 breakline 1, line 1: point identifier 2 " + refused + L"21-30");
      continue;
    }
    // Three points need two point records, the second of them half filled.
    ASSERT_EQ(written[0], 2);
    ASSERT_EQ(written[1], 1);
    ASSERT_EQ(written[2], 1);
    // substr counts from 0, so 42 is column 43, the second point of the first record. In the same
    // way 33 is column 34 in the triangle record.
    EXPECT_EQ(contents("p.reb").substr(42, 7), c.inPoints);
    EXPECT_EQ(contents("t.reb").substr(33, 7), c.inOthers);
    // The breakline field has ten columns, 21-30, so the same seven characters follow three
    // blanks.
    EXPECT_EQ(contents("b.reb").substr(20, 10), std::string("   ") + c.inOthers);
  }
}
