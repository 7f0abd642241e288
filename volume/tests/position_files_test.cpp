/*
 * Writes volume positions as fixed-column text records of types 54 and 53, compares the bytes, and
 * reads them back into a fresh tVolumeData. A type 54 record gives a station and a list of value
 * pairs, so the list that comes back can be held against the one written once the padding of its
 * last line is allowed for. Type 53 adds text and a preset quantity to positions that exist
 * beforehand, made by a type 54 read or by hand. The last test needs no file: it changes the
 * position and station lists directly and checks that the lookups follow.
 */
#include "test_support.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_readers.h"

using namespace vol;
using voltest::record;

namespace {
class PositionFilesTest : public voltest::FileTest {};
// Marks an empty slot in the value lists below.
constexpr double N = kNoValue;
}  // namespace

TEST_F(PositionFilesTest, Da054WritesFourPairsALineAndReadsWholeLines) {
  tVolumeData d;
  voltest::addPosition(d, L"Kies").sections.push_back(
      record(20, {-1.5, 100, 2.25, 100.5, 3, 101, -4, 99.125, 5.5, 98}));
  CRebFile file(path("x.054"));
  ASSERT_TRUE(file.writeDA054(RebFileMode::Create, &d));
  EXPECT_EQ(read("x.054"),
            "54   Kies    20000 1   -1500 100000    2250 100500    3000 101000   -4000  99125\r\n"
            "54   Kies    20000 2    5500  98000\r\n");
  tVolumeData back;
  // The result counts lines, not records: both lines belong to the same record.
  EXPECT_EQ(readDA054(path("x.054"), back), 2);
  ASSERT_EQ(back.positions.size(), 1u);
  ASSERT_EQ(back.positions[0]->sections.size(), 1u);
  // Two lines of eight slots give sixteen values, of which ten were written.
  const SectionValues want{-1.5, 100, 2.25, 100.5, 3, 101, -4, 99.125, 5.5, 98, N, N, N, N, N, N};
  EXPECT_EQ(back.positions[0]->sections[0]->values, want) << "the last line's empty slots are no-value pairs";
  EXPECT_EQ(back.positionNames, std::vector<CString>{L"Kies"});
}

// A list of pairs comes back as written, whichever of its values is the no-value mark.
TEST_F(PositionFilesTest, Da054KeepsEveryValueOfAPairList) {
  // The first list holds two closed triangles, each ended by a no-value pair. Its 20 values fill
  // two and a half lines, so the reader returns 24.
  const SectionValues lists[] = {
      {0, 0, 10, 0, 10, 5, 0, 0, N, N, 20, 0, 30, 0, 30, 5, 20, 0, N, N},
      {1, N, N, 2, 3, 4, N, N},  // a lone no-value stays in its place
      {},
  };
  for (const auto& values : lists) {
    SCOPED_TRACE(testing::Message() << "values " << values.size());
    tVolumeData d;
    voltest::addPosition(d, L"P1").sections.push_back(record(0.5, values));
    CRebFile file(path("x.054"));
    ASSERT_TRUE(file.writeDA054(RebFileMode::Create, &d)) << WideToUtf8(file.lastError().str());
    tVolumeData back;
    readDA054(path("x.054"), back);
    ASSERT_EQ(back.positions.size(), 1u);
    const SectionValues& got = back.positions[0]->sections[0]->values;
    // The list may come back longer than it was written, filled up to whole lines, so the written
    // part is compared first and the remainder must be padding. The empty list must still bring
    // back its position and its record.
    ASSERT_GE(got.size(), values.size());
    EXPECT_EQ(SectionValues(got.begin(), got.begin() + static_cast<long>(values.size())), values);
    for (size_t i = values.size(); i < got.size(); ++i) EXPECT_EQ(got[i], N) << "padding at " << i;
  }
}

TEST_F(PositionFilesTest, Da054WritesOddListsWithoutTheirFillerAndRefusesALoneValue) {
  tVolumeData d;
  // The drawing's layer lists end in a 0 that belongs to no point.
  voltest::addPosition(d, L"P1").sections.push_back(record(0, {1, 2, 3, 4, N, N, 0}));
  CRebFile file(path("x.054"));
  ASSERT_TRUE(file.writeDA054(RebFileMode::Create, &d));
  // The no-value pair becomes blanks, while the single 0 after it leaves no trace in the line.
  EXPECT_EQ(read("x.054"), "54     P1        0 1    1000   2000    3000   4000               \r\n");

  write("x.054", "old\r\n");
  // Here the value without a partner is 5, a real number that would be lost. The write is refused,
  // and the old content stays although the mode is Create.
  d.positions[0]->sections[0]->values = {1, 2, 3, 4, 5};
  EXPECT_FALSE(file.writeDA054(RebFileMode::Create, &d));
  EXPECT_EQ(read("x.054"), "old\r\n");
  EXPECT_EQ(file.lastError(), path("x.054") + L": Die Werteliste (Position P1, Station 0+000.000) endet mit "
                                               L"dem einzelnen Wert 5.000, der kein Punkt ist; die Datei "
                                               L"wurde nicht geschrieben.");
}

// A name the columns cannot hold is written in a short form, named in a notice; the
// rest of the file is written. Only an empty name is refused.
TEST_F(PositionFilesTest, NamesThatTheColumnsCannotHoldAreWrittenShort) {
  // The name columns take one word of at most 7 characters: the 9 letters of Oberboden are cut to
  // 7, and a blank inside a name becomes an underscore.
  const struct { const wchar_t* name; const wchar_t* form; } cases[] = {
      {L"Oberboden", L"Oberbod"}, {L"Kies 2", L"Kies_2"}, {L"Fill A", L"Fill_A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "name [" << WideToUtf8(c.name) << "]");
    tVolumeData d;
    voltest::addPosition(d, c.name).sections.push_back(record(0, {0, 0, 1, 1, 2, 0, 0, 0}));
    voltest::addPosition(d, L"Kies").sections.push_back(record(0, {0, 0, 1, 1}));
    CRebFile file(path("x.054"));
    ASSERT_TRUE(file.writeDA054(RebFileMode::Create, &d));
    // Two positions but one notice, because Kies fits as it stands.
    ASSERT_EQ(file.notices().size(), 1u);
    EXPECT_EQ(file.notices()[0], path("x.054") + L": Der Name \"" + c.name +
                                     L"\" passt nicht in die Spalten 3 bis 9; er steht in der Datei als \"" + c.form +
                                     L"\".");
    // Appending puts both record types into one file, so each reader has to pass over the other's
    // lines and still count 2. The type 54 read comes first because it makes the positions that
    // the type 53 read is given.
    ASSERT_TRUE(file.writeDA053(RebFileMode::Append, &d));
    tVolumeData back;
    EXPECT_EQ(readDA054(path("x.054"), back), 2);
    EXPECT_EQ(readDA053(path("x.054"), back), 2);
    ASSERT_EQ(back.positions.size(), 2u);
    EXPECT_EQ(back.positions[0]->name, c.form);
    EXPECT_EQ(back.positions[1]->name, L"Kies");
  }
  tVolumeData d;
  voltest::addPosition(d, L"").sections.push_back(record(0, {0, 0, 1, 1}));
  write("x.054", "old\r\n");
  CRebFile file(path("x.054"));
  EXPECT_FALSE(file.writeDA054(RebFileMode::Create, &d));
  EXPECT_FALSE(file.writeDA053(RebFileMode::Create, &d));
  EXPECT_EQ(read("x.054"), "old\r\n");
  EXPECT_EQ(file.lastError(), path("x.054") + L": Der Name \"\" passt nicht in die Spalten 3 bis 9 (ein Wort mit "
                                               L"höchstens 7 Zeichen); die Datei wurde nicht geschrieben.");
}

TEST_F(PositionFilesTest, Da054GroupsByNameAndStationChanges) {
  write("x.054",
        "54      A      100 1    1000   2000\r\n"
        "54                 2    3000   4000\r\n"  // continuation: name and station kept
        "53      A      999  text of another type\r\n"
        "\r\n"
        "54      B      100 1    5000   6000\r\n"
        "54      A      200 1    7000   8000\r\n"
        "54      A      100 1    9000   1000\r\n");
  tVolumeData d;
  // Five lines of type 54; the type 53 line and the blank line are not counted.
  EXPECT_EQ(readDA054(path("x.054"), d), 5);
  ASSERT_EQ(d.positions.size(), 2u) << "two groups of A make one position";
  const tPosition& a = *d.positions[0];
  ASSERT_EQ(a.sections.size(), 3u) << "A alternates between stations: one record per change";
  // The station 100 in the file is 0.1 here.
  EXPECT_EQ(a.sections[0]->station, 0.1);
  EXPECT_EQ(SectionValues(a.sections[0]->values.begin(), a.sections[0]->values.begin() + 2),
            (SectionValues{1, 2}));
  // Index 8 is the first slot of the second line: the first line takes up slots 0 to 7 although it
  // holds a single pair.
  EXPECT_EQ(a.sections[0]->values[8], 3) << "the continuation line's pairs follow the first line's four";
  EXPECT_EQ(a.sections[1]->station, 0.2);
  EXPECT_EQ(a.sections[2]->station, 0.1);
  EXPECT_EQ(d.positions[1]->name, L"B");
  EXPECT_EQ(d.stationList, (std::vector<double>{0.1, 0.2})) << "the first station is listed too";
}

TEST_F(PositionFilesTest, Da053SetsTextAndPresetOfKnownPositions) {
  tVolumeData d;
  voltest::addPosition(d, L"ab");
  voltest::addPosition(d, L"cd");
  write("x.053",
        "53     ab    12500  ab   cd\r\n"
        "53   none     1000  nobody\r\n"
        "53     cd\r\n");
  // The count includes the line whose name matches no position and the one that ends after its
  // name.
  EXPECT_EQ(readDA053(path("x.053"), d), 3);
  EXPECT_EQ(d.positions[0]->text, L"ab cd ") << "blanks made single, one at the end";
  EXPECT_DOUBLE_EQ(d.positions[0]->presetQuantity, 12.5);
  EXPECT_EQ(d.positions[1]->text, L"");
  EXPECT_DOUBLE_EQ(d.positions[1]->presetQuantity, 0);

  d.positions[0]->presetQuantity = -250;
  CRebFile file(path("y.053"));
  ASSERT_TRUE(file.writeDA053(RebFileMode::Create, &d));
  EXPECT_EQ(read("y.053"), "53     ab   250000  ab cd \r\n53     cd        0  \r\n")
      << "a preset quantity is written as its absolute value";
  tVolumeData back;
  voltest::addPosition(back, L"ab");
  readDA053(path("y.053"), back);
  // The blank at the end does not grow: text that was tidied once survives another round trip
  // unchanged.
  EXPECT_EQ(back.positions[0]->text, L"ab cd ");
  EXPECT_DOUBLE_EQ(back.positions[0]->presetQuantity, 250);
}

// The readers append to the lists directly and tests replace them whole: lookups must
// follow either, and keep the first of equal names and of stations within the tolerance.
TEST(VolumeLookups, FollowListsChangedBehindTheirBack) {
  tVolumeData d;
  // Kies gets index 0, so the twin appended later stands at 2, behind Sand.
  positionNamed(d, L"Kies");
  auto extra = std::make_unique<tPosition>();
  extra->name = L"Sand";
  d.positions.push_back(std::move(extra));  // as a reader appends
  EXPECT_EQ(findPosition(d, L"Sand"), 1);
  auto twin = std::make_unique<tPosition>();
  twin->name = L"Kies";
  d.positions.push_back(std::move(twin));
  EXPECT_EQ(positionsNamed(d, L"Kies"), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(findPosition(d, L"Ton"), -1);
  d.positions.erase(d.positions.begin());  // replaced by a shorter list
  // The erase moves Sand to 0 and the twin to 1. An index remembered from before would now point
  // at Sand.
  EXPECT_EQ(findPosition(d, L"Kies"), 1);

  d.stationList = {10, 20};
  EXPECT_EQ(findStation(d, 20), 1);
  d.stationList = {30, 40};  // replaced, same size
  // Comparing list sizes would not reveal this change, yet station 20, found a moment ago, must be
  // gone.
  EXPECT_EQ(findStation(d, 20), -1);
  EXPECT_EQ(findStation(d, 40 + kStationListTolerance / 2), 1);
  // Half a tolerance away from 30 counts as 30, so nothing is added. The 5 is new and goes to the
  // end: the list keeps its order of arrival and is not sorted.
  addStation(d, 30 + kStationListTolerance / 2);
  addStation(d, 5);
  EXPECT_EQ(d.stationList, (std::vector<double>{30, 40, 5}));
  // Both end stations are left out, which leaves 30.
  EXPECT_EQ(stationsBetween(d, 5, 40), std::vector<double>{30});
  d.stationList.clear();
  EXPECT_EQ(findStation(d, 30), -1);
}
