/*
 * Follows superelevation rows from the text file to the finished corridor. The parser is called
 * directly, with the example file and with short faulty texts. setSuperelevationFromFile and the
 * reader by handle work on the fixture's drawing, while the command itself runs in the host from a
 * script whose transcript is searched. The last test measures cross falls on the corridor's
 * pavement and compares them with those computed from the same rows. The expected counts, stations
 * and messages depend on the files in the examples folder, so a change there has to be followed
 * here.
 */
#include "netwrapper/superelevation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <iterator>

#include "grdx/corridor/superelevation.h"
#include "grdx/corridor_commands.h"
#include "grdx/automation/corridor_interfaces.h"
#include "grdx/tests/civil_fixture.h"
#include "netwrapper/superelevation_command.h"
#include "netwrapper/superelevation_file.h"

using namespace grdx::testing;
using grdx::corridor::SuperelevationRow;

namespace {

// Binary mode hands the parser the file's own bytes, line ends included.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kExamples = std::filesystem::path(VELM_SOURCE_ROOT) / "examples";

}  // namespace

TEST(SuperelevationFile, ExampleRowsAndFaultsWithTheirLine) {
  std::vector<SuperelevationRow> rows;
  netwrapper::SuperelevationFileError e;
  ASSERT_TRUE(netwrapper::parseSuperelevationFile(fileText(kExamples / "superelevation.txt"), &rows, &e));
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[2], (SuperelevationRow{75, -2.5, 2.5}));

  struct Case {
    const char* text;
    int line;
  };
  for (const Case& c : {Case{"0 -2.5 -2.5\n\n10 1 x\n", 3}, Case{"0 1 1\n0 2 2\n", 2}, Case{"# only a comment\n", 0},
                        Case{"0 1\n", 1}, Case{"5 1 1\n4 1 1\n", 2}, Case{"1e400 1 1\n", 1},
                        Case{"0 1 1\n2e7 1 1\n", 2}, Case{"0 -150 1\n", 1}, Case{"0 1 100.5\n", 1}}) {
    SCOPED_TRACE(c.text);
    // rows and e pass from one case to the next; the parser clears both at its start, so nothing
    // of an earlier case shows in a later one.
    EXPECT_FALSE(netwrapper::parseSuperelevationFile(c.text, &rows, &e));
    EXPECT_EQ(e.line, c.line);
    EXPECT_FALSE(e.message.empty());
  }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SuperelevationOfAlignment : public CivilDrawingInFolder {};

TEST_F(SuperelevationOfAlignment, SetFromAFileAndReadByHandle) {
  CComPtr<IGrdxAlignment> a = addAlignment(siteless(), L"Achse 1");
  CComPtr<IGrdxAlignmentEntities> list = entities(a);
  // The line is 300 m long, so the example's stations, 0 to 240, all lie on it.
  ASSERT_EQ(list->AddFixedLine(point(0, 0), point(300, 0), nullptr), S_OK);
  const std::filesystem::path file = m_folder / "q.txt";
  std::filesystem::copy_file(kExamples / "superelevation.txt", file);

  EXPECT_FALSE(netwrapper::setSuperelevationFromFile(m_drawing.get(), L"Achse 9", file.wstring()).ok);
  const netwrapper::SetResult set = netwrapper::setSuperelevationFromFile(m_drawing.get(), L"Achse 1", file.wstring());
  ASSERT_TRUE(set.ok) << WideToUtf8(set.message);
  EXPECT_EQ(set.message, L"Superelevation of Achse 1: 8 rows from 0.000 to 240.000.");

  // The automation interface gives the object id as an integer. It is made an id again to get at
  // the handle, whose text is all the reader takes.
  LONGLONG raw = 0;
  a->get_ObjectId(&raw);
  PwDbObjectId id;
  id.setFromOldId(raw);
  const CZRK_SuperElevation reader(id.handle().text().c_str());
  // The first read goes through a copy, to show that the handle text is copied along; the original
  // is read further down.
  const CZRK_SuperElevation copy = reader;
  ZrkSuperElevationDataElement** rows = nullptr;
  const int count = copy.GetSuperElevations(&rows);
  ASSERT_EQ(count, 8);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows[3]->station, 100.0);
  EXPECT_EQ(rows[3]->leftCrossFall, -4.0);
  EXPECT_EQ(rows[3]->rightCrossFall, 4.0);
  // The elements go before the array, which holds the only pointers to them.
  for (int k = 0; k < count; ++k) delete rows[k];
  delete[] rows;

  // A faulty file leaves the rows the alignment had.
  std::ofstream(m_folder / "bad.txt") << "0 1 1\n20 2\n";
  // The first row is sound and the second has two words instead of three, so the parser fails with
  // one row already collected. The count of 8 below shows that this row did not reach the
  // alignment.
  const netwrapper::SetResult bad =
      netwrapper::setSuperelevationFromFile(m_drawing.get(), L"Achse 1", (m_folder / "bad.txt").wstring());
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.message.find(L"bad.txt, line 2"), std::wstring::npos);
  EXPECT_EQ(reader.GetSuperElevations(&rows), 8);
  for (int k = 0; k < 8; ++k) delete rows[k];
  delete[] rows;

  // An empty text, a handle that names no alignment here and a text that is not hexadecimal must
  // all end the same way.
  for (const wchar_t* handle : {L"", L"FFFF", L"zz"}) {
    SCOPED_TRACE(WideToUtf8(handle));
    // Any non-null pointer would do: it is never followed, and finding null afterwards proves that
    // the call itself cleared it.
    rows = reinterpret_cast<ZrkSuperElevationDataElement**>(this);
    EXPECT_EQ(CZRK_SuperElevation(handle).GetSuperElevations(&rows), 0);
    EXPECT_EQ(rows, nullptr);
  }
}

TEST_F(SuperelevationOfAlignment, CommandInTheHostRebuildsTheCorridorAlongTheAlignment) {
  for (const char* name : {"corridor.txt", "superelevation.txt"})
    std::filesystem::copy_file(kExamples / name, m_folder / name);
  std::ofstream(m_folder / "s.scr") << "CORRIDOR\ncorridor.txt\nSUPERELEVATION\nAchse K1\nsuperelevation.txt\n"
                                       "SUPERELEVATION\nAchse 2\nsuperelevation.txt\nQUIT\n";
  const HostRun run = runHost(m_folder, "--load grdxuiland --load netwrapper s.scr");
  EXPECT_EQ(run.status, 1) << run.transcript;
  EXPECT_NE(run.transcript.find("Superelevation of Achse K1: 8 rows from 0.000 to 240.000. 1 corridor rebuilt."),
            std::string::npos)
      << run.transcript;
  EXPECT_NE(run.transcript.find("*** s.scr:8: the command SUPERELEVATION failed: No superelevation was set: the "
                                "drawing has no alignment Achse 2"),
            std::string::npos)
      << run.transcript;
}

TEST_F(SuperelevationOfAlignment, AFileTooLargeOrAFolderIsNamedWithWhatIsWrong) {
  std::filesystem::copy_file(kExamples / "corridor.txt", m_folder / "corridor.txt");
  // One byte over the limit, 16777217 in all. The content is a single long comment, so if the size
  // were not checked the message would be that the file holds no row.
  std::ofstream(m_folder / "huge.txt") << std::string(16 * 1024 * 1024 + 1, '#');
  std::filesystem::create_directory(m_folder / "sub");
  for (const char* file : {"huge.txt", "sub"}) {
    SCOPED_TRACE(file);
    // Each round is a host run of its own, so the script is written anew and CORRIDOR comes first
    // again, before Achse K1 is asked for.
    std::ofstream(m_folder / "s.scr", std::ios::trunc) << "CORRIDOR\ncorridor.txt\nSUPERELEVATION\nAchse K1\n" << file
                                                       << "\nQUIT\n";
    const HostRun run = runHost(m_folder, "--load grdxuiland --load netwrapper s.scr");
    EXPECT_EQ(run.status, 1) << run.transcript;
    const std::string why = std::string(file) == "sub" ? "it is a folder" : "it is larger than 16 MB";
    EXPECT_TRUE(run.says("the command SUPERELEVATION failed: No superelevation was set: the file " + std::string(file) +
                         " cannot be read: " + why))
        << run.transcript;
  }
}

TEST_F(SuperelevationOfAlignment, PavementCrossFallsOfTheExampleCorridorFollowItsRows) {
  for (const char* name : {"corridor.txt", "superelevation.txt"})
    std::filesystem::copy_file(kExamples / name, m_folder / name);
  // The corridor is made before the alignment gets its rows, so the cross falls measured below
  // depend on the rebuild that setSuperelevationFromFile does.
  ASSERT_TRUE(grdx::corridorFromFile(m_drawing.get(), (m_folder / "corridor.txt").wstring()).ok);
  ASSERT_TRUE(netwrapper::setSuperelevationFromFile(m_drawing.get(), L"Achse K1",
                                                    (m_folder / "superelevation.txt").wstring())
                  .ok);
  std::vector<SuperelevationRow> rows;
  netwrapper::SuperelevationFileError e;
  ASSERT_TRUE(netwrapper::parseSuperelevationFile(fileText(kExamples / "superelevation.txt"), &rows, &e));

  // Read as a standards check reads it: pavement shapes, their edge points, elevations
  // above the profile plus the profile's, cross falls between the outermost points.
  CComQIPtr<IGrdxRoadwayDocument> roadway(m_document);
  CComPtr<IGrdxCorridors> corridors;
  CComPtr<IGrdxCorridor> corridor;
  CComPtr<IGrdxBaselines> baselines;
  CComPtr<IGrdxBaseline> baseline;
  CComPtr<IGrdxProfile> profile;
  ASSERT_EQ(roadway->get_Corridors(&corridors), S_OK);
  ASSERT_EQ(corridors->Item(CComVariant(0), &corridor), S_OK);
  ASSERT_EQ(corridor->get_Baselines(&baselines), S_OK);
  ASSERT_EQ(baselines->Item(CComVariant(0), &baseline), S_OK);
  ASSERT_EQ(baseline->get_Profile(&profile), S_OK);
  CComVariant list;
  ASSERT_EQ(baseline->GetSortedStations(&list), S_OK);
  const std::vector<double> stations = doubles(list);
  // Stations 0, 10 and so on to 240 are 25; the rows at 75 and 175 fall between them and make 27.
  ASSERT_EQ(stations.size(), 27u) << "every 10 m and the rows at 75 and 175";
  for (double station : stations) {
    SCOPED_TRACE(station);
    CComPtr<IGrdxAppliedAssembly> applied;
    ASSERT_EQ(baseline->AppliedAssembly(CComVariant(station), &applied), S_OK);
    CComPtr<IGrdxCalculatedShapes> shapes;
    applied->GetShapesByCode(CComBSTR(L"Belag"), &shapes);
    std::map<double, double> byOffset;  // offset -> elevation
    LONG count = 0;
    shapes->get_Count(&count);
    for (LONG k = 0; k < count; ++k) {
      CComPtr<IGrdxCalculatedShape> shape;
      CComPtr<IGrdxCalculatedPoints> points;
      shapes->Item(k, &shape);
      shape->get_Points(&points);
      LONG n = 0;
      points->get_Count(&n);
      for (LONG i = 0; i < n; ++i) {
        CComPtr<IGrdxCalculatedPoint> p;
        points->Item(i, &p);
        CComVariant position;
        p->GetStationOffsetElevationToBaseline(&position);
        const std::vector<double> soe = doubles(position);
        ASSERT_EQ(soe.size(), 3u);
        double grade = 0;
        ASSERT_EQ(profile->ElevationAt(soe[0], &grade), S_OK);
        // The point's elevation is relative to the profile, and grade, despite its name, holds the
        // profile's elevation at that station; the sum is the true height. emplace keeps the first
        // entry of an offset, so a lower point at the same offset changes nothing.
        byOffset.emplace(soe[1], soe[2] + grade);  // the upper point of each offset comes first
      }
    }
    // The map sorts by offset, so its three entries are the left edge, the crown and the right
    // edge, in that order.
    ASSERT_EQ(byOffset.size(), 3u);
    const auto left = byOffset.begin(), crown = std::next(left), right = std::next(crown);
    // Both falls come out negative where the edge lies below the crown. With the crown at 0 and
    // the edges 0.1 lower at offsets -4 and 4, the left is 0.1 * 100 / -4 = -2.5 and the right
    // -0.1 * 100 / 4 = -2.5.
    const double leftFall = (crown->second - left->second) * 100 / (left->first - crown->first);
    const double rightFall = (right->second - crown->second) * 100 / (right->first - crown->first);
    grdx::corridor::CrossFalls expected;
    ASSERT_TRUE(grdx::corridor::crossFallsAt(rows, station, &expected));
    EXPECT_NEAR(leftFall, expected.left, 1e-6);
    EXPECT_NEAR(rightFall, expected.right, 1e-6);
  }
}
