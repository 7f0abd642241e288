/*
 * Covers the control value records DA051 and DA067: exact text written, values read back, and
 * refusal of values too wide for their columns. The cases start from controlValues, write through
 * CRebFile and read with the free reader functions. Targets are often preset with other values, so
 * that a field the reader leaves alone is noticed.
 */
#include "test_support.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_readers.h"

using namespace vol;

namespace {
class ControlValuesTest : public voltest::FileTest {};

// Mixes a negative number, fractions and zeros, so that sign, implied decimals and blank fields
// all occur in one record.
tVolumeData controlValues() {
  tVolumeData d;
  d.kwx = 1.5;
  d.kwy = -12.25;
  d.kwz = 0.3;
  d.kwf = 0;
  d.koay = 2;
  d.koaz = 0;
  d.koel = 0.5;
  d.kwrw = 1;
  d.layerThickness = 0.25;
  return d;
}
}  // namespace

TEST_F(ControlValuesTest, Da051WritesBothFormsAndReadsThemBack) {
  const tVolumeData d = controlValues();
  // Numbers carry three implied decimals: 1.5 becomes 1500 and -12.25 becomes -12250. The "20001"
  // is two fields side by side, koay 2 as 2000 and then kwrw 1 in column 51. A zero kwf stays
  // blank.
  const struct { int procedure; int code; const char* line; double thickness; } cases[] = {
      {kReb21003, kControl21003, "51            1500    -12250    300           20001\r\n", 0.0},
      {kReb21033, kControl21033, "51            1500    -12250    300           20001     250\r\n", 0.25},
      // A 21.003 record has no thickness to give to 21.033.
      {kReb21003, kControl21033, "51            1500    -12250    300           20001\r\n", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "procedure " << c.procedure << " code " << c.code);
    CRebFile file(path("x.051"));
    ASSERT_TRUE(file.writeDA051(RebFileMode::Create, &d, c.procedure));
    EXPECT_EQ(read("x.051"), c.line);
    tVolumeData back;
    // A leftover 9 would show that the reader had not set the thickness; it must become 0 when the
    // record or the code has none.
    back.layerThickness = 9;
    EXPECT_EQ(readDA051(path("x.051"), back, c.code), 1);
    EXPECT_DOUBLE_EQ(back.kwx, 1.5);
    EXPECT_DOUBLE_EQ(back.kwy, -12.25);
    EXPECT_DOUBLE_EQ(back.kwz, 0.3);
    EXPECT_DOUBLE_EQ(back.kwf, 0);
    EXPECT_DOUBLE_EQ(back.koay, 2);
    EXPECT_EQ(back.kwrw, 1);
    EXPECT_DOUBLE_EQ(back.layerThickness, c.thickness);
  }
}

TEST_F(ControlValuesTest, Da051BlankFieldsReadAsZeroAndTheLastRecordWins) {
  // Two characters and 48 blanks put the "1" in column 51, the kwrw field. The second record
  // leaves that field blank, so kwrw ends as 0: a later record replaces the earlier one entirely,
  // blanks included.
  write("x.051", "51" + std::string(48, ' ') + "1\r\n" + "51       12.5\r\n");
  tVolumeData d = controlValues();
  EXPECT_EQ(readDA051(path("x.051"), d, kControl21003), 2);
  EXPECT_DOUBLE_EQ(d.kwx, 12.5) << "a number with a point is taken as written";
  EXPECT_DOUBLE_EQ(d.kwy, 0);
  EXPECT_EQ(d.kwrw, 0);

  write("x.051", "51" + std::string(48, ' ') + "1\r\n");
  EXPECT_EQ(readDA051(path("x.051"), d, kControl21003), 1);
  EXPECT_DOUBLE_EQ(d.kwx, 0);
  EXPECT_EQ(d.kwrw, 1);
  // A missing file returns 0 and leaves the target as it was.
  EXPECT_EQ(readDA051(path("missing.051"), d, kControl21003), 0);
  EXPECT_EQ(d.kwrw, 1);
}

TEST_F(ControlValuesTest, Da051RefusesWhatDoesNotFitAndKeepsTheOldFile) {
  write("x.051", "old\r\n");
  // One misfit per case: 12 needs two characters in a single column, and 1234567.891 becomes ten
  // digits for the nine columns 10 to 18.
  const struct { double kwx; int kwrw; const wchar_t* message; } cases[] = {
      {1.0, 12, L": Der Wert 12 passt nicht in die Spalten 51-51 (Steuerwerte)"},
      {1234567.891, 1, L": Der Wert 1234567.891 passt nicht in die Spalten 10-18 (Steuerwerte)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kwrw " << c.kwrw);
    tVolumeData d = controlValues();
    d.kwx = c.kwx;
    d.kwrw = c.kwrw;
    CRebFile file(path("x.051"));
    EXPECT_FALSE(file.writeDA051(RebFileMode::Create, &d, kReb21003));
    EXPECT_EQ(read("x.051"), "old\r\n");
    EXPECT_EQ(file.lastError(), path("x.051") + c.message + L"; die Datei wurde nicht geschrieben.");
  }
}

TEST_F(ControlValuesTest, Da067RoundTripsWithBlankColumnsForZero) {
  const tVolumeData d = controlValues();
  CRebFile file(path("x.067"));
  ASSERT_TRUE(file.writeDA067(RebFileMode::Create, &d));
  const std::string line = read("x.067");
  EXPECT_EQ(line, "67            1500    -12250    300   2000             500               \r\n");
  EXPECT_EQ(line.substr(43, 7), std::string(7, ' ')) << "koaz 0 leaves columns 44-50 blank";
  tVolumeData back;
  // Preset so that the blank koaz field has to reset it to 0.
  back.koaz = 7;
  EXPECT_EQ(readDA067(path("x.067"), back), 1);
  EXPECT_DOUBLE_EQ(back.kwx, 1.5);
  EXPECT_DOUBLE_EQ(back.kwy, -12.25);
  EXPECT_DOUBLE_EQ(back.kwz, 0.3);
  EXPECT_DOUBLE_EQ(back.koay, 2);
  EXPECT_DOUBLE_EQ(back.koaz, 0);
  EXPECT_DOUBLE_EQ(back.koel, 0.5);
  EXPECT_DOUBLE_EQ(back.kwf, 0);

  // The first record had kwf 0, which a lost field would also give; only a value other than zero
  // proves that the field is carried.
  tVolumeData withKwf = controlValues();
  withKwf.kwf = 4.75;
  ASSERT_TRUE(file.writeDA067(RebFileMode::Create, &withKwf));
  EXPECT_EQ(readDA067(path("x.067"), back), 1);
  EXPECT_DOUBLE_EQ(back.kwf, 4.75);
}
