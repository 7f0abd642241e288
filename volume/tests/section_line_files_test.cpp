/*
 * Checks the two record types that tie positions to section lines: type 66 holds the values of a
 * line at a station, type 68 names the lines and limits that bound a position over a run of
 * stations. Written text is compared byte for byte and then read into a fresh tVolumeData. Where
 * both are read into the same data, type 66 goes first, because a type 68 run takes its stations
 * from the station list and its polygons from the lines already present. Input that could not be
 * read back as written is refused, and the old file stays.
 */
#include <cmath>

#include "test_support.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_computation.h"
#include "volume/core/volume_readers.h"

using namespace vol;

namespace {
class SectionLineFilesTest : public voltest::FileTest {};
constexpr double N = kNoValue;

// The returned reference stays valid while further lines are added, because the list holds
// pointers and the line itself does not move.
tKZ& addLine(tVolumeData& d, const wchar_t* number) {
  d.lines.push_back(std::make_unique<tKZ>());
  d.lines.back()->number = number;
  return *d.lines.back();
}

void addSection(tKZ& line, double station, SectionValues values) {
  auto s = std::make_unique<tProfKZ>();
  s->station = station;
  s->values = std::move(values);
  line.sections.push_back(std::move(s));
}

// Uses at(), so a missing line or section throws and fails the test instead of reading past the
// end.
const SectionValues& valuesOf(const tVolumeData& d, size_t line, size_t section) {
  return d.lines.at(line)->sections.at(section)->values;
}
}  // namespace

TEST_F(SectionLineFilesTest, Da066WritesTheValuesAndReadsThemBackAtTheirPlaces) {
  // A line has room for four pairs, so the ten values need a second line, numbered 2. An empty
  // list still gets a line with identifier and station but without a number, which keeps the
  // section from vanishing.
  const struct { SectionValues values; const char* text; } cases[] = {
      {{-10, 5, 0, 5.5, 10, 5},
       "66     01    20000 1  -10000   5000       0   5500   10000   5000\r\n"},
      // No-value marks inside a line keep their places: nothing moves up, nothing is lost.
      {{-10, N, 0, 5.5},
       "66     01    20000 1  -10000              0   5500\r\n"},
      {{N, 5, 0, 5.5},
       "66     01    20000 1           5000       0   5500\r\n"},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       "66     01    20000 1    1000   2000    3000   4000    5000   6000    7000   8000\r\n"
       "66     01    20000 2    9000  10000\r\n"},
      {{}, "66     01    20000\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << c.text);
    tVolumeData d;
    addSection(addLine(d, L"01"), 20, c.values);
    CRebFile file(path("x.066"));
    ASSERT_TRUE(file.writeDA066(RebFileMode::Create, &d)) << WideToUtf8(file.lastError().str());
    EXPECT_EQ(read("x.066"), c.text);
    tVolumeData back;
    // The count depends on the row: ten values take two lines, the others one.
    EXPECT_GE(readDA066(path("x.066"), back), 1);
    ASSERT_EQ(back.lines.size(), 1u);
    EXPECT_EQ(back.lines[0]->number, L"01");
    // Unlike type 54, the list comes back at its exact length, without padding.
    EXPECT_EQ(valuesOf(back, 0, 0), c.values);
  }
}

TEST_F(SectionLineFilesTest, Da066ReadsLinesOfOtherWritersAlike) {
  write("x.066",
        "66    101    10000 1  -10000   5000   10000   5000                               \r\n"  // blanks to 80
        "66      7    10000 1    1000   2000\n"                                               // LF only
        "66      7    20000 1  -1.5   2.25\n"                                                 // with points
        "66      7    20000 2    3000   4000\n");
  tVolumeData d;
  EXPECT_EQ(readDA066(path("x.066"), d), 4);
  ASSERT_EQ(d.lines.size(), 2u);
  EXPECT_EQ(d.lines[0]->number, L"01") << "the last two characters of the identifier";
  EXPECT_EQ(valuesOf(d, 0, 0), (SectionValues{-10, 5, 10, 5})) << "blank slots at the end add nothing";
  EXPECT_EQ(d.lines[1]->number, L"7");
  EXPECT_EQ(valuesOf(d, 1, 0), (SectionValues{1, 2}));
  // A number with a decimal point is taken as it stands, one without is in thousandths: -1.5 stays
  // -1.5, while 3000 becomes 3. The line numbered 2 continues the section.
  EXPECT_EQ(valuesOf(d, 1, 1), (SectionValues{-1.5, 2.25, 3, 4}));
  // Station 10 occurs with both lines but is listed once.
  EXPECT_EQ(d.stationList, (std::vector<double>{10, 20}));
}

TEST_F(SectionLineFilesTest, Da066RefusesWhatItCouldNotReadBack) {
  // The second row would end in blank slots, which the reader drops, so its last pair would
  // disappear. In the third, 12000 becomes 12000000, eight digits for seven columns.
  const struct { const wchar_t* id; SectionValues values; const wchar_t* message; bool allCodesTaken; } cases[] = {
      // Only when every code of two characters names a line of its own is there no
      // short form left for a longer identifier.
      {L"123", {0, 0}, L": Die Kennzahl \"123\" hat mehr als 2 Zeichen", true},
      {L"01", {0, 0, N, N}, L": Ein Wertepaar ohne Werte am Zeilenende (Linie 01, Station 0+020.000) ginge beim "
                            L"Lesen verloren", false},
      {L"01", {0, 0, 12000, 1}, L": Der Wert 12000.000 passt nicht in die Spalten 37-43 (Linie 01, Station "
                                L"0+020.000)", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << WideToUtf8(c.id));
    tVolumeData d;
    if (c.allCodesTaken) {
      // Two places with 36 characters each give 1296 codes, and ~1 to ~9 are used up as well, so
      // neither cutting 123 nor numbering it yields a free identifier.
      const std::wstring digits = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
      for (wchar_t a : digits)
        for (wchar_t b : digits) addSection(addLine(d, CString((std::wstring(1, a) + b).c_str()).GetString()), 20, {0, 0});
      for (wchar_t n : std::wstring(L"123456789")) addSection(addLine(d, CString((L"~" + std::wstring(1, n)).c_str()).GetString()), 20, {0, 0});
    }
    addSection(addLine(d, c.id), 20, c.values);
    write("x.066", "old\r\n");
    CRebFile file(path("x.066"));
    EXPECT_FALSE(file.writeDA066(RebFileMode::Create, &d));
    EXPECT_EQ(read("x.066"), "old\r\n");
    EXPECT_EQ(file.lastError(), path("x.066") + c.message + L"; die Datei wurde nicht geschrieben.");
  }
}

// From the eleventh position on the drawing numbers its section lines with three
// characters: both files write them in the same short form, say so, and read back as
// one.
TEST_F(SectionLineFilesTest, LongLineIdentifiersGetOneShortFormInDa066AndDa068) {
  tVolumeData d;
  addSection(addLine(d, L"01"), 20, {-10, 5, 10, 5});
  // Written in full, 101 would be read back by its last two characters as 01 and be confused with
  // the first line. Its first two, 10, are still free; for 102 they are then taken, so it gets ~1.
  addSection(addLine(d, L"101"), 20, {-10, 5, 10, 5});
  addSection(addLine(d, L"102"), 20, {-10, 0, 10, 0});
  tPosition& p = voltest::addPosition(d, L"P10");
  auto r = voltest::record(20);
  // Bounds 0 and 1 name the upper and the lower line, here at 5 m and 0 m. Bounds 2 and 3 name no
  // line and give the left and right limits as plain offsets.
  r->bounds[0] = {L"101", L"", 0};
  r->bounds[1] = {L"102", L"", 0};
  r->bounds[2] = {L"", L"", -4};
  r->bounds[3] = {L"", L"", 6};
  p.sections.push_back(std::move(r));

  CRebFile f66(path("x.066")), f68(path("x.068"));
  ASSERT_TRUE(f66.writeDA066(RebFileMode::Create, &d)) << WideToUtf8(f66.lastError().str());
  ASSERT_TRUE(f68.writeDA068(RebFileMode::Create, &d)) << WideToUtf8(f68.lastError().str());
  EXPECT_EQ(read("x.066"),
            "66     01    20000 1  -10000   5000   10000   5000\r\n"
            "66     10    20000 1  -10000   5000   10000   5000\r\n"
            "66     ~1    20000 1  -10000      0   10000      0\r\n");
  // In 010 the first digit is the preset quantity 0, followed without a blank by the identifier
  // 10. The short forms must equal those in the type 66 file, or the position would name lines
  // that do not exist there.
  EXPECT_EQ(read("x.068"),
            "68    P10    20000       20000         010        ~1             -4000      6000\r\n");
  for (const CRebFile* f : {&f66, &f68}) {
    // Each writer reports the shortened identifiers itself; 01 fits and gets no notice.
    ASSERT_EQ(f->notices().size(), 2u);
    EXPECT_EQ(f->notices()[0], f->fileName() + L": Die Kennzahl \"101\" hat mehr als 2 Zeichen; sie steht in der Datei als \"10\".");
    EXPECT_EQ(f->notices()[1], f->fileName() + L": Die Kennzahl \"102\" hat mehr als 2 Zeichen; sie steht in der Datei als \"~1\".");
  }

  // Read back, the position lies between the lines it named: 10 m wide between its
  // limits, 5 m high.
  tVolumeData back;
  // The lines have to be present before the position is read, since its polygon is cut from them.
  readDA066(path("x.066"), back);
  readDA068(path("x.068"), back);
  ASSERT_EQ(back.positions.size(), 1u);
  ASSERT_EQ(back.positions[0]->sections.size(), 1u);
  double area = 0, ys = 0;
  sectionAreaAndCentroid(back.positions[0]->sections[0]->values, area, ys);
  EXPECT_NEAR(area, 50.0, 1e-9);  // m2
}

TEST_F(SectionLineFilesTest, Da068WritesOneLinePerRunOfEqualBounds) {
  tVolumeData d;
  tPosition& p = voltest::addPosition(d, L"Damm");
  p.presetQuantity = -12.5;
  for (double s : {0.0, 20.0, 40.0, 60.0}) {
    auto r = voltest::record(s);
    r->bounds[0] = {L"01", L"", 0};
    r->bounds[1] = {L"02", L"", 0};
    r->bounds[2] = {L"", L"", -4};
    r->bounds[3] = {L"", L"", s == 60 ? 7.5 : 6};
    p.sections.push_back(std::move(r));
  }
  CRebFile file(path("x.068"));
  ASSERT_TRUE(file.writeDA068(RebFileMode::Create, &d));
  // Stations 0, 20 and 40 share their bounds and become one line from 0 to 40000; at 60 the right
  // limit changes to 7.5, which starts another. The quantity -12.5 is written without its sign as
  // 12500, directly followed by the identifier 01.
  EXPECT_EQ(read("x.068"),
            "68   Damm        0       40000     1250001        02             -4000      6000\r\n"
            "68   Damm    60000       60000     1250001        02             -4000      7500\r\n");

  // Reading back makes a record at every station of the section lines in the run.
  tVolumeData back;
  // A run stores its first and last station, and the ones between come from this list. It is
  // filled by hand here because no section lines are read.
  back.stationList = {0, 20, 40, 60};
  EXPECT_EQ(readDA068(path("x.068"), back), 2);
  ASSERT_EQ(back.positions.size(), 1u);
  const tPosition& q = *back.positions[0];
  EXPECT_DOUBLE_EQ(q.presetQuantity, 12.5);
  ASSERT_EQ(q.sections.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "record " << i);
    EXPECT_EQ(q.sections[i]->station, 20.0 * static_cast<double>(i));
    EXPECT_EQ(q.sections[i]->bounds[0].line1, L"01");
    EXPECT_EQ(q.sections[i]->bounds[1].line1, L"02");
    EXPECT_EQ(q.sections[i]->bounds[2].value, -4);
    EXPECT_EQ(q.sections[i]->bounds[3].value, i == 3 ? 7.5 : 6);
  }
}

TEST_F(SectionLineFilesTest, Da068KeepsTheCombinationModes) {
  tVolumeData d;
  tPosition& p = voltest::addPosition(d, L"P");
  for (int mode : {0, 2, 2}) {
    // The size before the new record is added gives the stations 0, 10 and 20.
    auto r = voltest::record(10.0 * p.sections.size());
    r->boundMode[0] = mode;
    r->boundMode[1] = mode == 0 ? 0 : 1;
    r->bounds[0] = {L"1", L"2", mode == 0 ? 0.0 : 0.5};
    p.sections.push_back(std::move(r));
  }
  CRebFile file(path("x.068"));
  ASSERT_TRUE(file.writeDA068(RebFileMode::Create, &d));
  // The modes 2 and 1 stand as 21 behind the first station, and modes of 0 are left blank. The
  // last two records agree in modes and bounds and so share a line; the 0.5 is written as 500.
  EXPECT_EQ(read("x.068"),
            "68      P        0           0         0 1 2                                    \r\n"
            "68      P    10000 21    20000         0 1 2   500                              \r\n");
  tVolumeData back;
  back.stationList = {0, 10, 20};
  readDA068(path("x.068"), back);
  ASSERT_EQ(back.positions.size(), 1u);
  ASSERT_EQ(back.positions[0]->sections.size(), 3u);
  EXPECT_EQ(back.positions[0]->sections[0]->boundMode[0], 0);
  // The third record is made from the end of the run, so the modes and the second line name must
  // be carried over to it.
  EXPECT_EQ(back.positions[0]->sections[2]->boundMode[0], 2);
  EXPECT_EQ(back.positions[0]->sections[2]->boundMode[1], 1);
  EXPECT_EQ(back.positions[0]->sections[2]->bounds[0].line2, L"2");
}

TEST_F(SectionLineFilesTest, Da068RunsTakeTheStationsBetweenInStationOrder) {
  write("x.068",
        "68      A    10000       40000         001        02                            \r\n"
        "68      A    40000       10000         001        02                            \r\n"  // backwards: one record
        "68      B    20000       20000\r\n"
        "68      A    50000       50000\r\n");
  tVolumeData d;
  // The list is out of order on purpose: the records must follow the stations, not the order in
  // which these were listed.
  d.stationList = {30, 0, 20, 50, 10, 40};
  // The line for B ends after its stations and names no bounds, yet it is counted and makes a
  // position.
  EXPECT_EQ(readDA068(path("x.068"), d), 4);
  // This differs from type 54, where a returning name is joined to its earlier position.
  ASSERT_EQ(d.positions.size(), 3u) << "a name that comes back starts a further position";
  std::vector<double> stations;
  for (const auto& r : d.positions[0]->sections) stations.push_back(r->station);
  // The forward run gives 10, 20, 30 and 40. The backward one adds a single record at its first
  // station, so 40 appears twice.
  EXPECT_EQ(stations, (std::vector<double>{10, 20, 30, 40, 40}));
  EXPECT_EQ(d.positions[2]->name, L"A");
  // The name list holds A once although two positions bear it.
  EXPECT_EQ(d.positionNames, (std::vector<CString>{L"A", L"B"}));
}

// Reading DA068 cuts each record's polygon out of the lines DA066 brought.
TEST_F(SectionLineFilesTest, Da068PositionsGetTheirPolygonsFromTheSectionLines) {
  write("x.066",
        "66     01    10000 1  -10000   5000   10000   5000\r\n"
        "66     02    10000 1  -10000      0   10000      0\r\n"
        "66     01    30000 1  -10000   5000   10000   5000\r\n"
        "66     02    30000 1  -10000      0   10000      0\r\n");
  write("x.068", "68      R    10000       30000         001        02             -4000      6000\r\n");
  tVolumeData d;
  // This read supplies both the lines and the stations 10 and 30. The run in the type 68 file
  // spans these two, which gives two records.
  readDA066(path("x.066"), d);
  readDA068(path("x.068"), d);
  ASSERT_EQ(d.positions.size(), 1u);
  ASSERT_EQ(d.positions[0]->sections.size(), 2u);
  for (const auto& r : d.positions[0]->sections) {
    double area = 0, ys = 0;
    sectionAreaAndCentroid(r->values, area, ys);
    EXPECT_NEAR(area, 50.0, 1e-9);  // m2: 10 m wide between the limits, 5 m high
    // The polygon is a rectangle, so its centroid lies midway between the limits: (-4 + 6) / 2 =
    // 1.
    EXPECT_NEAR(ys, 1.0, 1e-9);     // m
  }
}
