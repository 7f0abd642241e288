/*
 * Checks the text of the volume list and the file it is written to. The golden test takes the
 * whole path: it reads a control file into positions and axes, computes the volumes, writes the
 * list and compares it with a stored one. The other tests fill the records by hand and skip the
 * computation, so that each printed number can be traced to one field.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "test_support.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_computation.h"
#include "volume/core/volume_list.h"

using namespace vol;
using voltest::record;

namespace {
class VolumeListTest : public voltest::FileTest {};

// Points into the source tree, so that rewritten goldens replace the stored files themselves.
std::filesystem::path dataPath(const char* name) {
  return std::filesystem::path(VELM_SOURCE_ROOT) / "volume" / "tests" / "data" / name;
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& got, const std::string& want) {
  // Also reports the line where one text ends before the other. The result is empty when all lines
  // agree, even if only the line end after the last one differs.
  std::istringstream a(got), b(want);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool ea = !std::getline(a, la), eb = !std::getline(b, lb);
    if (ea && eb) return "";
    if (la != lb || ea != eb) return "line " + std::to_string(n) + "\n got: [" + la + "]\nwant: [" + lb + "]";
  }
}
}  // namespace

// Each procedure's list from a small control file; the goldens were checked by hand
// against the column table of the list (VELM_UPDATE_GOLDEN=1 rewrites them).
TEST_F(VolumeListTest, EachProcedureWritesItsGoldenList) {
  const struct { const char* input; int code; int procedure; const char* golden; } cases[] = {
      {"dam.13D", kControl21003, kReb21003, "dam_21003.VOL"},
      {"dam.6D", kControl21013, kReb21013, "dam_21013.VOL"},
      {"layer.7D", kControl21033, kReb21033, "layer_21033.VOL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    tVolumeData d;
    AxisList axes;
    CRebFile input(CString(Utf8ToWide(dataPath(c.input).string())));
    ASSERT_EQ(input.readControlFile(d, axes, c.code), 1);
    ASSERT_FALSE(d.positions.empty());
    ASSERT_FALSE(axes.empty());
    // The layer procedure measures lines and the other two closed sections, so each needs its own
    // computation before the list is written.
    if (c.procedure == kReb21033) {
      computeVolumes033(d, axes);
    } else {
      computeVolumes(d, axes);
    }
    ASSERT_EQ(writeVolumeList(path("out.VOL"), &d, c.procedure), 1);
    const std::string got = read("out.VOL");
    // The temporary stream closes at the end of this statement, so the next line already reads the
    // new golden and the comparison passes in this mode.
    if (std::getenv("VELM_UPDATE_GOLDEN")) std::ofstream(dataPath(c.golden), std::ios::binary) << got;
    const std::string want = voltest::fileContents(dataPath(c.golden));
    EXPECT_EQ(got, want) << firstDifference(got, want);
  }
}

TEST_F(VolumeListTest, RowsAndPositionLinesFollowTheColumnTable) {
  tVolumeData d;
  tPosition& p = voltest::addPosition(d, L"ab");
  p.text = L"Kies";
  auto r = record(12.5);
  r->area = -12345.678;
  r->quantity = 1;
  r->total = -3;
  p.sections.push_back(std::move(r));
  // The list prints the total with its sign turned, -3 as 3.000, while the area keeps its minus.
  const CString list = formatVolumeList(d, kReb21003);
  const CString want = CString(L"POSITION      STATION     FLAECHE       MASSE      RADIUS          YS    K-FAKTOR     K-MASSE  GESAMTMASSE\r\n\r\n") +
                       L"ab      Kies" + CString(L' ', 52) + L"VORGABEMASSE       0.000\r\n" +
                       L"ab             12.500   -12345.678       1.000       0.000       0.000       0.000       0.000        3.000";
  EXPECT_EQ(list, want) << "a number too wide for its column is written whole and shifts the row";

  // Without positions the list is the heading alone, with no line end after it. Without any data
  // the result is 0 and the file reads as empty.
  tVolumeData empty;
  EXPECT_EQ(writeVolumeList(path("empty.VOL"), &empty, kReb21013), 1);
  EXPECT_EQ(read("empty.VOL"), "POSITION      STATION     FLAECHE       MASSE      RADIUS          YS    K-FAKTOR     "
                               "K-MASSE  GESAMTMASSE");
  EXPECT_EQ(writeVolumeList(path("none.VOL"), nullptr, kReb21003), 0);
  EXPECT_EQ(read("none.VOL"), "");
}

TEST_F(VolumeListTest, LayerListsEndEachPositionWithItsMass) {
  tVolumeData d;
  tPosition& p = voltest::addPosition(d, L"FSS");
  p.thickness = 0.3;
  p.presetQuantity = -5;
  // The mass is the last total with its sign turned, times the thickness: 250 * 0.3 = 75. The
  // preset -5 is likewise printed as 5.000.
  auto r = record(0);
  r->total = -250;
  p.sections.push_back(std::move(r));
  voltest::addPosition(d, L"leer").thickness = 0.5;
  const std::string text = WideToUtf8(formatVolumeList(d, kReb21033).str());
  EXPECT_NE(text.find("VORGABEFLAECHE       5.000"), std::string::npos);
  EXPECT_NE(text.find(std::string(62, ' ') + "DICKE =        0.300    MASSE =       75.000"), std::string::npos);
  EXPECT_NE(text.find(std::string(62, ' ') + "DICKE =        0.500    MASSE =        0.000"), std::string::npos)
      << "a position without records has the mass 0";
}

TEST_F(VolumeListTest, AFileThatCannotBeWrittenIsReportedByName) {
  tVolumeData d;
  CString error;
  // The folder does not exist, so the file cannot be opened. The result is -1, and the message
  // carries the full path.
  const CString where = path("no/such/folder/out.VOL");
  EXPECT_EQ(writeVolumeList(where, &d, kReb21003, &error), -1);
  EXPECT_EQ(error, L"Die Datei " + where + L" kann nicht geschrieben werden.");
}
